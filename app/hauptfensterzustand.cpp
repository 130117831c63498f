/*
 * Restores the main window's saved state from the ini storage during set-up and writes it back
 * when the application is about to quit. Simple properties run through one table that loading and
 * saving share, while splitter sizes, a column width, the notes font and the window placement have
 * their own code in both directions, so a key changed on one side must change on the other. The
 * category marks and the start month live elsewhere while the program runs and are copied into
 * widget properties just before saving. The button that opens the update page is served here too.
 */
#include "app/hauptfensterzustand.h"

#include "app/hauptfenster.h"
#include "daylist/tagesliste.h"
#include "dialogs/einstellungsaktionen.h"
#include "dialogs/einstellungsfenster.h"
#include "dialogs/jahresuebersicht.h"
#include "platform/ui/bildschirmlage.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrlQuery>

#include <algorithm>
#include <array>

namespace {

using A = EigenschaftsArt;

// Timer intervals below one second would keep the program busy.
constexpr int kMinIntervall = 1000;
// One day in milliseconds, 86,400,000, which still fits an int.
constexpr int kMaxIntervall = 24 * 60 * 60 * 1000;

// Loading and saving both walk this table, so a new row is covered in both directions. The array
// size has to grow with it: too small does not compile, too large leaves empty rows at the end.
const std::array<GespeicherteEigenschaft, 19> kGespeichert{{
    {"ShowST", "Down", A::Bool, 1, nullptr},
    {"ShowY", "Down", A::Bool, 1, nullptr},
    {"ShowB", "Down", A::Bool, 1, nullptr},
    {"ShowG", "Down", A::Bool, 1, nullptr},
    {"ShowR", "Down", A::Bool, 1, nullptr},
    {"ShowJ", "Down", A::Bool, 1, nullptr},
    {"ShowM", "Down", A::Bool, 1, nullptr},
    {"WeckerActive", "Down", A::Bool, 1, nullptr},
    {"ShowN", "Down", A::Bool, 1, nullptr},
    {"syncro", "interval", A::Zahl, 60000, nullptr, kMinIntervall, kMaxIntervall},
    {"MinuetlichKlingeln", "interval", A::Zahl, 60000, nullptr, kMinIntervall, kMaxIntervall},
    {"DatumsPanel", "Tag", A::Zahl, 1, nullptr},
    {"MouseRestore", "interval", A::Zahl, 2000, nullptr, kMinIntervall, kMaxIntervall},
    {"BtnJUe", "Tag", A::Zahl, 0, nullptr, 0},
    {"C", "Tag", A::Zahl, 0, nullptr, 0},
    {"MehrKat", "Hint", A::Text, 0, ""},
    {"PanelSyncStatusLabel", "Hint", A::Text, 0, ""},
    {"CBDesign", "Hint", A::Text, 0, ""},
    {"PListe", "Hint", A::Text, 0, ""},
}};

const QString kAbschnitt = QStringLiteral("Form1");
QString Pfad(const char* schluessel)
{
    return kAbschnitt + QLatin1Char('\\') + QLatin1String(schluessel);
}

// Lower limits handed over when sizes are read. Saving applies none, so a collapsed panel is
// written with size 0.
constexpr int kMinPanelHoehe = 30;
constexpr int kMinPanelBreite = 60;

// Looked up by object name and null if there is no such child, which is why both callers test the
// result before using it.
QTreeWidget* JahresListe(TForm1& f)
{
    return f.findChild<QTreeWidget*>(QStringLiteral("LB"));
}

// Sets the size of one part of a splitter; the first other part takes up
// the difference, so the splitter's total stays as it is.
void TeilGroesseSetzen(QSplitter* s, QWidget* teil, int groesse)
{
    const int i = s->indexOf(teil);
    if (i < 0)
        return;
    QList<int> groessen = s->sizes();
    // The first part trades space with the second, and any other part with the first. A splitter
    // with a single part has no partner and is left alone.
    const int j = i == 0 ? 1 : 0;
    if (j >= groessen.size())
        return;
    // With sizes 200 and 600, setting the first to 238 leaves 600 + 200 - 238 = 562 for the other,
    // again 800 in total. This must come before groessen[i] is overwritten. The floor of 1 keeps
    // an oversized request from collapsing the partner.
    groessen[j] = std::max(1, groessen[j] + groessen[i] - groesse);
    groessen[i] = groesse;
    s->setSizes(groessen);
}

// A result of 0 means either a collapsed part or one that is not in this splitter.
int TeilGroesse(const QSplitter* s, QWidget* teil)
{
    const int i = s->indexOf(teil);
    const QList<int> groessen = s->sizes();
    return i >= 0 && i < groessen.size() ? groessen[i] : 0;
}

// Starts from the field's present font, so an empty name or a size of 0 keeps what the field
// already has. The style flags are always taken over.
void SchriftAnwenden(QPlainTextEdit* feld, const IniSpeicher::Schrift& s)
{
    QFont schrift = feld->font();
    if (!s.name.isEmpty())
        schrift.setFamily(s.name);
    if (s.groesse > 0)
        schrift.setPointSize(s.groesse);
    schrift.setBold(s.fett);
    schrift.setItalic(s.kursiv);
    schrift.setUnderline(s.unterstrichen);
    schrift.setStrikeOut(s.durchgestrichen);
    feld->setFont(schrift);
    QPalette p = feld->palette();
    // Red sits in the lowest byte: 0x336699 gives red 0x99, green 0x66 and blue 0x33. SchriftVon
    // packs the colour in the same order.
    p.setColor(QPalette::Text, QColor(int(s.farbe & 0xFF), int(s.farbe >> 8 & 0xFF), int(s.farbe >> 16 & 0xFF)));
    feld->setPalette(p);
}

IniSpeicher::Schrift SchriftVon(const QPlainTextEdit* feld)
{
    const QFont schrift = feld->font();
    const QColor farbe = feld->palette().color(QPalette::Text);
    IniSpeicher::Schrift s;
    s.name = schrift.family();
    // Qt reports a point size of -1 for a font set in pixels; 8 is stored then.
    s.groesse = schrift.pointSize() > 0 ? schrift.pointSize() : 8;
    s.farbe = quint32(farbe.red()) | quint32(farbe.green()) << 8 | quint32(farbe.blue()) << 16;
    s.fett = schrift.bold();
    s.kursiv = schrift.italic();
    s.unterstrichen = schrift.underline();
    s.durchgestrichen = schrift.strikeOut();
    return s;
}

// Keeps the date panel at the top right of the page control.
class SeitenGroessenFilter : public QObject {
public:
    // The page control becomes the parent and deletes the filter with itself, so nobody else has
    // to keep or free it.
    explicit SeitenGroessenFilter(TForm1& f)
        : QObject(f.PageControl1)
        , m_f(f)
    {
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The width is already the new one when the resize event arrives. At 800 wide with a panel
        // of 150, the panel moves to x = 648, the same place the DatumsPanel start-up step gives
        // it.
        if (o == m_f.PageControl1 && e->type() == QEvent::Resize)
            m_f.DatumsPanel->move(m_f.PageControl1->width() - m_f.DatumsPanel->width() - 2, 0);
        return QObject::eventFilter(o, e);
    }

private:
    TForm1& m_f;
};

}  // namespace

std::span<const GespeicherteEigenschaft> HauptfensterEigenschaften()
{
    return kGespeichert;
}

void HauptfensterzustandLaden(TForm1& f, const IniSpeicher& speicher)
{
    // Has to run first, because the start month at the end is read from the tag restored here.
    EigenschaftenWiederherstellen(speicher, &f, kGespeichert);

    if (speicher.Wert(Pfad("Panel1_Width")))
        TeilGroesseSetzen(f.Splitter1, f.Panel1, speicher.Zahl(Pfad("Panel1_Width"), 238, kMinPanelBreite, 4000));
    // The stored heights are gathered and set in one go, since setting them singly would let each
    // call shift the others. A panel without a stored height goes in with its present one.
    QList<int> teile = f.Panel4->sizes();
    bool teileGelesen = false;
    for (auto [panel, schluessel] : {std::pair{f.PanelDone, "PanelDone_Height"}, std::pair{f.PanelTodo, "PanelTodo_Height"},
                                     std::pair{f.PanelNotizen, "PanelNotizen_Height"}}) {
        const int i = f.Panel4->indexOf(panel);
        if (i < 0 || i >= teile.size() || !speicher.Wert(Pfad(schluessel)))
            continue;
        teile[i] = speicher.Zahl(Pfad(schluessel), teile[i], kMinPanelHoehe, 4000);
        teileGelesen = true;
    }
    if (teileGelesen)
        f.Panel4->setSizes(teile);

    // The column never gets narrower than its header needs: a stored 40 with a size hint of 55
    // gives 55.
    if (QTreeWidget* lb = JahresListe(f); lb && lb->columnCount() > 1 && speicher.Wert(Pfad("Panel2_Tag")))
        lb->header()->resizeSection(1, std::max(speicher.Zahl(Pfad("Panel2_Tag"), 80, 10, 2000),
                                                lb->header()->sectionSizeHint(1)));

    if (const auto schrift = speicher.SchriftLesen(Pfad("ToDo_Font")))
        SchriftAnwenden(f.ToDo, *schrift);

    // The rectangle is set before maximizing, so that leaving the maximized state returns to it. A
    // rectangle that fails the visibility test is dropped, but the maximized state still applies.
    if (const auto lage = speicher.FensterlageLesen(kAbschnitt)) {
        if (FensterlageSichtbar(lage->rechteck))
            f.setGeometry(lage->rechteck);
        if (lage->zustand == 2)
            f.setWindowState(f.windowState() | Qt::WindowMaximized);
    }

    // A tag of 0 stands for no stored month and leaves JUStartMonat as it is.
    if (TagVon(f.BtnJUe) > 0)
        JUStartMonat = TagVon(f.BtnJUe);
}

// Writes one character per menu entry in menu order, so three entries with the middle one
// unchecked give "101". The Kategorien step applies the marks only if their number matches the
// entries.
void KategorieMarkenMerken(TForm1& f)
{
    // An empty menu (categories not read) keeps the marks stored before.
    const QList<QAction*> punkte = f.PopKat->actions();
    if (punkte.isEmpty())
        return;
    QString marken;
    for (const QAction* a : punkte)
        marken += a->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    HintSetzen(f.MehrKat, marken);
}

bool HauptfensterzustandSpeichern(TForm1& f, IniSpeicher& speicher)
{
    // Skipping the save on request counts as success.
    if (Form3 && Form3->EinstellungenNichtSpeichern)
        return true;

    // Marks and month must be in their widget properties before EigenschaftenSpeichern runs, as it
    // reads them from there.
    KategorieMarkenMerken(f);
    if (JUStartMonat > 0)
        TagSetzen(f.BtnJUe, JUStartMonat);

    IniSpeicher::Sammlung sammlung(speicher);
    EigenschaftenSpeichern(speicher, &f, kGespeichert);
    speicher.ZahlSetzen(Pfad("Panel1_Width"), TeilGroesse(f.Splitter1, f.Panel1));
    speicher.ZahlSetzen(Pfad("PanelDone_Height"), TeilGroesse(f.Panel4, f.PanelDone));
    speicher.ZahlSetzen(Pfad("PanelNotizen_Height"), TeilGroesse(f.Panel4, f.PanelNotizen));
    speicher.ZahlSetzen(Pfad("PanelTodo_Height"), TeilGroesse(f.Panel4, f.PanelTodo));
    if (const QTreeWidget* lb = JahresListe(f); lb && lb->columnCount() > 1)
        speicher.ZahlSetzen(Pfad("Panel2_Tag"), lb->header()->sectionSize(1));
    speicher.SchriftSchreiben(Pfad("ToDo_Font"), SchriftVon(f.ToDo));

    const bool maximiert = f.isMaximized();
    // A maximized or minimized window stores the rectangle it would return to, not the one it has
    // now. An invalid rectangle is not written at all.
    const QRect rechteck = maximiert || f.isMinimized() ? f.normalGeometry() : f.geometry();
    if (rechteck.isValid())
        speicher.FensterlageSchreiben(kAbschnitt, {rechteck, maximiert ? 2 : 0});
    return sammlung.Beenden();
}

// Returns an empty, invalid URL if the host yields no usable address, and BitBtn4Click tests for
// that. Otherwise the query is p=win32&v=60.
QUrl UpdateAdresse(const QString& host)
{
    QUrl adresse = WebseitenAdresse(host, QStringLiteral("/TavUpdate/checkupdate.php"));
    if (!adresse.isValid())
        return {};
    QUrlQuery abfrage;
    abfrage.addQueryItem(QStringLiteral("p"), QStringLiteral("win32"));
    abfrage.addQueryItem(QStringLiteral("v"), QStringLiteral("60"));
    adresse.setQuery(abfrage);
    return adresse;
}

namespace hauptfenster {

void BitBtn4Click()
{
    const QUrl adresse = UpdateAdresse(WebseitenHost());
    if (!adresse.isValid()) {
        AktionenMeldung(QStringLiteral("Es ist kein gültiger Server eingestellt, daher kann die Update-Seite "
                                       "nicht aufgerufen werden."));
        return;
    }
    if (!AdresseOeffnen(adresse))
        AktionenMeldung(SeiteNichtGeoeffnet(adresse));
}

}  // namespace hauptfenster

void HauptfensterzustandEinrichten(TForm1& f)
{
    // Loading comes before the save is connected, so a quit cannot write out widgets that were not
    // yet restored.
    HauptfensterzustandLaden(f, f.JvAppIniFileStorage1);

    QObject::connect(f.Splitter1, &QSplitter::splitterMoved, &f, [&f] { f.C->viewport()->update(); });
    f.PageControl1->installEventFilter(new SeitenGroessenFilter(f));
    QObject::connect(f.BitBtn4, &QToolButton::clicked, &f, [] { hauptfenster::BitBtn4Click(); });
    // With f as context the connection ends when the window is destroyed, so the save never
    // touches a window that is gone.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &f,
                     [&f] { HauptfensterzustandSpeichern(f, f.JvAppIniFileStorage1); });
}
