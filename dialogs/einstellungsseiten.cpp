// The settings window "Einstellungen" (TForm3): its nine pages and every
// control on them, with their captions, layout and names.
#include "dialogs/einstellungsfenster.h"

#include "platform/ui/blaetterflaeche.h"
#include "platform/ui/steuerelemente.h"
#include "sync/synchronisation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Collects controls into one row. The layout is returned without a parent, so the caller has to
// hand it to addLayout at once; that call gives it an owner and moves its widgets onto the page or
// group the outer layout belongs to. With dehnen the closing stretch takes the spare width and the
// controls stay together on the left. Without it a field in the row may grow instead, as the
// backup path does on the Wartung page.
QHBoxLayout* Zeile(std::initializer_list<QWidget*> teile, bool dehnen = true)
{
    auto* z = new QHBoxLayout;
    for (QWidget* w : teile)
        z->addWidget(w);
    if (dehnen)
        z->addStretch(1);
    return z;
}

}  // namespace

// Has to run before the rest of the constructor. Until then the control pointers are unset, and
// the next steps need the finished tree: findChild looks up spin boxes and sliders by the name
// strings given here to set their ranges, VorgabenSetzen fills in the defaults, and
// HandlerVerbinden connects the members and installs the key filter on each widget that exists at
// that moment. A control created later gets neither range nor filter, and a changed name string
// cuts a control off from its table entry.
void TForm3::SeitenBauen()
{
    // The window opens at its pages' size and may shrink below it on a
    // small screen: every page scrolls then.
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(4, 4, 4, 6);
    // With stretch 1 the page control takes the spare height of the window, while the Ok button
    // below it, with stretch 0, keeps its own.
    JvPageControl1 = Neu<QTabWidget>(this, "JvPageControl1");
    haupt->addWidget(JvPageControl1, 1);
    dxButton1 = Neu<QPushButton>(this, "dxButton1");
    dxButton1->setText(QStringLiteral("Ok"));
    // Enter normally reaches FormKeyDown first through the event filter and calls accept() there,
    // the same slot this button is connected to. On the Debug page FormKeyDown lets Enter pass,
    // and keyPressEvent then drops it, so being the default button does not close the window from
    // there.
    dxButton1->setDefault(true);
    dxButton1->setMinimumWidth(120);
    haupt->addWidget(dxButton1, 0, Qt::AlignHCenter);

    // The page is the tab; its controls lie on a content widget that
    // scrolls within it.
    auto seite = [this](QWidget*& s, const char* name, const QString& titel) {
        // s refers to the TabSheet member, so the member gets the tab page itself while the caller
        // gets back the inner content widget. Hilfethema() depends on this, because it compares
        // currentWidget() with these members. New controls belong on the returned widget; placed
        // on the TabSheet member they would lie outside the scrolling area.
        s = Neu<QWidget>(JvPageControl1, name);
        // Tabs are appended, so the order of the blocks below is the page index: Darstellung is 0,
        // Wecker 4, Kategorien 7 and Debug 8. The digits in the TabSheet names do not follow it
        // (TabSheet7 is page 0). FormKeyDown compares the index with kSeiteDebug = 8, so a page
        // inserted before Debug means changing that constant too.
        JvPageControl1->addTab(s, titel);
        // Starts without a parent and enters the window's tree through Blaetterflaeche. It has to
        // be there before the constructor goes on, since findChild and findChildren reach only
        // descendants of the window.
        auto* inhalt = new QWidget;
        auto* rahmen = new QVBoxLayout(s);
        rahmen->setContentsMargins(0, 0, 0, 0);
        rahmen->addWidget(Blaetterflaeche(inhalt, s));
        return inhalt;
    };

    // ---- Darstellung ----
    {
        QWidget* s = seite(TabSheet7, "TabSheet7", QStringLiteral("Darstellung"));
        auto* l = new QVBoxLayout(s);
        // Stays empty here. AnzeigeMonateChange writes the text when the slider value changes, so
        // a value of 24 reads "Anzeigebereich: 24 Monate". The object name is set by hand because
        // this call passes none.
        Label1 = Beschriftung(s, QString());
        Label1->setObjectName(QStringLiteral("Label1"));
        l->addWidget(Label1);
        AnzeigeMonate = Neu<QSlider>(s, "AnzeigeMonate");
        AnzeigeMonate->setOrientation(Qt::Horizontal);
        AnzeigeMonate->setTickPosition(QSlider::TicksBelow);
        // The slider counts months, so a tick every 12 marks whole years and a page step of 12
        // moves by one: from 24 to 36, as far as the range allows. Its minimum and maximum are not
        // set here but come from the property table in the constructor. Arrow keys and page steps
        // apply the new range at once, while dragging applies it on release.
        AnzeigeMonate->setTickInterval(12);
        AnzeigeMonate->setSingleStep(1);
        AnzeigeMonate->setPageStep(12);
        auto* bereich = new QHBoxLayout;
        bereich->addWidget(Beschriftung(s, QStringLiteral("wenig und schnell ")));
        bereich->addWidget(AnzeigeMonate, 1);
        bereich->addWidget(Beschriftung(s, QStringLiteral("viel aber langsamer")));
        l->addLayout(bereich);

        ErledigteTermineGrau = Haken(s, "ErledigteTermineGrau", QStringLiteral("Erledigte Termine in grau"));
        ErledigteTermineDurchstreichen = Haken(s, "ErledigteTermineDurchstreichen", QStringLiteral("Erledigte Termine durchstreichen"));
        ModifyFontColor = Haken(s, "ModifyFontColor", QStringLiteral("ggf. Schriftfarbe anpassen"));
        ModifyFontColor->setToolTip(QStringLiteral("Termine, die mit §, $, % oder & beginnen, werden rot, grün, blau bzw. gelb geschrieben."));
        BulletforNormalT = Haken(s, "BulletforNormalT", QStringLiteral("normale Termine mit Bullet anzeigen"));
        BulletforSpecialT = Haken(s, "BulletforSpecialT", QStringLiteral("spezielle Termine mit Bullet anzeigen"));
        TermineSortieren = Haken(s, "TermineSortieren", QStringLiteral("Termine sortiert anzeigen"));
        ShowTagesnummern = Haken(s, "ShowTagesnummern", QStringLiteral("Tagesnummer anzeigen"));
        ShowKWNummern = Haken(s, "ShowKWNummern", QStringLiteral("Kalenderwochen anzeigen"));
        ShowJahresZahlen = Haken(s, "ShowJahresZahlen", QStringLiteral("Jahreszahlen anzeigen"));
        ShowMonatsnamen = Haken(s, "ShowMonatsnamen", QStringLiteral("Monatsnamen anzeigen"));
        // These three stay real controls: they can still be found by name, read with isChecked(),
        // and are connected to the repaint signal in HandlerVerbinden. An explicit hide lasts when
        // the window is shown later, and the grid gives hidden widgets no room, so the rows 4 to 6
        // they are put into leave no gap.
        for (QWidget* w : {static_cast<QWidget*>(BulletforNormalT), static_cast<QWidget*>(BulletforSpecialT),
                           static_cast<QWidget*>(TermineSortieren)})
            w->setVisible(false);
        auto* g = new QGridLayout;
        g->addWidget(ErledigteTermineGrau, 0, 0);
        g->addWidget(ErledigteTermineDurchstreichen, 1, 0);
        g->addWidget(ModifyFontColor, 2, 0);
        g->addWidget(ShowTagesnummern, 0, 1);
        g->addWidget(ShowKWNummern, 1, 1);
        g->addWidget(ShowJahresZahlen, 2, 1);
        g->addWidget(ShowMonatsnamen, 3, 1);
        g->addWidget(BulletforNormalT, 4, 0);
        g->addWidget(BulletforSpecialT, 5, 0);
        g->addWidget(TermineSortieren, 6, 0);
        l->addLayout(g);

        // The constructor replaces the spin box's default range with the one from the property
        // table. That range has to include 99, because the note below offers it as a special
        // value. Edits take effect while typing: HandlerVerbinden listens to textChanged and skips
        // the moment when the field is empty.
        HeuteYOffset = Neu<QSpinBox>(s, "HeuteYOffset");
        l->addLayout(Zeile({Beschriftung(s, QStringLiteral("Heute als")), HeuteYOffset,
                            Beschriftung(s, QStringLiteral(". Tag von oben anzeigen"))}));
        l->addWidget(Beschriftung(s, QStringLiteral("(99 = mit erstem Tag des Monats beginnen)")));
        l->addStretch(1);
    }

    // ---- Start & Ende ----
    {
        // In a tab title a single & would turn the next character into a shortcut; && shows one
        // plain &, giving "Start & Ende". Tooltips do not work this way, which is why the one of
        // ModifyFontColor has a single &.
        QWidget* s = seite(TabSheet5, "TabSheet5", QStringLiteral("Start && Ende"));
        auto* l = new QHBoxLayout(s);
        auto* links = new QVBoxLayout;
        auto* rechts = new QVBoxLayout;
        l->addLayout(links, 1);
        l->addLayout(rechts, 1);

        CBAutostart = Haken(s, "CBAutostart", QStringLiteral("Autostart aktivieren"));
        startminimized = Haken(s, "startminimized", QStringLiteral("minimiert starten"));
        MinimizeOnClose = Haken(s, "MinimizeOnClose", QStringLiteral("beim Beenden nur minimieren"));
        DoMouseRestore = Haken(s, "DoMouseRestore", QStringLiteral("bei Maus am"));
        welcherRand = Neu<QComboBox>(s, "welcherRand");
        // The entries are positions 0 to 3: left, right, top, bottom. Code that reads
        // currentIndex() depends on this order, so sorting or inserting entries would change the
        // meaning of an index. The words are inflected to complete the row "bei Maus am ... Rand
        // öffnen".
        welcherRand->addItems({QStringLiteral("linken"), QStringLiteral("rechten"), QStringLiteral("oberen"), QStringLiteral("unteren")});
        links->addWidget(CBAutostart);
        links->addWidget(startminimized);
        links->addWidget(MinimizeOnClose);
        links->addLayout(Zeile({DoMouseRestore, welcherRand, Beschriftung(s, QStringLiteral("Rand öffnen"))}));
        links->addStretch(1);

        NurEinmalTermineZeigen = Haken(s, "NurEinmalTermineZeigen", QStringLiteral("nur einmal pro Tag die Termine anzeigen."));
        sound = Haken(s, "sound", QStringLiteral("Sound falls Termin"));
        Meldung = Haken(s, "Meldung", QStringLiteral("Meldung falls Termin"));
        ShowBallon = Haken(s, "ShowBallon", QStringLiteral("Sprechblase falls Termin"));
        // Counts days one by one, hence tick and page step 1. HandlerVerbinden writes the value
        // into Label4 with the right word form, "1 Tag im Voraus anzeigen" but "3 Tage im Voraus
        // anzeigen", and does so once at the start as well, since valueChanged does not fire for a
        // value that is already set.
        AnzTageErinnern = Neu<QSlider>(s, "AnzTageErinnern");
        AnzTageErinnern->setOrientation(Qt::Horizontal);
        AnzTageErinnern->setTickPosition(QSlider::TicksBelow);
        AnzTageErinnern->setTickInterval(1);
        AnzTageErinnern->setPageStep(1);
        Label4 = Beschriftung(s, QString());
        Label4->setObjectName(QStringLiteral("Label4"));
        // HideMode and SilentMode exclude each other: ticking one unticks the other in
        // HandlerVerbinden. They are check boxes rather than radio buttons because both may be
        // off. SilentModeAlwaysClose depends on SilentMode and is enabled only while that is
        // ticked; FormShow sets this again each time the window is shown.
        HideMode = Haken(s, "HideMode", QStringLiteral("minimieren falls keine Termine vorliegen"));
        SilentMode = Haken(s, "SilentMode", QStringLiteral("beenden falls keine Termine vorliegen"));
        SilentModeAlwaysClose = Haken(s, "SilentModeAlwaysClose", QStringLiteral("und sonst auch"));
        // The order in this list is the order on the page from top to bottom. The casts are needed
        // because check boxes, a slider and a label share one braced list, whose type can be
        // deduced only if its elements have the same type. SilentModeAlwaysClose is missing here
        // because it follows below, indented by 20 pixels under the option it belongs to.
        for (QWidget* w : {static_cast<QWidget*>(NurEinmalTermineZeigen), static_cast<QWidget*>(sound),
                           static_cast<QWidget*>(Meldung), static_cast<QWidget*>(ShowBallon),
                           static_cast<QWidget*>(AnzTageErinnern), static_cast<QWidget*>(Label4),
                           static_cast<QWidget*>(HideMode), static_cast<QWidget*>(SilentMode)})
            rechts->addWidget(w);
        auto* eingerueckt = new QHBoxLayout;
        eingerueckt->addSpacing(20);
        eingerueckt->addWidget(SilentModeAlwaysClose);
        rechts->addLayout(eingerueckt);
        rechts->addStretch(1);
    }

    // ---- Als Desktophintergrund ----
    {
        QWidget* s = seite(TabSheet1, "TabSheet1", QStringLiteral("Als Desktophintergrund"));
        auto* l = new QHBoxLayout(s);
        auto* links = new QVBoxLayout;
        l->addLayout(links, 1);
        // Creates a spin box, stores it in the member passed by reference and returns it, so that
        // one expression can fill both the member and a layout cell. The box starts as a child of
        // the page; where it goes into the layout of gruppe, that layout makes it a child of the
        // group. The lookup by name still works, as findChild searches the whole tree.
        auto zahl = [s](QSpinBox*& feld, const char* name) {
            feld = Neu<QSpinBox>(s, name);
            return feld;
        };

        DHGonMinimizing = Haken(s, "DHGonMinimizing", QStringLiteral("Aktivieren"));
        links->addWidget(DHGonMinimizing);
        auto* gruppe = new QGroupBox(QStringLiteral("Optionen der Kalenderdarstellung"), s);
        auto* g = new QGridLayout(gruppe);
        g->addWidget(Beschriftung(gruppe, QStringLiteral("Anzahl der anzuzeigenden Tage:")), 0, 0);
        g->addWidget(zahl(DHGDays, "DHGDays"), 0, 1);
        g->addWidget(Beschriftung(gruppe, QStringLiteral("Deckungskraft (%):")), 0, 2);
        g->addWidget(zahl(DHGAlpha, "DHGAlpha"), 0, 3);
        g->addWidget(Beschriftung(gruppe, QStringLiteral("Position:")), 1, 0);
        // A braced list is evaluated from left to right, so the boxes are created in the order x,
        // y, B in which they are shown. The row starts in column 1 and spans three columns, which
        // lines it up with the four columns of the row above; the two rows that follow span all
        // four.
        g->addLayout(Zeile({Beschriftung(gruppe, QStringLiteral("x:")), zahl(DHGPosiX, "DHGPosiX"),
                            Beschriftung(gruppe, QStringLiteral("y:")), zahl(DHGPosiY, "DHGPosiY"),
                            Beschriftung(gruppe, QStringLiteral("B:")), zahl(DHGBreite, "DHGBreite")}),
                     1, 1, 1, 3);
        g->addLayout(Zeile({Beschriftung(gruppe, QStringLiteral("Heute als")), zahl(HeuteYOffsetDHG, "HeuteYOffsetDHG"),
                            Beschriftung(gruppe, QStringLiteral(". Tag von oben anzeigen"))}),
                     2, 0, 1, 4);
        DHGVerlaufX = Haken(gruppe, "DHGVerlaufX", QStringLiteral("mit Verlauf in x-Richtung"));
        DHGVerlaufY = Haken(gruppe, "DHGVerlaufY", QStringLiteral("mit V. in y-Richtung"));
        g->addLayout(Zeile({DHGVerlaufX, DHGVerlaufY}), 3, 0, 1, 4);
        links->addWidget(gruppe);

        // Radio buttons with the same parent exclude each other. Having ende as the parent makes
        // these two a group of their own; a further radio button placed directly on the page would
        // not take part in it. Which one is ticked is not decided here but by the defaults and the
        // restored settings.
        auto* ende = new QWidget(s);
        auto* el = new QHBoxLayout(ende);
        el->setContentsMargins(0, 0, 0, 0);
        DHGClearOnClose = Neu<QRadioButton>(ende, "DHGClearOnClose");
        DHGClearOnClose->setText(QStringLiteral("normalen Hintergrund wiederherstellen"));
        DHGonClose = Neu<QRadioButton>(ende, "DHGonClose");
        DHGonClose->setText(QStringLiteral("aktuellen Kalender auf dem HG-Bild belassen"));
        el->addWidget(Beschriftung(ende, QStringLiteral("Beim Beenden von Taviro:")));
        el->addWidget(DHGClearOnClose);
        el->addWidget(DHGonClose);
        el->addStretch(1);
        links->addWidget(ende);

        TodoOnDHG = Haken(s, "TodoOnDHG", QStringLiteral("Notizen"));
        links->addLayout(Zeile({TodoOnDHG, Beschriftung(s, QStringLiteral("x:")), zahl(DHGNotizenPosiX, "DHGNotizenPosiX"),
                                Beschriftung(s, QStringLiteral("y:")), zahl(DHGNotizenPosiY, "DHGNotizenPosiY"),
                                Beschriftung(s, QStringLiteral("B:")), zahl(DHGNotizenPosiB, "DHGNotizenPosiB")}));
        AufgabenOnDHG = Haken(s, "AufgabenOnDHG", QStringLiteral("Aufgaben"));
        links->addLayout(Zeile({AufgabenOnDHG, Beschriftung(s, QStringLiteral("x:")), zahl(DHGAufgabenPosiX, "DHGAufgabenPosiX"),
                                Beschriftung(s, QStringLiteral("y:")), zahl(DHGAufgabenPosiY, "DHGAufgabenPosiY"),
                                Beschriftung(s, QStringLiteral("B:")), zahl(DHGAufgabenPosiB, "DHGAufgabenPosiB")}));
        DHGAufgabenListeSelection = Neu<QLineEdit>(s, "DHGAufgabenListeSelection");
        // One caption, "pro Zeile, y-Abstand:", serves both boxes after it, so their order carries
        // the meaning: first the number of lists per row, then the vertical distance. Swapping
        // them would mislabel both.
        links->addLayout(Zeile({Beschriftung(s, QStringLiteral("Listen:")), DHGAufgabenListeSelection,
                                Beschriftung(s, QStringLiteral("pro Zeile, y-Abstand:")),
                                zahl(DHGAufgabenListenProZeile, "DHGAufgabenListenProZeile"),
                                zahl(DHGAufgabenListenYAbstand, "DHGAufgabenListenYAbstand")}));
        links->addStretch(1);

        auto* rechts = new QVBoxLayout;
        l->addLayout(rechts);
        Panel6 = Neu<QFrame>(s, "Panel6");
        Panel6->setFrameShape(QFrame::StyledPanel);
        auto* pl = new QVBoxLayout(Panel6);
        pl->setContentsMargins(2, 2, 2, 2);
        Image1 = Neu<QLabel>(Panel6, "Image1");
        Image1->setFixedSize(160, 120);
        // Stretches the picture over the whole 160 x 120 label without regard to its proportions,
        // so a picture that is not 4:3 gets distorted. FormShow asks Vorschaubild for a picture
        // made for the screen's pixel ratio; at a ratio of 2 the label covers 320 x 240 device
        // pixels. If it gets a null picture, the one already shown stays.
        Image1->setScaledContents(true);
        Image1->setToolTip(QStringLiteral("Doppelklick: Vorlage ändern..."));
        pl->addWidget(Image1);
        rechts->addWidget(Panel6);
        Button1 = Knopf(s, "Button1", QStringLiteral("Vorlage ändern..."));
        DHGPreview = Knopf(s, "DHGPreview", QStringLiteral("Vorschau"));
        rechts->addWidget(Button1);
        rechts->addWidget(DHGPreview);
        rechts->addStretch(1);
    }

    // ---- Feiertage & Co. ----
    {
        QWidget* s = seite(TabSheet2, "TabSheet2", QStringLiteral("Feiertage && Co."));
        auto* l = new QVBoxLayout(s);
        // Both boxes are left empty here. The country list is filled just before the settings are
        // restored and the stored country and region are selected afterwards, because a stored
        // index means something only once the entries exist. The minimum widths keep the boxes
        // usable while they have no entries.
        FeiertagLand = Neu<QComboBox>(s, "FeiertagLand");
        FeiertagLand->setMinimumWidth(160);
        FeiertagBundesland = Neu<QComboBox>(s, "FeiertagBundesland");
        FeiertagBundesland->setMinimumWidth(200);
        // Looks like a mere arrow between the two boxes but also carries the mark for a changed
        // holiday choice in its Tag. FormShow sets it to 0; if FormClose finds 17, it applies the
        // choice again, emits FeiertagsauswahlGeaendert and has the month range rebuilt. Removing
        // the label would take this mark away.
        Bundesland2 = Beschriftung(s, QStringLiteral(">"));
        Bundesland2->setObjectName(QStringLiteral("Bundesland2"));
        auto* wahl = new QGridLayout;
        wahl->addWidget(Beschriftung(s, QStringLiteral("Gesetzliche Feiertage für")), 1, 0);
        wahl->addWidget(FeiertagLand, 1, 1);
        wahl->addWidget(Bundesland2, 1, 2);
        wahl->addWidget(Beschriftung(s, QStringLiteral("Bundesland / Provinz / Variante")), 0, 3);
        wahl->addWidget(FeiertagBundesland, 1, 3);
        // Column 4 holds nothing and takes the spare width, so the two boxes and the arrow stay
        // together on the left.
        wahl->setColumnStretch(4, 1);
        l->addLayout(wahl);

        auto* listen = new QHBoxLayout;
        auto* links = new QVBoxLayout;
        AndereSpezielleTageLabel = Beschriftung(s, QStringLiteral("Andere spezielle Tage"));
        AndereSpezielleTageLabel->setObjectName(QStringLiteral("AndereSpezielleTageLabel"));
        SpecialFT = Neu<QListWidget>(s, "SpecialFT");
        // The ticks are stored as a flag string, one list for the whole box, so a row's position
        // decides which flag it gets. Reordering or inserting names would attach stored ticks to
        // other days.
        for (const char* tag : {"Frühlingsanfang", "Sommeranfang", "Herbstanfang", "Winteranfang", "Vollmond",
                                "Letztes Viertel", "Neumond", "Erstes Viertel"}) {
            // The literals contain umlauts, so they have to be read as UTF-8; a Latin-1 conversion
            // would garble "Frühlingsanfang". Passing SpecialFT appends the item and makes the
            // list its owner.
            auto* item = new QListWidgetItem(QString::fromUtf8(tag), SpecialFT);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // An item shows a check box only once it has a check state, so this is needed even
            // though the state set is "unticked".
            item->setCheckState(Qt::Unchecked);
        }
        Button8 = Knopf(s, "Button8", QStringLiteral("alle"));
        Button9 = Knopf(s, "Button9", QStringLiteral("keine"));
        links->addWidget(AndereSpezielleTageLabel);
        links->addWidget(SpecialFT);
        links->addLayout(Zeile({Button8, Button9}));
        listen->addLayout(links, 1);

        auto* rechts = new QVBoxLayout;
        AdditionalFT = Neu<QListWidget>(s, "AdditionalFT");
        // Fills one column downwards and goes on in the next when the height is used up. Adjust
        // lays the columns out again when the list is resized; with Qt's default mode the old
        // arrangement would stay.
        AdditionalFT->setFlow(QListView::TopToBottom);
        AdditionalFT->setWrapping(true);
        AdditionalFT->setResizeMode(QListView::Adjust);
        // One line each: the view lays out only the rows it shows.
        AdditionalFT->setUniformItemSizes(true);
        BitBtn1 = Knopf(s, "BitBtn1", QStringLiteral("alle"));
        BitBtn2 = Knopf(s, "BitBtn2", QStringLiteral("keine"));
        rechts->addWidget(Beschriftung(s, QStringLiteral("Weitere besondere Tage")));
        rechts->addWidget(AdditionalFT);
        rechts->addLayout(Zeile({BitBtn1, BitBtn2}));
        listen->addLayout(rechts, 2);
        // The lists take the spare height here, which is why this page has no closing stretch as
        // most others do. Within the row the right side gets twice the share of the left.
        l->addLayout(listen, 1);
        l->addWidget(Beschriftung(s, QStringLiteral("Weitere Feiertagsdateien finden Sie auf der Internetseite von Taviro.")));

        FTSG = Neu<QTableWidget>(s, "FTSG");
        addFTSG = Neu<QTableWidget>(s, "addFTSG");
        // Its object name differs from the member name, so a lookup has to use "_Bundesland". The
        // entries run from 0 (Baden-Württemberg) to 15 (Thüringen), with "-keine-" last at 16;
        // code that goes by the index depends on this order.
        Bundesland_versteckt = Neu<QComboBox>(s, "_Bundesland");
        Bundesland_versteckt->addItems({QStringLiteral("Baden-Württemberg"), QStringLiteral("Bayern"), QStringLiteral("Berlin"),
                                        QStringLiteral("Brandenburg"), QStringLiteral("Bremen"), QStringLiteral("Hamburg"),
                                        QStringLiteral("Hessen"), QStringLiteral("Mecklenburg-Vorpommern"),
                                        QStringLiteral("Niedersachsen"), QStringLiteral("Nordrhein-Westfalen"),
                                        QStringLiteral("Rheinland-Pfalz"), QStringLiteral("Saarland"), QStringLiteral("Sachsen"),
                                        QStringLiteral("Sachsen-Anhalt"), QStringLiteral("Schleswig-Holstein"),
                                        QStringLiteral("Thüringen"), QStringLiteral("-keine-")});
        // None of the three is in a layout. Without the explicit hide they would appear with the
        // page, lying over its upper left corner.
        for (QWidget* w : {static_cast<QWidget*>(FTSG), static_cast<QWidget*>(addFTSG), static_cast<QWidget*>(Bundesland_versteckt)})
            w->setVisible(false);
    }

    // ---- Wecker ----
    {
        QWidget* s = seite(TabSheet4, "TabSheet4", QStringLiteral("Wecker"));
        auto* l = new QVBoxLayout(s);
        // Changes on this page reach the alarms when the window closes: done() saves the settings
        // first, then FormClose emits WeckerNeuStellen.
        WeckerMinuten = Neu<QSpinBox>(s, "WeckerMinuten");
        WeckerMinuten->setMinimumWidth(90);
        l->addLayout(Zeile({WeckerMinuten, Beschriftung(s, QStringLiteral("Minuten im Voraus an die heutigen Termine erinnern"))}));
        l->addWidget(Beschriftung(s, QStringLiteral("(die Termine müssen mit einer Uhrzeit beginnen, z.B. \"09:45 Uni\")")));
        WeckerZumGenauenTermin = Haken(s, "WeckerZumGenauenTermin", QStringLiteral("zum genauen Terminzeitpunkt auch erinnern"));
        DoAkustikBeepPCSpeaker = Haken(s, "DoAkustikBeepPCSpeaker", QStringLiteral("akustische Erinnerung auch über PC-Speaker"));
        KlingelbisKlick = Haken(s, "KlingelbisKlick", QStringLiteral("minütlich klingeln, bis die Meldung weggeklickt wird"));
        l->addWidget(WeckerZumGenauenTermin);
        l->addWidget(DoAkustikBeepPCSpeaker);
        l->addWidget(KlingelbisKlick);
        l->addSpacing(8);
        l->addWidget(Beschriftung(s, QStringLiteral("Den Wecker für die folgenden Terminarten nutzen:")));
        auto umschalter = [s](QToolButton*& b, const char* name, const QString& text) {
            b = Neu<QToolButton>(s, name);
            // The caption has to be set before the width is computed, because sizeHint() depends
            // on it. A hint of 40 gives a width of 70, a hint of 95 stays 95.
            b->setText(text);
            // Makes the button stay down after a click, so isChecked() tells whether its kind of
            // appointment is included. The buttons are independent of each other, and any
            // combination is possible.
            b->setCheckable(true);
            // At least 70 wide, never narrower than the caption.
            b->setMinimumWidth(std::max(70, b->sizeHint().width()));
            return b;
        };
        l->addLayout(Zeile({umschalter(ShowN, "ShowN", QStringLiteral("normale")),
                            umschalter(ShowR, "ShowR", QStringLiteral("rote")),
                            umschalter(ShowG, "ShowG", QStringLiteral("grüne")),
                            umschalter(ShowB, "ShowB", QStringLiteral("blaue")),
                            umschalter(ShowY, "ShowY", QStringLiteral("gelbe")),
                            umschalter(ShowST, "ShowST", QStringLiteral("Serientermine"))}));
        l->addStretch(1);
    }

    // ---- Synchronisation ----
    {
        QWidget* s = seite(TabSheet8, "TabSheet8", QStringLiteral("Synchronisation"));
        auto* l = new QVBoxLayout(s);
        SynchronisationAktiv = Haken(s, "SynchronisationAktiv",
                                     QStringLiteral("Automatische Internet-Synchronisation für gleichzeitige Benutzung aktivieren"));
        l->addWidget(SynchronisationAktiv);
        auto* g = new QGridLayout;
        // Despite its name this field takes the account's access key, as its caption says; the
        // server names have their own fields, ServerHost and ServerHostSSL, further down.
        ServerURL = Neu<QLineEdit>(s, "ServerURL");
        Button10 = Knopf(s, "Button10", QStringLiteral("Neues Konto anlegen"));
        BitBtn5 = Knopf(s, "BitBtn5", QStringLiteral("Konto verwalten"));
        g->addWidget(Beschriftung(s, QStringLiteral("Zugriffsschlüssel des Kontos:")), 0, 0);
        g->addWidget(ServerURL, 0, 1);
        g->addWidget(BitBtn5, 0, 2);
        g->addWidget(Beschriftung(s, QStringLiteral("Falls Sie noch keinen Zugriffsschlüssel haben:")), 1, 0, 1, 2, Qt::AlignRight);
        g->addWidget(Button10, 1, 2);
        useSSL = Haken(s, "useSSL", QStringLiteral("Verschlüsselte Übertragung HTTPS nutzen (empfohlen!)"));
        g->addWidget(useSSL, 2, 1, 1, 2);
        Benutzername = Neu<QLineEdit>(s, "Benutzername");
        g->addWidget(Beschriftung(s, QStringLiteral("Benutzername:")), 3, 0);
        g->addWidget(Benutzername, 3, 1);
        // The text in this box and in Datenpasswort need not be the password: as the note below
        // tells the user, a password that is set is only hinted at with ten asterisks. The stored
        // form is kept in the Hint of each box, so code must not take text() for the password
        // without regard to this.
        Benutzerpasswort = Neu<QLineEdit>(s, "Benutzerpasswort");
        Benutzerpasswort->setEchoMode(QLineEdit::Password);
        Button11 = Knopf(s, "Button11", QStringLiteral("setzen"));
        g->addWidget(Beschriftung(s, QStringLiteral("Benutzerpasswort:")), 4, 0);
        g->addWidget(Benutzerpasswort, 4, 1);
        g->addWidget(Button11, 4, 2);
        Datenpasswort = Neu<QLineEdit>(s, "Datenpasswort");
        Datenpasswort->setEchoMode(QLineEdit::Password);
        Button12 = Knopf(s, "Button12", QStringLiteral("setzen"));
        g->addWidget(Beschriftung(s, QStringLiteral("Datenverschlüsselungspasswort:")), 5, 0);
        g->addWidget(Datenpasswort, 5, 1);
        g->addWidget(Button12, 5, 2);
        ServerHost = Neu<QLineEdit>(s, "ServerHost");
        ServerHost->setToolTip(QStringLiteral("Rechnername des Kontoservers für die unverschlüsselte Übertragung, "
                                              "auch mit Port (z.B. \"kalender.example.org:8080\")."));
        g->addWidget(Beschriftung(s, QStringLiteral("Server (HTTP):")), 6, 0);
        g->addWidget(ServerHost, 6, 1);
        ServerHostSSL = Neu<QLineEdit>(s, "ServerHostSSL");
        ServerHostSSL->setToolTip(QStringLiteral("Rechnername des Kontoservers für HTTPS, mit seinem Pfad "
                                                 "(z.B. \"kalender.example.org/konto\")."));
        g->addWidget(Beschriftung(s, QStringLiteral("Server (HTTPS):")), 7, 0);
        g->addWidget(ServerHostSSL, 7, 1);
        g->setColumnStretch(1, 1);
        l->addLayout(g);
        l->addWidget(Beschriftung(s, QStringLiteral("Mit diesem Passwort werden die Termintexte verschlüsselt, BEVOR die Termine über "
                                                    "das Internet übertragen werden. Bitte ein gegenüber dem Benutzerpasswort "
                                                    "unterschiedliches Passwort verwenden!"),
                                  nullptr, true));
        l->addWidget(Beschriftung(s, QStringLiteral("Hinweis: die Passwörter werden hier nicht dauerhaft im Klartext angezeigt, "
                                                    "sondern nur mit zehn Sternchen angedeutet, falls sie gesetzt sind."),
                                  nullptr, true));
        // Shown while HTTPS is off, where the user decides about it.
        KlartextWarnung = Beschriftung(s, QString::fromUtf8(kKlartextWarnung), "KlartextWarnung", true);
        KlartextWarnung->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
        // toggled fires only on a change, so the state at the start has to be set by hand. After
        // that the signal's value goes straight into setHidden: HTTPS on means hidden. The
        // connection is made before the constructor sets defaults and restores the settings, so
        // the warning follows those changes too.
        KlartextWarnung->setHidden(useSSL->isChecked());
        QObject::connect(useSSL, &QCheckBox::toggled, KlartextWarnung, &QLabel::setHidden);
        l->addWidget(KlartextWarnung);
        // Created without text and hidden; a hidden label takes no room in the layout. Whoever
        // shows it has to set its text as well.
        PasswortspeicherHinweis = Beschriftung(s, QString(), "PasswortspeicherHinweis", true);
        PasswortspeicherHinweis->hide();
        l->addWidget(PasswortspeicherHinweis);
        BitBtn4 = Knopf(s, "BitBtn4", QStringLiteral("OnlineHilfe"));
        l->addLayout(Zeile({Beschriftung(s, QStringLiteral("Eine Anleitung zum Einrichten der Synchronisation finden Sie in der")),
                            BitBtn4}));
        l->addStretch(1);
    }

    // ---- Wartung ----
    {
        QWidget* s = seite(TabSheet3, "TabSheet3", QStringLiteral("Wartung"));
        auto* l = new QVBoxLayout(s);
        l->addWidget(Beschriftung(s, QStringLiteral("Daten und Einstellungen sichern / wiederherstellen")));
        auto* g = new QGridLayout;
        // Both path fields are for display only. FormShow writes DatenPfad and AppPfad into them
        // each time the window is shown, so text set elsewhere lasts only until then.
        datapathtextfeld = Neu<QLineEdit>(s, "datapathtextfeld");
        datapathtextfeld->setReadOnly(true);
        apppathtextfeld = Neu<QLineEdit>(s, "apppathtextfeld");
        apppathtextfeld->setReadOnly(true);
        // FormKeyDown handles F10 and F9 by calling click() on Button7 and Button6. click() does
        // nothing on a disabled button, so disabling one also turns off its key.
        Button7 = Knopf(s, "Button7", QStringLiteral("Öffnen"));
        Button7->setToolTip(QStringLiteral("Ordner der Daten- und Einstellungsdateien öffnen (F10)"));
        Button6 = Knopf(s, "Button6", QStringLiteral("Öffnen"));
        Button6->setToolTip(QStringLiteral("Programmverzeichnis öffnen (F9)"));
        g->addWidget(Beschriftung(s, QStringLiteral("Ordner der Daten- und Einstellungsdateien")), 0, 0);
        g->addWidget(datapathtextfeld, 0, 1);
        g->addWidget(Button7, 0, 2);
        g->addWidget(Beschriftung(s, QStringLiteral("Programmverzeichnis")), 1, 0);
        g->addWidget(apppathtextfeld, 1, 1);
        g->addWidget(Button6, 1, 2);

        // Has no caption of its own because the grid's first column names the row. A click on that
        // text therefore does not toggle the box.
        AutoBackupActive = Haken(s, "AutoBackupActive", QString());
        AutoBackupEveryXDays = Neu<QSpinBox>(s, "AutoBackupEveryXDays");
        g->addWidget(Beschriftung(s, QStringLiteral("Automatische Sicherungen")), 2, 0);
        g->addLayout(Zeile({AutoBackupActive, Beschriftung(s, QStringLiteral("Alle")), AutoBackupEveryXDays,
                            Beschriftung(s, QStringLiteral("Tage"))}),
                     2, 1);
        // Serves as storage as well as display: the date is its text and the day number its Tag.
        // The name given by hand is needed for finding it by name, since this call to Beschriftung
        // passes none.
        AutoBackupLastBackup = Beschriftung(s, QString());
        AutoBackupLastBackup->setObjectName(QStringLiteral("AutoBackupLastBackup"));
        g->addWidget(Beschriftung(s, QStringLiteral("Letzte Sicherung:")), 3, 0);
        g->addWidget(AutoBackupLastBackup, 3, 1);
        autobackupPath = Neu<QLineEdit>(s, "autobackupPath");
        Button4 = Knopf(s, "Button4", QStringLiteral("Ändern"));
        Button5 = Knopf(s, "Button5", QStringLiteral("Öffnen"));
        Button5->setToolTip(QStringLiteral("Sicherungsordner öffnen"));
        g->addWidget(Beschriftung(s, QStringLiteral("Sicherungsordner:")), 4, 0);
        // Passes false so that the path field fills the column. With the closing stretch the spare
        // width would go to the empty space and long paths would be cut off sooner.
        g->addLayout(Zeile({autobackupPath, Button4}, false), 4, 1);
        g->addWidget(Button5, 4, 2);
        g->setColumnStretch(1, 1);
        l->addLayout(g);

        Button3 = Knopf(s, "Button3", QStringLiteral("Als ZIP-Archiv sichern..."));
        Button2 = Knopf(s, "Button2", QStringLiteral("Wiederherstellen..."));
        BitBtn3 = Knopf(s, "BitBtn3", QStringLiteral("Daten aus Taviro 5 übernehmen"));
        l->addLayout(Zeile({Button3, Button2, BitBtn3}));
        l->addWidget(Beschriftung(s, QStringLiteral("Taviro kann auch als portable Version laufen. Hinweise dazu finden Sie in "
                                                    "der Hilfe und in der Datei \"_datapath.dat\" im Programmverzeichnis."),
                                  nullptr, true));

        // Hiding the group hides its contents with it, so DelTermineAlter and dxButton2 need no
        // hide of their own. They stay in the window's tree, and DelTermineAlter can still be
        // found by name for its range and value.
        GroupBoxAlteDaten = new QGroupBox(QStringLiteral("Alte Daten löschen:"), s);
        GroupBoxAlteDaten->setObjectName(QStringLiteral("GroupBoxAlteDaten"));
        DelTermineAlter = Neu<QSpinBox>(GroupBoxAlteDaten, "DelTermineAlter");
        dxButton2 = Knopf(GroupBoxAlteDaten, "dxButton2", QStringLiteral("Löschen"));
        auto* gl = new QHBoxLayout(GroupBoxAlteDaten);
        gl->addWidget(Beschriftung(GroupBoxAlteDaten, QStringLiteral("Termine, die älter als")));
        gl->addWidget(DelTermineAlter);
        gl->addWidget(Beschriftung(GroupBoxAlteDaten, QStringLiteral("Monate sind")));
        gl->addWidget(dxButton2);
        GroupBoxAlteDaten->setVisible(false);
        l->addWidget(GroupBoxAlteDaten);
        l->addStretch(1);

        // The window owns the menu and the menu owns the actions that addAction creates. A menu is
        // a window of its own, so the isWindow() test in HandlerVerbinden leaves it without the
        // key filter; otherwise Esc in the open menu would close the settings as well.
        PathPopup = new QMenu(this);
        PathPopup->setObjectName(QStringLiteral("PathPopup"));
        Ordnerffnen1 = PathPopup->addAction(QStringLiteral("Ordner öffnen..."));
        Ordnerffnen1->setObjectName(QStringLiteral("Ordnerffnen1"));
        PathPopup->addSeparator();
        OrdnerindemdieTaviroDatenliegen1 =
            PathPopup->addAction(QStringLiteral("Ordner, in dem die Daten und Einstellungsdateien liegen +/Sicherungen"));
        OrdnerindemdieTaviroDatenliegen1->setObjectName(QStringLiteral("OrdnerindemdieTaviroDatenliegen1"));
        Ordnerindemd1 = PathPopup->addAction(QStringLiteral("Ordner, in dem Taviro installiert ist (Programmverzeichnis) +/Sicherungen"));
        Ordnerindemd1->setObjectName(QStringLiteral("Ordnerindemd1"));
    }

    // ---- Kategorien ----
    {
        QWidget* s = seite(TabSheet9, "TabSheet9", QStringLiteral("Kategorien"));
        auto* l = new QVBoxLayout(s);
        KatDefault = Neu<QComboBox>(s, "KatDefault");
        // An empty combo box reports currentIndex() -1. This entry makes it 0, meaning no
        // category, until BtnKatUebernehmenClick rebuilds the box from the list.
        KatDefault->addItem(QStringLiteral("Keine Kategorie"));
        KatDefault->setCurrentIndex(0);
        KatDefault->setMinimumWidth(200);
        l->addLayout(Zeile({Beschriftung(s, QStringLiteral("Vorausgewählte Kategorie für neue Termine:")), KatDefault}));
        l->addWidget(Beschriftung(s, QStringLiteral("Liste der Kategorien:")));
        ListKat = Neu<QPlainTextEdit>(s, "ListKat");
        // Tab moves on to the next control instead of putting a tab character into a category
        // name. Enter does type a line break, as each line is one category; FormKeyDown makes that
        // exception by comparing the target with ListKat and its viewport, so another multi-line
        // field on this page would need the same.
        ListKat->setTabChangesFocus(true);
        l->addWidget(ListKat, 1);
        // Esc clicks this button before it closes the window, so its handler also runs when the
        // list was not edited. Ok does not click it.
        BtnKatUebernehmen = Knopf(s, "BtnKatUebernehmen", QStringLiteral("Übernehmen"));
        l->addLayout(Zeile({BtnKatUebernehmen}));
    }

    // ---- Debug ----
    {
        QWidget* s = seite(TabSheet6, "TabSheet6", QStringLiteral("Debug"));
        auto* l = new QHBoxLayout(s);
        auto* links = new QVBoxLayout;
        LogServer = Haken(s, "LogServer", QStringLiteral("LogServer (Kommunikation mit dem Server aufzeichnen, für die Fehlersuche)"));
        // Enter works inside this field because FormKeyDown lets it pass on the Debug page. The
        // placeholder is visible only while the field is empty.
        LastServerResponse = Neu<QPlainTextEdit>(s, "LastServerResponse");
        LastServerResponse->setPlaceholderText(QStringLiteral("Letzte Server-Antwort"));
        BitBtn6 = Knopf(s, "BitBtn6", QStringLiteral("Synchronisations-Informationen für alle Termine und Aufgaben zurücksetzen."));
        links->addWidget(LogServer);
        links->addWidget(LastServerResponse, 1);
        links->addWidget(BitBtn6);
        l->addLayout(links, 3);

        auto* rechts = new QVBoxLayout;
        ActivateProxy = Haken(s, "ActivateProxy", QStringLiteral("Proxy aktivieren"));
        ProxyServer = Neu<QLineEdit>(s, "ProxyServer");
        ProxyPort = Neu<QLineEdit>(s, "ProxyPort");
        ProxyUsername = Neu<QLineEdit>(s, "ProxyUsername");
        ProxyPasswort = Neu<QLineEdit>(s, "ProxyPasswort");
        ProxyPasswort->setEchoMode(QLineEdit::Password);
        // Empty fields mean no proxy; the captions say what each one holds.
        auto* felder = new QFormLayout;
        // Passing a finished label instead of a string means QFormLayout sets no buddy, so an & in
        // one of these captions would not jump to its field.
        felder->addRow(Beschriftung(s, QStringLiteral("Server:")), ProxyServer);
        felder->addRow(Beschriftung(s, QStringLiteral("Port:")), ProxyPort);
        felder->addRow(Beschriftung(s, QStringLiteral("Benutzername:")), ProxyUsername);
        felder->addRow(Beschriftung(s, QStringLiteral("Passwort:")), ProxyPasswort);
        rechts->addWidget(ActivateProxy);
        rechts->addLayout(felder);
        rechts->addStretch(1);
        // Shares the width 3 to 2 between log and proxy: of 1000 pixels about 600 go to the left
        // side, as long as the minimum widths allow it.
        l->addLayout(rechts, 2);
    }
}
