#include "exchange/ui/ausdruck.h"

#include "app/hauptfenster.h"
#include "daylist/tagbereich.h"
#include "daylist/tageshoehe.h"
#include "daylist/tagesliste.h"
#include "daylist/tagesmaler.h"
#include "daylist/tagesmaler_anbindung.h"
#include "dialogs/zeilendruck.h"
#include "exchange/druckanordnung.h"
#include "exchange/ui/druckeinrichtung.h"
#include "exchange/ui/drucklayoutfenster.h"
#include "exchange/ui/textausgaben.h"
#include "model/design.h"
#include "platform/datum.h"
#include "platform/textdatei.h"
#include "daylist/designschrift.h"
#include "store/datenordner.h"

#include <QBuffer>
#include <QFileInfo>
#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QImageWriter>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QSlider>
#include <QSpinBox>

#include <algorithm>

namespace {

// Puts the day colours back when the picture is done, however it ends.
class TagesFarbenSicherung {
public:
    TagesFarbenSicherung()
        : m_farben(TagesFarben)
    {
    }
    ~TagesFarbenSicherung() { TagesFarben = m_farben; }
    TagesFarbenSicherung(const TagesFarbenSicherung&) = delete;
    TagesFarbenSicherung& operator=(const TagesFarbenSicherung&) = delete;

private:
    std::array<TColor, 40> m_farben;
};

constexpr TColor kWeiss = 0xFFFFFF;

void ReiheWeiss(int anfang)
{
    for (int i = 0; i < 3; ++i)
        TagesFarben[std::size_t(anfang + i)] = kWeiss;
}

void Schrift(QPainter& p, const QString& name, int groesse)
{
    QFont f(SchriftFamilie(name));
    if (groesse > 0)
        f.setPointSize(groesse);
    else if (groesse < 0)
        f.setPixelSize(-groesse);
    p.setFont(f);
}

QString DruckbildPfad()
{
    return DatenPfad + ggf_UserAtPC() + QStringLiteral("Ausdruck.bmp");
}

// The marked days of the day list, ascending.
std::vector<int> MarkierteDaten()
{
    std::vector<int> daten;
    if (Form1 == nullptr || Form1->C == nullptr)
        return daten;
    for (int i : Form1->C->markierteItems())
        daten.push_back(ItemDatum(i));
    std::sort(daten.begin(), daten.end());
    return daten;
}

// The stage-1 dialog and the picture; nothing when cancelled or refused.
std::optional<QImage> DruckbildErstellen(bool export_, std::vector<int>& daten)
{
    if (Form1 == nullptr || Form1->C == nullptr || Form9 == nullptr)
        return std::nullopt;
    daten = MarkierteDaten();
    if (daten.empty()) {
        DruckMeldung(QStringLiteral("Es sind keine Tage markiert. Bitte zuerst einen oder mehrere Tage markieren."));
        return std::nullopt;
    }
    Form9->setWindowTitle(export_ ? QStringLiteral("JPEG-Export...") : QStringLiteral("Drucken..."));
    Form9->StufeSetzen(1);
    if (Form9Ausfuehren(*Form9) != TForm9::ErgebnisWeiter)
        return std::nullopt;
    const DruckFarben farben{Form9->MoFrohneColor->isChecked(), Form9->SaSoohneColor->isChecked(),
                             Form9->graustufen->isChecked()};
    QString fehler;
    std::optional<QImage> bild = MarkierteTageBild(daten, Form1->C->viewport()->width(),
                                                   Form9->wieDrucken->currentIndex() == 0, farben, fehler);
    if (!bild) {
        DruckMeldung(fehler);
        return std::nullopt;
    }
    // The picture also stays in the data folder; the print and the export
    // use the one in memory.
    QByteArray bmp;
    QBuffer puffer(&bmp);
    puffer.open(QIODevice::WriteOnly);
    if (!bild->save(&puffer, "BMP") || !textdatei::BytesSchreiben(DruckbildPfad(), bmp))
        DruckMeldung(QStringLiteral("Das Druckbild konnte nicht gespeichert werden: %1\n%2")
                         .arg(DruckbildPfad(), textdatei::LetzterFehler()));
    Form9->zeigegroessean(bild->width(), bild->height());
    return bild;
}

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

std::optional<QImage> MarkierteTageBild(const std::vector<int>& daten, int spaltenbreite, bool monateNebeneinander,
                                        const DruckFarben& farben, QString& fehler)
{
    if (daten.empty()) {
        fehler = QStringLiteral("Es sind keine Tage markiert. Bitte zuerst einen oder mehrere Tage markieren.");
        return std::nullopt;
    }
    std::vector<int> hoehen;
    hoehen.reserve(daten.size());
    for (int d : daten)
        hoehen.push_back(GetTagHoehe(d, true, AktuellesDesign));
    const BildPlan plan = BildPlanen(daten, hoehen, std::max(1, spaltenbreite), monateNebeneinander);
    const QString zuGross = QStringLiteral("Das Bild der markierten Tage wäre zu groß (%1 x %2 Pixel). "
                                           "Bitte weniger Tage markieren oder \"Alle Tage untereinander\" wählen.")
                                .arg(plan.groesse.width())
                                .arg(plan.groesse.height());
    if (!BildGroesseErlaubt(plan.groesse)) {
        fehler = zuGross;
        return std::nullopt;
    }
    QImage bild(plan.groesse, QImage::Format_RGB32);
    if (bild.isNull()) {
        fehler = zuGross;
        return std::nullopt;
    }
    bild.setDotsPerMeterX(3780);
    bild.setDotsPerMeterY(3780);
    bild.fill(Qt::white);

    TagesFarbenSicherung sicherung;
    if (farben.wochentageOhneFarbe)
        ReiheWeiss(kTagesFarbenWochentag);
    if (farben.wochenendeOhneFarbe) {
        ReiheWeiss(kTagesFarbenSonntag);
        ReiheWeiss(kTagesFarbenSamstag);
    }
    MalOptionen optionen = MalOptionenAusEinstellungen();
    optionen.grau = farben.grau;
    optionen.ziehenAktiv = false;

    QPainter p(&bild);
    // Each column is a canvas of its own, so texts along bars start again at
    // the top of a column.
    std::optional<ZeichenCanvas> canvas;
    int spalteX = -1;
    for (const TagPlatz& t : plan.tage) {
        if (!canvas || t.zeile.x() != spalteX) {
            canvas.emplace(ZeichenCanvas{p, Zeichenziel::Druck, AktuellesDesign, optionen, nullptr, {}, 0, {}});
            spalteX = t.zeile.x();
        }
        p.save();
        CDrawItem(*canvas, t.datum, t.zeile, ZeilenStatus{});
        p.restore();
    }
    p.end();
    return bild;
}

void PrintBitmap(QPainter& p, const QRect& ziel, const QImage& bild)
{
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(ziel, bild);
    p.restore();
}

bool AusdruckDrucken(QPagedPaintDevice& geraet, const QImage& bild, const DruckSeite& seite)
{
    QPainter p;
    if (!p.begin(&geraet))
        return false;
    const int pw = geraet.width();
    const int ph = geraet.height();
    const int m = std::max(pw, ph) / 20;
    const int aw = pw - 2 * m;
    int ah = ph - 2 * m;
    p.fillRect(QRect(0, 0, pw, ph), Qt::white);
    p.setPen(Qt::black);

    Schrift(p, QStringLiteral("Tahoma"), 16);
    TextOben(p, m, m, seite.titel);
    const int th = p.fontMetrics().height();
    Schrift(p, QStringLiteral("Arial"), 8);
    TextOben(p, m, m + int(th * 1.1), seite.untertitel);
    const int hh = int((p.fontMetrics().height() + th * 1.1) * 1.1);
    ah -= hh;

    const QSize papier(pw, ph);
    const QSize gross = GedruckteBildGroesse(bild.size(), aw, ah, seite.zoom);
    const QPoint ort(AufsPapier(seite.bildOrt.x(), pw, seite.vorschau.width()),
                     AufsPapier(seite.bildOrt.y(), ph, seite.vorschau.height()));
    PrintBitmap(p, QRect(ort, gross), bild);

    Schrift(p, QStringLiteral("Tahoma"), seite.schriftgroesse);
    if (seite.todo)
        p.drawText(AufsPapier(seite.todoOrt, papier, seite.vorschau), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   seite.todoText);
    if (seite.notizen && !seite.notizenText.isEmpty())
        p.drawText(AufsPapier(seite.notizenOrt, papier, seite.vorschau),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, seite.notizenText);

    if (seite.todo) {
        // The note pad once more, as a column right of the picture.
        const int x = m + gross.width() + m / 2;
        Schrift(p, QStringLiteral("Tahoma"), 16);
        TextOben(p, x, m + hh, QStringLiteral("Todo-Liste"));
        const int tt = p.fontMetrics().height();
        Schrift(p, QStringLiteral("Tahoma"), 12);
        const int lh = int(p.fontMetrics().height() * 1.1);
        const QStringList zeilen = seite.todoText.split(QLatin1Char('\n'));
        for (int k = 0; k < zeilen.size(); ++k)
            TextOben(p, x, m + tt + (k + 2) * lh, zeilen[k]);
    }
    return p.end();
}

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

QString StandardUntertitel(const QDate& heute)
{
    return QStringLiteral("Erstellt am ") + datum::FormatDatum(heute) + QStringLiteral(" mit Taviro 6 - Taviro-Team");
}

void MarkierteTermineDrucken1Click()
{
    std::vector<int> daten;
    const std::optional<QImage> bild = DruckbildErstellen(false, daten);
    if (!bild)
        return;
    Form9->VorschauSetzen(*bild);
    Form9->Titel->setText(QStringLiteral("Kalender: ") + datum::FormatDatum(daten.front()) + QStringLiteral(" bis ") +
                          datum::FormatDatum(daten.back()));
    Form9->Untertitel->setText(StandardUntertitel(QDate::currentDate()));
    Form9->StufeSetzen(2);
    const int ergebnis = Form9Ausfuehren(*Form9);
    Form9->StufeSetzen(1);
    if (ergebnis != QDialog::Accepted) {
        Form9->VorschauSetzen({});
        return;
    }
    QPrinter& drucker = Drucker();
    drucker.setPageOrientation(Form9->Ausrichtung->currentIndex() == 0 ? QPageLayout::Portrait
                                                                         : QPageLayout::Landscape);
    if (!DruckerAuswahl(drucker)) {
        Form9->VorschauSetzen({});
        return;
    }
    QString notizen;
    if (Form9->PrintTagesNotizen->isChecked())
        notizen = NotizendermarkierenTage1Click(true).join(QLatin1Char('\n'));
    const DruckSeite seite = SeiteAusForm9(Form1->ToDo != nullptr ? Form1->ToDo->toPlainText() : QString(), notizen);
    drucker.setDocName(QStringLiteral("Taviro Druckauftrag"));
    const bool ok = AusdruckDrucken(drucker, *bild, seite);
    Form9->VorschauSetzen({});
    if (!ok)
        DruckMeldung(QStringLiteral("Der Ausdruck ist fehlgeschlagen: der Drucker konnte nicht beschrieben werden."));
}

void MarkierteTagealsJPGBildexportieren1Click()
{
    std::vector<int> daten;
    const std::optional<QImage> bild = DruckbildErstellen(true, daten);
    if (!bild)
        return;
    Form9->VorschauSetzen({});
    QString pfad = BildDateiWaehlen(DatenPfad + ggf_UserAtPC() + QStringLiteral("Ausdruck.jpg"));
    if (pfad.isEmpty())
        return;
    if (QFileInfo(pfad).suffix().isEmpty())
        pfad += QStringLiteral(".jpg");
    if (!BildAlsJpegSpeichern(*bild, pfad))
        DruckMeldung(QStringLiteral("Das Bild konnte nicht gespeichert werden: %1\n%2").arg(pfad, textdatei::LetzterFehler()));
}
