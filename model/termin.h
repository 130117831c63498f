#pragma once
// The two types that carry the whole calendar: TTermin, one entry of any
// kind, and TTag, one displayed day with the entries that fall on it in
// display order.
//
// Ownership: entries and days are shared. An entry lives while the global
// entry list or a day refers to it, a day while the day cache or a holder
// such as the selected day refers to it, so replacing entries or clearing
// the cache never leaves anybody with a released object.

#include "model/kennung.h"

#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// Kind codes of TTermin::Typ.
enum TerminTyp : int {
    TypNormal = 0,
    TypJaehrlich = 1,
    TypMehrtaegig = 2,
    TypFeiertag = 3,
    TypSerie = 4,
    TypTagesfarbe = 5,
    TypAufgabe = 10,
};

// A rectangle kept in the old canvas form: left, top, right, bottom.
struct TRechteck {
    int Left = -1;
    int Top = -1;
    int Right = -1;
    int Bottom = -1;
};

// The texts that only few entries have (about one in twelve), in a block of
// their own that TTermin shares between its copies until one of them
// changes a text: an entry copy stays a copy of its own.
struct TSelteneTexte : QSharedData {
    QString STException;  // series exceptions: "+yyyy.mm.dd" / "-yyyy.mm.dd" tokens
    QString Links;        // file path or web address opened from the entry
    QString Liste;        // task list of a task
};

// A large calendar holds one TTermin per entry, so the record is kept small
// (96 bytes; Termin.BleibtSchlank guards it). Fields are grouped by size so
// that they carry no padding: the doubles, the small codes in 16 bits (kind,
// deletion mark and category never leave that range; the record codec clamps
// what it reads into it) and the flags, so that dates, kind and deletion mark
// share the first 32 bytes that the date index compares after every change,
// then the id (one word, see model/kennung.h), the text (an empty QString
// holds no heap block), the one pointer to the rare texts (none when an
// entry has none of them), then the 32-bit fields. Where an entry was drawn
// is kept by the day list's hit map, not here. The fields of the old record
// that were never stored nor read (account, category name, priority, place,
// note and attachment flags, level, bar position) are left out.
class TTermin {
public:
    TTermin();

    double DatumZeit = 0;       // start; kinds 0 and 4: the fraction is the time of day (0 = no time)
    double DatumZeitEnde = 0;   // last day: kinds 2 and 5; kind 4 when checkable
    double Timestamp = 0;       // UTC time of creation or of the last change
    std::int16_t Typ = 0;       // kind code (TerminTyp)
    std::int16_t del = 0;       // 0 live, 1 deleted, 17 conflict mark (sync answers only)
    std::int16_t k = 0;         // category: 0 none, 1.. the category number
    bool checked = false;       // done mark (kinds 0 and 10)
    bool checkable = false;     // kind 0: check box; kind 10: due date; kind 4: end date applies
    TKennung TUID;              // entry id, as a rule 8 characters
    QString Text;               // entry text; a first "§", "$", "%" or "&" is a category marker
private:
    QSharedDataPointer<TSelteneTexte> m_selten;  // null while all three are empty
public:
    int Rev = 0;                // server revision; 0 = changed locally
    int MTTiefe = -1;           // row of the multi-day bar; -1 = not placed
    int STconfi = 0;            // series rule code: rule * 1000 + sub-code
    int STconfiNumber = 0;      // series rule number N
    int TFcolor = 0;            // colour of a day-colour range (0x00BBGGRR)
    int TFtiefe = -1;           // row of the day-colour bar; -1 = not placed

    // The rare texts (see TSelteneTexte); empty when not set.
    const QString& STException() const { return lesen(&TSelteneTexte::STException); }
    const QString& Links() const { return lesen(&TSelteneTexte::Links); }
    const QString& Liste() const { return lesen(&TSelteneTexte::Liste); }
    // Setting a text makes the block when it is not empty, and drops the
    // block when all three are empty afterwards.
    void setSTException(const QString& text) { setzen(&TSelteneTexte::STException, text); }
    void setLinks(const QString& text) { setzen(&TSelteneTexte::Links, text); }
    void setListe(const QString& text) { setzen(&TSelteneTexte::Liste, text); }

    // Marks a local change: new UTC time stamp, revision 0; the date index
    // files the entry anew.
    void changed();
    // One-line description for the import/export lists.
    QString toString() const;

private:
    // What an entry without the block reads (constant-initialised).
    static const QString kLeer;
    const QString& lesen(QString TSelteneTexte::*feld) const
    {
        const TSelteneTexte* s = m_selten.constData();
        return s != nullptr ? s->*feld : kLeer;
    }
    void setzen(QString TSelteneTexte::*feld, const QString& text);
};

using TerminPtr = std::shared_ptr<TTermin>;

// In-day sort key; smaller first.
int TerminSortierWert(const TTermin& t);

// Eight random characters of the 62-character alphabet, drawn from the
// system's cryptographic generator (also the salt of the text encryption).
void ZufallsID(QString& s);
QString ZufallsID();
// The 62 characters entry ids are made of.
const QString& IdZeichen();

// Current UTC time as a day serial.
double JetztUTC();

class TTag {
public:
    TTag();

    int selectedTermin = -1;          // index in termine of the selected entry; -1 = none
    double date = 36526;              // the day (whole day), 1 January 2000 until filled
    int tag = 1, monat = 1, jahr = 2000, wochentag = 1;  // declared, never filled: derive from date
    int kalenderwoche = 1;            // ISO 8601 week number
    int jahrestag = 1;                // day of the year
    bool feiertag = false;
    QString feiertagstext;            // holiday and season-start names
    std::vector<TerminPtr> termine;   // entries in display order (shared with the global list)
    int mondphase = 0;                // -1 none, 0 full, 1 last quarter, 2 new, 3 first quarter
    bool notizfileavailable = false;  // a day-note file exists
    int MTTiefe = -1;                 // multi-day rows of the day; -1 = not computed
    int TFtiefe = -1;                 // day-colour rows of the day; -1 = not computed

    // Stable sorted insert: behind the last entry whose key is not greater.
    void sortiertEinfuegen(const TerminPtr& t);
    // Stable re-sort by sort key.
    void TermineSortieren();
};

using TagPtr = std::shared_ptr<TTag>;
