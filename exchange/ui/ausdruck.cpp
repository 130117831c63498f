/*
 * Turns the days marked in the day list into a printed page or a JPEG file. Both commands start in
 * DruckbildErstellen, which runs stage 1 of the dialog Form9 and returns the planned layout
 * together with a rendered picture. The export saves that picture; the print shows it as a preview
 * and then draws the layout again on the printer. MarkierteTageMalen does the drawing in both
 * cases and recolours the global TagesFarben while it runs. Row places are fixed when the days are
 * planned, so planning has to come before any drawing. LetzterExportOrdner carries the folder from
 * one export to the next.
 */
#include "exchange/ui/ausdruck.h"

#include "daylist/hauptfensterseite.h"
#include "daylist/tagbereich.h"
#include "daylist/tageshoehe.h"
#include "daylist/tagesliste.h"
#include "daylist/tagesmaler.h"
#include "daylist/tagesmaler_anbindung.h"
#include "dialogs/hauptfensterseite.h"
#include "dialogs/zeilendruck.h"
#include "exchange/druckanordnung.h"
#include "exchange/ui/desktopbild.h"
#include "exchange/ui/druckeinrichtung.h"
#include "exchange/ui/drucklayoutfenster.h"
#include "exchange/ui/textausgaben.h"
#include "model/design.h"
#include "platform/datum.h"
#include "platform/textdatei.h"
#include "daylist/designschrift.h"
#include "store/datenordner.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QImageWriter>
#include <QLineEdit>
#include <QMainWindow>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QSlider>
#include <QSpinBox>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

namespace {

// Puts the day colours back when the picture is done, however it ends.
class TagesFarbenSicherung {
public:
    // Copies the whole table by value, so the object has to exist before the first colour is
    // changed.
    TagesFarbenSicherung()
        : m_farben(TagesFarben)
    {
    }
    ~TagesFarbenSicherung() { TagesFarben = m_farben; }
    // A copy would write the saved colours back a second time, at a moment when they may have been
    // changed on purpose.
    TagesFarbenSicherung(const TagesFarbenSicherung&) = delete;
    TagesFarbenSicherung& operator=(const TagesFarbenSicherung&) = delete;

private:
    std::array<TColor, 40> m_farben;
};

constexpr TColor kWeiss = 0xFFFFFF;

// Whitens three neighbouring colours from anfang on. The table holds 40 colours and the index is
// not checked, so anfang may be at most 37.
void ReiheWeiss(int anfang)
{
    for (int i = 0; i < 3; ++i)
        TagesFarben[std::size_t(anfang + i)] = kWeiss;
}

// The sign of groesse picks the unit: 16 means 16 points, -16 means 16 pixels, and 0 leaves the
// default size of QFont. Points follow the resolution of the device p paints on, so the printout
// can use the same numbers on every printer.
void Schrift(QPainter& p, const QString& name, int groesse)
{
    QFont f(SchriftFamilie(name));
    if (groesse > 0)
        f.setPointSize(groesse);
    else if (groesse < 0)
        f.setPixelSize(-groesse);
    p.setFont(f);
}

QString ZuGrossMeldung(QSize groesse)
{
    return QStringLiteral("Das Bild der markierten Tage wäre zu groß (%1 x %2 Pixel). "
                          "Bitte weniger Tage markieren oder \"Alle Tage untereinander\" wählen.")
        .arg(groesse.width())
        .arg(groesse.height());
}

QString DruckbildPfad()
{
    return DatenPfad + ggf_UserAtPC() + QStringLiteral("Ausdruck.bmp");
}

// The marked days of the day list, ascending.
std::vector<int> MarkierteDaten()
{
    std::vector<int> daten;
    if (Hauptfensterseite() == nullptr || Hauptfensterseite()->C == nullptr)
        return daten;
    for (int i : Hauptfensterseite()->C->markierteItems())
        daten.push_back(ItemDatum(i));
    // The layout expects ascending days, and the callers take front() and back() as the first and
    // last day for the title and the file name.
    std::sort(daten.begin(), daten.end());
    return daten;
}

// The folder of the last export in this run of the program.
QString LetzterExportOrdner;

// The stage-1 dialog and the layout of the days with their picture (for the
// export at kExportPpi, for the print's preview at the screen's pixels);
// nothing when cancelled or refused.
std::optional<std::pair<MarkierteTage, QImage>> DruckbildErstellen(bool export_, std::vector<int>& daten)
{
    // Without the main window, its day list or the dialog there is nothing to lay out, so the
    // command ends without a message.
    if (Hauptfensterseite() == nullptr || Hauptfensterseite()->C == nullptr || Form9 == nullptr)
        return std::nullopt;
    daten = MarkierteDaten();
    // After this check daten holds at least one day, which the callers rely on when they read
    // front() and back() of a successful result.
    if (daten.empty()) {
        DruckMeldung(QStringLiteral("Es sind keine Tage markiert. Bitte zuerst einen oder mehrere Tage markieren."));
        return std::nullopt;
    }
    Form9->setWindowTitle(export_ ? QStringLiteral("JPEG-Export...") : QStringLiteral("Drucken..."));
    Form9->StufeSetzen(1);
    // Any result other than ErgebnisWeiter counts as cancelled.
    if (Form9Ausfuehren(*Form9) != TForm9::ErgebnisWeiter)
        return std::nullopt;
    const DruckFarben farben{Form9->MoFrohneColor->isChecked(), Form9->SaSoohneColor->isChecked(),
                             Form9->graustufen->isChecked()};
    QString fehler;
    // The width of the list's viewport is the row width, so the days are laid out as wide as they
    // stand on the screen. Index 0 of wieDrucken puts the months side by side.
    const std::optional<MarkierteTage> tage = MarkierteTagePlanen(daten, Hauptfensterseite()->C->viewport()->width(),
                                                                  Form9->wieDrucken->currentIndex() == 0, farben, fehler);
    std::optional<QImage> bild;
    if (tage) {
        // For the export this is 300 / 96 = 3.125, so a layout 800 pixels wide gives a picture
        // 2500 pixels wide.
        const double fein = export_ ? kExportPpi / 96 : Hauptfenster()->devicePixelRatioF();
        bild = MarkierteTageBild(*tage, fein, fehler);
        // A picture too large at the fine ratio is tried again at the layout's own pixels, a size
        // that MarkierteTagePlanen has already allowed. If this fails too, fehler holds the
        // message of the second attempt.
        if (!bild)
            bild = MarkierteTageBild(*tage, 1, fehler);
    }
    // Also reached when the planning failed; fehler then comes from MarkierteTagePlanen.
    if (!bild) {
        DruckMeldung(fehler);
        return std::nullopt;
    }
    // The picture also stays in the data folder; the print and the export
    // use the one in memory.
    QByteArray bmp;
    QBuffer puffer(&bmp);
    puffer.open(QIODevice::WriteOnly);
    // A failed save is reported but does not end the command, because what follows works with the
    // picture in memory.
    if (!bild->save(&puffer, "BMP") || !textdatei::BytesSchreiben(DruckbildPfad(), bmp))
        DruckMeldung(QStringLiteral("Das Druckbild konnte nicht gespeichert werden: %1\n%2")
                         .arg(DruckbildPfad(), textdatei::LetzterFehler()));
    // The dialog gets the size of the layout, not the pixel size of the picture, which depends on
    // the ratio.
    Form9->zeigegroessean(tage->plan.groesse.width(), tage->plan.groesse.height());
    return std::make_pair(*tage, *bild);
}

// Collects the settings of the page from the dialog's widgets. Places are in pixels of Panel1, so
// the size of Panel1 goes along as vorschau; AusdruckAnordnen needs it to convert them to the
// paper.
DruckSeite SeiteAusForm9(QString todoText, QString notizenText)
{
    DruckSeite s;
    s.titel = Form9->Titel->text();
    s.untertitel = Form9->Untertitel->text();
    s.zoom = Form9->TB->value();
    s.vorschau = Form9->Panel1->size();
    s.bildOrt = Form9->PanelImg->pos();
    s.todo = Form9->printTodo->isChecked();
    s.todoOrt = Form9->PanelToDo->geometry();
    s.todoText = std::move(todoText);
    s.notizen = Form9->PrintTagesNotizen->isChecked();
    s.notizenOrt = Form9->PanelNotizen->geometry();
    s.notizenText = std::move(notizenText);
    s.schriftgroesse = Form9->TextOutFontSize->value();
    return s;
}

}  // namespace

std::optional<MarkierteTage> MarkierteTagePlanen(const std::vector<int>& daten, int spaltenbreite,
                                                 bool monateNebeneinander, const DruckFarben& farben, QString& fehler)
{
    if (daten.empty()) {
        fehler = QStringLiteral("Es sind keine Tage markiert. Bitte zuerst einen oder mehrere Tage markieren.");
        return std::nullopt;
    }
    // Runs parallel to daten: the height at an index belongs to the day at the same index.
    std::vector<int> hoehen;
    hoehen.reserve(daten.size());
    for (int d : daten)
        hoehen.push_back(GetTagHoehe(d, true, AktuellesDesign));
    // The row width is kept at 1 or more, even when the viewport has no width yet.
    MarkierteTage tage{BildPlanen(daten, hoehen, std::max(1, spaltenbreite), monateNebeneinander), farben};
    // This checks the size at ratio 1; MarkierteTageBild checks again for the ratio it is given.
    if (!BildGroesseErlaubt(tage.plan.groesse)) {
        fehler = ZuGrossMeldung(tage.plan.groesse);
        return std::nullopt;
    }
    return tage;
}

void MarkierteTageMalen(QPainter& p, const MarkierteTage& tage)
{
    // Has to stand before the first ReiheWeiss, otherwise the white rows would be saved and put
    // back as the user's colours.
    TagesFarbenSicherung sicherung;
    if (tage.farben.wochentageOhneFarbe)
        ReiheWeiss(kTagesFarbenWochentag);
    if (tage.farben.wochenendeOhneFarbe) {
        // Sunday and Saturday have separate rows in the table, so the weekend takes two calls.
        ReiheWeiss(kTagesFarbenSonntag);
        ReiheWeiss(kTagesFarbenSamstag);
    }
    MalOptionen optionen = MalOptionenAusEinstellungen();
    optionen.grau = tage.farben.grau;
    optionen.ziehenAktiv = false;

    // Each column is a canvas of its own, so texts along bars start again at
    // the top of a column.
    std::optional<ZeichenCanvas> canvas;
    int spalteX = -1;
    for (const TagPlatz& t : tage.plan.tage) {
        // A change of x is taken as the start of a new column. This relies on the plan listing the
        // days column by column; days of alternating columns would get a new canvas each time.
        if (!canvas || t.zeile.x() != spalteX) {
            canvas.emplace(ZeichenCanvas{p, Zeichenziel::Druck, AktuellesDesign, optionen, nullptr, {}, 0, {}});
            spalteX = t.zeile.x();
        }
        // Keeps changes that CDrawItem makes to the painter, such as pen, clipping or transform,
        // from reaching the next day.
        p.save();
        CDrawItem(*canvas, t.datum, t.zeile, ZeilenStatus{});
        p.restore();
    }
}

std::optional<QImage> MarkierteTageBild(const MarkierteTage& tage, double pixelVerhaeltnis, QString& fehler)
{
    // The size is checked in real picture pixels: a layout of 400 x 1000 at ratio 3.125 is judged
    // as 1250 x 3125.
    const QSize pixel = (QSizeF(tage.plan.groesse) * pixelVerhaeltnis).toSize();
    QImage bild;
    if (BildGroesseErlaubt(pixel))
        bild = Malbild(tage.plan.groesse, pixelVerhaeltnis);
    // Covers both a size that is not allowed and an image that could not be created.
    if (bild.isNull()) {
        fehler = ZuGrossMeldung(pixel);
        return std::nullopt;
    }
    {
        // The block ends the painter before the image is changed further and returned.
        QPainter p(&bild);
        MarkierteTageMalen(p, tage);
    }
    // A program that opens the file shows it at the size of the screen.
    bild.setDotsPerMeterX(qRound(kBildDpm * pixelVerhaeltnis));
    bild.setDotsPerMeterY(qRound(kBildDpm * pixelVerhaeltnis));
    return bild;
}

std::optional<QImage> MarkierteTageBild(const std::vector<int>& daten, int spaltenbreite, bool monateNebeneinander,
                                        const DruckFarben& farben, QString& fehler)
{
    const std::optional<MarkierteTage> tage = MarkierteTagePlanen(daten, spaltenbreite, monateNebeneinander, farben, fehler);
    // When the planning failed, fehler is already filled and the result stays empty.
    return tage ? MarkierteTageBild(*tage, 1, fehler) : std::nullopt;
}

// Works purely on sizes, without a painter. On a device of 4000 x 6000 with a header of 400 the
// margin is 6000 / 20 = 300, the area below the header starts at y = 700 and measures 3400 x 5000,
// and the gap between blocks is 300 / 4 = 75.
AusdruckBloecke AusdruckAnordnen(QSize geraet, int kopfHoehe, QSize tage, const DruckSeite& seite)
{
    const int m = std::max(geraet.width(), geraet.height()) / 20;
    AusdruckBloecke b;
    b.kopf = QRect(m, m, geraet.width() - 2 * m, kopfHoehe);
    const QRect bereich(m, m + kopfHoehe, geraet.width() - 2 * m, geraet.height() - 2 * m - kopfHoehe);
    const QSize gross = GedruckteBildGroesse(tage, bereich.width(), bereich.height(), seite.zoom);
    const QPoint ort(AufsPapier(seite.bildOrt.x(), geraet.width(), seite.vorschau.width()),
                     AufsPapier(seite.bildOrt.y(), geraet.height(), seite.vorschau.height()));
    // The order is fixed: days, then note pad, then day notes. The results are read back below by
    // the same positions.
    std::vector<QRect> wunsch{QRect(ort, gross)};
    if (seite.todo)
        wunsch.push_back(AufsPapier(seite.todoOrt, geraet, seite.vorschau));
    // Day notes without text get no block, so they take no room and cannot cause a second page.
    const bool notizen = seite.notizen && !seite.notizenText.isEmpty();
    if (notizen)
        wunsch.push_back(AufsPapier(seite.notizenOrt, geraet, seite.vorschau));
    const std::vector<DruckBlock> platz = BloeckePlatzieren(bereich, wunsch, m / 4);
    b.tage = platz[0];
    if (seite.todo)
        b.todo = platz[1];
    // The notes were added last, so back() finds them whether or not the note pad stands before
    // them.
    if (notizen)
        b.notizen = platz.back();
    return b;
}

bool AusdruckDrucken(QPagedPaintDevice& geraet, const MarkierteTage& tage, const DruckSeite& seite)
{
    QPainter p;
    if (!p.begin(&geraet))
        return false;
    const int pw = geraet.width();
    const int ph = geraet.height();
    // Must be the same margin as in AusdruckAnordnen, otherwise the header drawn here and the area
    // kept free for it would drift apart.
    const int m = std::max(pw, ph) / 20;
    p.fillRect(QRect(0, 0, pw, ph), Qt::white);
    p.setPen(Qt::black);

    Schrift(p, QStringLiteral("Tahoma"), 16);
    TextOben(p, m, m, seite.titel);
    // Measured while the title font is still set; the next Schrift call changes the metrics.
    const int th = p.fontMetrics().height();
    Schrift(p, QStringLiteral("Arial"), 8);
    TextOben(p, m, m + int(th * 1.1), seite.untertitel);
    // Height of both header lines with 10 percent air after each: a title of 100 and a subtitle of
    // 50 give (50 + 110) * 1.1 = 176.
    const int hh = int((p.fontMetrics().height() + th * 1.1) * 1.1);

    const AusdruckBloecke b = AusdruckAnordnen(QSize(pw, ph), hh, tage.plan.groesse, seite);
    p.save();
    // The clip is in device pixels, so it has to be set before the painter is moved and scaled.
    p.setClipRect(b.tage.ort);
    p.translate(b.tage.ort.topLeft());
    // Maps layout pixels to the block: a layout 800 wide in a block 2400 wide is drawn at factor
    // 3.
    p.scale(double(b.tage.ort.width()) / tage.plan.groesse.width(),
            double(b.tage.ort.height()) / tage.plan.groesse.height());
    MarkierteTageMalen(p, tage);
    p.restore();

    int seiteJetzt = 0;
    const auto textBlock = [&](const DruckBlock& block, const QString& text) {
        // A new page is begun when the block stands on another page than the last one painted, so
        // two blocks on the second page share it.
        if (block.seite != seiteJetzt) {
            geraet.newPage();
            seiteJetzt = block.seite;
        }
        p.save();
        Schrift(p, QStringLiteral("Tahoma"), seite.schriftgroesse);
        p.setClipRect(block.ort);
        p.drawText(block.ort, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        p.restore();
    };
    if (b.todo)
        textBlock(*b.todo, seite.todoText);
    if (b.notizen)
        textBlock(*b.notizen, seite.notizenText);
    return p.end();
}

// Encodes into memory first, so the file is not touched when the encoding fails.
bool BildAlsJpegSpeichern(const QImage& bild, const QString& pfad)
{
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter schreiber(&puffer, "jpeg");
    schreiber.setQuality(100);
    if (!schreiber.write(bild))
        return false;
    return textdatei::BytesSchreiben(pfad, daten);
}

QString ExportVorschlag(int erster, int letzter)
{
    QString ordner = LetzterExportOrdner;
    // The folder of the last export may have been removed since, so it is tested again. After it
    // come the pictures folder and finally the home folder.
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir())
        ordner = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir())
        ordner = QDir::homePath();
    QString name = QStringLiteral("Kalender ") + datum::FormatDatum(erster);
    // A single day gives a name with one date instead of a range from a day to itself.
    if (letzter != erster)
        name += QStringLiteral(" bis ") + datum::FormatDatum(letzter);
    return QDir(ordner).filePath(name + QStringLiteral(".jpg"));
}

QString StandardUntertitel(const QDate& heute)
{
    return QStringLiteral("Erstellt am ") + datum::FormatDatum(heute) + QStringLiteral(" mit Taviro 6 - Taviro-Team");
}

void MarkierteTermineDrucken1Click()
{
    std::vector<int> daten;
    const auto gemacht = DruckbildErstellen(false, daten);
    if (!gemacht)
        return;
    Form9->VorschauSetzen(gemacht->second);
    Form9->Titel->setText(QStringLiteral("Kalender: ") + datum::FormatDatum(daten.front()) + QStringLiteral(" bis ") +
                          datum::FormatDatum(daten.back()));
    Form9->Untertitel->setText(StandardUntertitel(QDate::currentDate()));
    Form9->StufeSetzen(2);
    const int ergebnis = Form9Ausfuehren(*Form9);
    // Put back before the result is looked at, so the dialog is at stage 1 again on every way out.
    Form9->StufeSetzen(1);
    if (ergebnis != QDialog::Accepted) {
        Form9->VorschauSetzen({});
        return;
    }
    QPrinter& drucker = Drucker();
    // Set before DruckerAuswahl, so the choice of the printer starts with the orientation from the
    // dialog.
    drucker.setPageOrientation(Form9->Ausrichtung->currentIndex() == 0 ? QPageLayout::Portrait
                                                                         : QPageLayout::Landscape);
    if (!DruckerAuswahl(drucker)) {
        Form9->VorschauSetzen({});
        return;
    }
    QString notizen;
    // The notes are gathered only when they are wanted. An empty list joins to an empty text, for
    // which AusdruckAnordnen plans no block.
    if (Form9->PrintTagesNotizen->isChecked())
        notizen = NotizendermarkierenTage1Click(true).join(QLatin1Char('\n'));
    const DruckSeite seite = SeiteAusForm9(Dialogfensterseite()->ToDo != nullptr ? Dialogfensterseite()->ToDo->toPlainText() : QString(), notizen);
    drucker.setDocName(QStringLiteral("Taviro Druckauftrag"));
    // Prints from the layout, not from the picture, which served the preview.
    const bool ok = AusdruckDrucken(drucker, gemacht->first, seite);
    Form9->VorschauSetzen({});
    if (!ok)
        DruckMeldung(QStringLiteral("Der Ausdruck ist fehlgeschlagen: der Drucker konnte nicht beschrieben werden."));
}

void MarkierteTagealsJPGBildexportieren1Click()
{
    std::vector<int> daten;
    const auto gemacht = DruckbildErstellen(true, daten);
    if (!gemacht)
        return;
    Form9->VorschauSetzen({});
    QString pfad = BildDateiWaehlen(ExportVorschlag(daten.front(), daten.back()));
    if (pfad.isEmpty())
        return;
    // A name without an ending gets .jpg; an ending the user typed is kept, though the content is
    // JPEG in either case.
    if (QFileInfo(pfad).suffix().isEmpty())
        pfad += QStringLiteral(".jpg");
    // The wallpaper rendering rewrites its files at every minimise, close
    // and daily refresh: a picture saved there would be lost.
    if (IstHintergrundArbeitsdatei(pfad)) {
        DruckMeldung(QStringLiteral("Die Datei %1 ist eine Arbeitsdatei von Taviro und würde beim nächsten "
                                    "Hintergrundbild überschrieben. Bitte einen anderen Namen oder Ordner wählen.")
                         .arg(QDir::toNativeSeparators(pfad)));
        return;
    }
    if (!BildAlsJpegSpeichern(gemacht->second, pfad)) {
        DruckMeldung(QStringLiteral("Das Bild konnte nicht gespeichert werden: %1\n%2").arg(pfad, textdatei::LetzterFehler()));
        return;
    }
    // Remembered only after a successful save, so a folder that could not be written to is not
    // proposed next time.
    LetzterExportOrdner = QFileInfo(pfad).absolutePath();
}
