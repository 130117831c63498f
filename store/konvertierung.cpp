/*
 * Turns the lines of three old text files into new entries. T3Lesen and SLesen cut their input
 * into groups of fixed length and address each line by its offset in the group, while BLesen
 * derives the date from the line's position. The helpers above them recognise category markers and
 * leading times and check numbers. A reader that meets a bad value returns only a message, without
 * the entries built so far. The remaining functions locate the old files and only look at folders
 * and file names.
 */
#include "store/konvertierung.h"

#include "platform/datum.h"

#include <QDate>
#include <QDir>
#include <QStandardPaths>
#include <QTime>
#include <algorithm>

namespace konvertierung {
namespace {

// Offsets in a group as read below: 0 the day number, 1 the day colour, 3 to 10 appointments, 11
// to 14 multi-day texts, 15 the holiday.
constexpr int kT3Gruppe = 16;
// Offsets in a group: 0 the kind of series, 1 to 3 its parameters, 4 the first day, 5 the last
// day, 6 the text.
constexpr int kSGruppe = 7;
constexpr int kMonatsSlots = 31;
// Each month takes 31 slots whatever its real length, so month and day follow from a plain
// division.
constexpr int kBSlots = 12 * kMonatsSlots;

// Category markers as the first character of a text.
int Markierung(QChar c)
{
    switch (c.unicode()) {
    case 0x00A7: return 1;  // §
    case '$': return 2;
    case '%': return 3;
    case '&': return 4;
    default: return 0;
    }
}

QString OhneDoppelteAnfuehrungszeichen(QString s)
{
    return s.replace(QLatin1Char('"'), QLatin1Char('\''));
}

// Thrown by Zahl from any depth and caught in T3Lesen and SLesen, so it does not leave this file.
struct Zahlenfehler {
    QString text;
};

int Zahl(const QStringList& zeilen, int i, const QString& datei)
{
    bool ok = false;
    // value() gives an empty string for an index past the end, so a missing line is reported as a
    // bad number instead of being read out of bounds.
    const int n = zeilen.value(i).trimmed().toInt(&ok);
    if (!ok)
        throw Zahlenfehler{QStringLiteral("%1, Zeile %2: \"%3\" ist keine gültige ganze Zahl.")
                               .arg(datei)
                               .arg(i + 1)
                               .arg(zeilen.value(i))};
    return n;
}

// A time of day "h:mm" or "hh:mm" at position o of the text: the time and
// the number of characters from the text's start to the end of the time.
struct Uhrzeit {
    QTime zeit;
    qsizetype ende = 0;
};

std::optional<Uhrzeit> ZeitAmAnfang(const QString& text, qsizetype o)
{
    QString kopie = text;
    // A single-digit hour gets a leading zero in the copy so that one format fits both forms:
    // "9:30 Arzt" is parsed as "09:30".
    const bool einstellig = kopie.size() > o + 1 && kopie[o + 1] == QLatin1Char(':');
    if (einstellig)
        kopie.insert(o, QLatin1Char('0'));
    if (kopie.size() <= o + 2 || kopie[o + 2] != QLatin1Char(':'))
        return std::nullopt;
    const QTime zeit = QTime::fromString(kopie.mid(o, 5), QStringLiteral("hh:mm"));
    if (!zeit.isValid())
        return std::nullopt;
    // The end counts in the original text, without the inserted zero: for "9:30 Arzt" with o = 0
    // it is 4.
    return Uhrzeit{zeit, o + (einstellig ? 4 : 5)};
}

double MitZeit(int tag, const QTime& zeit)
{
    return datum::AusDatumZeit(datum::ZuDatum(tag), zeit);
}

TerminPtr Neu(int typ, double von, const QString& text)
{
    auto t = std::make_shared<TTermin>();
    t->Typ = typ;
    t->DatumZeit = von;
    t->Text = text;
    return t;
}

struct Tageswert {
    int tag;
    QString text;
};

// One line of every day group: runs of consecutive days with the same
// text, each run one entry from its first to its last day.
void Laeufe(const QStringList& zeilen, int zeile, int typ, std::vector<TerminPtr>& aus)
{
    std::vector<Tageswert> werte;
    // The division rounds down, so an incomplete group at the end is ignored and each index below
    // stays inside the list.
    const int gruppen = static_cast<int>(zeilen.size()) / kT3Gruppe;
    for (int g = 0; g < gruppen; ++g) {
        const QString& text = zeilen[g * kT3Gruppe + zeile];
        if (text.isEmpty())
            continue;
        if (typ == TypTagesfarbe)
            Zahl(zeilen, g * kT3Gruppe + zeile, QStringLiteral("T3.txt"));  // a colour must be a number
        werte.push_back({Zahl(zeilen, g * kT3Gruppe, QStringLiteral("T3.txt")), text});
    }
    // The search for runs compares neighbours only, so the values must be in day order first.
    std::stable_sort(werte.begin(), werte.end(), [](const Tageswert& a, const Tageswert& b) {
        if (a.tag != b.tag)
            return a.tag < b.tag;
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });
    // The same text on days 100, 101, 102 and 104 gives two entries: 100 to 102 (n = 3) and 104
    // alone. The text must match exactly, including case, and each day must be exactly one later,
    // so a repeated day number also ends a run.
    for (std::size_t i = 0; i < werte.size();) {
        std::size_t n = 1;
        while (i + n < werte.size() && werte[i + n].text == werte[i].text
               && werte[i + n].tag == werte[i].tag + static_cast<int>(n))
            ++n;
        TerminPtr t = Neu(typ, werte[i].tag, werte[i].text);
        t->DatumZeitEnde = werte[i].tag + static_cast<int>(n) - 1;
        if (typ == TypTagesfarbe) {
            // This conversion cannot fail, because Zahl has already accepted the same trimmed text
            // above.
            t->TFcolor = werte[i].text.trimmed().toInt();
            t->Text = QStringLiteral("...");
        }
        aus.push_back(t);
        i += n;
    }
}

TerminPtr Termin(int tag, const QString& zeile)
{
    QString rest = OhneDoppelteAnfuehrungszeichen(zeile);
    // front() needs a non-empty text; T3Lesen skips empty lines before calling this.
    const int k = Markierung(rest.front());
    if (k != 0)
        rest.remove(0, 1);
    TerminPtr t = Neu(TypNormal, tag, rest);
    t->k = k;
    // The shortest time, "h:mm", has four characters. A second marker after the removed one does
    // not hide the time and stays in the text: "%$9:30 Arzt" gives k = 3, the time 9:30 and the
    // text "$ Arzt".
    if (rest.size() > 3) {
        const qsizetype o = Markierung(rest.front()) != 0 ? 1 : 0;
        if (const auto z = ZeitAmAnfang(rest, o)) {
            t->DatumZeit = MitZeit(tag, z->zeit);
            t->Text = rest.left(o) + rest.mid(z->ende);
        }
    }
    return t;
}

}  // namespace

Ergebnis T3Lesen(const QStringList& zeilen)
{
    Ergebnis e;
    try {
        // Each slot is searched on its own, so equal texts on consecutive days join into one entry
        // only when they stand in the same slot.
        for (int slot = 11; slot <= 14; ++slot)
            Laeufe(zeilen, slot, TypMehrtaegig, e.termine);
        Laeufe(zeilen, 1, TypTagesfarbe, e.termine);
        const int gruppen = static_cast<int>(zeilen.size()) / kT3Gruppe;
        for (int g = 0; g < gruppen; ++g) {
            // The day number is read even for a group without appointments, so a bad one rejects
            // the whole file.
            const int tag = Zahl(zeilen, g * kT3Gruppe, QStringLiteral("T3.txt"));
            for (int z = 3; z <= 10; ++z)
                if (const QString& s = zeilen[g * kT3Gruppe + z]; !s.isEmpty())
                    e.termine.push_back(Termin(tag, s));
        }
        for (int g = 0; g < gruppen; ++g)
            if (const QString& s = zeilen[g * kT3Gruppe + 15]; !s.isEmpty())
                e.termine.push_back(Neu(TypFeiertag, Zahl(zeilen, g * kT3Gruppe, QStringLiteral("T3.txt")),
                                        OhneDoppelteAnfuehrungszeichen(s)));
    } catch (const Zahlenfehler& f) {
        return {{}, f.text};
    }
    return e;
}

Ergebnis SLesen(const QStringList& zeilen)
{
    Ergebnis e;
    const QString datei = QStringLiteral("S.txt");
    try {
        const int gruppen = static_cast<int>(zeilen.size()) / kSGruppe;
        for (int g = 0; g < gruppen; ++g) {
            const int b = g * kSGruppe;
            const QString art = zeilen[b];
            const QString zeile = zeilen[b + 6];
            // DatumZeit starts as the whole day number; a time found in the text is added further
            // down.
            TerminPtr t = Neu(TypSerie, Zahl(zeilen, b + 4, datei), zeile);
            t->DatumZeitEnde = Zahl(zeilen, b + 5, datei);
            if (art == QLatin1String("0")) {
                t->STconfiNumber = Zahl(zeilen, b + 1, datei);
                t->STconfi = Zahl(zeilen, b + 2, datei);
            } else if (art == QLatin1String("1") || art == QLatin1String("2")) {
                t->STconfiNumber = Zahl(zeilen, b + 1, datei);
                // Packs kind and two parameters into one number: kind 2 with the lines "3" and "4"
                // gives 2000 + 300 + 4 = 2304.
                t->STconfi = art.toInt() * 1000 + 100 * Zahl(zeilen, b + 2, datei) + Zahl(zeilen, b + 3, datei);
            } else if (art == QLatin1String("3")) {
                t->STconfi = 3000 + Zahl(zeilen, b + 1, datei);
            }
            const qsizetype o = !zeile.isEmpty() && Markierung(zeile.front()) != 0 ? 1 : 0;
            if (o == 1) {
                t->k = Markierung(zeile.front());
                t->Text = zeile.mid(1);
            }
            // A time that does not parse leaves the text whole, as in T3.txt.
            if (zeile.size() > 3)
                if (const auto z = ZeitAmAnfang(zeile, o)) {
                    // DatumZeit still holds the plain day number here, so the cast loses nothing.
                    t->DatumZeit = MitZeit(static_cast<int>(t->DatumZeit), z->zeit);
                    // Cuts from the original line, so a marker before the time goes as well:
                    // "%9:30 Yoga" leaves " Yoga", with the marker kept in k.
                    t->Text = zeile.mid(z->ende);
                }
            e.termine.push_back(t);
        }
    } catch (const Zahlenfehler& f) {
        return {{}, f.text};
    }
    return e;
}

Ergebnis BLesen(const QStringList& zeilen)
{
    Ergebnis e;
    for (int i = 0; i < zeilen.size(); ++i) {
        if (zeilen[i].isEmpty())
            continue;
        // Slot 59 is month 59 / 31 + 1 = 2 and day 59 % 31 + 1 = 29; 29 February is valid because
        // 2000 is a leap year. Slot 60 would be 30 February and is an error only when it holds
        // text.
        const QDate d(2000, i / kMonatsSlots + 1, i % kMonatsSlots + 1);
        if (i >= kBSlots || !d.isValid())
            return {{}, QStringLiteral("B.txt, Zeile %1: ein jährlicher Termin an einem Tag, den es nicht gibt.").arg(i + 1)};
        e.termine.push_back(Neu(TypJaehrlich, datum::AusDatum(d), OhneDoppelteAnfuehrungszeichen(zeilen[i])));
    }
    return e;
}

QString DateiImOrdner(const QString& ordner, const QString& name)
{
    const QDir d(ordner);
    const QStringList treffer = d.entryList({name}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& t : treffer)
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            return d.filePath(t);
    return {};
}

QStringList TagesnotizNamen(const QString& ordner)
{
    QStringList namen;
    const QStringList dateien =
        QDir(ordner).entryList({QStringLiteral("*.txt")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& f : dateien) {
        bool zahl = false;
        f.left(4).toInt(&zahl);
        if (f.size() == 14 && zahl)
            namen << f;
    }
    return namen;
}

QString StandardOrdner()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Taviro/");
}

}  // namespace konvertierung
