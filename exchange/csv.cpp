/*
 * Converts between CSV text and the program's exchange lines, in both directions. For reading,
 * Zerlegen splits the text into records and CsvZuZeilen finds each field through a column
 * description, which FelderAusKopfzeile can derive from the header with the same splitter. For
 * writing, Teilen cuts exchange lines at fixed positions and Zeile joins the pieces, quoting them
 * so that Zerlegen would split them the same way again. Apart from constant tables nothing is kept
 * between calls. Problems are collected as German messages beside the result.
 */
#include "exchange/csv.h"

#include "exchange/ical.h"
#include "exchange/tav5.h"
#include "platform/datum.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>

namespace csv {

namespace {

QString KeinDatum(const QString& text)
{
    return QStringLiteral("'%1' ist kein gültiges Datum").arg(text);
}

// ParseDatum is asked first and ISO (yyyy-MM-dd) second, so a text both could read keeps the
// meaning ParseDatum gives it.
std::optional<QDate> DatumLesen(const QString& text)
{
    if (std::optional<QDate> d = datum::ParseDatum(text))
        return d;
    const QDate iso = QDate::fromString(text, Qt::ISODate);
    return iso.isValid() ? std::optional<QDate>(iso) : std::nullopt;
}

// "9:15", "09:15:00" and the like as "09:15"; anything else as its first
// five characters.
QString ZeitText(const QString& feld)
{
    // Seconds are matched but not captured: "09:15:30" is handed to ParseZeit as "09:15".
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2}:\\d{2})(?::\\d{2})?$"));
    const QRegularExpressionMatch m = re.match(feld);
    if (m.hasMatch())
        if (const std::optional<QTime> t = datum::ParseZeit(m.captured(1)))
            return t->toString(QStringLiteral("HH:mm"));
    // Also reached when the pattern matched but ParseZeit refused the value. A field like
    // "mittags" thus enters the line as "mitta" and the record is kept.
    return feld.left(5);
}

// Text and date of a "T", "J" or "F" line and the time at the text's start
// (empty when the text does not begin with a valid time).
struct Zeilenteile {
    QString text;
    QString datumText;
    std::optional<QTime> zeit;
};

Zeilenteile Teilen(const QString& zeile)
{
    // The date is at characters 3 to 12, the text begins at 14. On a shorter line mid gives empty
    // strings, so no length check is needed.
    Zeilenteile t{zeile.mid(14), zeile.mid(3, 10), std::nullopt};
    // The colon at index 2 demands a two-digit hour, and a bare "09:15" with nothing after it
    // stays text. Both writers rely on a recognised time filling exactly the first five
    // characters.
    if (t.text.size() > 5 && t.text.at(2) == QLatin1Char(':'))
        t.zeit = datum::ParseZeit(t.text.left(5));
    return t;
}

// The first character alone decides; an empty line gives false.
bool ArtTJF(const QString& zeile)
{
    return zeile.startsWith(QLatin1Char('T')) || zeile.startsWith(QLatin1Char('J'))
           || zeile.startsWith(QLatin1Char('F'));
}

QString Zweistellig(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

}  // namespace

// These names are also accepted as header names by FelderAusKopfzeile, so changing one changes
// which files are understood.
QString FeldName(Feld f)
{
    switch (f) {
    case Feld::Termin: return QStringLiteral("Termin");
    case Feld::DatumBeginn: return QStringLiteral("Datum Beginn");
    case Feld::ZeitBeginn: return QStringLiteral("Zeit Beginn");
    case Feld::DatumEnde: return QStringLiteral("Datum Ende");
    case Feld::ZeitEnde: return QStringLiteral("Zeit Ende");
    case Feld::Ort: return QStringLiteral("Ort");
    case Feld::Unwichtig: break;
    }
    return QStringLiteral("unwichtig");
}

// FelderAusKopfzeile walks this list for the names it knows and for the fields it appends. A new
// Feld must be listed here to be recognised under its own name.
std::vector<FeldWahl> StandardFelder()
{
    return {{Feld::Termin},   {Feld::DatumBeginn}, {Feld::ZeitBeginn}, {Feld::DatumEnde}, {Feld::ZeitEnde},
            {Feld::Ort},      {Feld::Unwichtig},   {Feld::Unwichtig},  {Feld::Unwichtig}};
}

std::optional<std::vector<FeldWahl>> FelderAusKopfzeile(const QString& text, const Optionen& opt)
{
    if (!opt.kopfzeile)
        return std::nullopt;
    static const std::pair<const char*, Feld> namen[] = {
        {"Betreff", Feld::Termin},         {"Subject", Feld::Termin},        {"Beginnt am", Feld::DatumBeginn},
        {"Start Date", Feld::DatumBeginn}, {"Beginnt um", Feld::ZeitBeginn}, {"Start Time", Feld::ZeitBeginn},
        {"Endet am", Feld::DatumEnde},     {"End Date", Feld::DatumEnde},    {"Endet um", Feld::ZeitEnde},
        {"End Time", Feld::ZeitEnde},      {"Location", Feld::Ort},
    };
    // Unwichtig is passed over, so a column headed "unwichtig" stays unknown instead of counting
    // as a named field.
    const auto bekannt = [&](const QString& spalte) -> std::optional<Feld> {
        for (const FeldWahl& w : StandardFelder())
            if (w.feld != Feld::Unwichtig && spalte.compare(FeldName(w.feld), Qt::CaseInsensitive) == 0)
                return w.feld;
        for (const auto& [name, feld] : namen)
            if (spalte.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return feld;
        return std::nullopt;
    };
    // Only the first record is split.
    const qsizetype zeilenEnde = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    // Without a line break indexOf gives -1 and the whole text is taken as the header.
    const std::vector<QStringList> kopf = Zerlegen(text.left(zeilenEnde < 0 ? text.size() : zeilenEnde), opt);
    if (kopf.empty())
        return std::nullopt;
    std::vector<FeldWahl> felder;
    std::vector<Feld> genannt;
    for (const QString& spalte : kopf.front()) {
        const std::optional<Feld> f = bekannt(spalte.trimmed());
        // The first column naming a field gets it. A repeat still adds an entry, an unused one,
        // because entry n must describe column n: "Subject,Start Date,Betreff" gives Termin,
        // DatumBeginn, Unwichtig and then the four fields not named.
        const bool doppelt = f && std::find(genannt.begin(), genannt.end(), *f) != genannt.end();
        if (f && !doppelt) {
            genannt.push_back(*f);
            felder.push_back({*f, true});
        } else {
            felder.push_back({Feld::Unwichtig, false});
        }
    }
    if (std::find(genannt.begin(), genannt.end(), Feld::DatumBeginn) == genannt.end())
        return std::nullopt;
    // These entries come after the header's own columns, so in a record as long as the header they
    // point past its end and read as empty.
    for (const FeldWahl& w : StandardFelder())
        if (w.feld != Feld::Unwichtig && std::find(genannt.begin(), genannt.end(), w.feld) == genannt.end())
            felder.push_back(w);
    return felder;
}

// One pass over the characters: feld collects the current field, satz the current record. The
// record a,"b ""c"", d" becomes the two fields a and b "c", d.
std::vector<QStringList> Zerlegen(const QString& text, const Optionen& opt)
{
    std::vector<QStringList> saetze;
    QStringList satz;
    QString feld;
    bool begrenzt = false;      // inside a delimited field
    bool feldBegonnen = false;  // the record has content (a field or a separator)
    const auto feldEnde = [&] {
        satz << feld;
        feld.clear();
    };
    // A separator only closes the field before it, so the last field is still open here and is
    // added first; "a," gives two fields. Records of blank fields such as ",," are dropped and
    // therefore do not count in the record numbers of CsvZuZeilen.
    const auto satzEnde = [&] {
        if (feldBegonnen) {
            feldEnde();
            const bool leer = std::all_of(satz.cbegin(), satz.cend(), [](const QString& f) { return f.trimmed().isEmpty(); });
            if (!leer)
                saetze.push_back(satz);
        }
        satz.clear();
        feld.clear();
        feldBegonnen = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Inside delimiters, separators and line breaks are content, so this branch must end with
        // continue before the tests below see them.
        if (begrenzt) {
            if (c == QLatin1Char('\r')) {
                // A line break inside a field is kept as one "\n".
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                    ++i;
                feld += QLatin1Char('\n');
            } else if (c != opt.begrenzer) {
                feld += c;
            } else if (i + 1 < text.size() && text.at(i + 1) == opt.begrenzer) {
                // A doubled delimiter stands for one; skipping the second keeps it from closing
                // the field.
                feld += c;
                ++i;
            } else {
                begrenzt = false;
            }
            continue;
        }
        if (c == opt.trenner) {
            feldEnde();
            feldBegonnen = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            satzEnde();
        } else if (opt.begrenzung && c == opt.begrenzer && feld.trimmed().isEmpty()) {
            // A delimiter opens a field only while nothing but blanks precedes it, and those
            // blanks are dropped. In 5" Rohr it is ordinary text.
            feld.clear();
            begrenzt = true;
            feldBegonnen = true;
        } else {
            feld += c;
            feldBegonnen = true;
        }
    }
    // The last record needs no line break after it; a delimiter still open here has taken the rest
    // of the text into its field.
    satzEnde();
    return saetze;
}

QString Zeile(const QStringList& felder, const Optionen& opt, bool immerBegrenzen)
{
    QStringList aus;
    for (const QString& f : felder) {
        const bool noetig = f.contains(opt.trenner) || f.contains(opt.begrenzer) || f.contains(QLatin1Char('\n'))
                            || f.contains(QLatin1Char('\r')) || f.trimmed() != f;
        // Switching off opt.begrenzung wins over immerBegrenzen.
        if (!opt.begrenzung || !(immerBegrenzen || noetig)) {
            aus << f;
            continue;
        }
        QString innen = f;
        // Doubling must come before the outer delimiters are added: 5" Rohr becomes "5"" Rohr".
        innen.replace(opt.begrenzer, QString(2, opt.begrenzer));
        aus << opt.begrenzer + innen + opt.begrenzer;
    }
    return aus.join(opt.trenner);
}

LeseErgebnis CsvZuZeilen(const QString& text, const Optionen& opt, const std::vector<FeldWahl>& felder)
{
    LeseErgebnis e;
    // The index found serves both felder and the record. If a field is listed twice, the first
    // entry counts.
    const auto spalte = [&](Feld f) -> std::optional<qsizetype> {
        for (std::size_t i = 0; i < felder.size(); ++i)
            if (felder[i].feld == f)
                return qsizetype(i);
        return std::nullopt;
    };
    const auto an = [&](Feld f) {
        const std::optional<qsizetype> s = spalte(f);
        return s && felder[std::size_t(*s)].an;
    };
    const std::vector<QStringList> saetze = Zerlegen(text, opt);
    // Messages give n + 1, so with a header the first data record is number 2.
    for (std::size_t n = opt.kopfzeile ? 1 : 0; n < saetze.size(); ++n) {
        const QStringList& satz = saetze[n];
        const auto F = [&](Feld f) {
            const std::optional<qsizetype> s = spalte(f);
            // value gives an empty string past the end of a short record, so missing trailing
            // columns act like empty ones.
            return s ? satz.value(*s).trimmed() : QString();
        };
        // Exchange lines hold one line: line breaks of the title become blanks.
        const QString titel = ical::clearLBs(F(Feld::Termin));
        const QString beginnText = F(Feld::DatumBeginn);
        const std::optional<QDate> beginn = DatumLesen(beginnText);
        if (!beginn) {
            e.fehler << QStringLiteral("Datensatz %1 übersprungen: %2").arg(n + 1).arg(KeinDatum(beginnText));
            continue;
        }
        const QString endeText = F(Feld::DatumEnde);
        // An end date written exactly like the start is not parsed again.
        if (an(Feld::DatumEnde) && !endeText.isEmpty() && endeText != beginnText) {
            const std::optional<QDate> ende = DatumLesen(endeText);
            if (!ende || *ende < *beginn) {
                e.fehler << QStringLiteral("Datensatz %1 übersprungen: %2").arg(n + 1).arg(KeinDatum(endeText));
                continue;
            }
            // Two spellings of the same day fall through to the single timed line below.
            if (*ende != *beginn) {
                bool gekappt = false;
                // Lines over several days carry the title only; times and place are not used. When
                // the span is cut, the lines are kept and the message is added to them.
                e.zeilen << tav5::TagesZeilen(*beginn, *ende, titel, &gekappt);
                if (gekappt)
                    e.fehler << QStringLiteral("Datensatz %1: nur die ersten %2 Tage wurden übernommen.")
                                    .arg(n + 1)
                                    .arg(tav5::kMaxTage);
                continue;
            }
        }
        QString text2;
        // The parts add up to "09:15-10:00 Arzt (Praxis)". The blank after the start time is
        // chopped again when an end time follows; an end time alone gives "-10:00 Arzt".
        if (an(Feld::ZeitBeginn) && !F(Feld::ZeitBeginn).left(5).isEmpty())
            text2 += ZeitText(F(Feld::ZeitBeginn)) + QLatin1Char(' ');
        if (an(Feld::ZeitEnde) && !F(Feld::ZeitEnde).left(5).isEmpty()) {
            if (!text2.isEmpty())
                text2.chop(1);
            text2 += QLatin1Char('-') + ZeitText(F(Feld::ZeitEnde)) + QLatin1Char(' ');
        }
        text2 += titel;
        if (an(Feld::Ort) && !F(Feld::Ort).isEmpty())
            text2 += QStringLiteral(" (") + F(Feld::Ort) + QLatin1Char(')');
        e.zeilen << tav5::Zeile(QLatin1Char('T'), *beginn, text2);
    }
    return e;
}

// The loop runs by index because one all-day row can use up several lines. Lines of other kinds
// are passed over.
SchreibErgebnis Deutsch(const QStringList& zeilen)
{
    const Optionen opt;
    SchreibErgebnis e;
    e.text = Zeile({QStringLiteral("Betreff"), QStringLiteral("Beginnt am"), QStringLiteral("Beginnt um"),
                    QStringLiteral("Endet am"), QStringLiteral("Endet um"), QStringLiteral("Ganztägiges Ereignis")},
                   opt, true)
             + QLatin1Char('\n');
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const QString& zeile = zeilen.at(i);
        if (ArtTJF(zeile)) {
            Zeilenteile t = Teilen(zeile);
            QString zeit;
            if (t.zeit) {
                zeit = t.text.left(5);
                t.text = t.text.mid(5);
            }
            e.text += Zeile({t.text, t.datumText, zeit, t.datumText, zeit, QStringLiteral("Aus")}, opt, true)
                      + QLatin1Char('\n');
        } else if (zeile.startsWith(QLatin1Char('M'))) {
            const Zeilenteile t = Teilen(zeile);
            const std::optional<QDate> beginn = datum::ParseDatum(t.datumText);
            if (!beginn) {
                e.fehler << KeinDatum(t.datumText);
                // The text holds the rows written so far, which is why a filled fehler means it
                // must not be used.
                return e;
            }
            // Following lines of the next days with the same text widen the row.
            QDate ende = *beginn;
            // Only directly following "M" lines are joined, and i moves along so that the outer
            // loop does not write them again. Days 1, 2, 3 and 5 with one text give a row from 1
            // to 3 and a row for 5. An unreadable date equals no day, so it ends the run and is
            // reported in the next round.
            while (i + 1 < zeilen.size() && zeilen.at(i + 1).startsWith(QLatin1Char('M'))) {
                const Zeilenteile weiter = Teilen(zeilen.at(i + 1));
                if (weiter.text != t.text || datum::ParseDatum(weiter.datumText) != ende.addDays(1))
                    break;
                ende = ende.addDays(1);
                ++i;
            }
            e.text += Zeile({t.text, datum::FormatDatum(*beginn), QString(), datum::FormatDatum(ende), QString(),
                             QStringLiteral("Ein")},
                            opt, true)
                      + QLatin1Char('\n');
        }
    }
    return e;
}

SchreibErgebnis Englisch(const QStringList& zeilen)
{
    const Optionen opt;
    SchreibErgebnis e;
    e.text = QStringLiteral("Subject,Start Date,Start Time\n");
    for (const QString& zeile : zeilen) {
        if (!ArtTJF(zeile))
            continue;
        Zeilenteile t = Teilen(zeile);
        QString zeit;
        if (t.zeit) {
            const int h = t.zeit->hour();
            // Hours 0 and 12 both become 12: 00:05 gives "12:05:00 AM", 12:05 "12:05:00 PM" and
            // 13:05 "01:05:00 PM".
            zeit = Zweistellig(h % 12 == 0 ? 12 : h % 12) + QLatin1Char(':') + Zweistellig(t.zeit->minute())
                   + QStringLiteral(":00 ") + (h < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
            // Six characters are the time and the one after it.
            t.text = t.text.mid(6);
        }
        const std::optional<QDate> tag = datum::ParseDatum(t.datumText);
        if (!tag) {
            e.fehler << KeinDatum(t.datumText);
            return e;
        }
        // Month first and a two-digit year: 1 February 2024 is "02/01/24".
        const QString datumText = Zweistellig(tag->month()) + QLatin1Char('/') + Zweistellig(tag->day())
                                  + QLatin1Char('/') + Zweistellig(tag->year() % 100);
        e.text += Zeile({t.text, datumText, zeit}, opt) + QLatin1Char('\n');
    }
    return e;
}

}  // namespace csv
