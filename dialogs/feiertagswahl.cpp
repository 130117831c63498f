// The holiday choice of the settings window: the storage hooks that fill
// the holiday lists before the stored indices and flags are applied, apply
// them afterwards and load the holiday tables, the country and region
// changes, and the holiday mark (Bundesland2.Tag = 17) that makes the
// window's close apply a changed choice.
#include "dialogs/einstellungsfenster.h"

#include "dialogs/einstellungsaktionen.h"
#include "model/feiertage.h"
#include "model/stringtabelle.h"
#include "model/tagcache.h"
#include "store/datenordner.h"
#include "store/feiertagswahl.h"

#include <QFileInfo>
#include <QListWidget>
#include <QSignalBlocker>

namespace {

constexpr int kMarke = 17;

// Flag i belongs to row i, so the result is only meaningful for a list with the same rows in the
// same order.
std::vector<bool> Haken(const QListWidget& liste)
{
    std::vector<bool> angehakt;
    angehakt.reserve(static_cast<std::size_t>(liste.count()));
    for (int i = 0; i < liste.count(); ++i)
        angehakt.push_back(liste.item(i)->checkState() == Qt::Checked);
    return angehakt;
}

// Rows without a flag are unticked and surplus flags are ignored: three rows with {true, false}
// become on, off, off. Signals are blocked because each setCheckState would otherwise emit
// itemChanged and set the holiday mark as if the user had ticked.
void HakenSetzen(QListWidget& liste, const std::vector<bool>& angehakt)
{
    const QSignalBlocker ruhe(liste);
    for (int i = 0; i < liste.count(); ++i) {
        const auto stelle = static_cast<std::size_t>(i);
        liste.item(i)->setCheckState(stelle < angehakt.size() && angehakt[stelle] ? Qt::Checked : Qt::Unchecked);
    }
}

// The file name travels as item data beside the visible country name. Without a selection it is
// empty, which Tabelle answers with an empty table.
QString LandDatei(const QComboBox& land)
{
    return land.currentIndex() >= 0 ? land.currentData().toString() : QString();
}

// The loaded table of a file of the data folder; empty when there is none.
StringTabelle Tabelle(const QString& datei)
{
    StringTabelle t;
    if (!datei.isEmpty() && !DatenPfad.isEmpty())
        t.Laden(DatenPfad + datei);
    return t;
}

}  // namespace

void TForm3::FeiertagswahlVerbinden()
{
    // activated fires for a user's choice only, not for setCurrentIndex, so filling the combo
    // boxes by code does not run these handlers.
    connect(FeiertagLand, &QComboBox::activated, this, &TForm3::FeiertagLandChange);
    connect(FeiertagBundesland, &QComboBox::activated, this, &TForm3::FeiertagBundeslandChange);
    connect(Bundesland_versteckt, &QComboBox::activated, this, &TForm3::FeiertagsmarkeSetzen);
    // A tick by click or by the space key.
    for (QListWidget* liste : {SpecialFT, AdditionalFT})
        connect(liste, &QListWidget::itemChanged, this, &TForm3::FeiertagsmarkeSetzen);
    auto alle = [this](QListWidget* liste, bool an) {
        HakenSetzen(*liste, std::vector<bool>(static_cast<std::size_t>(liste->count()), an));
        // HakenSetzen keeps the list silent, so the mark has to be set by hand here.
        FeiertagsmarkeSetzen();
    };
    connect(Button8, &QPushButton::clicked, this, [alle, this] { alle(SpecialFT, true); });
    connect(Button9, &QPushButton::clicked, this, [alle, this] { alle(SpecialFT, false); });
    connect(BitBtn1, &QPushButton::clicked, this, [alle, this] { alle(AdditionalFT, true); });
    connect(BitBtn2, &QPushButton::clicked, this, [alle, this] { alle(AdditionalFT, false); });
}

void TForm3::FeiertagsmarkeSetzen()
{
    TagSetzen(Bundesland2, kMarke);
}

void TForm3::JvFormStorage1BeforeRestorePlacement()
{
    {
        const QSignalBlocker ruhe(FeiertagLand);
        FeiertagLand->clear();
        for (const feiertagswahl::Land& land : feiertagswahl::Laender(DatenPfad))
            FeiertagLand->addItem(land.name, land.datei);
        FeiertagLand->setCurrentIndex(FeiertagLand->count() > 0 ? 0 : -1);
    }
    const QSignalBlocker ruhe(AdditionalFT);
    AdditionalFT->clear();
    // Each item is made whole before it joins the list: a change of an item
    // already in the list costs the view a pass over all items, which for a
    // large file made filling the list quadratic.
    for (const QString& name : feiertagswahl::Zusatztage(Tabelle(QStringLiteral("additional.hol")))) {
        auto* item = new QListWidgetItem(name);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        AdditionalFT->addItem(item);
    }
}

void TForm3::JvFormStorage1AfterRestorePlacement()
{
    HakenSetzen(*SpecialFT, feiertagswahl::FlagsAusText(HintVon(AndereSpezielleTageLabel), SpecialFT->count()));
    HakenSetzen(*AdditionalFT, feiertagswahl::FlagsAusText(HintVon(AdditionalFT), AdditionalFT->count()));

    std::vector<feiertagswahl::Land> laender;
    for (int i = 0; i < FeiertagLand->count(); ++i)
        laender.push_back({FeiertagLand->itemText(i), FeiertagLand->itemData(i).toString()});
    {
        const QSignalBlocker ruhe(FeiertagLand);
        FeiertagLand->setCurrentIndex(feiertagswahl::LandIndex(laender, HintVon(FeiertagLand), TagVon(FeiertagLand)));
    }
    FeiertagLandChange();
    {
        const QSignalBlocker ruhe(FeiertagBundesland);
        FeiertagBundesland->setCurrentIndex(
            feiertagswahl::GespeicherterIndex(TagVon(FeiertagBundesland), FeiertagBundesland->count()));
    }

    if (DatenPfad.isEmpty())
        return;
    const QString datei = LandDatei(*FeiertagLand);
    const QStringList gruende =
        FeiertageLaden(DatenPfad, !datei.isEmpty() && QFileInfo(DatenPfad + datei).isFile() ? datei : QString(),
                       FeiertagBundesland->currentIndex(), HintVon(AndereSpezielleTageLabel), HintVon(AdditionalFT));
    for (const QString& grund : gruende)
        AktionenMeldung(grund + QStringLiteral(" Ihre Feiertage werden ohne diese Datei gezeigt."));
}

void TForm3::JvFormStorage1BeforeSavePlacement()
{
    // Until the category names are loaded the box holds only "Keine
    // Kategorie"; the stored choice is kept then.
    if (KatDefault->count() > 1)
        TagSetzen(KatDefault, KatDefault->currentIndex());
    HintSetzen(AndereSpezielleTageLabel, feiertagswahl::FlagText(Haken(*SpecialFT)));
    HintSetzen(AdditionalFT, feiertagswahl::FlagText(Haken(*AdditionalFT)));
    TagSetzen(FeiertagLand, FeiertagLand->currentIndex());
    HintSetzen(FeiertagLand, FeiertagLand->currentIndex() >= 0 ? FeiertagLand->currentText() : QString());
    TagSetzen(FeiertagBundesland, FeiertagBundesland->currentIndex());
}

// A region index means nothing in another country, so the list is rebuilt and starts at its first
// region, or at -1 if the country has none.
void TForm3::FeiertagLandChange()
{
    FeiertagsmarkeSetzen();
    const QSignalBlocker ruhe(FeiertagBundesland);
    FeiertagBundesland->clear();
    const QStringList regionen = feiertagswahl::Regionen(Tabelle(LandDatei(*FeiertagLand)));
    FeiertagBundesland->addItems(regionen);
    FeiertagBundesland->setCurrentIndex(regionen.isEmpty() ? -1 : 0);
}

// The region takes effect at once, and the cached days are dropped because they may show the
// holidays of the former region.
void TForm3::FeiertagBundeslandChange()
{
    FeiertagsmarkeSetzen();
    FeiertagsRegion = FeiertagBundesland->currentIndex();
    TagCache.Clear();
}

// The close after a changed choice: the lists are built again from the
// data folder, the choice re-applied and the holiday tables reloaded.
void TForm3::FeiertagswahlNeuAnwenden()
{
    // Must come first: the next call clears the lists, and the one after it restores them from the
    // Tags and Hints. Without this step the user's new choice would be replaced by the values kept
    // there before.
    JvFormStorage1BeforeSavePlacement();
    JvFormStorage1BeforeRestorePlacement();
    JvFormStorage1AfterRestorePlacement();
    TagCache.Clear();
}
