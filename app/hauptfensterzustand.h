#pragma once
// The main window's state between runs and the small handlers of its frame.
//
// The state lies in the section "Form1" of the settings file: the stored
// control properties of HauptfensterEigenschaften() (toggles, Tag and Hint
// stores of other parts), the sizes of the right-hand panel and of its
// three parts, the width of the zodiac column of the yearly list, the note
// pad's font and the window placement (with the maximised state).

#include "platform/inispeicher.h"

#include <QString>
#include <QUrl>
#include <span>

class TForm1;

// The stored control properties of the main window, in storage order.
std::span<const GespeicherteEigenschaft> HauptfensterEigenschaften();

// Reads the state from the main window's section onto its controls; values
// that are missing leave the controls as they are. A stored placement is
// used only when it lies on a screen. The year overview's first month is
// taken from BtnJUe's Tag when that is positive.
void HauptfensterzustandLaden(TForm1& f, const IniSpeicher& speicher);

// The marks of the category menu PopKat into MehrKat's Hint, one "1" or
// "0" per item (the marks every show puts back after it rebuilt the menu);
// an empty menu keeps the Hint.
void KategorieMarkenMerken(TForm1& f);

// Writes the state into the main window's section in one write (the
// category marks of PopKat into MehrKat's Hint first). Nothing is written
// after a restore of the data folder (Form3's no-write flag). False when
// the file could not be written (reported by the storage).
bool HauptfensterzustandSpeichern(TForm1& f, IniSpeicher& speicher);

// The update page: "https://<host>/TavUpdate/checkupdate.php?p=win32&v=60";
// invalid when the host is no usable host name.
QUrl UpdateAdresse(const QString& host);

// Once, after all windows exist and before the main window is first shown:
// reads the state, wires the frame handlers (splitter, page-control resize,
// update button) and writes the state when the program ends.
void HauptfensterzustandEinrichten(TForm1& f);

namespace hauptfenster {
// The update button: opens the update page in the browser; the program
// itself sends no request.
void BitBtn4Click();
}  // namespace hauptfenster
