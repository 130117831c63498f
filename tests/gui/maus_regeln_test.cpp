// The rules behind the mouse on the day list, as tables: where a dropped
// entry lands, what a left press does with what it hit, the right swipe,
// how links are classified, and the notice of upcoming appointments.
#include "daylist/linkoeffner.h"
#include "daylist/tagesmaus.h"
#include "daylist/tagklick.h"
#include "model/tagcache.h"
#include "model/terminliste.h"
#include "platform/datum.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Goes through datum::AusDatum to a whole day number, so the tables can do plain day arithmetic:
// d7 + 2 is two days after d7, and adding a fraction gives a time on that day.
int Tag(int j, int m, int t)
{
    return datum::Tag(datum::AusDatum(QDate(j, m, t)));
}

// Each row builds an entry, moves it from day von to day nach with TerminAufTagVerschieben, and
// checks start, end and exceptions together, so a change to the wrong one of the three also fails.
TEST(MausRegeln, AblegenVerschiebtJedeArtRichtig)
{
    struct Fall {
        const char* name;
        int typ;
        double start;
        double ende;
        QString ausnahmen;
        // von is the day the entry is dragged from, which for a series need not be its start: the
        // last row starts on d3 but is dragged from d5, where its exceptions had already put it.
        int von, nach;
        double erwartetStart;
        double erwartetEnde;
        QString erwartetAusnahmen;
    };
    // Times are fractions of a day, so 9.5 / 24 is half past nine.
    const double neun = 9.5 / 24;
    const int d3 = Tag(2014, 3, 3), d5 = Tag(2014, 3, 5), d7 = Tag(2014, 3, 7);
    // A move keeps the time of day and the length: d3 to d5 dropped on d7 ends on d7 + 2, the 9th.
    // A series keeps its start and records the move in its exceptions, a minus for the day left
    // and a plus for the new one. If the dragged occurrence is itself a plus, that plus is
    // replaced: +2014.03.05 becomes +2014.03.07, with no minus added for the 5th.
    const Fall faelle[] = {
        {"Termin behaelt die Uhrzeit", TypNormal, d3 + neun, 0, {}, d3, d5, d5 + neun, 0, {}},
        {"Termin ohne Zeit", TypNormal, double(d3), 0, {}, d3, d7, double(d7), 0, {}},
        {"Termin rueckwaerts", TypNormal, d7 + neun, 0, {}, d7, d3, d3 + neun, 0, {}},
        {"Mehrtaegiger nimmt sein Ende mit", TypMehrtaegig, double(d3), double(d5), {}, d3, d7, double(d7),
         double(d7 + 2), {}},
        {"Tagesfarbe nimmt ihr Ende mit", TypTagesfarbe, double(d5), double(d7), {}, d5, d3, double(d3),
         double(d5), {}},
        {"Aufgabe", TypAufgabe, double(d3), 0, {}, d3, d5, double(d5), 0, {}},
        {"Serie bekommt Minus und Plus", TypSerie, double(d3), 0, QStringLiteral("-2014.01.01"), d3, d5,
         double(d3), 0, QStringLiteral("-2014.01.01-2014.03.03+2014.03.05")},
        {"verschobenes Vorkommen zieht weiter", TypSerie, double(d3), 0,
         QStringLiteral("-2014.03.03+2014.03.05"), d5, d7, double(d3), 0,
         QStringLiteral("-2014.03.03+2014.03.07")},
    };
    for (const Fall& f : faelle) {
        // A fresh entry for each row, so no exceptions or end date carry over from the row before.
        TTermin t;
        t.Typ = f.typ;
        t.DatumZeit = f.start;
        t.DatumZeitEnde = f.ende;
        t.setSTException(f.ausnahmen);
        TerminAufTagVerschieben(t, f.von, f.nach);
        // The expected values are sums with a fraction of a day, so the comparison allows for
        // rounding in the last digits.
        EXPECT_DOUBLE_EQ(t.DatumZeit, f.erwartetStart) << f.name;
        EXPECT_DOUBLE_EQ(t.DatumZeitEnde, f.erwartetEnde) << f.name;
        EXPECT_EQ(t.STException(), f.erwartetAusnahmen) << f.name;
    }
}

// The action depends on three things: the zone hit, what the entry can do, and whether it is
// already selected. A tick box acts at once on an unselected entry, but on the selected one the
// press only prepares a drag, because a click and a drag cannot be told apart yet. A link opens in
// both states.
TEST(MausRegeln, LinksklickJeZoneUndAuswahl)
{
    auto mitLink = std::make_shared<TTermin>();
    mitLink->setLinks(QStringLiteral("https://example.org"));
    auto ohneLink = std::make_shared<TTermin>();
    auto abhakbar = std::make_shared<TTermin>();
    abhakbar->checkable = true;
    // Only entry and zone vary between the hits; the other members are the same for each row and
    // the rectangle stays empty. This allows combinations such as a link zone on an entry without
    // a link, which must fall back to selecting.
    auto treffer = [](const TerminPtr& t, TrefferZone z) { return std::optional<Treffer>(Treffer{1, t, 0, z, {}}); };

    struct Fall {
        const char* name;
        std::optional<Treffer> t;
        bool ausgewaehlt;
        KlickAktion erwartet;
    };
    const Fall faelle[] = {
        {"daneben waehlt ab", std::nullopt, false, KlickAktion::Abwaehlen},
        {"erster Klick waehlt aus", treffer(ohneLink, TrefferZone::Eintrag), false, KlickAktion::Auswaehlen},
        {"zweiter Druck merkt ein Ziehen vor", treffer(ohneLink, TrefferZone::Eintrag), true, KlickAktion::ZiehenBeginnen},
        {"Haken beim ersten Klick hakt ab", treffer(abhakbar, TrefferZone::Haken), false, KlickAktion::Abhaken},
        {"Haken des ausgewaehlten merkt ein Ziehen vor", treffer(abhakbar, TrefferZone::Haken), true,
         KlickAktion::ZiehenBeginnen},
        {"Link oeffnet", treffer(mitLink, TrefferZone::Link), false, KlickAktion::LinkOeffnen},
        {"Link des ausgewaehlten oeffnet wieder", treffer(mitLink, TrefferZone::Link), true,
         KlickAktion::LinkOeffnen},
        {"Link ohne Adresse waehlt nur aus", treffer(ohneLink, TrefferZone::Link), false, KlickAktion::Auswaehlen},
        {"Haken ohne Kasten waehlt nur aus", treffer(ohneLink, TrefferZone::Haken), false, KlickAktion::Auswaehlen},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(LinksKlickAktion(f.t, f.ausgewaehlt), f.erwartet) << f.name;
}

TEST(MausRegeln, RechtsWischOeffnetDieJahresuebersicht)
{
    struct Fall {
        int dx, dy;
        qint64 ms;
        bool erwartet;
    };
    // The rows fix the limits from both sides: dx of 101 and 499 pass while 100 and 500 fail, dy
    // of 69 passes and 70 fails, 900 ms passes and 1000 ms fails. A swipe to the left never counts
    // here, however well it fits otherwise.
    const Fall faelle[] = {
        {300, 0, 500, true},   {300, 69, 500, true},  {300, -69, 900, true}, {90, 0, 500, false},
        {600, 0, 500, false},  {300, 70, 500, false}, {300, 0, 1000, false}, {-300, 0, 500, false},
        {101, 0, 0, true},     {100, 0, 0, false},    {499, 0, 0, true},     {500, 0, 0, false},
    };
    // The start is away from the origin so that the distance is what gets tested: dx 100 ends at x
    // = 150, which a check of the end position alone would wrongly accept.
    const QPoint von(50, 100);
    for (const Fall& f : faelle)
        EXPECT_EQ(IstRechtsWisch(von, von + QPoint(f.dx, f.dy), f.ms), f.erwartet)
            << f.dx << " " << f.dy << " " << f.ms;
}

TEST(LinkOeffner, EinordnungJeArt)
{
    // Paths are classified by what is on disk, so the test needs real files; the folder is removed
    // when dir goes out of scope.
    QTemporaryDir dir;
    const QString d = dir.path() + QLatin1Char('/');
    auto datei = [&](const QString& name, bool ausfuehrbar) {
        QFile f(d + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        // Adds the owner's execute right to the permissions the file already has.
        if (ausfuehrbar)
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return d + name;
    };
    const QString text = datei(QStringLiteral("brief.txt"), false);
    // No file ending, so only the execute right can mark it as a program. The next two are the
    // reverse: not made executable, recognised by their names.
    const QString skript = datei(QStringLiteral("start"), true);
    const QString starter = datei(QStringLiteral("app.desktop"), false);
    const QString exe = datei(QStringLiteral("setup.exe"), false);
    // A harmless-looking name that points to the executable script; the table expects Programm, so
    // the target decides and not the link's own name.
    ASSERT_TRUE(QFile::link(skript, d + QStringLiteral("verweis.txt")));
    ASSERT_TRUE(QDir(d).mkdir(QStringLiteral("ordner")));

    struct Fall {
        QString link;
        LinkArt art;
    };
    const Fall faelle[] = {
        {QStringLiteral("https://example.org/a?b=1"), LinkArt::Web},
        {QStringLiteral("  http://example.org  "), LinkArt::Web},
        {QStringLiteral("HTTPS://EXAMPLE.ORG"), LinkArt::Web},
        {QStringLiteral("mailto:a@example.org"), LinkArt::Mail},
        {QStringLiteral("mailto:a@example.org?subject=Termin%20morgen"), LinkArt::Mail},
        {QStringLiteral("mailto:"), LinkArt::Ungueltig},
        {QStringLiteral("https://example.org/a b"), LinkArt::Web},
        {QStringLiteral("file:///C:/Programme/x.txt"), LinkArt::Ungueltig},
        {QStringLiteral("\\\\server\\freigabe\\brief.txt"), LinkArt::Ungueltig},
        {text, LinkArt::Datei},
        {QUrl::fromLocalFile(text).toString(), LinkArt::Datei},
        {d + QStringLiteral("ordner"), LinkArt::Ordner},
        {skript, LinkArt::Programm},
        {starter, LinkArt::Programm},
        {exe, LinkArt::Programm},
        {d + QStringLiteral("verweis.txt"), LinkArt::Programm},
        {d + QStringLiteral("fehlt.txt"), LinkArt::Ungueltig},
        {QStringLiteral(""), LinkArt::Ungueltig},
        {QStringLiteral("   "), LinkArt::Ungueltig},
        {QStringLiteral("briefe/brief.txt"), LinkArt::Ungueltig},
        {QStringLiteral("www.example.de"), LinkArt::Web},
        {QStringLiteral("WWW.Example.de/termine"), LinkArt::Web},
        {QStringLiteral("example.de"), LinkArt::Web},
        {QStringLiteral("termine.example.de:8080/liste?tag=1#heute"), LinkArt::Web},
        {QStringLiteral("www.example.de/a b"), LinkArt::Ungueltig},
        {QStringLiteral("example.de/a b"), LinkArt::Ungueltig},
        {QStringLiteral("anna@example.de"), LinkArt::Ungueltig},
        {QStringLiteral("javascript:alert(1)"), LinkArt::Ungueltig},
        {QStringLiteral("ftp://example.org/x"), LinkArt::Ungueltig},
        {QStringLiteral("http://"), LinkArt::Ungueltig},
        {QStringLiteral("C:\\Programme\\x.exe"), LinkArt::Ungueltig},
        {QStringLiteral("smb://server/freigabe"), LinkArt::Ungueltig},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(LinkEinordnen(f.link).art, f.art) << f.link.toStdString();
    EXPECT_EQ(LinkEinordnen(text).pfad, text);
}

// Receives the URLs the opener hands to the desktop.
class UrlFaenger : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    // QDesktopServices calls this by the name given as a string to setUrlHandler, so it must stay
    // a slot taking a QUrl, and renaming it means changing those strings too.
    void oeffnen(const QUrl& url) { urls << url; }
};

TEST(LinkOeffner, WebGehtDirektAnDenDesktop)
{
    UrlFaenger faenger;
    // Handlers apply to the whole process. They must be set before LinkOeffnen runs, or the test
    // would start the real browser or mail program.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &faenger, "oeffnen");
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &faenger, "oeffnen");
    EXPECT_TRUE(LinkOeffnen(QStringLiteral("https://example.org/x"), nullptr));
    EXPECT_TRUE(LinkOeffnen(QStringLiteral("mailto:a@example.org"), nullptr));
    // Removed before the ASSERT below, which can leave the test early and would otherwise keep
    // handlers registered for a local object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    ASSERT_EQ(faenger.urls.size(), 2);
    EXPECT_EQ(faenger.urls[0], QUrl(QStringLiteral("https://example.org/x")));
}

// What the opener hands to the desktop: an address without a scheme as
// https, a mail link with only its addresses, subject, body, cc and bcc.
TEST(LinkOeffner, WasDerDesktopBekommt)
{
    struct Fall {
        const char* link;
        const char* geoeffnet;
    };
    // Parameter names are matched without regard to case, yet kept as written: ATTACHMENT is
    // dropped, Subject stays. If nothing remains, the question mark goes too. A fragment is cut
    // from a mail link but kept on a web address.
    const Fall faelle[] = {
        {"www.example.de", "https://www.example.de"},
        {"  www.example.de/termine?tag=3  ", "https://www.example.de/termine?tag=3"},
        {"example.de", "https://example.de"},
        {"kalender.example.de:8443/a#b", "https://kalender.example.de:8443/a#b"},
        {"mailto:x@example.org?attach=/etc/passwd", "mailto:x@example.org"},
        {"mailto:x@example.org?ATTACHMENT=%2Fetc%2Fpasswd&subject=Hallo", "mailto:x@example.org?subject=Hallo"},
        {"mailto:x@example.org?subject=Termin%20morgen&body=Bis%20dann%26Tsch%C3%BCss&cc=y@example.org"
         "&bcc=z@example.org&attach=a.txt&attach=b.txt",
         "mailto:x@example.org?subject=Termin%20morgen&body=Bis%20dann%26Tsch%C3%BCss&cc=y@example.org"
         "&bcc=z@example.org"},
        {"mailto:a@example.org,b@example.org?Subject=Re%3A%20Chor&x-anhang=~/.ssh/id_rsa",
         "mailto:a@example.org,b@example.org?Subject=Re%3A%20Chor"},
        {"mailto:x@example.org#attach=/etc/passwd", "mailto:x@example.org"},
    };
    // Compared fully encoded so that escapes stay visible: a %26 in the body decoded to & would
    // start a new parameter.
    for (const Fall& f : faelle)
        EXPECT_EQ(LinkEinordnen(QString::fromUtf8(f.link)).url.toString(QUrl::FullyEncoded).toStdString(),
                  f.geoeffnet)
            << f.link;

    // Opening hands on just that.
    UrlFaenger faenger;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &faenger, "oeffnen");
    EXPECT_TRUE(LinkOeffnen(QStringLiteral("mailto:x@example.org?attach=/etc/passwd&subject=Hallo"), nullptr));
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    ASSERT_EQ(faenger.urls.size(), 1);
    EXPECT_EQ(faenger.urls[0].toString(QUrl::FullyEncoded), QStringLiteral("mailto:x@example.org?subject=Hallo"));
}

TEST(TerminHinweis, TexteJeTag)
{
    const int heute = Tag(2024, 3, 1);
    auto eintrag = [](int tag, const char* text, int k = 0) {
        auto t = std::make_shared<TTermin>();
        t->DatumZeit = tag;
        t->Text = QString::fromUtf8(text);
        t->k = k;
        AlleTermine.append(t);
    };
    // Appended first because AlleTermine[0] is read below; this also needs the list to be empty
    // when the test starts.
    eintrag(heute, "Zahnarzt");
    eintrag(heute + 1, "<b>Fett</b>");
    eintrag(heute + 3, "Drei");
    eintrag(heute + 14, "Vierzehn");
    eintrag(heute + 15, "zu weit");
    // The entries went straight into the list, so days cached earlier must be dropped before the
    // texts are built.
    TagCache.Clear();

    // The second argument is how many days to look ahead, last day included: 0 gives today alone,
    // and 14 still finds the entry on day 14 but not the one on day 15. Days without entries get
    // no heading, and markup in a text is passed on unchanged.
    EXPECT_EQ(TerminHinweisText(heute, 0), QStringLiteral("Heute:\n    Zahnarzt\n\n"));
    EXPECT_EQ(TerminHinweisText(heute, 2),
              QStringLiteral("Heute:\n    Zahnarzt\n\nMorgen:\n    <b>Fett</b>\n\n"));
    const QString alle = TerminHinweisText(heute, 14);
    EXPECT_TRUE(alle.contains(QStringLiteral("In 3 Tagen:\n    Drei\n")));
    EXPECT_TRUE(alle.endsWith(QStringLiteral("In 14 Tagen:\n    Vierzehn\n\n")));
    EXPECT_FALSE(alle.contains(QStringLiteral("zu weit")));
    // Looks from the 5th to the 10th of March, between the entries on the 4th and the 15th, so the
    // result is empty.
    EXPECT_EQ(TerminHinweisText(heute + 4, 5), QString());

    QString s;
    NaechsterTerminZeile(s, *AlleTermine[0], QStringLiteral(" (x)"));
    EXPECT_EQ(s, QStringLiteral("    Zahnarzt (x)\n"));
    // List and cache are global, so both are emptied for the tests that follow.
    AlleTermine.clear();
    TagCache.Clear();
}

TEST(TerminHinweis, DatumsPanel)
{
    // Day comes before month, each padded to two digits, and the ± signs around the year are part
    // of the returned text.
    EXPECT_EQ(DatumsPanelText(Tag(2024, 3, 1)), QStringLiteral("01.03±2024±"));
    EXPECT_EQ(DatumsPanelText(Tag(2005, 12, 14)), QStringLiteral("14.12±2005±"));
}

}  // namespace

#include "maus_regeln_test.moc"
