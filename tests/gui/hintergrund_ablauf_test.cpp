// The desktop wallpaper as the program runs it: the template steps, the
// rendering with its files, the daily refresh, the hook, the close and the
// settings window's actions. The desktop itself is a fake that records what
// it is asked to show; nothing touches the real desktop.
#include "exchange/ui/desktopbild.h"

#include "../datenordnerhilfe.h"
#include "app/beenden.h"
#include "app/hauptfenster.h"
#include "daylist/tagbereich.h"
#include "daylist/tageshoehe.h"
#include "dialogs/einstellungsaktionen.h"
#include "dialogs/einstellungsfenster.h"
#include "exchange/ui/hintergrundbild.h"
#include "maler_hilfe.h"
#include "platform/datum.h"
#include "platform/desktophintergrund.h"
#include "platform/inispeicher.h"
#include "platform/ui/fensterzustand.h"
#include "store/datenordner.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The screen size the tests pretend to have. Its ratio differs from that of the 60 x 40 pictures
// used below: scaling that kept the ratio would give 120 x 80 and be noticed.
const QSize kSchirm(120, 90);

// Encodes in memory, so the same bytes can be written as a source file and compared later with the
// copied template.
QByteArray Kodiert(const QImage& bild, const char* format)
{
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, format);
    return daten;
}

// Returns an empty array for a file that cannot be opened, so a missing file and an empty one look
// alike to the caller.
QByteArray Inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces existing content, since WriteOnly truncates. A failing ASSERT records the failure but
// leaves just this helper, not the calling test.
void Schreiben(const QString& pfad, const QByteArray& daten)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(daten);
}

// One colour throughout, so a single pixel tells which picture it came from.
QImage Flaeche(QSize groesse, QColor farbe)
{
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(farbe);
    return bild;
}

// Runs the wallpaper code in a temporary data folder with its ways to the outside replaced. The
// alt members copy the program's globals when the fixture is constructed, before SetUp changes
// them, and TearDown writes them back. A further global changed in SetUp needs both a member here
// and a line there. What the program asks for is collected in meldungen, gesetzt and hooks.
struct Hintergrund : ::testing::Test {
    QTemporaryDir daten;
    QString altDaten = DatenPfad;
    QString altModus = DatenpfadModus, altBenutzer = BenutzerName, altRechner = RechnerName;
    double altHeute = Heute;
    int altVersatz = TagVersatz, altSpanne = HalbeSpanne;
    bool altVeraltet = DHGVeraltet, altGesetzt = DHGGesetzt, altErledigt = FormShowErledigt;
    malertest::DesignSicherung design;
    // decltype gives the saved copy the type of the global without spelling it out.
    decltype(HintergrundMeldung) altMeldung = HintergrundMeldung;
    decltype(Bildschirmgroesse) altSchirm = Bildschirmgroesse;
    decltype(VorlageWaehlen) altWahl = VorlageWaehlen;
    decltype(HookStarten) altHook = HookStarten;
    decltype(HintergrundLesen) altLesen = HintergrundLesen;
    decltype(HintergrundSetzen) altSetzen = HintergrundSetzen;

    QStringList meldungen;
    QString desktopBild;         // what the fake desktop reports as its wallpaper
    QStringList gesetzt;         // files the desktop was asked to show
    // When false, the fake desktop refuses with the text "kaputt", but the request is still
    // recorded in gesetzt.
    bool setzenGelingt = true;
    QString gewaehlt;            // the template chooser's answer
    // Program path and arguments of each hook start, in order.
    std::vector<std::pair<QString, QStringList>> hooks;

    void SetUp() override
    {
        TestDatenordnerSetzen(daten.path());
        DatenpfadModus = QStringLiteral("user@pc");
        BenutzerName = QStringLiteral("anna");
        RechnerName = QStringLiteral("pc");
        // Made after the path settings above. An empty name yields the folder itself, which
        // Kopien() relies on too.
        ASSERT_TRUE(QDir().mkpath(HintergrundPfad(QString())));
        Heute = datum::HeuteSerial();
        TagVersatz = 0;
        HalbeSpanne = 150;
        // The state of a fresh start: the picture is out of date and the desktop does not show it
        // yet. A successful doDesktopHG() turns both flags round; a failed one leaves them.
        DHGVeraltet = true;
        DHGGesetzt = false;
        malertest::FarbenUebernehmen(malertest::Grunddesign());
        // There is no main window by default. A test that needs one sets Form1 and must clear it
        // before its own window is destroyed.
        Form1 = nullptr;
        Form3 = new TForm3(nullptr);
        HintergrundMeldung = [this](const QString& m) { meldungen << m; };
        Bildschirmgroesse = [] { return kSchirm; };
        VorlageWaehlen = [this] { return gewaehlt; };
        // Records the start and reports success; no process is run.
        HookStarten = [this](const QString& p, const QStringList& a) {
            hooks.emplace_back(p, a);
            return true;
        };
        HintergrundLesen = [this] { return desktopBild; };
        HintergrundSetzen = [this](const QString& datei) {
            gesetzt << datei;
            return desktophintergrund::SetzErgebnis{setzenGelingt, setzenGelingt ? QString() : QStringLiteral("kaputt")};
        };
    }
    void TearDown() override
    {
        // Deleted while the fakes are still in place, so nothing its destruction sets off can
        // reach the real functions.
        delete Form3;
        Form3 = nullptr;
        HintergrundMeldung = altMeldung;
        Bildschirmgroesse = altSchirm;
        VorlageWaehlen = altWahl;
        HookStarten = altHook;
        HintergrundLesen = altLesen;
        HintergrundSetzen = altSetzen;
        DatenPfad = altDaten;
        DatenpfadModus = altModus;
        BenutzerName = altBenutzer;
        RechnerName = altRechner;
        Heute = altHeute;
        TagVersatz = altVersatz;
        HalbeSpanne = altSpanne;
        DHGVeraltet = altVeraltet;
        DHGGesetzt = altGesetzt;
        FormShowErledigt = altErledigt;
    }

    QString Vorlage() const { return HintergrundPfad(kVorlageName); }
    // Without a size the template already fits the screen and needs no scaling.
    void VorlageAnlegen(QColor farbe, QSize groesse = kSchirm)
    {
        Schreiben(Vorlage(), Kodiert(Flaeche(groesse, farbe), "BMP"));
    }
    // The finished picture under kDesktopbildName and the template do not match the pattern, so
    // this lists just the copies made for the desktop. The names come without their folder.
    QStringList Kopien() const
    {
        return QDir(HintergrundPfad(QString())).entryList({QStringLiteral("hgdesktop-*.bmp")}, QDir::Files);
    }
};

// Looks at two opposite corners besides the size, so a blue area that fills just part of the
// picture does not pass.
bool IstBlau(const QImage& bild)
{
    return bild.size() == kSchirm && bild.pixel(0, 0) == qRgb(0, 78, 152) &&
           bild.pixel(kSchirm.width() - 1, kSchirm.height() - 1) == qRgb(0, 78, 152);
}

// Compared as a whole, line break included, so a change of the program's wording has to be made
// here as well.
const QString kBlauMeldung = QStringLiteral("Hinweis: Keine Hintergrunddatei hg.bmp im Datenordner gefunden.\n"
                                            "Es wird ein blauer Hintergrund erstellt.");
const QString kJpegMeldung =
    QStringLiteral("Als Vorlage für das Hintergrundbild wurde das aktuelle Desktop-Hintergrundbild genommen.");

}  // namespace

TEST_F(Hintergrund, VorlageAusDemAktuellenDesktopbild)
{
    // A BMP is taken over byte for byte, and a JPEG is converted whether its name ends in .jpg,
    // .JPG or .jpeg. No wallpaper, a missing file, a PNG and an unreadable JPEG lead to the blue
    // picture.
    enum class Ergebnis { Blau, Kopie, Umgewandelt };
    const struct {
        const char* name;   // file of the current wallpaper, in a folder of its own
        const char* inhalt; // "bmp", "jpg", "png", "kaputt" or "" (no file)
        Ergebnis ergebnis;
    } faelle[] = {
        {"", "", Ergebnis::Blau},
        {"fehlt.jpg", "", Ergebnis::Blau},
        {"See.bmp", "bmp", Ergebnis::Kopie},
        {"See.jpg", "jpg", Ergebnis::Umgewandelt},
        {"See.JPG", "jpg", Ergebnis::Umgewandelt},
        {"See.jpeg", "jpg", Ergebnis::Umgewandelt},
        {"See.png", "png", Ergebnis::Blau},
        {"kaputt.jpg", "kaputt", Ergebnis::Blau},
    };
    QTemporaryDir bilder;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // A template left by the previous row would be used as it is, and the current wallpaper
        // would not be looked at.
        QFile::remove(Vorlage());
        QFile::remove(HintergrundPfad(kVorschaubildName));
        // The hint of Panel6 holds the path of the user's own wallpaper. It is emptied so that the
        // check below sees this pass. Even the PNG and the unreadable JPEG are remembered there,
        // although they do not become the template.
        HintSetzen(Form3->Panel6, QString());
        meldungen.clear();
        const QString inhalt = QString::fromLatin1(f.inhalt);
        desktopBild = *f.name ? bilder.filePath(QString::fromLatin1(f.name)) : QString();
        QByteArray quelle;
        if (inhalt == QStringLiteral("bmp"))
            quelle = Kodiert(Flaeche(kSchirm, Qt::red), "BMP");
        else if (inhalt == QStringLiteral("jpg"))
            quelle = Kodiert(Flaeche(QSize(60, 40), Qt::green), "JPG");
        else if (inhalt == QStringLiteral("png"))
            quelle = Kodiert(Flaeche(kSchirm, Qt::red), "PNG");
        else if (inhalt == QStringLiteral("kaputt"))
            quelle = "kein Bild";
        // For fehlt.jpg nothing is written, so the desktop names a file that does not exist.
        if (!inhalt.isEmpty())
            Schreiben(desktopBild, quelle);

        ASSERT_TRUE(doDesktopHG());
        const QImage vorlage(Vorlage());
        ASSERT_FALSE(vorlage.isNull());
        switch (f.ergebnis) {
        case Ergebnis::Blau:
            EXPECT_TRUE(IstBlau(vorlage));
            // The depth is read from the file's bytes, because a loaded QImage may have another
            // format than the file.
            EXPECT_EQ(BmpBitTiefe(Inhalt(Vorlage())), 24);
            EXPECT_EQ(meldungen, QStringList{kBlauMeldung});
            break;
        case Ergebnis::Kopie:
            // Comparing bytes and not pixels shows that the file was copied and not encoded anew.
            EXPECT_EQ(Inhalt(Vorlage()), quelle);
            EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QLatin1Char('|')).toStdString();
            break;
        case Ergebnis::Umgewandelt:
            // Stretched to the screen.
            EXPECT_EQ(vorlage.size(), kSchirm);
            // The middle of the 120 x 90 picture. JPEG does not keep colours exactly, so green and
            // red are held against limits.
            EXPECT_GT(qGreen(vorlage.pixel(60, 45)), 200);
            EXPECT_LT(qRed(vorlage.pixel(60, 45)), 50);
            EXPECT_EQ(meldungen, QStringList{kJpegMeldung});
            break;
        }
        // The wallpaper that was there is remembered for the end.
        EXPECT_EQ(HintVon(Form3->Panel6), inhalt.isEmpty() ? QString() : desktopBild);
        // The preview file and the picture in the settings window appear in the same run, for the
        // blue template as well.
        EXPECT_EQ(QImage(HintergrundPfad(kVorschaubildName)).size(), kVorschauGroesse);
        EXPECT_FALSE(Form3->Image1->pixmap().isNull());
    }
}

TEST_F(Hintergrund, EigenesKalenderbildWirdNichtZurVorlage)
{
    // A wallpaper with the name of one of the program's own copies, as an earlier run may leave
    // it. Taken as the template, it would carry an old calendar strip into each new picture. It is
    // red, so a copy could not pass as blue.
    desktopBild = HintergrundPfad(QStringLiteral("hgdesktop-20261220-080000-000.bmp"));
    Schreiben(desktopBild, Kodiert(Flaeche(kSchirm, Qt::red), "BMP"));
    ASSERT_TRUE(doDesktopHG());
    EXPECT_TRUE(IstBlau(QImage(Vorlage())));
}

TEST_F(Hintergrund, VorlageAufBildschirmgroesse)
{
    VorlageAnlegen(Qt::red, QSize(60, 40));
    ASSERT_TRUE(GgfResizeVorhandenesHGBild());
    EXPECT_EQ(QImage(Vorlage()).size(), kSchirm);

    // A template that already fits must stay as it is, byte for byte; the call still returns true.
    const QByteArray passend = Inhalt(Vorlage());
    ASSERT_TRUE(GgfResizeVorhandenesHGBild());
    EXPECT_EQ(Inhalt(Vorlage()), passend);
}

TEST_F(Hintergrund, BildMitStreifenUndNeuemNamenJeDurchlauf)
{
    VorlageAnlegen(QColor(10, 20, 30));
    // The strip covers the columns 5 to 54, and its top three rows lie above the picture's edge.
    Form3->DHGPosiX->setValue(5);
    Form3->DHGPosiY->setValue(-3);
    Form3->DHGBreite->setValue(50);
    // At 100 and without the gradient the strip's pixels reach the picture unchanged, which the
    // exact comparisons below need.
    Form3->DHGAlpha->setValue(100);
    Form3->DHGVerlaufY->setChecked(false);

    ASSERT_TRUE(doDesktopHG());
    EXPECT_FALSE(DHGVeraltet);
    EXPECT_TRUE(DHGGesetzt);

    // The strip: DHGDays + 1 rows, by date, as high as the day list's rows.
    const int erster = StreifenErsterTag(AktuellerBereich(), 3, QDate::currentDate().day());
    int hoehe = 0;
    // Both ends count, so 16 rows are added up. Their heights can differ, so the sum cannot be had
    // by multiplying.
    for (int d = erster; d <= erster + 15; ++d)
        hoehe += GetTagHoehe(d, true, AktuellesDesign);
    const QImage streifen(HintergrundPfad(QStringLiteral("Ausdruck.bmp")));
    EXPECT_EQ(streifen.size(), QSize(50, hoehe));
    EXPECT_EQ(QImage(HintergrundPfad(QStringLiteral("Ausdruck.jpg"))).size(), QSize(50, hoehe));

    const QImage bild(HintergrundPfad(kDesktopbildName));
    ASSERT_EQ(bild.size(), kSchirm);
    // Columns 4 and 55 are the first ones beside the strip and must still show the template.
    EXPECT_EQ(bild.pixel(4, 10), qRgb(10, 20, 30));
    EXPECT_EQ(bild.pixel(55, 10), qRgb(10, 20, 30));
    // Position 5, -3 is taken off to get the strip's pixel: 5, 0 becomes 0, 3 and 54, 20 becomes
    // 49, 23.
    EXPECT_EQ(bild.pixel(5, 0), streifen.pixel(0, 3));
    EXPECT_EQ(bild.pixel(54, 20), streifen.pixel(49, 23));

    // The desktop got a copy under a new name, the same picture.
    ASSERT_EQ(gesetzt.size(), 1);
    const QString ersteKopie = gesetzt[0];
    EXPECT_TRUE(ersteKopie.startsWith(HintergrundPfad(QStringLiteral("hgdesktop-"))));
    EXPECT_EQ(Inhalt(ersteKopie), Inhalt(HintergrundPfad(kDesktopbildName)));

    // Gives the second run a later time for its file name than the first.
    QTest::qWait(2);
    ASSERT_TRUE(doDesktopHG());
    ASSERT_EQ(gesetzt.size(), 2);
    EXPECT_NE(gesetzt[1], ersteKopie);
    // The second run also removed the first copy, so the copies do not pile up.
    EXPECT_EQ(Kopien(), QStringList{QFileInfo(gesetzt[1]).fileName()});
    EXPECT_TRUE(hooks.empty());
}

TEST_F(Hintergrund, NotizUndAufgabenKaestenAufDemBild)
{
    VorlageAnlegen(QColor(10, 20, 30), QSize(400, 300));
    // A larger screen leaves room for the boxes. The template has the same size, so it is not
    // scaled and its pixels keep their places.
    Bildschirmgroesse = [] { return QSize(400, 300); };
    // Keeps the strip narrow, away from the points checked below.
    Form3->DHGBreite->setValue(4);
    Form3->TodoOnDHG->setChecked(true);
    Form3->DHGNotizenPosiX->setValue(100);
    Form3->DHGNotizenPosiY->setValue(20);
    ASSERT_TRUE(doDesktopHG());
    const QImage bild(HintergrundPfad(kDesktopbildName));
    // Inside the white box, away from its text; outside it the template.
    EXPECT_EQ(bild.pixel(98, 18), qRgb(255, 255, 255));
    // The position 100, 20 is not the edge of the box: it reaches a little further to the left and
    // up, so x = 98 is white while x = 90 is still template.
    EXPECT_EQ(bild.pixel(90, 18), qRgb(10, 20, 30));

    // Task boxes: one per list item after "-Alle-", the second row lower.
    HintergrundEinstellungen e;
    e.aufgaben = true;
    e.aufgabenX = 20;
    e.aufgabenY = 50;
    e.aufgabenB = 60;
    // With 1, two boxes stand side by side before a new row begins. The second starts 60 + 30
    // pixels to the right of the first, and the third is back at the left, at y = 50 + 120 = 170.
    e.listenProZeile = 1;
    e.listenYAbstand = 120;
    const QImage vorlage = Flaeche(QSize(400, 300), QColor(10, 20, 30)).convertToFormat(QImage::Format_BGR888);
    const QImage mitKaesten = HintergrundBildMalen(
        vorlage, QImage(), e, QString(),
        {QStringLiteral("-Alle-"), QStringLiteral("-ohne Liste-"), QStringLiteral("A"), QStringLiteral("B")}, {});
    const QRgb kasten = qRgb(250, 251, 215);
    EXPECT_EQ(mitKaesten.pixel(15, 50), kasten);            // first box, left of its heading
    EXPECT_EQ(mitKaesten.pixel(20 + 90 + 5, 50), kasten);   // second box, breite + 30 further
    EXPECT_EQ(mitKaesten.pixel(15, 50 + 120), kasten);      // third box: next row
    // Three list names follow "-Alle-", so the place of a fourth box stays empty.
    EXPECT_EQ(mitKaesten.pixel(20 + 90 + 5, 50 + 120), qRgb(10, 20, 30));
    EXPECT_EQ(mitKaesten.pixel(5, 50), qRgb(10, 20, 30));
}

TEST_F(Hintergrund, FehlschlagAendertNichtsUndStartetKeinenHook)
{
    VorlageAnlegen(Qt::red);
    setzenGelingt = false;
    EXPECT_FALSE(doDesktopHG());
    // Still out of date, so a later run tries again. DHGGesetzt stays false, so there is nothing
    // to put back when the program ends.
    EXPECT_TRUE(DHGVeraltet);
    EXPECT_FALSE(DHGGesetzt);
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("kaputt")});
    // The copy made for the desktop is removed again when the desktop refuses it.
    EXPECT_TRUE(Kopien().isEmpty());
    EXPECT_TRUE(hooks.empty());
}

TEST_F(Hintergrund, SpeicherfehlerWirdGemeldetStattGesetzt)
{
    VorlageAnlegen(Qt::red);
    // A folder in the place of the picture: it cannot be written.
    ASSERT_TRUE(QDir().mkpath(HintergrundPfad(kDesktopbildName)));
    // A folder blocks the write for any user, whereas missing write permission would not stop
    // root.
    EXPECT_FALSE(doDesktopHG());
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("konnte nicht gespeichert werden"))) << meldungen[0].toStdString();
    // After a failed save the desktop is not asked at all.
    EXPECT_TRUE(gesetzt.isEmpty());
    EXPECT_TRUE(DHGVeraltet);
    EXPECT_FALSE(DHGGesetzt);
}

TEST_F(Hintergrund, TaeglicheAuffrischungNurWennBildNichtVonHeute)
{
    // The refresh needs three things together: the picture is to stay on close, it is not from
    // today, and the template exists. The first row has them, and each later row takes one away.
    const struct {
        bool belassen;
        int tageAlt;
        bool vorlage;
        bool erwartet;
    } faelle[] = {
        {true, 1, true, true},
        {true, 0, true, false},
        {false, 1, true, false},
        {true, 1, false, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.belassen << " " << f.tageAlt << " " << f.vorlage);
        QFile::remove(Vorlage());
        if (f.vorlage)
            VorlageAnlegen(Qt::red);
        const QString desktopbild = HintergrundPfad(kDesktopbildName);
        // Written anew for each row, because a refresh in the row before may have replaced the
        // picture.
        Schreiben(desktopbild, Kodiert(Flaeche(kSchirm, Qt::red), "BMP"));
        QFile datei(desktopbild);
        ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
        // Set after the content is written, as writing would renew the time. setFileTime() needs
        // the file to be open.
        ASSERT_TRUE(datei.setFileTime(QDateTime::currentDateTime().addDays(-f.tageAlt), QFileDevice::FileModificationTime));
        datei.close();
        Form3->DHGonClose->setChecked(f.belassen);
        Form3->DHGClearOnClose->setChecked(!f.belassen);
        gesetzt.clear();
        dhgtimerTimer();
        EXPECT_EQ(!gesetzt.isEmpty(), f.erwartet);
    }
}

TEST_F(Hintergrund, HookRegeln)
{
    const QString hook = DatenPfad + kHookName;
    Schreiben(hook, "#!/bin/sh\n");
    // The files the test creates belong to the effective user, so this is the owner the rule has
    // to accept.
    const uint ich = uint(geteuid());
    using P = QFileDevice;
    // The hook must be executable by its owner, belong to the given user and not be writable by
    // group or others; reading and running by the group are allowed. The foreign owner is imitated
    // by asking for ich + 1, as changing the file's owner would need special rights.
    const struct {
        QFile::Permissions rechte;
        uint benutzer;
        bool erlaubt;
    } faelle[] = {
        {P::ReadOwner | P::WriteOwner | P::ExeOwner, ich, true},
        {P::ReadOwner | P::WriteOwner | P::ExeOwner | P::ReadGroup | P::ExeGroup, ich, true},
        {P::ReadOwner | P::WriteOwner | P::ExeOwner | P::WriteGroup, ich, false},
        {P::ReadOwner | P::WriteOwner | P::ExeOwner | P::WriteOther, ich, false},
        {P::ReadOwner | P::WriteOwner, ich, false},
        {P::ReadOwner | P::WriteOwner | P::ExeOwner, ich + 1, false},
    };
    for (const auto& f : faelle) {
        ASSERT_TRUE(QFile::setPermissions(hook, f.rechte));
        EXPECT_EQ(HookErlaubt(hook, f.benutzer), f.erlaubt) << int(f.rechte) << " " << f.benutzer;
    }
    // A link is not followed, even to a file that would be allowed.
    ASSERT_TRUE(QFile::setPermissions(hook, P::ReadOwner | P::WriteOwner | P::ExeOwner));
    const QString link = DatenPfad + QStringLiteral("link.bat");
    // The link points to a file that has just been given allowed permissions, so a refusal can
    // come only from its being a link.
    ASSERT_TRUE(QFile::link(hook, link));
    EXPECT_FALSE(HookErlaubt(link, ich));
    EXPECT_FALSE(HookErlaubt(DatenPfad + QStringLiteral("fehlt.bat"), ich));
}

TEST_F(Hintergrund, HookNurNachEinschaltenImHauptfenster)
{
    const QString hook = DatenPfad + kHookName;
    Schreiben(hook, "#!/bin/sh\n");
    ASSERT_TRUE(QFile::setPermissions(hook, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    VorlageAnlegen(Qt::red);

    // Without a main window (no settings file) it stays off.
    ASSERT_TRUE(doDesktopHG());
    EXPECT_TRUE(hooks.empty());

    auto f = std::make_unique<TForm1>();
    Form1 = f.get();
    // An empty settings file in the temporary folder: the key is not there yet, and a missing key
    // has to mean off.
    ASSERT_TRUE(f->JvAppIniFileStorage1.DateiSetzen(HintergrundPfad(QStringLiteral("settings41.ini"))));
    ASSERT_TRUE(doDesktopHG());
    EXPECT_TRUE(hooks.empty());

    f->JvAppIniFileStorage1.BoolSetzen(kHookSchluessel, true);
    ASSERT_TRUE(doDesktopHG());
    ASSERT_EQ(hooks.size(), 1u);
    // Found without the per-user prefix, given the picture as its argument.
    EXPECT_EQ(hooks[0].first, QFileInfo(hook).absoluteFilePath());
    EXPECT_EQ(hooks[0].second, QStringList{HintergrundPfad(kDesktopbildName)});

    // Writable by the group: refused with a message.
    ASSERT_TRUE(QFile::setPermissions(hook, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::WriteGroup));
    meldungen.clear();
    // A refused hook does not make the rendering fail: the call still returns true, with one
    // message and no further start.
    ASSERT_TRUE(doDesktopHG());
    EXPECT_EQ(hooks.size(), 1u);
    EXPECT_EQ(meldungen.size(), 1);
    // Cleared while f still lives, so the global does not point to a destroyed window.
    Form1 = nullptr;
}

TEST_F(Hintergrund, StartschrittUndTimer)
{
    auto f = std::make_unique<TForm1>();
    Form1 = f.get();
    DesktopHintergrundEinrichten();
    ASSERT_TRUE(f->Ablauf.Gesetzt(ShowSchritt::Hintergrund));
    // The other steps are emptied, so running the sequence below tests the wallpaper step alone.
    for (int i = 0; i < kAnzahlShowSchritte; ++i)
        if (ShowSchritt(i) != ShowSchritt::Hintergrund)
            f->Ablauf.Setzen(ShowSchritt(i), nullptr);
    // With DHGonMinimizing still off, the step must leave the timer alone; after it is switched
    // on, the same call starts the timer.
    f->Ablauf.Ausfuehren(ShowAnlass::Wiederherstellen);
    EXPECT_FALSE(f->dhgtimer->isActive());
    Form3->DHGonMinimizing->setChecked(true);
    f->Ablauf.Ausfuehren(ShowAnlass::Wiederherstellen);
    EXPECT_TRUE(f->dhgtimer->isActive());
    // The timer stops itself at its first tick.
    dhgtimerTimer();
    EXPECT_FALSE(f->dhgtimer->isActive());
    Form1 = nullptr;
}

TEST_F(Hintergrund, MinimierenRendertNurWennEingeschaltetUndVorlageDa)
{
    // The four combinations of setting and template follow one another. gesetzt is not cleared in
    // between, so a size of 1 at the end belongs to the last call, the one that has both.
    HintergrundBeimMinimieren();
    VorlageAnlegen(Qt::red);
    HintergrundBeimMinimieren();
    EXPECT_TRUE(gesetzt.isEmpty());
    Form3->DHGonMinimizing->setChecked(true);
    QFile::remove(Vorlage());
    HintergrundBeimMinimieren();
    EXPECT_TRUE(gesetzt.isEmpty());
    VorlageAnlegen(Qt::red);
    HintergrundBeimMinimieren();
    EXPECT_EQ(gesetzt.size(), 1);
}

TEST_F(Hintergrund, BeimBeendenBelassenOderZurueck)
{
    VorlageAnlegen(Qt::red);
    Form3->DHGonMinimizing->setChecked(true);

    // Kept on the desktop: rendered once while out of date, not again.
    Form3->DHGonClose->setChecked(true);
    // DHGVeraltet is true from SetUp, so the first call renders and resets it; the second finds
    // the picture up to date.
    HintergrundBeimBeenden();
    EXPECT_EQ(gesetzt.size(), 1);
    HintergrundBeimBeenden();
    EXPECT_EQ(gesetzt.size(), 1);

    // Put back: the user's own wallpaper when it still exists, else hg.bmp;
    // the calendar copies go.
    Form3->DHGClearOnClose->setChecked(true);
    QTemporaryDir eigenes;
    const QString bild = eigenes.filePath(QStringLiteral("See.png"));
    // The file does not exist yet, so the first call falls back to the template. The second call
    // finds it.
    HintSetzen(Form3->Panel6, bild);
    gesetzt.clear();
    HintergrundBeimBeenden();
    EXPECT_EQ(gesetzt, QStringList{Vorlage()});
    // One letter is enough, as the file's existence is what counts here and not whether it is a
    // picture.
    Schreiben(bild, "x");
    gesetzt.clear();
    // Putting the wallpaper back leaves DHGGesetzt set, which is why this second call acts again.
    HintergrundBeimBeenden();
    EXPECT_EQ(gesetzt, QStringList{bild});
    EXPECT_TRUE(Kopien().isEmpty());

    // It cannot be put back: reported, and the calendar picture the desktop
    // still shows is kept.
    doDesktopHG();
    // The copies were removed before, so the run above has to leave a new one for the failing
    // case.
    ASSERT_EQ(Kopien().size(), 1);
    setzenGelingt = false;
    meldungen.clear();
    HintergrundBeimBeenden();
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("kaputt")});
    EXPECT_EQ(Kopien().size(), 1);

    // The program never set the calendar picture: nothing to put back.
    DHGGesetzt = false;
    gesetzt.clear();
    HintergrundBeimBeenden();
    // setzenGelingt is still false, but the fake records refused requests as well, so an empty
    // list proves that nothing was tried.
    EXPECT_TRUE(gesetzt.isEmpty());
}

TEST_F(Hintergrund, EinstellungsfensterAktionen)
{
    EinstellungsaktionenEinrichten();
    ASSERT_TRUE(Form3->Button1->isEnabled());
    ASSERT_TRUE(Form3->DHGPreview->isEnabled());

    // "Vorlage ändern...": a JPEG of another size becomes a screen-sized template.
    QTemporaryDir bilder;
    // The answer the fake chooser gives when the button asks for a file.
    gewaehlt = bilder.filePath(QStringLiteral("Neu.jpg"));
    Schreiben(gewaehlt, Kodiert(Flaeche(QSize(30, 20), Qt::green), "JPG"));
    Form3->Button1->click();
    EXPECT_EQ(QImage(Vorlage()).size(), kSchirm);
    EXPECT_EQ(QImage(HintergrundPfad(kVorschaubildName)).size(), kVorschauGroesse);
    EXPECT_FALSE(Form3->Image1->pixmap().isNull());

    // An unreadable file changes nothing; a cancelled dialog neither.
    const QByteArray vorher = Inhalt(Vorlage());
    Schreiben(gewaehlt, "kein Bild");
    Form3->Button1->click();
    EXPECT_EQ(meldungen.size(), 1);
    // An empty path stands for the cancelled dialog. The double click on the preview picture asks
    // the same chooser as the button.
    gewaehlt.clear();
    QTest::mouseDClick(Form3->Image1, Qt::LeftButton);
    EXPECT_EQ(Inhalt(Vorlage()), vorher);

    // "Vorschau" renders at once.
    Form3->DHGPreview->click();
    // gesetzt has not been cleared since SetUp, so 1 also shows that choosing a template does not
    // touch the desktop.
    EXPECT_EQ(gesetzt.size(), 1);

    // Switching the feature off shows the template without the calendar.
    Form3->DHGonMinimizing->setChecked(true);
    gesetzt.clear();
    Form3->DHGonMinimizing->setChecked(false);
    EXPECT_EQ(gesetzt, QStringList{Vorlage()});
    // With the feature off, the copies made for the desktop are removed too.
    EXPECT_TRUE(Kopien().isEmpty());
    QFile::remove(Vorlage());
    meldungen.clear();
    // The box has to be on first, since setChecked(false) on an unchecked box signals nothing. The
    // single message comes from switching off without a template to show.
    Form3->DHGonMinimizing->setChecked(true);
    Form3->DHGonMinimizing->setChecked(false);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Um wieder ein Hintergrundbild")));
}

TEST_F(Hintergrund, SchliessenGehtAuchWennDasBildNichtZurueckGeht)
{
    auto f = std::make_unique<TForm1>();
    Form1 = f.get();
    f->syncroTimer = nullptr;
    VorlageAnlegen(Qt::red);
    // Set by hand, so that closing has something to put back without a rendering before it.
    DHGGesetzt = true;
    setzenGelingt = false;
    meldungen.clear();
    // true lets the window close: a desktop that refuses leads to a message but must not keep the
    // program open.
    EXPECT_TRUE(FormClose());
    EXPECT_EQ(meldungen.size(), 1);
    setzenGelingt = true;
    EXPECT_TRUE(FormClose());
    // The refused request is recorded as well. The failure left DHGGesetzt set, so the second
    // close tries again, both times with the template because no wallpaper of the user's is
    // remembered.
    EXPECT_EQ(gesetzt, (QStringList{Vorlage(), Vorlage()}));
    Form1 = nullptr;
}
