// The settings window "Einstellungen" (TForm3): which of its controls are
// stored in the settings file, under which names and with which defaults,
// and their restore and save (the proxy password encrypted).
#include "dialogs/einstellungsfenster.h"

#include "store/codec.h"
#include "store/verschluesselung.h"

#include <QAbstractSlider>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

using A = EigenschaftsArt;

// The stored properties of the settings window, in the order the settings
// file has always listed them. The proxy password is stored on its own
// (encrypted, see ProxyPasswortSpeichern).
const GespeicherteEigenschaft kGespeichert[] = {
    {"AnzeigeMonate", "Value", A::Zahl, 10, nullptr, 1, 240},
    {"sound", "Checked", A::Bool, 0, nullptr},
    {"BulletforSpecialT", "Checked", A::Bool, 0, nullptr},
    {"BulletforNormalT", "Checked", A::Bool, 0, nullptr},
    {"ModifyFontColor", "Checked", A::Bool, 1, nullptr},
    {"Meldung", "Checked", A::Bool, 0, nullptr},
    {"ShowBallon", "Checked", A::Bool, 1, nullptr},
    {"startminimized", "Checked", A::Bool, 0, nullptr},
    {"AnzTageErinnern", "Position", A::Zahl, 1, nullptr, 0, 14},
    {"SilentMode", "Checked", A::Bool, 0, nullptr},
    {"HideMode", "Checked", A::Bool, 0, nullptr},
    {"WeckerMinuten", "Value", A::Zahl, 15, nullptr, 1, 1000000},
    {"MinimizeOnClose", "Checked", A::Bool, 0, nullptr},
    {"DoMouseRestore", "Checked", A::Bool, 0, nullptr},
    {"SynchronisationAktiv", "Checked", A::Bool, 0, nullptr},
    {"DHGonMinimizing", "Checked", A::Bool, 0, nullptr},
    {"DHGPosiX", "Value", A::Zahl, 10, nullptr, -10000, 10000},
    {"DHGPosiY", "Value", A::Zahl, 10, nullptr, -10000, 10000},
    {"DHGDays", "Value", A::Zahl, 15, nullptr, 4, 100},
    {"DHGAlpha", "Value", A::Zahl, 100, nullptr, 1, 100},
    {"DHGVerlaufX", "Checked", A::Bool, 0, nullptr},
    {"DHGVerlaufY", "Checked", A::Bool, 1, nullptr},
    {"DHGonClose", "Checked", A::Bool, 0, nullptr},
    {"DHGClearOnClose", "Checked", A::Bool, 1, nullptr},
    {"WeckerZumGenauenTermin", "Checked", A::Bool, 1, nullptr},
    {"DoAkustikBeepPCSpeaker", "Checked", A::Bool, 0, nullptr},
    {"ShowTagesnummern", "Checked", A::Bool, 0, nullptr},
    {"ShowMonatsnamen", "Checked", A::Bool, 0, nullptr},
    {"KlingelbisKlick", "Checked", A::Bool, 0, nullptr},
    {"JvPageControl1", "TabIndex", A::Zahl, 0, nullptr, 0, 8},
    {"ShowKWNummern", "Checked", A::Bool, 1, nullptr},
    {"HeuteYOffset", "Value", A::Zahl, 3, nullptr, -10000, 10000},
    {"HeuteYOffsetDHG", "Value", A::Zahl, 3, nullptr, -10000, 10000},
    {"DHGBreite", "Value", A::Zahl, 400, nullptr, 4, 9999},
    {"NurEinmalTermineZeigen", "Checked", A::Bool, 0, nullptr},
    {"NurEinmalTermineZeigen", "Tag", A::Zahl, 0, nullptr},
    {"AutoBackupActive", "Caption", A::Text, 0, "aktivieren:"},
    {"AutoBackupEveryXDays", "Value", A::Zahl, 7, nullptr, 1, 9999},
    {"AutoBackupLastBackup", "Tag", A::Zahl, 0, nullptr},
    {"AutoBackupLastBackup", "Caption", A::Text, 0, "01.01.2000"},
    {"autobackupPath", "Text", A::Text, 0, "$data$/Sicherungen"},
    {"SilentModeAlwaysClose", "Checked", A::Bool, 0, nullptr},
    {"ShowJahresZahlen", "Checked", A::Bool, 1, nullptr},
    {"ShowN", "Down", A::Bool, 1, nullptr},
    {"ShowR", "Down", A::Bool, 1, nullptr},
    {"ShowG", "Down", A::Bool, 1, nullptr},
    {"ShowB", "Down", A::Bool, 1, nullptr},
    {"ShowY", "Down", A::Bool, 1, nullptr},
    {"ShowST", "Down", A::Bool, 1, nullptr},
    {"AndereSpezielleTageLabel", "Hint", A::Text, 0, ""},
    {"TodoOnDHG", "Checked", A::Bool, 0, nullptr},
    {"Image1", "Tag", A::Zahl, 100, nullptr},
    {"TermineSortieren", "Checked", A::Bool, 1, nullptr},
    {"TermineSortieren", "Tag", A::Zahl, 0, nullptr},
    {"FeiertagBundesland", "Tag", A::Zahl, 0, nullptr},
    {"FeiertagLand", "Tag", A::Zahl, 0, nullptr},
    {"AdditionalFT", "Hint", A::Text, 0, ""},
    {"AutoBackupActive", "Checked", A::Bool, 1, nullptr},
    {"Panel6", "Hint", A::Text, 0, ""},
    {"welcherRand", "ItemIndex", A::Zahl, 0, nullptr, 0, 3},
    {"DelTermineAlter", "Value", A::Zahl, 48, nullptr, 1, 3000},
    {"ServerURL", "Text", A::Text, 0, ""},
    {"useSSL", "Checked", A::Bool, 1, nullptr},
    {"ServerHost", "Text", A::Text, 0, ""},
    {"ServerHostSSL", "Text", A::Text, 0, ""},
    {"Benutzername", "Text", A::Text, 0, ""},
    {"Benutzerpasswort", "Hint", A::Text, 0, ""},
    {"Datenpasswort", "Hint", A::Text, 0, ""},
    {"LogServer", "Checked", A::Bool, 0, nullptr},
    {"ErledigteTermineDurchstreichen", "Checked", A::Bool, 0, nullptr},
    {"ErledigteTermineGrau", "Checked", A::Bool, 0, nullptr},
    {"DHGNotizenPosiX", "Value", A::Zahl, 550, nullptr, -10000, 10000},
    {"DHGNotizenPosiY", "Value", A::Zahl, 10, nullptr, -10000, 10000},
    {"DHGAufgabenPosiX", "Value", A::Zahl, 800, nullptr, -10000, 10000},
    {"DHGAufgabenPosiY", "Value", A::Zahl, 10, nullptr, -10000, 10000},
    {"AufgabenOnDHG", "Checked", A::Bool, 0, nullptr},
    {"DHGNotizenPosiB", "Value", A::Zahl, 200, nullptr, -10000, 10000},
    {"DHGAufgabenPosiB", "Value", A::Zahl, 200, nullptr, -10000, 10000},
    {"ActivateProxy", "Checked", A::Bool, 0, nullptr},
    {"ProxyPort", "Text", A::Text, 0, nullptr},
    {"ProxyServer", "Text", A::Text, 0, nullptr},
    {"ProxyUsername", "Text", A::Text, 0, nullptr},
    {"DHGAufgabenListeSelection", "Text", A::Text, 0, ""},
    {"DHGAufgabenListenProZeile", "Value", A::Zahl, 5, nullptr, -10000, 10000},
    {"DHGAufgabenListenYAbstand", "Value", A::Zahl, 300, nullptr, -10000, 10000},
    // The default category of new entries as of the last save; the main
    // window selects it once the category names are loaded.
    {"KatDefault", "Tag", A::Zahl, 0, nullptr},
};

const QString kProxyPasswortPfad = QStringLiteral("Form3\\ProxyPasswort_Text");
// The chosen holiday country by name, so that a further country file in the
// data folder does not move the choice to another country.
const QString kFeiertagLandNamePfad = QStringLiteral("Form3\\FeiertagLand_Text");
// The key string the proxy password is encrypted under; a setting so that
// an installation can choose its own, with this value as the default.
const QString kProxySchluesselPfad = QStringLiteral("Form3\\ProxyPasswort_Schluessel");
const QString kProxySchluesselVorgabe = QStringLiteral("3816290457");
// A hex text of whole UTF-16 code units that can hold an encrypted string.
bool IstVerschluesselteForm(const QString& s)
{
    static const QRegularExpression hex(QStringLiteral("^(?:[0-9A-F]{4})+$"));
    return s.size() >= 24 * 4 && hex.match(s).hasMatch();
}
}  // namespace

std::span<const GespeicherteEigenschaft> TForm3::GespeicherteEigenschaften()
{
    return kGespeichert;
}
void TForm3::EinstellungenWiederherstellen()
{
    if (m_speicher) {
        JvFormStorage1BeforeRestorePlacement();
        EigenschaftenWiederherstellen(*m_speicher, this, kGespeichert);
        HintSetzen(FeiertagLand, m_speicher->Text(kFeiertagLandNamePfad));
        JvFormStorage1AfterRestorePlacement();
        ProxyPasswortWiederherstellen();
        // Earlier versions stored the fields' own names as their values:
        // they mean "no proxy" and are shown as the empty fields they are.
        for (QLineEdit* feld : {ProxyServer, ProxyPort, ProxyUsername, ProxyPasswort})
            if (feld->text() == feld->objectName())
                feld->clear();
        if (const auto lage = m_speicher->FensterlageLesen(objectName())) {
            if (QGuiApplication::screenAt(lage->rechteck.topLeft())) {
                move(lage->rechteck.topLeft());
                m_lageBekannt = true;
            }
        }
    }
    AnzeigeMonateChange();
}

bool TForm3::EinstellungenSpeichern()
{
    if (!m_speicher || EinstellungenNichtSpeichern)
        return true;
    IniSpeicher::Sammlung sammlung(*m_speicher);
    JvFormStorage1BeforeSavePlacement();
    EigenschaftenSpeichern(*m_speicher, this, kGespeichert);
    m_speicher->TextSetzen(kFeiertagLandNamePfad, HintVon(FeiertagLand));
    ProxyPasswortSpeichern();
    // A window never shown has no place of its own yet.
    if (m_lageBekannt)
        m_speicher->FensterlageSchreiben(objectName(), {frameGeometry(), 0});
    return sammlung.Beenden();
}

// The proxy password is stored as the hex text of its encrypted form; a
// value that is no such text (a file written with the password in plain)
// is taken as the password itself and stored encrypted at the next save.
void TForm3::ProxyPasswortWiederherstellen()
{
    const auto gespeichert = m_speicher->Wert(kProxyPasswortPfad);
    if (!gespeichert)
        return;
    if (IstVerschluesselteForm(*gespeichert)) {
        const QString schluessel = m_speicher->Text(kProxySchluesselPfad, kProxySchluesselVorgabe);
        if (const auto klar = KDecrypt(HexStringToStr(*gespeichert), schluessel)) {
            ProxyPasswort->setText(*klar);
            return;
        }
    }
    ProxyPasswort->setText(*gespeichert);
}

void TForm3::ProxyPasswortSpeichern()
{
    const QString schluessel = m_speicher->Text(kProxySchluesselPfad, kProxySchluesselVorgabe);
    const QString verschluesselt = KEncrypt(ProxyPasswort->text(), schluessel);
    // Without a working cipher the password is not stored at all.
    if (verschluesselt.isEmpty())
        m_speicher->Entfernen(kProxyPasswortPfad);
    else
        m_speicher->TextSetzen(kProxyPasswortPfad, StrToHexString(verschluesselt));
}
