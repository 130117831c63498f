#pragma once
// The hits of the search window: which entries and day notes contain the
// searched text, in date order, and the list model that hands them to the
// window's hit list.
//
// Hits hold the entry itself, not a position in AlleTermine; a day-note hit
// holds no entry. The model is filled in one step and answers for a row
// only when the view asks for it, so a search with many hits costs the view
// only the rows it shows.

#include "model/termin.h"

#include <QAbstractListModel>
#include <QString>

#include <vector>

// Which kinds the search looks at; kinds without a switch (day colours,
// tasks) are always searched.
struct SuchArten {
    bool termine = true;       // kind 0
    bool mehrtaegige = true;   // kind 2
    bool jaehrliche = true;    // kind 1
    bool serien = true;        // kind 4
    bool feiertage = true;     // kind 3
};

struct Suchtreffer {
    int datum;          // whole-day serial of the entry's DatumZeit, or the note's day
    TerminPtr termin;   // null for a day-note hit
    QString notizZeile; // a day-note hit: the note's first line that contains the text
};

// Every live entry of the switched-on kinds whose text contains text (an
// empty text finds nothing), ordered by date; hits of one day keep the
// list's order. Each entry is listed under its stored date: a yearly entry
// under the day it was made for, a multi-day or series entry under its
// first day.
std::vector<Suchtreffer> TermineSuchen(const std::vector<TerminPtr>& termine, const QString& text,
                                       Qt::CaseSensitivity gross, const SuchArten& arten);

// Notes larger than this are not day notes the program wrote; they are
// passed over.
inline constexpr qint64 kGroessteTagesnotiz = 4 * 1024 * 1024;

// Adds a hit for every day note ("yyyy-mm-dd.txt" in ordner, a valid date)
// whose text contains text (an empty text finds nothing), with the note's
// first line that contains it (trimmed), and puts all hits
// back into date order; on one day a note's hit follows the entries' hits.
void TagesnotizenSuchen(std::vector<Suchtreffer>& treffer, const QString& ordner, const QString& text,
                        Qt::CaseSensitivity gross);

// The hits as list rows: the display text is the day serial; the roles
// below give the day, the entry and a note hit's line.
class Trefferliste : public QAbstractListModel {
public:
    enum Rolle : int { DatumRolle = Qt::UserRole, TerminRolle = Qt::UserRole + 1, NotizZeileRolle = Qt::UserRole + 2 };

    using QAbstractListModel::QAbstractListModel;

    void setzen(std::vector<Suchtreffer> treffer);
    int rowCount(const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& index, int rolle) const override;

private:
    std::vector<Suchtreffer> m_treffer;
};
