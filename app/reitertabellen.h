#pragma once
// The main window's two list tabs beside the day list: "jährliche Termine"
// (every yearly entry with month and day, zodiac sign, category and text)
// and "Serientermine" (every series entry with its rule text and text).
// Each tab has a button bar for new, change and delete; Del, Ins, numeric
// plus, Enter and a double click do the same. The lists are rebuilt from
// AlleTermine whenever their tab is shown and after each action.
//
// Every row holds the entry itself, never its position in AlleTermine: the
// synchronisation merge reorders the list and replaces entries by newer
// ones of the same id, so a position would soon name another entry.

#include "model/termin.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QTreeWidgetItem;
class TForm1;

// One row of the yearly list.
struct JahresZeile {
    QString datum;         // "MM / DD"
    QString sternzeichen;  // empty when the date is no valid day
    QString kategorie;     // the category's line, empty for none
    QString text;
    TerminPtr termin;
};

// One row of the series list.
struct SerienZeile {
    QString regel;  // the rule text
    QString text;
    TerminPtr termin;
};

// The month and day of an entry's date as the yearly list shows them:
// "MM / DD" (month first).
QString JahresDatumText(double datumZeit);

// The category name of k: line k of the category lines (counted from 1)
// when k > 0 and the line exists, else empty.
QString KategorieName(int k, const QStringList& kategorieZeilen);

// Rows for every live yearly entry, in list order (the list sorts them).
std::vector<JahresZeile> JahresZeilen(const std::vector<TerminPtr>& termine, const QStringList& kategorieZeilen);

// Rows for every live series entry, ordered by text without regard to
// case; entries with equal texts keep their list order.
std::vector<SerienZeile> SerienZeilen(const std::vector<TerminPtr>& termine);

// The entry a row of either list stands for, or null.
TerminPtr ZeilenTermin(const QTreeWidgetItem* zeile);

// Builds both tabs' controls on the main window and connects them.
void ReiterTabellenEinrichten(TForm1& form);

// Rebuild the yearly / series list (their tabs' show handlers).
void TabSheet3Show();
void TabSheet2Show();

// Yearly tab: new, change and delete the selected entry. The new entry
// starts on tag (a day serial; the day menu passes the selected day), by
// default today.
void dxButton9Click(std::optional<int> tag = std::nullopt);
void dxButton3Click();
void dxButton8Click();

// Series tab: new, change and delete the selected entry.
void dxButton10Click();
void dxButton7Click();
void dxButton11Click();
