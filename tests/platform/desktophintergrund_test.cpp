// Reading and setting the wallpaper per desktop. The tools are never run:
// a fake records each call and answers with prepared output.
#include "platform/desktophintergrund.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace desktophintergrund;

namespace {

// One recorded call. Program and arguments stay separate here, so a test can check that a path
// with a space was passed as one argument, which the joined lookup key cannot show.
struct Aufruf {
    QString programm;
    QStringList argumente;
};

// Puts a fake in place of the global function object Ausfuehren for the length of one test. A test
// fills antworten and fehlschlaege first, calls Lesen or Setzen, then checks aufrufe, which keeps
// the calls in the order they were made.
struct Werkzeuge : ::testing::Test {
    // Taken while the fixture is constructed, which is before SetUp replaces the global, so this
    // holds the real function for TearDown to put back.
    decltype(Ausfuehren) alt = Ausfuehren;
    std::vector<Aufruf> aufrufe;
    // Output per call "programm arg arg ..."; unknown calls fail.
    QMap<QString, QString> antworten;
    // Calls that must fail, written in the same joined form as the keys of antworten. An entry
    // here wins over a prepared answer and over the writes that otherwise succeed.
    QStringList fehlschlaege;

    void SetUp() override
    {
        // The lambda holds the fixture's this pointer, so it must not stay installed after the
        // test; TearDown removes it.
        Ausfuehren = [this](const QString& programm, const QStringList& argumente) {
            aufrufe.push_back({programm, argumente});
            // The key joins everything with single spaces and adds no quoting. Quotes that are
            // part of an argument therefore belong in the key, as in "gsettings set
            // org.mate.background picture-filename '/a.bmp'".
            const QString schluessel = (QStringList{programm} + argumente).join(QLatin1Char(' '));
            Lauf l;
            // Reads need a prepared answer, while writes succeed by default: a first argument
            // "set", an "-s" anywhere, or the Plasma tool. value(0) gives an empty string when
            // there are no arguments, so such a call is no special case.
            l.ok = !fehlschlaege.contains(schluessel) &&
                   (antworten.contains(schluessel) || argumente.value(0) == QStringLiteral("set") ||
                    argumente.contains(QStringLiteral("-s")) || programm == QStringLiteral("plasma-apply-wallpaperimage"));
            // A successful write without a prepared answer gets empty output, because value()
            // returns an empty string for an unknown key.
            l.ausgabe = antworten.value(schluessel);
            if (!l.ok)
                l.fehler = QStringLiteral("No such key");
            return l;
        };
    }
    // The global outlives the fixture, so leaving the fake in place would let later tests call
    // into a destroyed object.
    void TearDown() override { Ausfuehren = alt; }
};

}  // namespace

// The value is a list separated by colons and its entries are compared whole. "ubuntu:GNOME"
// counts as Gnome through its second entry, while "GNOME-Flashback-Variant" is one entry that
// equals no known name.
TEST(DesktopErkennung, NachXdgCurrentDesktop)
{
    const struct {
        const char* wert;
        Arbeitsoberflaeche erwartet;
    } faelle[] = {
        {"GNOME", Arbeitsoberflaeche::Gnome},
        {"ubuntu:GNOME", Arbeitsoberflaeche::Gnome},
        {"Unity", Arbeitsoberflaeche::Gnome},
        {"Budgie:GNOME", Arbeitsoberflaeche::Gnome},
        {"X-Cinnamon", Arbeitsoberflaeche::Cinnamon},
        {"MATE", Arbeitsoberflaeche::Mate},
        {"XFCE", Arbeitsoberflaeche::Xfce},
        {"KDE", Arbeitsoberflaeche::Kde},
        {"", Arbeitsoberflaeche::Unbekannt},
        {"sway", Arbeitsoberflaeche::Unbekannt},
        // A name that only contains a known one is not that desktop.
        {"GNOME-Flashback-Variant", Arbeitsoberflaeche::Unbekannt},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(OberflaecheAus(QString::fromLatin1(f.wert)), f.erwartet) << f.wert;
}

TEST_F(Werkzeuge, GnomeLiestDieDateiAusDerUri)
{
    const struct {
        const char* ausgabe;
        const char* datei;
    } faelle[] = {
        {"'file:///home/anna/Bilder/See.jpg'\n", "/home/anna/Bilder/See.jpg"},
        {"'file:///home/anna/M%C3%BCnchen%20Nacht.bmp'\n", "/home/anna/München Nacht.bmp"},
        {"'file:///home/anna/O\\'Hara.jpg'\n", "/home/anna/O'Hara.jpg"},
        {"''\n", ""},
    };
    for (const auto& f : faelle) {
        // Each round overwrites the answer under the same key, so one fixture serves all cases.
        antworten[QStringLiteral("gsettings get org.gnome.desktop.background picture-uri")] =
            QString::fromUtf8(f.ausgabe);
        EXPECT_EQ(Lesen(Arbeitsoberflaeche::Gnome), QString::fromUtf8(f.datei)) << f.ausgabe;
    }
}

TEST_F(Werkzeuge, LesenJeDesktop)
{
    antworten[QStringLiteral("gsettings get org.cinnamon.desktop.background picture-uri")] =
        QStringLiteral("'file:///usr/share/backgrounds/c.jpg'");
    antworten[QStringLiteral("gsettings get org.mate.background picture-filename")] =
        QStringLiteral("'/usr/share/backgrounds/mate/m.jpg'\n");
    // Xfce needs two calls: the first lists the properties, the second reads the one ending in
    // last-image. The color-style line has no answer prepared for reading it, so picking that one
    // would fail.
    antworten[QStringLiteral("xfconf-query -c xfce4-desktop -l")] =
        QStringLiteral("/backdrop/screen0/monitorHDMI-1/workspace0/color-style\n"
                       "/backdrop/screen0/monitorHDMI-1/workspace0/last-image\n");
    antworten[QStringLiteral("xfconf-query -c xfce4-desktop -p /backdrop/screen0/monitorHDMI-1/workspace0/last-image")] =
        QStringLiteral("/home/anna/x.png\n");
    EXPECT_EQ(Lesen(Arbeitsoberflaeche::Cinnamon), QStringLiteral("/usr/share/backgrounds/c.jpg"));
    EXPECT_EQ(Lesen(Arbeitsoberflaeche::Mate), QStringLiteral("/usr/share/backgrounds/mate/m.jpg"));
    EXPECT_EQ(Lesen(Arbeitsoberflaeche::Xfce), QStringLiteral("/home/anna/x.png"));
    // An unknown desktop cannot be asked, and nothing runs.
    aufrufe.clear();
    EXPECT_EQ(Lesen(Arbeitsoberflaeche::Unbekannt), QString());
    EXPECT_TRUE(aufrufe.empty());
    // A failing tool reads as unknown.
    antworten.clear();
    // With the answers gone the fake reports failure for the same read, and the result is an empty
    // path, not an error text.
    EXPECT_EQ(Lesen(Arbeitsoberflaeche::Gnome), QString());
}

// Plasma names its wallpaper in its desktop settings file, read without a tool.
TEST(KdeBild, AusDenDesktopEinstellungen)
{
    // The file text goes in directly, so no fake is needed. Both spellings of Image are covered, a
    // file URI with %20 and a plain path, as are both line endings. With two containments holding
    // a picture, the first one in the file is expected.
    const struct {
        const char* text;
        const char* bild;
    } faelle[] = {
        {"[Containments][1]\nactivityId=a\nwallpaperplugin=org.kde.image\n\n"
         "[Containments][1][Wallpaper][org.kde.image][General]\nImage=file:///home/anna/Bilder/See%20blau.jpg\n"
         "SlidePaths=/usr/share/wallpapers/\n\n"
         "[Containments][2][Wallpaper][org.kde.image][General]\nImage=/home/anna/zwei.png\n",
         "/home/anna/Bilder/See blau.jpg"},
        {"[Containments][7][Wallpaper][org.kde.image][General]\r\nImage=/usr/share/wallpapers/Next.png\r\n",
         "/usr/share/wallpapers/Next.png"},
        // An Image key of another group, or no picture plugin at all.
        {"[Containments][1][Applets][3][Configuration]\nImage=/tmp/applet.png\n", ""},
        {"", ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(KdeBildAus(QString::fromUtf8(f.text)), QString::fromUtf8(f.bild)) << f.text;
}

TEST_F(Werkzeuge, GnomeSetztHellesUndDunklesBildAlsGVariantText)
{
    const QString datei = QStringLiteral("/home/anna/daten/O'Brien/hgdesktop-1.bmp");
    const SetzErgebnis r = Setzen(Arbeitsoberflaeche::Gnome, datei);
    EXPECT_TRUE(r.ok);
    // The size is asserted, not just expected, because the lines below index into the vector and
    // would read past its end.
    ASSERT_EQ(aufrufe.size(), 2u);
    // In the C++ literal \\' stands for one backslash and an apostrophe. The apostrophe is not
    // percent-encoded in the URI, so it must be escaped to keep it from ending the GVariant string
    // early.
    const QString wert = QStringLiteral("'file:///home/anna/daten/O\\'Brien/hgdesktop-1.bmp'");
    EXPECT_EQ(aufrufe[0].programm, QStringLiteral("gsettings"));
    EXPECT_EQ(aufrufe[0].argumente,
              (QStringList{"set", "org.gnome.desktop.background", "picture-uri", wert}));
    EXPECT_EQ(aufrufe[1].argumente,
              (QStringList{"set", "org.gnome.desktop.background", "picture-uri-dark", wert}));
}

TEST_F(Werkzeuge, DunklesBildFehltAufAelteremGnomeOhneFehler)
{
    // Only the second write fails, the one for the dark picture. The result must still be ok,
    // since the picture-uri write went through.
    fehlschlaege << QStringLiteral("gsettings set org.gnome.desktop.background picture-uri-dark 'file:///a.bmp'");
    EXPECT_TRUE(Setzen(Arbeitsoberflaeche::Gnome, QStringLiteral("/a.bmp")).ok);
}

TEST_F(Werkzeuge, SetzenJeDesktop)
{
    Setzen(Arbeitsoberflaeche::Cinnamon, QStringLiteral("/d/a b.bmp"));
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0].argumente,
              (QStringList{"set", "org.cinnamon.desktop.background", "picture-uri", "'file:///d/a%20b.bmp'"}));

    aufrufe.clear();
    Setzen(Arbeitsoberflaeche::Mate, QStringLiteral("/d/a b.bmp"));
    ASSERT_EQ(aufrufe.size(), 1u);
    // Mate takes a plain path in GVariant quotes, so the space stays as it is, where Cinnamon
    // above gets a URI with %20.
    EXPECT_EQ(aufrufe[0].argumente, (QStringList{"set", "org.mate.background", "picture-filename", "'/d/a b.bmp'"}));

    aufrufe.clear();
    EXPECT_TRUE(Setzen(Arbeitsoberflaeche::Kde, QStringLiteral("/d/a.bmp")).ok);
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe[0].programm, QStringLiteral("plasma-apply-wallpaperimage"));
    // This tool gets the bare path, with neither URI form nor quotes.
    EXPECT_EQ(aufrufe[0].argumente, QStringList{QStringLiteral("/d/a.bmp")});
}

TEST_F(Werkzeuge, XfceSetztJedenMonitorUndArbeitsbereich)
{
    antworten[QStringLiteral("xfconf-query -c xfce4-desktop -l")] =
        QStringLiteral("/backdrop/screen0/monitor0/workspace0/last-image\n"
                       "/backdrop/screen0/monitor0/workspace0/image-style\n"
                       "/backdrop/screen0/monitor1/workspace0/last-image\n");
    EXPECT_TRUE(Setzen(Arbeitsoberflaeche::Xfce, QStringLiteral("/d/a.bmp")).ok);
    // One listing plus one write for each last-image property makes three calls; the image-style
    // line must not cause a fourth.
    ASSERT_EQ(aufrufe.size(), 3u);
    EXPECT_EQ(aufrufe[1].argumente, (QStringList{"-c", "xfce4-desktop", "-p",
                                                 "/backdrop/screen0/monitor0/workspace0/last-image", "-s", "/d/a.bmp"}));
    EXPECT_EQ(aufrufe[2].argumente[3], QStringLiteral("/backdrop/screen0/monitor1/workspace0/last-image"));

    // Without any wallpaper property there is nothing to set: a failure.
    antworten.clear();
    // An entry with empty output makes the listing succeed and return nothing. Without the entry
    // the tool itself would fail, which is a different case.
    antworten[QStringLiteral("xfconf-query -c xfce4-desktop -l")] = QString();
    EXPECT_FALSE(Setzen(Arbeitsoberflaeche::Xfce, QStringLiteral("/d/a.bmp")).ok);
}

TEST_F(Werkzeuge, FehlschlagWirdGemeldet)
{
    fehlschlaege << QStringLiteral("gsettings set org.mate.background picture-filename '/a.bmp'");
    const SetzErgebnis mate = Setzen(Arbeitsoberflaeche::Mate, QStringLiteral("/a.bmp"));
    EXPECT_FALSE(mate.ok);
    EXPECT_TRUE(mate.fehler.contains(QStringLiteral("nicht gesetzt"))) << mate.fehler.toStdString();
    // The fake's own error text must come through inside the message, next to the German wording.
    EXPECT_TRUE(mate.fehler.contains(QStringLiteral("No such key")));

    aufrufe.clear();
    const SetzErgebnis unbekannt = Setzen(Arbeitsoberflaeche::Unbekannt, QStringLiteral("/a.bmp"));
    EXPECT_FALSE(unbekannt.ok);
    EXPECT_FALSE(unbekannt.fehler.isEmpty());
    // An unknown desktop has to be refused before any tool is started, as it is when reading.
    EXPECT_TRUE(aufrufe.empty());
}
