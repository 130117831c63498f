#pragma once
// What daylist/ reads of the settings: the controls of the settings window
// whose values the day list, its painter, its menus and the start-up
// reminder read (and the two Tags they keep), and the settings window's
// steps the day list triggers (show it, after it closed, after the display
// range changed).
//
// The settings window (TForm3, dialogs/) inherits Einstellungsseite and
// implements Einstellungen() (nullptr while there is no settings window)
// and the steps below (dialogs/einstellungsfenster.cpp).

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QObject;
class QSlider;
class QSpinBox;

struct Einstellungsseite {
    // Darstellung
    QSlider* AnzeigeMonate = nullptr;
    QCheckBox* ErledigteTermineGrau = nullptr;
    QCheckBox* ErledigteTermineDurchstreichen = nullptr;
    QCheckBox* ModifyFontColor = nullptr;
    QCheckBox* BulletforNormalT = nullptr;   // hidden
    QCheckBox* BulletforSpecialT = nullptr;  // hidden
    QCheckBox* TermineSortieren = nullptr;   // hidden; Tag: option of the day painter
    QCheckBox* ShowTagesnummern = nullptr;
    QCheckBox* ShowKWNummern = nullptr;
    QCheckBox* ShowJahresZahlen = nullptr;
    QCheckBox* ShowMonatsnamen = nullptr;
    QSpinBox* HeuteYOffset = nullptr;

    // Start & Ende
    QCheckBox* NurEinmalTermineZeigen = nullptr;  // Tag: day number of the last start-up display
    QCheckBox* sound = nullptr;
    QCheckBox* Meldung = nullptr;
    QCheckBox* ShowBallon = nullptr;
    QSlider* AnzTageErinnern = nullptr;
    QCheckBox* HideMode = nullptr;
    QCheckBox* SilentMode = nullptr;
    QCheckBox* SilentModeAlwaysClose = nullptr;

    QListWidget* SpecialFT = nullptr;  // special days; items 4 to 7 the moon phases
    QLineEdit* ServerURL = nullptr;    // synchronisation server
    QComboBox* KatDefault = nullptr;   // Tag: item index as of the last save

protected:
    ~Einstellungsseite() = default;
};

Einstellungsseite* Einstellungen();

// Shows the settings window beside the main window, in front.
void EinstellungenZeigen();
// Runs schritt (in the context of kontext) each time the settings window
// closes, and each time its display range changed.
void NachEinstellungen(QObject* kontext, std::function<void()> schritt);
void BeiAnzeigebereich(QObject* kontext, std::function<void()> schritt);
