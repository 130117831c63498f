#pragma once
// The settings file: an INI file that every window persists its state in.
//
// File form: "[Abschnitt]" lines start a section, "Schluessel=Wert" lines
// hold values, lines starting with ";" or "#" are comments. Each window has
// its own section named after the window ("Form1", "Form3", ...); a value
// given without section lies in the default section "std". Nested values
// (fonts, window placement) lie in sub-sections such as "[Form1\Placement]".
//
// Values are addressed by paths: "Form3\AnzeigeMonate_Value" is the key
// "AnzeigeMonate_Value" in the section "Form3", "Form1\Placement\Left" the
// key "Left" in the section "Form1\Placement", a bare key lies in "std".
//
// Booleans are written as TRUE/FALSE and read from TRUE, YES, Y and FALSE,
// NO, N in any case. Text that would not survive a line of its own (line
// breaks, blanks at either end, a double quote at either end) is written
// between double quotes with backslash escapes (\n \r \t \" \\).
//
// Everything the file held is kept when it is written again: unknown keys,
// comments, the order of sections and keys.
// A damaged file is copied aside unchanged before it is first rewritten;
// the rewritten file then holds everything that could be read.
// Every write replaces the file atomically and leaves it readable by its
// owner only (mode 0600). A file that cannot be read is never overwritten.

#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <climits>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class IniSpeicher {
public:
    IniSpeicher() = default;
    IniSpeicher(const IniSpeicher&) = delete;
    IniSpeicher& operator=(const IniSpeicher&) = delete;

    // Names the file and reads it. A missing file is no error (it is
    // created by the first write). False when the file exists but cannot be
    // read or is damaged; Fehler() then holds the German message, which is
    // also handed to the report function.
    bool DateiSetzen(const QString& pfad);
    QString Datei() const { return m_datei; }

    // Reads the file again (values not yet written are dropped).
    bool Laden();
    // Writes the file now. False with a German message in Fehler() (and to
    // the report function) when it cannot be written; the previous file is
    // then unchanged and the values stay in memory for the next try.
    bool Speichern();

    // Every change is written at once ("auto-flush") unless a Sammlung is
    // open; it then reaches the file once, when the last Sammlung ends.
    class Sammlung {
    public:
        explicit Sammlung(IniSpeicher& s);
        ~Sammlung();
        Sammlung(const Sammlung&) = delete;
        Sammlung& operator=(const Sammlung&) = delete;
        // The result of the write at the end, available after Beenden().
        bool Beenden();

    private:
        IniSpeicher* m_speicher;
        bool m_offen = true;
        bool m_ergebnis = true;
    };

    // Reading. Before a value is read, a file changed on disk by someone else
    // is read again ("auto-reload"), as long as no change of ours is pending.
    std::optional<QString> Wert(const QString& pfad) const;
    QString Text(const QString& pfad, const QString& vorgabe = {}) const;
    bool Bool(const QString& pfad, bool vorgabe) const;
    // An integer, clamped to [min, max]; the default for a missing or
    // unreadable value (also clamped).
    int Zahl(const QString& pfad, int vorgabe, int min = INT_MIN, int max = INT_MAX) const;

    // Writing (auto-flush as above). A value equal to the stored one
    // changes nothing and causes no write, unless an earlier write failed:
    // then the pending change is written again.
    void TextSetzen(const QString& pfad, const QString& wert);
    void BoolSetzen(const QString& pfad, bool wert);
    void ZahlSetzen(const QString& pfad, int wert);
    void Entfernen(const QString& pfad);

    // Window placement as the nested keys Left, Top, Width, Height and
    // WindowState of "<abschnitt>\Placement"; nothing unless all four
    // coordinates are present.
    struct Fensterlage {
        QRect rechteck;
        int zustand = 0;  // 0 normal, 1 minimised, 2 maximised
    };
    std::optional<Fensterlage> FensterlageLesen(const QString& abschnitt) const;
    void FensterlageSchreiben(const QString& abschnitt, const Fensterlage& lage);

    // A font as the nested keys Name, Size, Color (0x00BBGGRR) and Style
    // ("[fsBold,fsItalic,fsUnderline,fsStrikeOut]", any subset) of the
    // section given by pfad (e.g. "Form1\ToDo_Font").
    struct Schrift {
        QString name;
        int groesse = 8;
        quint32 farbe = 0;
        bool fett = false, kursiv = false, unterstrichen = false, durchgestrichen = false;
    };
    std::optional<Schrift> SchriftLesen(const QString& pfad) const;
    void SchriftSchreiben(const QString& pfad, const Schrift& schrift);

    // A change is not in the file yet (its write failed or a Sammlung is open).
    bool Ausstehend() const { return m_ausstehend; }
    // The last error as a German text (empty after a success).
    QString Fehler() const { return m_fehler; }
    // The file exists but could not be read: it is never written over.
    bool Gesperrt() const { return m_gesperrt; }
    // The file holds lines that are neither section, value nor comment.
    bool Beschaedigt() const { return m_beschaedigt; }
    // Called with every error message (the window side shows it in a box).
    void FehlerMeldenMit(std::function<void(const QString&)> melden) { m_melden = std::move(melden); }

    // Boolean words as the old storage reads them.
    static std::optional<bool> BoolLesen(const QString& wort);

private:
    struct Zeile {
        QString schluessel;  // empty for comments, blank and unreadable lines
        QString wert;        // the written form of the value, or the raw line
        bool unlesbar = false;  // kept only in the copy of a damaged file
    };
    struct Abschnitt {
        QString name;
        std::vector<Zeile> zeilen;
    };

    static std::pair<QString, QString> Teilen(const QString& pfad);
    const Zeile* Suchen(const QString& abschnitt, const QString& schluessel) const;
    void RohSetzen(const QString& pfad, const QString& geschrieben);
    void GeaendertSchreiben();
    void Melden(const QString& text) const;
    void NeuLadenFallsGeaendert() const;
    bool Einlesen();
    bool BeschaedigteSichern();
    void DateiStandMerken() const;

    QString m_datei;
    mutable std::vector<Abschnitt> m_abschnitte;
    mutable QString m_fehler;
    mutable qint64 m_dateiGroesse = -1;
    mutable qint64 m_dateiZeit = -1;
    bool m_gesperrt = false;
    bool m_beschaedigt = false;
    bool m_beschaedigtGesichert = false;
    bool m_ausstehend = false;
    int m_sammlungen = 0;
    std::function<void(const QString&)> m_melden;
};

// Stored control properties: one table per window binds each stored
// property to its key "<Komponente>_<Eigenschaft>" in the window's section.
// The table is also the one place the default and range of each value are
// given: VorgabenSetzen puts the defaults on the controls.
enum class EigenschaftsArt { Bool, Zahl, Text };

struct GespeicherteEigenschaft {
    const char* komponente;   // objectName of the control
    const char* eigenschaft;  // Checked, Down, Value, Position, ItemIndex, TabIndex, Text, Caption, Tag, Hint
    EigenschaftsArt art;
    int vorgabeZahl;          // default of Bool (0/1) and Zahl values
    const char* vorgabeText;  // default of Text values
    int min = INT_MIN;
    int max = INT_MAX;
};

// The key of a stored property in its window's section.
QString EigenschaftsSchluessel(const GespeicherteEigenschaft& e);
// Puts every default of the table on the controls below fenster (found by
// objectName). Returns the names of controls the table names but the
// window lacks (a wiring fault the tests check).
QStringList VorgabenSetzen(QObject* fenster, std::span<const GespeicherteEigenschaft> tabelle);
// Reads every stored property of the section named after fenster; a missing
// or unreadable value leaves the control as it is; numbers are clamped.
void EigenschaftenWiederherstellen(const IniSpeicher& speicher, QObject* fenster,
                                   std::span<const GespeicherteEigenschaft> tabelle);
// Writes every stored property into the section named after fenster, in
// one write. False when the file could not be written (reported).
bool EigenschaftenSpeichern(IniSpeicher& speicher, const QObject* fenster,
                            std::span<const GespeicherteEigenschaft> tabelle);

// Tag and Hint of a control: integer and text values that the program keeps
// on controls (dynamic properties "Tag" and "Hint"); the storage persists
// them like any other property.
int TagVon(const QObject* o);
void TagSetzen(QObject* o, int tag);
QString HintVon(const QObject* o);
void HintSetzen(QObject* o, const QString& hint);
