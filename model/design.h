#pragma once
// The design records: the look of a day row (colours, fonts, margins,
// alignment and visibility of every text element, the bars of multi-day
// entries and day colours) as data read from a design file "<name>.des".
//
// The field names are the member names of the design file. A record starts
// zeroed (empty names, false, 0) until a design is loaded into it.
//
// A design file is one JSON object that mirrors GesamtDesign. It loads only
// when it keeps every rule below; otherwise nothing of it is taken:
// - every nested record is present and a JSON object;
// - every Integer, colour and Boolean member is present and is a JSON
//   integer, true (1) or false (0), or a string whose text is such a value;
//   Booleans must be 0 or 1, the others a signed 32-bit value;
// - the font name may be missing or null (empty) or any scalar (a number
//   becomes its text); an object or array there does not load;
// - members the record does not have are ignored.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// A Windows colour value: red + 256 * green + 65536 * blue (0x00BBGGRR), or a
// system colour (high bit set, low byte the system colour index).
using TColor = std::int32_t;

struct TFont2 {
    std::int32_t size = 0;      // points as designed for 96 pixels per inch
    QString name;               // font family
    bool bold = false;
    bool italic = false;
    bool underlined = false;
    TColor color = 0;
};

// General settings of a day row.
struct NDTagGenerell {
    std::int32_t I_BreiteFarbverlaufHeuteMarkierung = 0;
    std::int32_t I_Standardhoehe = 0;
    std::int32_t I_HoehenBerechnung = 0;
    std::int32_t I_MonatsUeberschriftsBalkenHoehe = 0;
    std::int32_t I_NotizsymbolX = 0;
    std::int32_t I_NotizsymbolY = 0;
    TColor C_Wochentag = 0;
    TColor C_Samstag = 0;
    TColor C_Sonntag = 0;
    TColor C_Feiertag = 0;
    TColor C_Wochentag2 = 0;
    TColor C_Samstag2 = 0;
    TColor C_Sonntag2 = 0;
    TColor C_Feiertag2 = 0;
    TColor C_Wochentag3 = 0;
    TColor C_Samstag3 = 0;
    TColor C_Sonntag3 = 0;
    TColor C_Feiertag3 = 0;
    TColor C_MonatsUeberschriftsBalken = 0;
    TColor C_HeutemarkierungHG = 0;
    TColor C_MarkierterTagHG = 0;
    TColor C_MarkierterTagRahmenTerminMarkiert = 0;
};

// One text element of a day row.
struct NDEinzelTagInfos {
    bool B_Sichtbar = false;
    std::int32_t I_NurAndeuten = 0;
    std::int32_t I_Yrandausrichtung = 0;
    std::int32_t I_Xrandausrichtung = 0;
    std::int32_t I_randY = 0;
    std::int32_t I_randX = 0;
    std::int32_t I_TextAusrichtungX = 0;
    std::int32_t I_TextAusrichtungY = 0;
    TFont2 F_Font;
    TColor C_SchattenFarbe = 0;
    std::int32_t I_SchattenBreite = 0;
};

// All text elements of a day row.
struct NDEinzelTagInfoListe {
    NDEinzelTagInfos ETI_TageszahlMoFr;
    NDEinzelTagInfos ETI_TageszahlSa;
    NDEinzelTagInfos ETI_TageszahlSo;
    NDEinzelTagInfos ETI_TageszahlFt;
    NDEinzelTagInfos ETI_WochentagMoFr;
    NDEinzelTagInfos ETI_WochentagSa;
    NDEinzelTagInfos ETI_WochentagSo;
    NDEinzelTagInfos ETI_WochentagFt;
    NDEinzelTagInfos ETI_Monatsname;
    bool B_WochentagLangOderKurz = false;   // true: full weekday name, false: first two letters
    NDEinzelTagInfos ETI_WochenNummer;
    NDEinzelTagInfos ETI_WochenNummerJahr;
    NDEinzelTagInfos ETI_TagImJahrNummer;
    NDEinzelTagInfos ETI_Mond;
    NDEinzelTagInfos ETI_BerechneteFeiertage;
    NDEinzelTagInfos ETI_MonatsUeberschrift;
    NDEinzelTagInfos ETI_MonatsUeberschriftJahreszahl;
};

// Text settings of one kind of entry.
struct NDTermineInfos {
    bool B_Sichtbar = false;
    std::int32_t I_Yrandausrichtung = 0;
    std::int32_t I_Xrandausrichtung = 0;
    std::int32_t I_randY = 0;
    std::int32_t I_randX = 0;
    std::int32_t I_TextAusrichtungX = 0;
    std::int32_t I_TextAusrichtungY = 0;
    std::int32_t I_HintereinanderOderUntereinander = 0;
    std::int32_t I_AnzahlZeilenBzwSpalten = 0;
    std::int32_t I_AbstandZumNaechsten = 0;
    std::int32_t I_AbstandZumNaechstenSpalteZeile = 0;
    std::int32_t I_NurAndeuten = 0;
    TFont2 F_Font;
    TFont2 F_FontMarkiert;
    TColor C_SchattenFarbe = 0;
    std::int32_t I_SchattenBreite = 0;
    TColor C_MarkierungBoxHintergrundFarbe = 0;
};

// Vertical bars of multi-day entries or of day colours.
struct NDMehrtaegigeTermineInfos {
    std::int32_t I_BalkenBreite = 0;
    TColor C_BalkenFarbe = 0;
    TFont2 F_Font;
    std::int32_t I_Xausrichtung = 0;
    std::int32_t I_randX = 0;
    std::int32_t I_RichtungTiefe = 0;
    std::int32_t I_AbstandZumNaechsten = 0;
    std::int32_t I_NurAndeuten = 0;
};

struct NDTermineInfoListe {
    NDTermineInfos TI_NormaleTermine;       // normal appointments and tasks
    NDTermineInfos TI_JaehrlicheTermine;
    NDTermineInfos TI_Serientermine;
    NDMehrtaegigeTermineInfos MTI_MehrtaegigeTermine;
    NDMehrtaegigeTermineInfos MTI_Tagesfarben;
};

struct GesamtDesign {
    NDTagGenerell TagGenerell;
    NDEinzelTagInfoListe EinzelTagInfos;
    NDTermineInfoListe TermineInfos;
};

// The design of the day list and of everything drawn like it (search list,
// prints, pictures), and the design of the year overview.
extern GesamtDesign AktuellesDesign;
extern GesamtDesign JahresuebersichtDesign;

// Day background colours, four rows of ten (flat index row + i). Entries 0
// to 2 of each row are the design's three variants; the rest stay unused.
inline constexpr int kTagesFarbenWochentag = 0;
inline constexpr int kTagesFarbenSonntag = 10;
inline constexpr int kTagesFarbenSamstag = 20;
inline constexpr int kTagesFarbenFeiertag = 30;
extern std::array<TColor, 40> TagesFarben;

// The twelve day colours of a design in the layout of TagesFarben.
std::array<TColor, 40> TagesFarbenVon(const NDTagGenerell& g);
// Copies the twelve day colours of AktuellesDesign into TagesFarben.
void TagesFarbenUebernehmen();

// How loading a design file ended.
enum class DesignLadeErgebnis {
    Geladen,        // the record was replaced
    DateiFehlt,     // the file could not be read; the record is unchanged
    Fehlerhaft,     // JSON or mapping error; the record is unchanged
};

// Maps the JSON text of a design file onto gd. The bytes may start with a
// UTF-8 or UTF-16 byte-order mark. On any error gd stays as it was.
bool DesignAusJson(const QByteArray& bytes, GesamtDesign& gd);

// The file of a design: ordner + name + ".des" (ordner ends with "/").
QString DesignDateiPfad(const QString& ordner, const QString& name);

// Loads the design file ordner + name + ".des" into gd, then copies the day
// colours of AktuellesDesign into TagesFarben (whichever record was loaded
// and whether or not the load succeeded). Shows no message: the caller does.
DesignLadeErgebnis DesignLaden(const QString& ordner, const QString& name, GesamtDesign& gd);

// The names of the design files in ordner ("<name>.des"), sorted by name
// ignoring case.
QStringList DesignNamen(const QString& ordner);
