#pragma once
// The calendar on the desktop wallpaper. A strip of coming days, drawn by
// the day painter, is blended onto a template picture together with boxes
// for the note pad and the open tasks; the result is saved and made the
// wallpaper. The main window renders it when it is minimised, when it
// closes and once after a show when the picture is not from today; the
// settings window renders it with "Vorschau".
//
// Files in the data folder, each name after the per-user prefix:
//   hg.bmp          the template (from the current wallpaper, the user's
//                   JPEG, or a blue default), screen-sized
//   hg_small.bmp    its 100 x 80 thumbnail for the settings window
//   hgdesktop.bmp   the finished picture of the last rendering
//   hgdesktop-<time>.bmp  the copy handed to the desktop: desktops cache
//                   pictures by file name, so every rendering gets a new
//                   name and the previous copy is removed
//   Ausdruck.bmp, Ausdruck.jpg  the day strip alone
// and, without the prefix, the user's hook program OnDHG.bat: it is run
// after a rendering only when the settings key kHookSchluessel is on and
// the file is a regular executable file of the user that nobody else may
// write; it gets the picture's file name as its one argument.

#include "model/termin.h"

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

inline const QString kVorlageName = QStringLiteral("hg.bmp");
inline const QString kVorschaubildName = QStringLiteral("hg_small.bmp");
inline const QString kDesktopbildName = QStringLiteral("hgdesktop.bmp");
inline const QString kHookName = QStringLiteral("OnDHG.bat");
// Settings key (main settings file) that allows running the hook; off when missing.
inline const QString kHookSchluessel = QStringLiteral("Hintergrund\\OnDHGAusfuehren");

// The settings of the picture (settings window page "Als Desktophintergrund").
struct HintergrundEinstellungen {
    bool aktiv = false;             // DHGonMinimizing
    bool kalenderBelassen = false;  // DHGonClose
    bool wiederherstellen = true;   // DHGClearOnClose
    int posX = 10, posY = 10, breite = 400;
    int tage = 15;                  // days after the first row
    int heuteZeile = 3;             // HeuteYOffsetDHG
    int alpha = 100;
    bool verlaufX = false, verlaufY = true;
    bool notizen = false;
    int notizX = 550, notizY = 10, notizB = 200;
    bool aufgaben = false;
    int aufgabenX = 800, aufgabenY = 10, aufgabenB = 200;
    QString listenAuswahl;
    int listenProZeile = 5, listenYAbstand = 300;
    int jpegQualitaet = 100;        // Image1's Tag
};
// From the settings window; the defaults while it does not exist.
HintergrundEinstellungen HintergrundEinstellungenLesen();

// Data folder + per-user prefix + name.
QString HintergrundPfad(const QString& name);

// Whether pfad names one of the picture files above, which every rendering
// may rewrite (the name compared without regard to case, the folder as
// the file system resolves it): no user's file may be saved there.
bool IstHintergrundArbeitsdatei(const QString& pfad);

// The day strip: anzahl days from the day serial ersterTag, one under the
// other, breite pixels wide, each as high as the day list's row of that day.
// Null when the picture would be too large.
QImage Tagesstreifen(int ersterTag, int anzahl, int breite);
// The finished picture on the template (in its working format): the strip
// blended in, then the note pad and task boxes when switched on.
// listenEintraege: the items of the task-list chooser.
QImage HintergrundBildMalen(const QImage& vorlage, const QImage& streifen, const HintergrundEinstellungen& e,
                            const QString& notizText, const QStringList& listenEintraege,
                            const std::vector<TerminPtr>& alle);

// The file of the current wallpaper; empty when it cannot be told.
QString GetWallpaperBitmap();
// The blue template of the screen's size as hg.bmp, with its thumbnail.
bool BlauenHintergrundErzeugen();
// Stretches hg.bmp to the screen size when its size differs.
bool GgfResizeVorhandenesHGBild();
// hg_small.bmp from hg.bmp, shown in the settings window.
bool createThumbnail();
// The thumbnail as the settings window shows it, at the device pixel ratio
// verhaeltnis: hg.bmp stretched to 100 x 80 logical pixels on 100 x 80 x
// verhaeltnis device pixels; hg_small.bmp when there is no template; a null
// pixmap when neither can be read.
QPixmap Vorschaubild(qreal verhaeltnis);

// Renders, saves and sets the picture; makes the template first when it is
// missing. True when the desktop took it (then DHGVeraltet is false and
// DHGGesetzt true); every failure is reported and changes neither flag.
bool doDesktopHG();
// The refresh once after a show: renders again when the calendar is kept on
// the desktop and hgdesktop.bmp is not from today.
void dhgtimerTimer();

// The main window was minimised: render when switched on and hg.bmp exists.
void HintergrundBeimMinimieren();
// The main window closes: render when the calendar stays on the desktop and
// the picture is out of date; put the user's wallpaper back when asked. A
// wallpaper that cannot be put back is reported and the calendar picture
// stays in place; the close goes on, since nothing of the user's is lost.
void HintergrundBeimBeenden();

// Settings window: a new template from a JPEG ("Vorlage ändern...", double
// click on the thumbnail), the feature switched off (hg.bmp becomes the
// wallpaper), the preview.
void Button1Click();
void DHGonMinimizingClick(bool an);
void DHGPreviewClick();

// Once, after Form1 and Form3 exist: connects the settings window's
// controls, the dhgtimer and the start-up step that starts it.
void DesktopHintergrundEinrichten();

// Whether the hook file at pfad may be run for the user benutzer: a regular
// file (no link), owned by benutzer, executable by its owner, and neither
// group- nor world-writable.
bool HookErlaubt(const QString& pfad, uint benutzer);

// Hooks (tests replace them): messages to the user, the screen size in
// pixels, the template file chooser (empty = cancelled), the start of the
// hook program.
extern std::function<void(const QString&)> HintergrundMeldung;
extern std::function<QSize()> Bildschirmgroesse;
extern std::function<QString()> VorlageWaehlen;
extern std::function<bool(const QString& programm, const QStringList& argumente)> HookStarten;
