/*
 * Converts between exchange lines and entries in both directions. Tav5AusZeilen reads version-5
 * files by fixed columns, keeps texts as written and stops at the first bad date, while
 * ZeilenZuTerminen carries on after a bad line, takes leading times out of the text and joins day
 * lines into runs. Termin and TagesTermin build directly the entry that the line route would give,
 * so a change to one route has to be made in the other. TagesZeilen and TagesTermin share
 * BehalteneTage and therefore cut long spans at the same day.
 */
#include "exchange/tav5.h"

#include "platform/datum.h"
#include "platform/textdatei.h"

#include <QFileInfo>

#include <algorithm>

namespace tav5 {

namespace {

QString KeinDatum(const QString& text)
{
    return QStringLiteral("'%1' ist kein gültiges Datum").arg(text);
}

struct Teile {
    QChar art;
    QString datumText;
    QString text;
};

// Splits a line into kind, date text and text; nothing when the line does
// not have the layout.
std::optional<Teile> Zerlegen(const QString& zeile)
{
    // The columns are fixed: kind at 0, ": " at 1 and 2, the date at 3 to 12, the text from 14. A
    // line of exactly 14 characters is accepted and has an empty text.
    if (zeile.size() < 14 || zeile.mid(1, 2) != QLatin1String(": "))
        return std::nullopt;
    return Teile{zeile.at(0), zeile.mid(3, 10), zeile.mid(14)};
}

TerminPtr NeuerTermin(int typ, const QDate& tag, const QString& text)
{
    auto t = std::make_shared<TTermin>();
    t->Typ = typ;
    // The entry starts out without a time of day; the two Termin functions overwrite DatumZeit
    // once they have a usable time.
    t->DatumZeit = datum::AusDatum(tag);
    t->Text = text;
    return t;
}

// The end of a time "h:mm" or "hh:mm" (ASCII digits) at text[i]; -1 when
// there is none.
qsizetype UhrzeitEnde(const QString& text, qsizetype i)
{
    const auto ziffer = [&](qsizetype k) { return k < text.size() && text.at(k) >= u'0' && text.at(k) <= u'9'; };
    qsizetype k = i;
    // Counts up to three digits so that a third one fails the length test below: "9:05" ends at 4,
    // "123:05" gives -1. What follows the minutes is left to the caller to check.
    while (k - i < 3 && ziffer(k))
        ++k;
    if (k == i || k - i > 2 || k >= text.size() || text.at(k) != QLatin1Char(':') || !ziffer(k + 1) || !ziffer(k + 2))
        return -1;
    return k + 3;
}

// How many days of von to bis an entry keeps: at most kMaxTage, none when
// bis is before von; gekappt tells whether there were more.
qint64 BehalteneTage(const QDate& von, const QDate& bis, bool* gekappt)
{
    // Both ends count: 1 to 3 March gives 3, a single day 1, and a bis one day before von 0.
    const qint64 tage = von.daysTo(bis) + 1;
    if (gekappt)
        *gekappt = tage > kMaxTage;
    return std::clamp<qint64>(tage, 0, kMaxTage);
}

// The time of day text[i, ende) spells, a span UhrzeitEnde found; invalid
// when the hour is above 23 or the minutes above 59.
QTime UhrzeitLesen(const QString& text, qsizetype i, qsizetype ende)
{
    // The hour may have one or two digits, so its length is worked out from the end: for "9:05"
    // with i = 0 and ende = 4 it is 4 - 3 - 0 = 1, and the minutes start at 2.
    return QTime(datum::Ziffern(text, i, ende - 3 - i), datum::Ziffern(text, ende - 2, 2));
}

}  // namespace

TerminPtr Termin(const QDate& tag, const QString& text)
{
    // A leading "hh:mm " or "hh:mm-hh:mm ".
    const qsizetype beginn = UhrzeitEnde(text, 0);
    const auto blankNach = [&](qsizetype k) { return k >= 0 && k < text.size() && text.at(k) == QLatin1Char(' '); };
    qsizetype ende = -1;  // end of the span's second time
    // For "09:00-10:30 Treffen" beginn is 5 and ende 11, and the entry gets 09:00 with the text
    // "bis 10:30 Treffen". Without a blank after the second time ende stays -1.
    if (beginn > 0 && beginn < text.size() && text.at(beginn) == QLatin1Char('-'))
        if (const qsizetype k = UhrzeitEnde(text, beginn + 1); blankNach(k))
            ende = k;
    // Also catches a text with no leading time, since blankNach refuses the -1 that UhrzeitEnde
    // returns.
    if (ende < 0 && !blankNach(beginn))
        return NeuerTermin(TypNormal, tag, text);
    const QTime von = UhrzeitLesen(text, 0, beginn);
    const QTime bis = ende < 0 ? QTime() : UhrzeitLesen(text, beginn + 1, ende);
    // 00:00 would read as "no time", so such a text keeps its time.
    if (!von.isValid() || (ende >= 0 && !bis.isValid()) || von == QTime(0, 0))
        return NeuerTermin(TypNormal, tag, text);
    QString rest = text.mid((ende < 0 ? beginn : ende) + 1);
    // An end equal to the start (what the German CSV layout writes for an
    // appointment without an end) adds nothing.
    if (bis.isValid() && bis != von)
        rest = QStringLiteral("bis ") + text.mid(beginn + 1, ende - beginn - 1) + QLatin1Char(' ') + rest;
    auto t = NeuerTermin(TypNormal, tag, rest);
    t->DatumZeit = datum::AusDatumZeit(tag, von);
    return t;
}

TerminPtr Termin(const QDate& tag, const QTime& zeit, const QString& text)
{
    // Seconds are dropped before the midnight test, so 00:00:30 counts as 00:00 too and goes into
    // the text.
    const QTime minute(zeit.hour(), zeit.minute());
    // 00:00 would read as "no time", so such a text keeps its time.
    if (minute == QTime(0, 0))
        return NeuerTermin(TypNormal, tag, QStringLiteral("00:00 ") + text);
    auto t = NeuerTermin(TypNormal, tag, text);
    t->DatumZeit = datum::AusDatumZeit(tag, minute);
    return t;
}

TerminPtr TagesTermin(const QDate& von, const QDate& bis, const QString& text, bool* gekappt)
{
    const qint64 tage = BehalteneTage(von, bis, gekappt);
    if (tage < 1)
        return nullptr;
    auto t = NeuerTermin(TypNormal, von, text);
    // A single day stays TypNormal without an end date, just as ZeilenZuTerminen leaves a lone "M"
    // line. The end is the last day kept: 366 days from von end at von + 365.
    if (tage > 1) {
        t->Typ = TypMehrtaegig;
        t->DatumZeitEnde = datum::AusDatum(von.addDays(tage - 1));
    }
    return t;
}

bool ZeilenDatum(const QDate& tag)
{
    // An invalid QDate reports year 0 and so fails as well.
    return tag.year() >= 1 && tag.year() <= 9999;
}

QString GroessenFehler(const QString& pfad)
{
    const QFileInfo info(pfad);
    // A missing file gives no message here, which lets Tav5Lesen go on and report it through
    // fehlt.
    if (!info.isFile() || info.size() <= kMaxDateiGroesse)
        return {};
    return QStringLiteral("Die Datei %1 ist zu groß für einen Import (höchstens 32 MB).").arg(info.fileName());
}

QString Zeile(QChar art, const QDate& tag, const QString& text)
{
    return QString(art) + QStringLiteral(": ") + datum::FormatDatum(tag) + QLatin1Char(' ') + text;
}

QStringList TagesZeilen(const QDate& von, const QDate& bis, const QString& text, bool* gekappt)
{
    QStringList zeilen;
    const qint64 tage = BehalteneTage(von, bis, gekappt);
    for (qint64 i = 0; i < tage; ++i)
        zeilen << Zeile(QLatin1Char('M'), von.addDays(i), text);
    return zeilen;
}

LeseErgebnis Tav5AusZeilen(const QStringList& zeilen)
{
    LeseErgebnis e;
    for (const QString& zeile : zeilen) {
        // 15 characters means at least one character of text after the blank.
        if (zeile.size() < 15)
            continue;
        const QChar art = zeile.at(0);
        int typ = 0;
        QString datumText;
        if (art == QLatin1Char('T')) {
            typ = TypNormal;
            datumText = zeile.mid(3, 10);
        } else if (art == QLatin1Char('J')) {
            typ = TypJaehrlich;
            // Only day and month are taken from the line: "J: 24.12.1987 Anna" is read as
            // 24.12.2000. As 2000 is a leap year, 29 February remains a real date.
            datumText = zeile.mid(3, 6) + QStringLiteral("2000");
        } else {
            continue;
        }
        const std::optional<QDate> tag = datum::ParseDatum(datumText);
        if (!tag) {
            e.fehler << KeinDatum(datumText);
            break;
        }
        // Goes through NeuerTermin rather than Termin, so that a leading time stays in the text.
        e.termine.push_back(NeuerTermin(typ, *tag, zeile.mid(14)));
    }
    return e;
}

LeseErgebnis Tav5Lesen(const QString& pfad)
{
    if (const QString zuGross = GroessenFehler(pfad); !zuGross.isEmpty()) {
        LeseErgebnis e;
        e.fehler << zuGross;
        return e;
    }
    const std::optional<QStringList> zeilen =
        QFileInfo(pfad).isFile() ? textdatei::ZeilenLesen(pfad) : std::nullopt;
    // A path that is no regular file and a file that ZeilenLesen cannot deliver both end here,
    // with fehlt set and no message.
    if (!zeilen) {
        LeseErgebnis e;
        e.fehlt = true;
        return e;
    }
    return Tav5AusZeilen(*zeilen);
}

LeseErgebnis ZeilenZuTerminen(const QStringList& zeilen)
{
    LeseErgebnis e;
    TerminPtr lauf;  // the multi-day run the last "M" line belongs to
    QDate laufEnde;
    for (const QString& zeile : zeilen) {
        const std::optional<Teile> teile = Zerlegen(zeile);
        const std::optional<QDate> tag = teile ? datum::ParseDatum(teile->datumText) : std::nullopt;
        if (!teile || !tag) {
            e.fehler << (teile ? KeinDatum(teile->datumText)
                               : QStringLiteral("Zeile nicht lesbar: %1").arg(zeile.left(80)));
            // A bad line ends the run, so "M" lines on either side of it become separate entries.
            lauf.reset();
            continue;
        }
        const char art = teile->art.toLatin1();
        if (art == 'M') {
            // Only the day right after laufEnde extends the run; a repeated day, a gap or another
            // text starts a new entry. lauf points to the entry already in e.termine, so the
            // changes below reach the result.
            if (lauf && lauf->Text == teile->text && laufEnde.addDays(1) == *tag) {
                laufEnde = *tag;
                lauf->Typ = TypMehrtaegig;
                lauf->DatumZeitEnde = datum::AusDatum(*tag);
                continue;
            }
            // Begins as an ordinary appointment and turns into TypMehrtaegig only when a second
            // day follows.
            lauf = NeuerTermin(TypNormal, *tag, teile->text);
            laufEnde = *tag;
            e.termine.push_back(lauf);
            continue;
        }
        lauf.reset();
        switch (art) {
        case 'T': e.termine.push_back(Termin(*tag, teile->text)); break;
        // Keeps the year written in the line, unlike Tav5AusZeilen, which puts yearly entries in
        // 2000.
        case 'J': e.termine.push_back(NeuerTermin(TypJaehrlich, *tag, teile->text)); break;
        case 'F': e.termine.push_back(NeuerTermin(TypFeiertag, *tag, teile->text)); break;
        default: e.fehler << QStringLiteral("Zeile nicht lesbar: %1").arg(zeile.left(80)); break;
        }
    }
    return e;
}

QStringList TermineZuZeilen(const std::vector<TerminPtr>& termine)
{
    QStringList zeilen;
    for (const TerminPtr& t : termine) {
        if (!t || t->del != 0)
            continue;
        const QDate tag = datum::ZuDatum(t->DatumZeit);
        switch (t->Typ) {
        case TypNormal: {
            // An entry without a time gets no "00:00 " prefix; otherwise the time stands where
            // Termin looks for it.
            const QString zeit =
                datum::OhneZeit(t->DatumZeit) ? QString() : datum::FormatZeit(t->DatumZeit) + QLatin1Char(' ');
            zeilen << Zeile(QLatin1Char('T'), tag, zeit + t->Text);
            break;
        }
        case TypJaehrlich: zeilen << Zeile(QLatin1Char('J'), tag, t->Text); break;
        case TypFeiertag: zeilen << Zeile(QLatin1Char('F'), tag, t->Text); break;
        case TypMehrtaegig:
            zeilen << TagesZeilen(tag, datum::ZuDatum(t->DatumZeitEnde), t->Text);
            break;
        default: break;
        }
    }
    return zeilen;
}

}  // namespace tav5
