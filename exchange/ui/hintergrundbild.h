#pragma once
// The picture work of the desktop wallpaper, free of the program's windows
// and files: the blend of the day strip onto the template, the template's
// own pictures (blue default, screen size, thumbnail), the first day of the
// strip, and the boxes of the note pad and the task lists.
//
// Pictures are worked on in one of two pixel formats, chosen by the
// template file: 32 bits per pixel when the template holds 32-bit pixels,
// otherwise 24 bits. Both keep blue, green and red as the first three bytes
// of a pixel.

#include "model/termin.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;
struct TagBereich;

// The bit count per pixel in the header of a BMP file; 0 when the bytes are
// no BMP file.
int BmpBitTiefe(const QByteArray& datei);
// The working format for a template of that bit depth.
QImage::Format ArbeitsFormat(int bitTiefe);

// One colour byte of the blend: a of the pasted strip, b of the template,
// gewicht the strip's share in percent.
int Mischwert(int a, int b, int gewicht);
// The strip's share at the pixel dx, dy of a strip breite x hoehe pixels:
// alpha, faded out towards the right and/or bottom edge when asked.
int Mischgewicht(int alpha, bool verlaufX, bool verlaufY, int dx, int dy, int breite, int hoehe);

// The template with the strip pasted at ort (clipped to the template) and
// blended in by Mischgewicht; every pixel outside the strip keeps the
// template's bytes. The result has the template's format, which must be a
// working format; the strip is converted to it.
QImage StreifenEinblenden(const QImage& vorlage, const QImage& streifen, QPoint ort, int alpha, bool verlaufX,
                          bool verlaufY);

// The default template: the whole screen in blue (red 0, green 78, blue 152),
// 24 bits per pixel.
QImage BlaueVorlage(QSize schirm);
// bild stretched over groesse (the aspect ratio is not kept); bild itself
// when it has that size already.
QImage AufGroesse(const QImage& bild, QSize groesse);
inline constexpr QSize kVorschauGroesse{100, 80};

// The first day serial of the strip: the day of the list index
// HalbeSpanne - (heuteZeile - 1) + FixerMonatHack(heuteZeile), so that today
// stands in row heuteZeile (counted from 1), and with 99 the strip starts at
// the 1st of the month. tagImMonat: the clock's day of the month.
int StreifenErsterTag(const TagBereich& bereich, int heuteZeile, int tagImMonat);

// The text of one task box: "● " + text + CR LF for every open, live task
// of the list, in the order of alle. ohneListe: the tasks without a list;
// otherwise those whose list is exactly liste.
QString AufgabenText(const std::vector<TerminPtr>& alle, bool ohneListe, const QString& liste);

struct AufgabenKasten {
    QString ueberschrift;
    QString text;
    int x = 0;              // left edge of the heading
    int zeilenVersatz = 0;  // added to the top of the first row
};
// The boxes for the items of the task-list chooser (item 0, all lists, is
// never a box; item 1 is the tasks without a list, "Ohne Liste"). An item is
// left out when auswahl is not empty and does not contain the item's text.
// Boxes go left to right, breite + 30 apart; after proZeile + 1 boxes
// (proZeile > 0) the next row starts yAbstand lower.
std::vector<AufgabenKasten> AufgabenKaestenPlanen(const QStringList& listenEintraege, const std::vector<TerminPtr>& alle,
                                                  const QString& auswahl, int posX, int breite, int proZeile,
                                                  int yAbstand);

// The note pad box: text word-wrapped to breite from (x, y), in a white
// rounded box.
void NotizKastenMalen(QPainter& p, const QString& text, int x, int y, int breite);
// The task boxes, their first row at the top y, each breite wide.
void AufgabenKaestenMalen(QPainter& p, const std::vector<AufgabenKasten>& kaesten, int y, int breite);
