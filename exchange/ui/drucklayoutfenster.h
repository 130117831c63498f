#pragma once
// The print layout dialog. It is shown twice for one printout of marked
// days: first reduced to its top row (arrangement of the days and colour
// options, "Weiter"), then at full height with a preview page on which the
// picture, the note pad and the day notes are placed with the mouse (left
// button: move, right button: resize), with zoom, header texts, paper
// orientation and the font size of the two text rectangles.
//
// The preview page shows the sheet at one pixel per millimetre; the print
// maps every place on it proportionally onto the paper. Layout and options
// persist in the window's section of the settings file; the header texts
// are filled for every printout.

#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QPoint>
#include <QSize>

class IniSpeicher;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSlider;
class QSpinBox;

// A group of radio buttons whose checked button is an index (-1 none).
class RadioGruppe : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
public:
    RadioGruppe(const QString& titel, const QStringList& punkte, QWidget* parent = nullptr);
    int currentIndex() const;
    void setCurrentIndex(int index);
Q_SIGNALS:
    void currentIndexChanged(int index);

private:
    QButtonGroup* m_gruppe;
};

// A rectangle on the preview page that the left mouse button drags across
// the page and, when resizable, the right mouse button resizes. Its place
// and size are properties so that the settings storage keeps them.
class VorschauPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(int Left READ x WRITE setLeft)
    Q_PROPERTY(int Top READ y WRITE setTop)
    Q_PROPERTY(int Width READ width WRITE setWidth)
    Q_PROPERTY(int Height READ height WRITE setHeight)
public:
    VorschauPanel(bool groesseAenderbar, QWidget* parent = nullptr);
    void setLeft(int v) { move(v, y()); }
    void setTop(int v) { move(x(), v); }
    void setWidth(int v) { resize(v, height()); }
    void setHeight(int v) { resize(width(), v); }
    // Ends a resize drag (Tag 0, remembered values cleared).
    void groesseAendernBeenden();
Q_SIGNALS:
    void losgelassen();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool m_groesseAenderbar;
    bool m_ziehen = false;
    QPoint m_ziehStart;     // pointer position on the page at the press
    QPoint m_ortStart;      // panel position at the press
    QSize m_groesseStart;   // panel size at the press (resizing)
    QPoint m_druckPunkt;    // press position within the panel (resizing)
};

// Size of the picture preview: the picture's side ratio kept, the longer
// side given by the zoom share (percent) of nine tenths of the page side.
QSize VorschauGroesse(int bildBreite, int bildHoehe, QSize seite, int zoom);

class TForm9 : public QDialog {
    Q_OBJECT
public:
    // Result of "Weiter" in the reduced dialog (OK is QDialog::Accepted,
    // both "Abbrechen", Esc and closing are QDialog::Rejected).
    static constexpr int ErgebnisWeiter = 6;
    static constexpr int HoeheStufe1 = 145;
    static constexpr int HoeheStufe2 = 600;

    explicit TForm9(IniSpeicher* speicher, QWidget* parent = nullptr);

    RadioGruppe* wieDrucken;
    QCheckBox* MoFrohneColor;
    QCheckBox* SaSoohneColor;
    QCheckBox* graustufen;
    QPushButton* dxButton3;  // "Weiter"
    QPushButton* dxButton4;  // "Abbrechen" of the reduced dialog
    QLabel* Label3;
    QLabel* Label4;
    QLineEdit* Titel;
    QLineEdit* Untertitel;
    QFrame* Panel1;          // the preview page
    QLabel* PTitel;
    QLabel* PUntertitel;
    VorschauPanel* PanelImg;
    QLabel* Image1;
    VorschauPanel* PanelToDo;
    VorschauPanel* PanelNotizen;
    QLabel* LabelZoom;
    QSlider* TB;
    QCheckBox* printTodo;
    QCheckBox* PrintTagesNotizen;
    QLabel* Label1;
    QSpinBox* TextOutFontSize;
    QPlainTextEdit* Memo1;
    QPushButton* Button1;    // "Zurücksetzen"
    RadioGruppe* Ausrichtung;
    QFrame* Panel2;          // portrait page icon, Tag 0
    QFrame* Panel3;          // landscape page icon, Tag 1
    QPushButton* dxButton1;  // "OK"
    QPushButton* dxButton2;  // "Abbrechen"

    // The page in millimetres: 210 x 297 portrait, 297 x 210 landscape.
    QSize Seite() const { return m_seite; }
    QSize BildGroesse() const { return m_bild; }

    // The size of the print picture, for the preview.
    void zeigegroessean(int x, int y);
    // The picture of the preview; a null image clears it.
    void VorschauSetzen(const QImage& bild);
    // Page size from the orientation, panels shown as the options say,
    // then the zoom step.
    void FormShow();
    // The preview size for the zoom, only while a preview picture is held.
    void TBChange();
    // The default layout: zoom 50, the picture at the top left, the note pad
    // and the day notes rectangles at their default places.
    void Button1Click();
    // Reduced (stage 1) or full (stage 2) dialog: height and which controls
    // can be used.
    void StufeSetzen(int stufe);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

public:
    void done(int r) override;

private:
    IniSpeicher* m_speicher;
    bool m_wiederhergestellt = false;
    int m_stufe = 2;
    QScrollArea* m_flaeche;  // the page above OK and "Abbrechen"
    QSize m_seite{210, 297};
    QSize m_bild;
    QImage m_vorschau;
};

extern TForm9* Form9;
