/*
 * Paints a strip of calendar days onto a template picture, adds notes and task boxes if wanted,
 * and makes the result the desktop background. Everything meets in doDesktopHG, which the start-up
 * timer, minimising, exit and the preview button lead to; it reads the settings afresh from the
 * controls of Form3. The template has to exist first, so a missing one is made from the current
 * wallpaper or as a plain blue picture. DHGVeraltet and DHGGesetzt carry over to the exit step,
 * which renders once more or puts a picture without calendar back. Messages, screen size, file
 * choice and hook start go through replaceable functions.
 */
#include "exchange/ui/desktopbild.h"

#include "daylist/designschrift.h"
#include "daylist/hauptfensterseite.h"
#include "daylist/tagbereich.h"
#include "daylist/tageshoehe.h"
#include "daylist/tagesmaler.h"
#include "daylist/tagesmaler_anbindung.h"
#include "dialogs/einstellungsfenster.h"
#include "dialogs/hauptfensterseite.h"
#include "exchange/druckanordnung.h"
#include "exchange/ui/hauptfensterseite.h"
#include "exchange/ui/hintergrundbild.h"
#include "model/design.h"
#include "model/terminliste.h"
#include "platform/desktophintergrund.h"
#include "platform/inispeicher.h"
#include "platform/textdatei.h"
#include "platform/ui/fensterzustand.h"
#include "platform/wiedereintritt.h"
#include "store/datenordner.h"

#include <QBuffer>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMainWindow>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <optional>

#include <unistd.h>

namespace {

const QString kStreifenBmp = QStringLiteral("Ausdruck.bmp");
const QString kStreifenJpg = QStringLiteral("Ausdruck.jpg");
// Start of the names of the timestamped copies. Creating, clearing and recognising them all rely
// on this one text, so a change leaves copies with the old start lying around.
const QString kKopieAnfang = QStringLiteral("hgdesktop-");

// Uses the main window's own message function when one is set and falls back to a modal box, which
// runs an event loop until it is closed.
void StandardMeldung(const QString& text)
{
    if (Hauptfensterseite() != nullptr && Hauptfensterseite()->Information) {
        Hauptfensterseite()->Information(text);
        return;
    }
    QMessageBox box(QMessageBox::Information, QStringLiteral("Taviro"), text, QMessageBox::Ok,
                    Form3 != nullptr && Form3->isVisible() ? Form3 : nullptr);
    // The messages contain file paths and system errors; as plain text, characters such as < in
    // them are not taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Gives the size in device pixels, because the template is stored at that size: 1280x720 at a
// ratio of 1.5 becomes 1920x1080. Without a screen 1024x768 is used.
QSize StandardBildschirm()
{
    if (const QScreen* s = QGuiApplication::primaryScreen())
        return (QSizeF(s->size()) * s->devicePixelRatio()).toSize();
    return QSize(1024, 768);
}

QString StandardVorlagenWahl()
{
    return QFileDialog::getOpenFileName(Form3, QStringLiteral("Bild öffnen..."), QString(),
                                        QStringLiteral("JPEG-Grafikdatei (*.jpg)"));
}

// The started program runs on its own and outlives this one; true only means that it could be
// started, not that it succeeded.
bool StandardHookStart(const QString& programm, const QStringList& argumente)
{
    return QProcess::startDetached(programm, argumente);
}

QString SpeicherFehler(const QString& pfad)
{
    return QStringLiteral("Das Bild konnte nicht gespeichert werden: %1\n%2").arg(pfad, textdatei::LetzterFehler());
}

// The encoded picture; a failure is reported.
std::optional<QByteArray> BildDaten(const QImage& bild, const QString& pfad, const char* format, int qualitaet = -1)
{
    // Encoding goes into memory first, so an encoder error is noticed before any file is touched,
    // and doDesktopHG can write the same bytes to two files. A quality of -1 leaves the choice to
    // the image writer.
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter schreiber(&puffer, format);
    schreiber.setQuality(qualitaet);
    if (!schreiber.write(bild)) {
        HintergrundMeldung(QStringLiteral("Das Bild %1 konnte nicht erzeugt werden: %2").arg(pfad, schreiber.errorString()));
        return std::nullopt;
    }
    return daten;
}

// Writes atomically: a failed write keeps the previous file and is reported.
bool DatenSpeichern(const QString& pfad, const QByteArray& daten)
{
    if (textdatei::BytesSchreiben(pfad, daten))
        return true;
    HintergrundMeldung(SpeicherFehler(pfad));
    return false;
}

// Returns false when either encoding or writing fails. Both steps have then already reported the
// reason, so callers just stop without a second message.
bool BildSpeichern(const QImage& bild, const QString& pfad, const char* format, int qualitaet = -1)
{
    const std::optional<QByteArray> daten = BildDaten(bild, pfad, format, qualitaet);
    return daten && DatenSpeichern(pfad, *daten);
}

// No value means that the file could not be opened; an empty file gives an empty array, which the
// picture loaders then reject.
std::optional<QByteArray> DateiLesen(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

QString PrefixOrdner()
{
    return HintergrundPfad(QString());
}

// The copies handed to the desktop, except keep.
void DesktopKopienEntfernen(const QString& behalten = {})
{
    QDir ordner(PrefixOrdner());
    for (const QString& name : ordner.entryList({kKopieAnfang + QStringLiteral("*.bmp")}, QDir::Files)) {
        const QString pfad = ordner.filePath(name);
        // The paths are compared as text, so behalten must be spelled the way the folder builds
        // it. With the empty default every matching copy is deleted.
        if (pfad != behalten)
            QFile::remove(pfad);
    }
}

// A picture this feature made itself; as a template it would put a second
// calendar onto the first.
bool IstEigenesDesktopbild(const QString& datei)
{
    const QFileInfo f(datei);
    return f.fileName().startsWith(QStringLiteral("hgdesktop")) &&
           f.absoluteDir().canonicalPath() == QDir(PrefixOrdner()).canonicalPath();
}

// Makes the template from the current wallpaper. A wallpaper that is missing, made by this
// feature, neither JPEG nor BMP, or unreadable leads to the blue picture instead; false is
// returned only when a needed file could not be written.
bool VorlageAusDesktopbild()
{
    const QString name = GetWallpaperBitmap();
    if (name.isEmpty() || !QFileInfo(name).isFile() || IstEigenesDesktopbild(name))
        return BlauenHintergrundErzeugen();
    // Remembers the user's wallpaper for HintergrundBeimBeenden, which restores it. This comes
    // before the format check, so a wallpaper of another format can be restored too, although the
    // template is then blue.
    if (Form3 != nullptr)
        HintSetzen(Form3->Panel6, name);
    const QString endung = QFileInfo(name).suffix().toLower();
    const bool jpeg = endung == QStringLiteral("jpg") || endung == QStringLiteral("jpeg");
    if (!jpeg && endung != QStringLiteral("bmp"))
        return BlauenHintergrundErzeugen();
    const std::optional<QByteArray> daten = DateiLesen(name);
    QImage bild;
    if (!daten || !bild.loadFromData(*daten, jpeg ? "JPG" : "BMP"))
        return BlauenHintergrundErzeugen();
    const QString vorlage = HintergrundPfad(kVorlageName);
    // A JPEG is decoded and stored as a 24-bit BMP, because the template is read as BMP everywhere
    // else. A BMP is copied byte for byte and keeps its bit depth.
    if (jpeg) {
        if (!BildSpeichern(bild.convertToFormat(QImage::Format_BGR888), vorlage, "BMP"))
            return false;
    } else if (!DatenSpeichern(vorlage, *daten)) {
        return false;
    }
    // Has to follow the saving, since it works on the stored template and brings it to the screen
    // size.
    if (!GgfResizeVorhandenesHGBild())
        return false;
    createThumbnail();
    if (jpeg)
        HintergrundMeldung(
            QStringLiteral("Als Vorlage für das Hintergrundbild wurde das aktuelle Desktop-Hintergrundbild genommen."));
    return true;
}

// The time down to the millisecond gives each rendering a path of its own, so the desktop is
// handed a different file name than the time before.
QString NeuerKopienName()
{
    return PrefixOrdner() + kKopieAnfang +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz")) + QStringLiteral(".bmp");
}

bool HookEingeschaltet()
{
    return Austauschfensterseite() != nullptr && Austauschfensterseite()->JvAppIniFileStorage1.Bool(kHookSchluessel, false);
}

// Runs the user's hook program after a new background was set. A hook that is absent or not
// switched on is passed over silently; one that is refused or fails to start is reported, and the
// background stays set in either case.
void HookAusfuehren(const QString& bild)
{
    const QString hook = DatenPfad + kHookName;
    if (!QFileInfo::exists(hook) || !HookEingeschaltet())
        return;
    // The effective user id is the one the program acts under, so the owner of the hook must match
    // it.
    if (!HookErlaubt(hook, uint(geteuid()))) {
        HintergrundMeldung(QStringLiteral("%1 wird nicht ausgeführt: die Datei muss eine ausführbare Datei des "
                                          "Benutzers sein, die niemand sonst ändern darf.")
                               .arg(hook));
        return;
    }
    if (!HookStarten(QFileInfo(hook).absoluteFilePath(), {bild}))
        HintergrundMeldung(QStringLiteral("%1 konnte nicht gestartet werden.").arg(hook));
}

class DoppelklickFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonDblClick) {
            Button1Click();
            // The double click ends here; the label itself does not receive it.
            return true;
        }
        return QObject::eventFilter(o, e);
    }
};

}  // namespace

std::function<void(const QString&)> HintergrundMeldung = StandardMeldung;
std::function<QSize()> Bildschirmgroesse = StandardBildschirm;
std::function<QString()> VorlageWaehlen = StandardVorlagenWahl;
std::function<bool(const QString&, const QStringList&)> HookStarten = StandardHookStart;

// Takes the values from the controls as they stand now, so changes in the settings window count
// before they are saved. Without Form3 the structure's defaults are returned.
HintergrundEinstellungen HintergrundEinstellungenLesen()
{
    HintergrundEinstellungen e;
    const TForm3* f = Form3;
    if (f == nullptr)
        return e;
    e.aktiv = f->DHGonMinimizing->isChecked();
    e.kalenderBelassen = f->DHGonClose->isChecked();
    e.wiederherstellen = f->DHGClearOnClose->isChecked();
    e.posX = f->DHGPosiX->value();
    e.posY = f->DHGPosiY->value();
    e.breite = f->DHGBreite->value();
    e.tage = f->DHGDays->value();
    e.heuteZeile = f->HeuteYOffsetDHG->value();
    e.alpha = f->DHGAlpha->value();
    e.verlaufX = f->DHGVerlaufX->isChecked();
    e.verlaufY = f->DHGVerlaufY->isChecked();
    e.notizen = f->TodoOnDHG->isChecked();
    e.notizX = f->DHGNotizenPosiX->value();
    e.notizY = f->DHGNotizenPosiY->value();
    e.notizB = f->DHGNotizenPosiB->value();
    e.aufgaben = f->AufgabenOnDHG->isChecked();
    e.aufgabenX = f->DHGAufgabenPosiX->value();
    e.aufgabenY = f->DHGAufgabenPosiY->value();
    e.aufgabenB = f->DHGAufgabenPosiB->value();
    e.listenAuswahl = f->DHGAufgabenListeSelection->text();
    e.listenProZeile = f->DHGAufgabenListenProZeile->value();
    e.listenYAbstand = f->DHGAufgabenListenYAbstand->value();
    // The JPEG quality is kept in the tag of the preview label. It is limited to the range of the
    // encoder: a tag of 150 gives 100, one of -5 gives 0.
    e.jpegQualitaet = std::clamp(TagVon(f->Image1), 0, 100);
    return e;
}

QString HintergrundPfad(const QString& name)
{
    return DatenPfad + ggf_UserAtPC() + name;
}

// Tells whether a path is one of the files this feature writes: a timestamped copy, the template,
// the thumbnail, the finished picture or a strip. A new kind of file has to be added to the list
// below to be recognised.
bool IstHintergrundArbeitsdatei(const QString& pfad)
{
    const QFileInfo datei(pfad);
    // Canonical paths make the same folder compare equal when it is reached through a link. A
    // folder that does not exist gives an empty path; without the check two missing folders would
    // count as the same.
    const QString ordner = QFileInfo(datei.absolutePath()).canonicalFilePath();
    if (ordner.isEmpty() || ordner != QFileInfo(DatenPfad).canonicalFilePath())
        return false;
    const QString prefix = ggf_UserAtPC();
    const QString name = datei.fileName();
    if (!name.startsWith(prefix, Qt::CaseInsensitive))
        return false;
    const QString rest = name.mid(prefix.size());
    if (rest.startsWith(kKopieAnfang, Qt::CaseInsensitive))
        return true;
    for (const QString& eigene : {kVorlageName, kVorschaubildName, kDesktopbildName, kStreifenBmp, kStreifenJpg})
        if (rest.compare(eigene, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Paints the days below each other into one picture, starting with ersterTag. An empty picture is
// returned when there is nothing to paint, the size is not allowed or the memory is lacking;
// doDesktopHG reports that.
QImage Tagesstreifen(int ersterTag, int anzahl, int breite)
{
    std::vector<int> hoehen;
    int gesamt = 0;
    for (int i = 0; i < anzahl; ++i) {
        // All heights are needed before painting because their sum is the picture's height. Days
        // of 40, 60 and 40 pixels give 140, and the second loop paints them at y = 0, 40 and 100
        // with the same stored heights.
        hoehen.push_back(GetTagHoehe(ersterTag + i, true, AktuellesDesign));
        gesamt += hoehen.back();
    }
    const QSize groesse(breite, gesamt);
    if (groesse.isEmpty() || !BildGroesseErlaubt(groesse))
        return {};
    // The template has the screen's device pixels: the strip stays at the
    // day list's pixels.
    QImage bild = Malbild(groesse, 1);
    if (bild.isNull())
        return {};
    MalOptionen optionen = MalOptionenAusEinstellungen();
    optionen.ziehenAktiv = false;
    QPainter p(&bild);
    ZeichenCanvas canvas{p, Zeichenziel::Bild, AktuellesDesign, optionen, nullptr, {}, 0, {}};
    int y = 0;
    for (int i = 0; i < anzahl; ++i) {
        // Saving and restoring the painter keeps clipping, pen or font changes of one day from
        // reaching the next.
        p.save();
        CDrawItem(canvas, ersterTag + i, QRect(0, y, breite, hoehen[std::size_t(i)]), ZeilenStatus{});
        p.restore();
        y += hoehen[std::size_t(i)];
    }
    return bild;
}

// Builds the finished picture from its arguments alone and leaves files and desktop untouched. The
// strip is blended in first, so notes and tasks lie on top where they overlap it, and tasks on top
// of notes.
QImage HintergrundBildMalen(const QImage& vorlage, const QImage& streifen, const HintergrundEinstellungen& e,
                            const QString& notizText, const QStringList& listenEintraege,
                            const std::vector<TerminPtr>& alle)
{
    QImage bild = StreifenEinblenden(vorlage, streifen, QPoint(e.posX, e.posY), e.alpha, e.verlaufX, e.verlaufY);
    if (!e.notizen && !e.aufgaben)
        return bild;
    // The resolution must be set before the painter is created: text sizes in points follow from
    // it, and the boxes would otherwise vary with the resolution stored in the template.
    bild.setDotsPerMeterX(kBildDpm);
    bild.setDotsPerMeterY(kBildDpm);
    QPainter p(&bild);
    if (e.notizen)
        NotizKastenMalen(p, notizText, e.notizX, e.notizY, e.notizB);
    if (e.aufgaben)
        AufgabenKaestenMalen(p,
                             AufgabenKaestenPlanen(listenEintraege, alle, e.listenAuswahl, e.aufgabenX, e.aufgabenB,
                                                   e.listenProZeile, e.listenYAbstand),
                             e.aufgabenY, e.aufgabenB);
    return bild;
}

QString GetWallpaperBitmap()
{
    return HintergrundLesen();
}

bool BlauenHintergrundErzeugen()
{
    HintergrundMeldung(QStringLiteral("Hinweis: Keine Hintergrunddatei hg.bmp im Datenordner gefunden.\n"
                                      "Es wird ein blauer Hintergrund erstellt."));
    if (!BildSpeichern(BlaueVorlage(Bildschirmgroesse()), HintergrundPfad(kVorlageName), "BMP"))
        return false;
    createThumbnail();
    return true;
}

// Fits the stored template to the current screen size. A missing or unreadable template counts as
// success because there is nothing to fit; false means that the new file could not be written.
bool GgfResizeVorhandenesHGBild()
{
    const QString pfad = HintergrundPfad(kVorlageName);
    const std::optional<QByteArray> daten = DateiLesen(pfad);
    if (!daten)
        return true;
    QImage bild;
    if (!bild.loadFromData(*daten, "BMP"))
        return true;
    const QSize schirm = Bildschirmgroesse();
    if (bild.size() == schirm)
        return true;
    // The bit depth is taken from the file's bytes, since the decoded picture may have another
    // format. Scaling then works in the format that belongs to that depth.
    return BildSpeichern(AufGroesse(bild.convertToFormat(ArbeitsFormat(BmpBitTiefe(*daten))), schirm), pfad, "BMP");
}

// Stores the small preview file and refreshes the picture in the settings window. It reads the
// template from disk, so it must run after every change of that file.
bool createThumbnail()
{
    const QImage vorlage(HintergrundPfad(kVorlageName));
    if (vorlage.isNull())
        return false;
    const QString pfad = HintergrundPfad(kVorschaubildName);
    if (!BildSpeichern(AufGroesse(vorlage, kVorschauGroesse), pfad, "BMP"))
        return false;
    if (Form3 != nullptr) {
        // The label gets its own rendering instead of the stored thumbnail, so that it stays sharp
        // on screens with a higher pixel ratio.
        const QPixmap bild = Vorschaubild(Form3->Image1->devicePixelRatioF());
        if (!bild.isNull())
            Form3->Image1->setPixmap(bild);
    }
    return true;
}

QPixmap Vorschaubild(qreal verhaeltnis)
{
    const QImage vorlage(HintergrundPfad(kVorlageName));
    // Without a readable template the stored thumbnail is the best available; if that is missing
    // too, the result is a null pixmap, which createThumbnail does not show.
    if (vorlage.isNull())
        return QPixmap(HintergrundPfad(kVorschaubildName));
    // At a ratio of 2 the picture gets twice the pixels in each direction. Setting the same ratio
    // on it afterwards makes it appear at the size of kVorschauGroesse again.
    QImage bild = AufGroesse(vorlage, (QSizeF(kVorschauGroesse) * verhaeltnis).toSize());
    bild.setDevicePixelRatio(verhaeltnis);
    return QPixmap::fromImage(bild);
}

// Renders and sets the background; true only when the desktop accepted the new picture. Each
// failing step ends the run before the flags change, so DHGVeraltet stays as it was and a later
// call can try again.
bool doDesktopHG()
{
    // A message box of one rendering lets timers run; they wait for it.
    static bool laeuft = false;
    // A call that arrives while another is still running returns false at once instead of writing
    // the same files a second time.
    const Wiedereintrittssperre sperre(laeuft);
    if (!sperre.frei())
        return false;

    const HintergrundEinstellungen e = HintergrundEinstellungenLesen();
    const QString vorlagePfad = HintergrundPfad(kVorlageName);
    // The template is made only when it is missing; an existing but unreadable one is reported and
    // not overwritten.
    if (!QFileInfo::exists(vorlagePfad) && !VorlageAusDesktopbild())
        return false;
    const std::optional<QByteArray> daten = DateiLesen(vorlagePfad);
    QImage vorlage;
    if (!daten || !vorlage.loadFromData(*daten, "BMP")) {
        HintergrundMeldung(QStringLiteral("Die Vorlage %1 kann nicht gelesen werden.").arg(vorlagePfad));
        return false;
    }
    vorlage = vorlage.convertToFormat(ArbeitsFormat(BmpBitTiefe(*daten)));

    // The strip's days follow from the dates, never from rows of the day
    // list (which may not reach that far).
    const int erster = StreifenErsterTag(AktuellerBereich(), e.heuteZeile, QDate::currentDate().day());
    // One day more than the setting is painted: e.tage = 7 gives the first day and the seven after
    // it.
    const QImage streifen = Tagesstreifen(erster, e.tage + 1, e.breite);
    if (streifen.isNull()) {
        HintergrundMeldung(QStringLiteral("Das Bild der Tage wäre zu groß. Bitte weniger Tage oder eine "
                                          "kleinere Breite einstellen."));
        return false;
    }
    // The BMP takes over the template's pixel format, while the JPEG is encoded from the strip as
    // painted.
    if (!BildSpeichern(streifen.convertToFormat(vorlage.format()), HintergrundPfad(kStreifenBmp), "BMP") ||
        !BildSpeichern(streifen, HintergrundPfad(kStreifenJpg), "JPG", e.jpegQualitaet))
        return false;

    QString notizText;
    QStringList listen;
    if (Hauptfensterseite() != nullptr) {
        notizText = Dialogfensterseite()->ToDo->toPlainText();
        for (int i = 0; i < Austauschfensterseite()->CBListe->count(); ++i)
            listen << Austauschfensterseite()->CBListe->itemText(i);
    }
    const QImage bild = HintergrundBildMalen(vorlage, streifen, e, notizText, listen, AlleTermine.alle());
    const QString desktopbild = HintergrundPfad(kDesktopbildName);
    const std::optional<QByteArray> bmp = BildDaten(bild, desktopbild, "BMP");
    const QString kopie = NeuerKopienName();
    // The same bytes go to the file with the fixed name, which dhgtimerTimer checks for its date
    // and the hook receives, and to the fresh copy, which the desktop gets.
    if (!bmp || !DatenSpeichern(desktopbild, *bmp) || !DatenSpeichern(kopie, *bmp))
        return false;
    const desktophintergrund::SetzErgebnis gesetzt = HintergrundSetzen(kopie);
    if (!gesetzt.ok) {
        // Only the new copy is removed after a failure. The older ones stay, because the desktop
        // may still be showing one of them.
        QFile::remove(kopie);
        HintergrundMeldung(gesetzt.fehler);
        return false;
    }
    // Older copies may go only now that the desktop has accepted the new one.
    DesktopKopienEntfernen(kopie);
    DHGVeraltet = false;
    DHGGesetzt = true;
    HookAusfuehren(desktopbild);
    return true;
}

// Works once per start of the timer and brings a calendar left on the desktop up to date. A
// picture last written yesterday is rendered again, one from today is kept.
void dhgtimerTimer()
{
    if (Hauptfensterseite() != nullptr)
        Austauschfensterseite()->dhgtimer->stop();
    const QFileInfo desktopbild(HintergrundPfad(kDesktopbildName));
    // Asking for the template first keeps this automatic run from creating one, as doDesktopHG
    // would do with a message.
    if (desktopbild.exists() && QFileInfo::exists(HintergrundPfad(kVorlageName)) &&
        HintergrundEinstellungenLesen().kalenderBelassen && desktopbild.lastModified().date() != QDate::currentDate())
        doDesktopHG();
}

// Does nothing without a template, so minimising does not bring up the message about a newly
// created blue picture.
void HintergrundBeimMinimieren()
{
    if (HintergrundEinstellungenLesen().aktiv && QFileInfo::exists(HintergrundPfad(kVorlageName)))
        doDesktopHG();
}

// Two independent steps in fixed order: an outdated calendar is rendered once more, then the
// calendar is replaced if restoring is switched on. The second step must come last, or the
// rendering would cover the restored picture.
void HintergrundBeimBeenden()
{
    if (Form3 == nullptr)
        return;
    const HintergrundEinstellungen e = HintergrundEinstellungenLesen();
    const QString vorlage = HintergrundPfad(kVorlageName);
    if (e.aktiv && e.kalenderBelassen && QFileInfo::exists(vorlage) && DHGVeraltet) {
        if (FormShowErledigt && Hauptfensterseite() != nullptr)
            Hauptfenster()->hide();
        doDesktopHG();
    }
    // DHGGesetzt limits restoring to runs in which a background was actually set; otherwise a
    // wallpaper the user chose elsewhere would be replaced.
    if (QFileInfo::exists(vorlage) && e.wiederherstellen && DHGGesetzt) {
        const QString eigenes = HintVon(Form3->Panel6);
        // The remembered wallpaper is used if its file still exists. Otherwise the template
        // serves, which is the background without the calendar.
        const QString ziel = !eigenes.isEmpty() && QFileInfo(eigenes).isFile() ? eigenes : vorlage;
        const desktophintergrund::SetzErgebnis r = HintergrundSetzen(ziel);
        if (!r.ok) {
            HintergrundMeldung(r.fehler);
            // The copies are kept when restoring failed, since the desktop may still point to one
            // of them.
            return;
        }
        DesktopKopienEntfernen();
    }
}

// Replaces the template with a picture of the user's choice, scaled to the screen. The desktop
// itself does not change until the next rendering. Cancelling the dialog or choosing an unreadable
// file leaves the old template in place.
void Button1Click()
{
    const QString datei = VorlageWaehlen();
    if (datei.isEmpty())
        return;
    const QImage bild(datei);
    if (bild.isNull()) {
        HintergrundMeldung(QStringLiteral("Die Datei %1 ist kein lesbares JPEG-Bild.").arg(datei));
        return;
    }
    if (!BildSpeichern(AufGroesse(bild, Bildschirmgroesse()).convertToFormat(QImage::Format_BGR888),
                       HintergrundPfad(kVorlageName), "BMP"))
        return;
    createThumbnail();
}

// Switching the option on does nothing yet; the next minimising renders. Switching it off puts the
// template back on the desktop, and the copies are deleted only once that has worked.
void DHGonMinimizingClick(bool an)
{
    if (an)
        return;
    const QString vorlage = HintergrundPfad(kVorlageName);
    if (!QFileInfo::exists(vorlage)) {
        HintergrundMeldung(QStringLiteral("Um wieder ein Hintergrundbild ohne Kalenderdarstellung zu erhalten, bitte "
                                          "in den Einstellungen der Arbeitsfläche ein neues Bild auswählen."));
        return;
    }
    const desktophintergrund::SetzErgebnis r = HintergrundSetzen(vorlage);
    if (!r.ok) {
        HintergrundMeldung(r.fehler);
        return;
    }
    DesktopKopienEntfernen();
}

// Renders even when the background is switched off in the settings, and creates a template if
// there is none.
void DHGPreviewClick()
{
    doDesktopHG();
}

// Connects the controls, so the windows must already exist; a missing one is passed over. It
// should run once per window, because a second call would connect every handler twice.
void DesktopHintergrundEinrichten()
{
    if (TForm3* f = Form3) {
        QObject::connect(f->Button1, &QPushButton::clicked, f, [] { Button1Click(); });
        QObject::connect(f->DHGPreview, &QPushButton::clicked, f, [] { DHGPreviewClick(); });
        QObject::connect(f->DHGonMinimizing, &QCheckBox::toggled, f, [](bool an) { DHGonMinimizingClick(an); });
        // The label is the parent of the filter and deletes it together with itself.
        f->Image1->installEventFilter(new DoppelklickFilter(f->Image1));
    }
    if (QMainWindow* f = Hauptfenster()) {
        QObject::connect(Austauschfensterseite()->dhgtimer, &QTimer::timeout, f, [] { dhgtimerTimer(); });
        Hauptfensterseite()->Ablauf.Setzen(ShowSchritt::Hintergrund, [] {
            // The setting is read when this start-up step runs, not while connecting, so it
            // reflects what has been loaded by then.
            if (Hauptfensterseite() != nullptr && HintergrundEinstellungenLesen().aktiv)
                Austauschfensterseite()->dhgtimer->start();
        });
    }
}

// Accepts only a regular file owned by the given user which the owner may execute and neither
// group nor others may write. Mode 0755 passes, 0775 fails because of the group, and 0644 because
// it is not executable.
bool HookErlaubt(const QString& pfad, uint benutzer)
{
    const QFileInfo f(pfad);
    // The link test is needed on its own: isFile and ownerId look at the target of a link and
    // would accept a link to a suitable file.
    if (f.isSymLink() || !f.isFile() || f.ownerId() != benutzer)
        return false;
    const QFile::Permissions rechte = f.permissions();
    return rechte.testFlag(QFile::ExeOwner) && !rechte.testFlag(QFile::WriteGroup) &&
           !rechte.testFlag(QFile::WriteOther);
}
