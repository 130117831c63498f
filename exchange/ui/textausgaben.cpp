#include "exchange/ui/textausgaben.h"

#include "daylist/alterstexte.h"
#include "daylist/hauptfensterseite.h"
#include "daylist/tagbereich.h"
#include "daylist/tagesliste.h"
#include "daylist/tagesnotiz.h"
#include "dialogs/zeilendruck.h"
#include "exchange/ui/druckeinrichtung.h"
#include "model/namen.h"
#include "model/tagcache.h"
#include "platform/datum.h"
#include "platform/textdatei.h"
#include "store/datenordner.h"

#include <QClipboard>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QTreeWidget>

#include <algorithm>

namespace {

const QString kTrenner(42, QLatin1Char('-'));

// Qt counts Monday as 1 and Sunday as 7, while the name table starts with Sunday at 1: Sunday
// gives 7 % 7 + 1 = 1, Monday 2 and Saturday 7.
QString Kopf(const QDate& d, int jahrestag, int kalenderwoche)
{
    return datum::FormatDatum(d) + QLatin1Char(' ') + WochentagNamen[std::size_t(d.dayOfWeek() % 7 + 1)] +
           QStringLiteral(" Tag:") + QString::number(jahrestag) + QStringLiteral(" KW:") + QString::number(kalenderwoche);
}

// The days of the marked rows of the day list, in row order.
std::vector<TagPtr> MarkierteTage()
{
    std::vector<TagPtr> tage;
    if (Hauptfensterseite() == nullptr || Hauptfensterseite()->C == nullptr)
        return tage;
    for (int i : Hauptfensterseite()->C->markierteItems())
        if (TagPtr t = GetTag(ItemDatum(i)))
            tage.push_back(std::move(t));
    return tage;
}

// A failure is shown to the user here, so callers use the result only to decide whether to go on.
bool DateiSchreiben(const QString& pfad, const QStringList& zeilen)
{
    if (textdatei::ZeilenSchreiben(pfad, zeilen))
        return true;
    DruckMeldung(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.\n%2").arg(pfad, textdatei::LetzterFehler()));
    return false;
}

}  // namespace

QString JahresUeberschrift(int jahr)
{
    return QStringLiteral("Taviro: Jährliche Termine ") + QString::number(jahr);
}

QStringList JahresDruckZeilen(const std::vector<JahresEintrag>& eintraege, int jahr)
{
    QStringList zeilen;
    // No month is "00", so the first row of a real month also gets an empty line before it. Each
    // row is compared only with the group of the row before: captions of months 03, 03, 04 give
    // two groups, but 03, 04, 03 would give three. The rows must arrive sorted by month.
    QString gruppe = QStringLiteral("00");
    const QString jahrText = QStringLiteral("%1").arg(jahr, 4, 10, QLatin1Char('0'));
    for (const JahresEintrag& e : eintraege) {
        if (e.datum.left(2) != gruppe) {
            gruppe = e.datum.left(2);
            zeilen << QString();
        }
        zeilen << e.datum + QStringLiteral(" / ") + jahrText + QStringLiteral("   ") + CalcAge2(e.text, jahr);
    }
    return zeilen;
}

QStringList JahresDateiZeilen(const QStringList& druckZeilen, int jahr)
{
    // Takes the finished print lines instead of the entries, so that file and printout carry the
    // same text and ages.
    return QStringList{QString(), JahresUeberschrift(jahr), QString(37, QLatin1Char('-'))} + druckZeilen;
}

QString TagesKopf(const QDate& tag)
{
    // Day of year and week are worked out from the date here, while MarkierteTageZeilen passes
    // Kopf the values stored in the day.
    return Kopf(tag, tag.dayOfYear(), tag.weekNumber());
}

QString TagesTrenner()
{
    return kTrenner;
}

QStringList MarkierteTageZeilen(const std::vector<TagPtr>& tage, const Sichtschalter& schalter)
{
    QStringList zeilen;
    for (const TagPtr& tag : tage) {
        zeilen << Kopf(datum::ZuDatum(tag->date), tag->jahrestag, tag->kalenderwoche);
        for (const TerminPtr& t : tag->termine) {
            if (!showThisT(schalter, *t))
                continue;
            QString s = t->Text;
            // The time is the fractional part of DatumZeit. A fraction of zero counts as "no
            // time", so an entry at exactly midnight is listed without one.
            if (datum::Bruchteil(t->DatumZeit) > 0)
                s = datum::FormatZeit(t->DatumZeit) + QLatin1Char(' ') + s;
            switch (t->Typ) {
            case TypNormal: zeilen << QStringLiteral("  ") + s; break;
            case TypSerie: zeilen << QStringLiteral("   Serientermin: ") + s; break;
            // Multi-day and yearly entries use the bare text instead of s, which drops a time put
            // before it above.
            case TypMehrtaegig: zeilen << QStringLiteral("   Mehrtägig: ") + t->Text; break;
            case TypJaehrlich: zeilen << QStringLiteral("   Jährlich: ") + t->Text; break;
            default: break;
            }
        }
        // Written even when no entry of the day is shown, so each heading is closed by a
        // separator.
        zeilen << kTrenner;
    }
    return zeilen;
}

QStringList NotizenZeilen(const std::vector<TagPtr>& tage, bool kompakt)
{
    QStringList zeilen;
    for (const TagPtr& tag : tage) {
        if (!tag->notizfileavailable)
            continue;
        zeilen << QString(49, QLatin1Char('_'));
        if (!kompakt)
            zeilen << QString();
        zeilen << TagesKopf(datum::ZuDatum(tag->date));
        zeilen << QString(48, QLatin1Char('_'));
        if (!kompakt)
            zeilen << QString();
        // If the note file cannot be read, the heading and its rules stay in the output without
        // note lines below them.
        if (const auto inhalt = textdatei::ZeilenLesen(TagesNotizDatei(tag->date)))
            zeilen << *inhalt;
        if (!kompakt)
            zeilen << QString();
    }
    return zeilen;
}

std::vector<TextDruckOrt> TextDruckOrte(int anzahl, int seitenhoehe, int titelhoehe, int zeilenschritt)
{
    // Example with height 3000, title height 100 and step 50: oben is 200, so page 0 starts at 350
    // and later pages at 450.
    const int oben = seitenhoehe / 15;
    return DruckzeilenOrte(anzahl, seitenhoehe, oben + titelhoehe + zeilenschritt, oben + oben + zeilenschritt,
                           zeilenschritt);
}

bool MarkierteTageDrucken(QPagedPaintDevice& geraet, const QStringList& zeilen)
{
    QPainter p;
    if (!p.begin(&geraet))
        return false;
    const int breite = geraet.width();
    const int hoehe = geraet.height();
    const int x = breite / 10;
    QFont schrift = p.font();
    schrift.setPointSize(20);
    p.setFont(schrift);
    TextOben(p, x, hoehe / 15, QStringLiteral("Taviro Termine"));
    // Must be read while the 20-point font is still set, because the metrics follow the painter's
    // current font; the same holds for schritt and the 10-point font below.
    const int titelhoehe = p.fontMetrics().height();
    schrift.setPointSize(10);
    p.setFont(schrift);
    const int schritt = int(p.fontMetrics().height() * 1.1);

    const std::vector<TextDruckOrt> orte = TextDruckOrte(int(zeilen.size()), hoehe, titelhoehe, schritt);
    const bool ok = ZeilenSeitenweise(geraet, orte, [&](std::size_t i, int y) {
        const QString& z = zeilen[qsizetype(i)];
        // A separator is found by comparing the whole line with kTrenner and is drawn as a rule in
        // the middle of its line step, from the left margin to half the page width.
        if (z == kTrenner) {
            p.drawLine(x, y + schritt / 2, breite / 2, y + schritt / 2);
            return;
        }
        // Both styles are set anew for each text line, since schrift keeps the values of the line
        // before.
        schrift.setBold(z.contains(QStringLiteral("Tag:")) && z.contains(QStringLiteral("KW:")));
        schrift.setItalic(z.contains(QStringLiteral("Serientermin:")));
        p.setFont(schrift);
        TextOben(p, x, y, z);
    });
    // end() stands first so that painting is finished even when a page failed.
    return p.end() && ok;
}

void dxButton18Click()
{
    if (Hauptfensterseite() == nullptr)
        return;
    const auto* lb = Hauptfenster()->findChild<QTreeWidget*>(QStringLiteral("LB"));
    if (lb == nullptr || lb->topLevelItemCount() == 0)
        return;
    QPrinter& drucker = Drucker();
    if (!DruckerAuswahl(drucker))
        return;
    const int jahr = QDate::currentDate().year();
    std::vector<JahresEintrag> eintraege;
    for (int i = 0; i < lb->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* z = lb->topLevelItem(i);
        eintraege.push_back({z->text(0), z->text(3)});
    }
    const QStringList zeilen = JahresDruckZeilen(eintraege, jahr);
    drucker.setDocName(QStringLiteral("Taviro Jährliche Termine ") + QString::number(jahr));
    if (!ZeilenDrucken(drucker, JahresUeberschrift(jahr), zeilen))
        DruckMeldung(QStringLiteral("Der Ausdruck ist fehlgeschlagen: der Drucker konnte nicht beschrieben werden."));
    DateiSchreiben(DatenPfad + QStringLiteral("jTermine.txt"), JahresDateiZeilen(zeilen, jahr));
}

QStringList NotizendermarkierenTage1Click(bool kompakt)
{
    const QStringList zeilen = NotizenZeilen(MarkierteTage(), kompakt);
    const QString pfad = DatenPfad + QStringLiteral("AlleNotizen.txt");
    // The file is written before kompakt is looked at, so both modes replace its old content, even
    // with nothing when no notes were found. The lines are returned even if writing failed.
    if (!DateiSchreiben(pfad, zeilen) || kompakt)
        return zeilen;
    if (zeilen.isEmpty())
        DruckMeldung(QStringLiteral("Zu den markierten Tagen wurden keine Notizen gefunden."));
    else
        DateiOeffnen(pfad);
    return zeilen;
}

void MarkierteeingeblendeteTermineindieZwischenablagekopieren1Click(TextZiel ziel)
{
    const QStringList zeilen = MarkierteTageZeilen(MarkierteTage(), SichtschalterLesen());
    if (ziel == TextZiel::Zwischenablage) {
        // With no marked days this puts an empty text on the clipboard, replacing what was there.
        QGuiApplication::clipboard()->setText(zeilen.join(QStringLiteral("\r\n")));
        return;
    }
    QPrinter& drucker = Drucker();
    if (!DruckerAuswahl(drucker))
        return;
    drucker.setDocName(QStringLiteral("Taviro Termine"));
    if (!MarkierteTageDrucken(drucker, zeilen))
        DruckMeldung(QStringLiteral("Der Ausdruck ist fehlgeschlagen: der Drucker konnte nicht beschrieben werden."));
}
