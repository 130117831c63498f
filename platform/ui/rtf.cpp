/*
 * Reads RTF into a QTextDocument and writes a document back as RTF. Reading walks the bytes once:
 * braces push and pop a stack of formatting states, control words change the top state or emit
 * characters, and text gathers in a buffer that is flushed before the state can change. Font and
 * colour tables are collected on the way and looked up by number. Writing builds the body first,
 * which fills both tables, and then puts the header with the tables in front of it. Input that is
 * not RTF is taken as plain text.
 */
#include "platform/ui/rtf.h"

#include "platform/textdatei.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <optional>
#include <vector>

namespace rtf {

namespace {

// Indents are stored in twips (1/1440 inch); the document counts pixels at
// 96 per inch.
constexpr double kTwipsJePixel = 15.0;
// Deeper groups are read, but their content is dropped: real files nest a
// few levels, and the limit keeps damaged input from growing the stack.
constexpr std::size_t kMaxTiefe = 200;

// Where the characters of a group go: into the document, nowhere, or into the entry of a table
// being read.
enum class Ziel { Text, Ueberspringen, Schrifttabelle, Farbtabelle };

// Everything that is scoped to a group. Opening a group copies it and closing drops the copy, so a
// change made inside ends with the group.
struct Zustand {
    Ziel ziel = Ziel::Text;
    bool imObjekt = false;  // a \result group of this object brings text back
    QTextCharFormat zeichen;
    QTextBlockFormat absatz;
    int uc = 1;  // fallback characters after each \uN
};

bool IstBuchstabe(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IstZiffer(char c)
{
    return c >= '0' && c <= '9';
}

// Returns -1 for anything but a hex digit, which Symbol uses to detect a damaged \'hh.
int HexWert(char c)
{
    if (IstZiffer(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Words whose whole group is skipped. "fldrslt" is not among them, so the result of a field is
// read as text while its "fldinst" is dropped.
bool IstZiel(const QByteArray& wort)
{
    static const QByteArray ziele[] = {
        "stylesheet", "info", "pict", "header", "headerl", "headerr", "headerf", "footer", "footerl",
        "footerr", "footerf", "footnote", "annotation", "fldinst", "listtable", "listoverridetable",
        "rsidtbl", "revtbl", "filetbl", "themedata", "colorschememapping", "latentstyles", "datastore",
        "nonshppict", "shp", "shpinst", "pgdsctbl", "xmlnstbl", "atnid", "atnauthor", "private", "txe",
        "xe", "tc", "objdata", "objclass", "generator", "bkmkstart", "bkmkend",
    };
    return std::find(std::begin(ziele), std::end(ziele), wort) != std::end(ziele);
}

// Keeps references to the data and the document, so both must outlive it. Lesen does not reset the
// stack or the tables: use a new object for each run.
class Leser {
public:
    Leser(const QByteArray& daten, QTextDocument& doc)
        : m_daten(daten)
        , m_doc(doc)
        , m_cursor(&doc)
    {
    }

    void Lesen()
    {
        m_doc.clear();
        m_cursor = QTextCursor(&m_doc);
        // Whatever stands before the first brace, such as a byte-order mark, is skipped.
        qsizetype i = m_daten.indexOf('{');
        if (i < 0)
            return;
        const qsizetype n = m_daten.size();
        // Each branch moves i forward by at least one byte, so damaged input cannot stall the
        // loop.
        while (i < n) {
            const char c = m_daten[i];
            if (c == '{') {
                // Must come before the state changes: the buffered text belongs to the format of
                // the state that is on top now. The same holds in the two branches below.
                Ausgeben();
                GruppeAuf();
                ++i;
            } else if (c == '}') {
                Ausgeben();
                GruppeZu();
                ++i;
            } else if (c == '\\') {
                Ausgeben();
                i = Steuerung(i + 1);
            } else if (c == '\r' || c == '\n' || c == '\0') {
                // Raw line breaks are only layout of the file; paragraphs come from control words.
                ++i;
            } else {
                // Bytes are decoded one by one, so each counts as one character when fallbacks are
                // skipped.
                Zeichen(uchar(c) < 0x80 ? QString(QChar(uchar(c))) : textdatei::AusWindows1252(QByteArray(1, c)));
                ++i;
            }
        }
        // Text is still buffered here when the final closing brace is missing.
        Ausgeben();
        m_cursor.setBlockFormat(m_absatzZuletzt);
    }

private:
    // The stack is never empty: it starts with one state, and GruppeZu leaves the last one in
    // place.
    Zustand& Jetzt() { return m_stapel.back(); }

    void GruppeAuf()
    {
        m_ausstehendeFallbacks = 0;
        // Beyond the limit groups are only counted, so that their closing braces can be matched
        // without popping a state that belongs to an outer group.
        if (m_stapel.size() >= kMaxTiefe) {
            ++m_zuTief;
            return;
        }
        m_stapel.push_back(m_stapel.back());
    }

    void GruppeZu()
    {
        m_ausstehendeFallbacks = 0;
        if (m_zuTief > 0) {
            --m_zuTief;
            return;
        }
        // An entry may end with its group instead of a ";". If the ";" did come, the name is
        // already empty and this call stores nothing.
        if (Jetzt().ziel == Ziel::Schrifttabelle)
            SchriftEintragBeenden();
        // The outermost state stays: text after a surplus "}" is still read.
        if (m_stapel.size() > 1)
            m_stapel.pop_back();
    }

    bool TextErlaubt() const { return m_zuTief == 0 && m_stapel.back().ziel == Ziel::Text; }

    // One character of the text (or of a table entry's name).
    void Zeichen(const QString& s)
    {
        if (m_ausstehendeFallbacks > 0) {
            --m_ausstehendeFallbacks;
            return;
        }
        if (m_zuTief > 0)
            return;
        switch (Jetzt().ziel) {
        case Ziel::Text:
            m_puffer += s;
            break;
        case Ziel::Schrifttabelle:
            if (s == QLatin1String(";"))
                SchriftEintragBeenden();
            else
                m_schriftName += s;
            break;
        case Ziel::Farbtabelle:
            if (s == QLatin1String(";")) {
                // A ";" with no colour word before it stands for the automatic colour and is
                // stored as nullopt. It still takes up a number, so "\colortbl;\red255;" makes red
                // colour 1.
                m_farben.push_back(m_farbeGesetzt ? std::optional<QColor>(m_farbe) : std::nullopt);
                m_farbe = QColor(0, 0, 0);
                m_farbeGesetzt = false;
            }
            break;
        case Ziel::Ueberspringen:
            break;
        }
    }

    // Text collected since the last control goes in with the format it was
    // written in (formats only change at controls and group ends).
    void Ausgeben()
    {
        if (m_puffer.isEmpty())
            return;
        m_cursor.insertText(m_puffer, Jetzt().zeichen);
        m_puffer.clear();
        m_absatzZuletzt = Jetzt().absatz;
    }

    // Stores the name under the number that \f gave and gets ready for the next entry. An entry
    // without a number or a name is dropped; a repeated number replaces the earlier name.
    void SchriftEintragBeenden()
    {
        const QString name = m_schriftName.trimmed();
        if (m_schriftNummer >= 0 && !name.isEmpty())
            m_schriften.insert(m_schriftNummer, name);
        m_schriftName.clear();
        m_schriftNummer = -1;
    }

    // Gives nullopt both for the automatic colour and for a number outside the table; the callers
    // then clear the colour.
    std::optional<QColor> Farbe(int index) const
    {
        if (index < 0 || std::size_t(index) >= m_farben.size())
            return std::nullopt;
        return m_farben[std::size_t(index)];
    }

    void Absatz()
    {
        if (!TextErlaubt())
            return;
        // A paragraph takes the format in force at its end mark, so the format is set on the
        // finished block as well as on the new one. The text before the mark was already flushed
        // by Lesen.
        m_cursor.setBlockFormat(Jetzt().absatz);
        m_cursor.insertBlock(Jetzt().absatz, Jetzt().zeichen);
        m_absatzZuletzt = Jetzt().absatz;
    }

    // Reads the control after a backslash at i; returns the position after it.
    qsizetype Steuerung(qsizetype i)
    {
        const qsizetype n = m_daten.size();
        if (i >= n)
            return n;
        const char c = m_daten[i];
        if (!IstBuchstabe(c))
            return Symbol(i);
        const qsizetype anfang = i;
        while (i < n && IstBuchstabe(m_daten[i]))
            ++i;
        // No known word is longer; a longer one is unknown as a whole.
        const QByteArray wort = m_daten.mid(anfang, std::min<qsizetype>(i - anfang, 32));
        std::optional<int> zahl;
        bool negativ = false;
        // A minus belongs to the number only if a digit follows; otherwise it stays in the data
        // and is read as text.
        if (i < n && m_daten[i] == '-' && i + 1 < n && IstZiffer(m_daten[i + 1])) {
            negativ = true;
            ++i;
        }
        if (i < n && IstZiffer(m_daten[i])) {
            qint64 wert = 0;
            while (i < n && IstZiffer(m_daten[i])) {
                // Capped at 2^32 in every round, so any count of digits fits into qint64. The
                // clamp below then cuts to int: 99999999999 ends as 2147483647.
                wert = std::min<qint64>(wert * 10 + (m_daten[i] - '0'), qint64(1) << 32);
                ++i;
            }
            wert = negativ ? -wert : wert;
            zahl = int(std::clamp<qint64>(wert, INT_MIN, INT_MAX));
        }
        // One space ends the control word and is part of it; a second one is already text.
        if (i < n && m_daten[i] == ' ')
            ++i;
        if (wort == "bin") {
            // Raw bytes follow, braces and backslashes among them.
            const qint64 laenge = std::max(0, zahl.value_or(0));
            // The sum is formed in 64 bits and cut to the end of the data; a missing or negative
            // length skips nothing.
            return qsizetype(std::min<qint64>(i + laenge, n));
        }
        Wort(wort, zahl);
        return i;
    }

    qsizetype Symbol(qsizetype i)
    {
        const char c = m_daten[i];
        switch (c) {
        case '\\':
        case '{':
        case '}':
            Zeichen(QString(QChar(QLatin1Char(c))));
            return i + 1;
        case '~':
            Zeichen(QString(QChar(0x00A0)));
            return i + 1;
        case '_':
            Zeichen(QString(QChar(0x2011)));
            return i + 1;
        case '*':
            // In a group that is too deep the top state belongs to an outer group, whose text must
            // not be dropped.
            if (m_zuTief == 0)
                Jetzt().ziel = Ziel::Ueberspringen;
            return i + 1;
        case '\r':
        case '\n':
            // A backslash before a line break acts like \par. With "\r\n" the "\n" left over is
            // ignored by Lesen, so only one paragraph results.
            Absatz();
            return i + 1;
        case '\'': {
            const int hoch = i + 1 < m_daten.size() ? HexWert(m_daten[i + 1]) : -1;
            const int tief = i + 2 < m_daten.size() ? HexWert(m_daten[i + 2]) : -1;
            // With a damaged or cut-off code only the mark is dropped, and the characters after it
            // are read as text. A whole one is joined from its digits: "e4" gives 14 * 16 + 4 =
            // 228.
            if (hoch < 0 || tief < 0)
                return i + 1;
            Zeichen(textdatei::AusWindows1252(QByteArray(1, char(hoch * 16 + tief))));
            return i + 3;
        }
        default:
            // "\-" (optional hyphen), "\:", "\|" and unknown symbols.
            return i + 1;
        }
    }

    void Wort(const QByteArray& w, std::optional<int> zahl)
    {
        // The top state is that of an outer group here and must stay untouched.
        if (m_zuTief > 0)
            return;
        Zustand& z = Jetzt();
        const int wert = zahl.value_or(1);
        // A switch without a number or with a number other than 0 turns on: \b and \b1 are bold,
        // \b0 is not.
        const bool an = !zahl || *zahl != 0;
        if (w != "u")
            m_ausstehendeFallbacks = 0;

        // Words that choose a destination are handled first, whatever the present destination is.
        // The choice holds until the group closes or another such word follows.
        if (w == "fonttbl") {
            z.ziel = Ziel::Schrifttabelle;
            return;
        }
        if (w == "colortbl") {
            z.ziel = Ziel::Farbtabelle;
            m_farben.clear();
            return;
        }
        if (w == "object") {
            z.ziel = Ziel::Ueberspringen;
            z.imObjekt = true;
            return;
        }
        if (w == "result") {
            // The flag was inherited from the enclosing \object group, whose other content stays
            // skipped.
            if (z.imObjekt)
                z.ziel = Ziel::Text;
            return;
        }
        if (IstZiel(w)) {
            z.ziel = Ziel::Ueberspringen;
            return;
        }
        if (z.ziel == Ziel::Schrifttabelle) {
            if (w == "f")
                m_schriftNummer = wert;
            return;
        }
        if (z.ziel == Ziel::Farbtabelle) {
            const int anteil = std::clamp(wert, 0, 255);
            if (w == "red")
                m_farbe.setRed(anteil);
            else if (w == "green")
                m_farbe.setGreen(anteil);
            else if (w == "blue")
                m_farbe.setBlue(anteil);
            else
                return;
            m_farbeGesetzt = true;
            return;
        }
        if (z.ziel != Ziel::Text && w != "uc")
            return;

        if (w == "par" || w == "sect" || w == "page" || w == "row") {
            Absatz();
        } else if (w == "line") {
            Zeichen(QString(QChar::LineSeparator));
        } else if (w == "tab" || w == "cell") {
            Zeichen(QStringLiteral("\t"));
        } else if (w == "u") {
            if (zahl) {
                // The number is a signed 16-bit value, so the upper half arrives negative: -10179
                // + 65536 = 55357, which is 0xD83D.
                const int code = *zahl < 0 ? *zahl + 65536 : *zahl;
                m_ausstehendeFallbacks = 0;
                if (code > 0 && code <= 0xFFFF)
                    Zeichen(QString(QChar(char16_t(code))));
                m_ausstehendeFallbacks = z.uc;
            }
        } else if (w == "uc") {
            // 0 means that no fallback follows. The upper limit keeps a damaged number from eating
            // long stretches of text.
            z.uc = std::clamp(zahl.value_or(1), 0, 10);
        } else if (w == "emdash") {
            Zeichen(QString(QChar(0x2014)));
        } else if (w == "endash") {
            Zeichen(QString(QChar(0x2013)));
        } else if (w == "bullet") {
            Zeichen(QString(QChar(0x2022)));
        } else if (w == "lquote") {
            Zeichen(QString(QChar(0x2018)));
        } else if (w == "rquote") {
            Zeichen(QString(QChar(0x2019)));
        } else if (w == "ldblquote") {
            Zeichen(QString(QChar(0x201C)));
        } else if (w == "rdblquote") {
            Zeichen(QString(QChar(0x201D)));
        } else if (w == "deff") {
            m_standardSchrift = wert;
        } else if (w == "plain") {
            z.zeichen = QTextCharFormat();
            // \deff usually stands before the font table, so only its number is kept and the name
            // is looked up here.
            if (const auto it = m_schriften.constFind(m_standardSchrift); it != m_schriften.constEnd())
                z.zeichen.setFontFamilies({*it});
        } else if (w == "b") {
            z.zeichen.setFontWeight(an ? QFont::Bold : QFont::Normal);
        } else if (w == "i") {
            z.zeichen.setFontItalic(an);
        } else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "uldash" || w == "ulth" ||
                   w == "ulwave") {
            z.zeichen.setFontUnderline(an);
        } else if (w == "ulnone") {
            z.zeichen.setFontUnderline(false);
        } else if (w == "strike" || w == "striked") {
            z.zeichen.setFontStrikeOut(an);
        } else if (w == "super") {
            z.zeichen.setVerticalAlignment(an ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal);
        } else if (w == "sub") {
            z.zeichen.setVerticalAlignment(an ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal);
        } else if (w == "nosupersub") {
            z.zeichen.setVerticalAlignment(QTextCharFormat::AlignNormal);
        } else if (w == "fs") {
            // The number counts half points: \fs24 is 12 pt. The cap gives 1638 pt; a missing,
            // zero or negative size changes nothing.
            if (zahl && *zahl > 0)
                z.zeichen.setFontPointSize(std::min(*zahl, 3276) / 2.0);
        } else if (w == "f") {
            // An unknown font number leaves the present family as it is.
            if (const auto it = m_schriften.constFind(wert); it != m_schriften.constEnd())
                z.zeichen.setFontFamilies({*it});
        } else if (w == "cf") {
            if (const auto farbe = Farbe(wert))
                z.zeichen.setForeground(*farbe);
            else
                z.zeichen.clearForeground();
        } else if (w == "highlight" || w == "cb" || w == "chcbpat") {
            if (const auto farbe = Farbe(wert))
                z.zeichen.setBackground(*farbe);
            else
                z.zeichen.clearBackground();
        } else if (w == "pard") {
            // Resets the paragraph format only; character formats are reset by \plain.
            z.absatz = QTextBlockFormat();
        } else if (w == "ql") {
            z.absatz.setAlignment(Qt::AlignLeft);
        } else if (w == "qc") {
            z.absatz.setAlignment(Qt::AlignHCenter);
        } else if (w == "qr") {
            z.absatz.setAlignment(Qt::AlignRight);
        } else if (w == "qj") {
            z.absatz.setAlignment(Qt::AlignJustify);
        } else if (w == "li") {
            // \li720 gives 720 / 15 = 48 pixels. The limit is 20 inches, and a negative margin
            // becomes 0, while the first-line indent below may be negative for hanging lines.
            z.absatz.setLeftMargin(std::clamp(wert, 0, 1440 * 20) / kTwipsJePixel);
        } else if (w == "fi") {
            z.absatz.setTextIndent(std::clamp(wert, -1440 * 20, 1440 * 20) / kTwipsJePixel);
        }
    }

    const QByteArray& m_daten;
    QTextDocument& m_doc;
    QTextCursor m_cursor;
    std::vector<Zustand> m_stapel{Zustand{}};
    // Number of open groups beyond kMaxTiefe; while it is above 0, nothing is written and the top
    // state must not be changed.
    std::size_t m_zuTief = 0;
    int m_ausstehendeFallbacks = 0;
    // Holds text in the format of the top state, so it has to be flushed before that state
    // changes.
    QString m_puffer;
    // The last paragraph ends with the file: it keeps the paragraph format
    // its text was written with, not that outside the closing groups.
    QTextBlockFormat m_absatzZuletzt;

    QHash<int, QString> m_schriften;
    int m_standardSchrift = 0;
    // -1 while the current entry has not named its number.
    int m_schriftNummer = -1;
    QString m_schriftName;

    std::vector<std::optional<QColor>> m_farben;
    QColor m_farbe{0, 0, 0};
    // Tells an explicit black, "\red0\green0\blue0;", from an empty entry, which is the automatic
    // colour.
    bool m_farbeGesetzt = false;
};

// ---- writing ---------------------------------------------------------------

QString Familie(const QTextCharFormat& f, const QTextDocument& doc)
{
    const QStringList familien = f.fontFamilies().toStringList();
    QString name = familien.isEmpty() ? doc.defaultFont().family() : familien.first();
    // In the font table a ";" ends the entry, so a name containing one would be cut off on
    // reading.
    name.remove(QRegularExpression(QStringLiteral("[;{}\\\\]")));
    return name;
}

// Takes the format's own size, else the default font's. A font set in pixels reports no point size
// and is converted at 96 per inch: 16 px * 0.75 = 12 pt.
double Punktgroesse(const QTextCharFormat& f, const QTextDocument& doc)
{
    if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
        return f.fontPointSize();
    const QFont standard = doc.defaultFont();
    if (standard.pointSizeF() > 0)
        return standard.pointSizeF();
    return standard.pixelSize() * 0.75;
}

// Appends text as 7-bit RTF. Tabs and line breaks are handled before the test that drops the
// remaining control characters and the placeholders of embedded objects.
void TextAnhaengen(QByteArray& aus, const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            aus += '\\';
            aus += char(u);
        } else if (u == '\t') {
            aus += "\\tab ";
        } else if (u == QChar::LineSeparator || u == '\n') {
            aus += "\\line ";
        } else if (u == 0x00A0) {
            aus += "\\~";
        } else if (u < 0x20 || u == QChar::ObjectReplacementCharacter) {
            continue;
        } else if (u < 0x80) {
            aus += char(u);
        } else {
            aus += "\\u" + QByteArray::number(int(qint16(u))) + '?';
        }
    }
}

// Numbers values in the order of their first use. A number never changes afterwards, so the body
// can refer to entries before the table is written.
class Tabelle {
public:
    int Index(const QString& wert)
    {
        const qsizetype i = m_werte.indexOf(wert);
        if (i >= 0)
            return int(i);
        m_werte << wert;
        return int(m_werte.size() - 1);
    }
    const QStringList& Werte() const { return m_werte; }

private:
    QStringList m_werte;
};

}  // namespace

bool IstRtf(const QByteArray& daten)
{
    qsizetype i = daten.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < daten.size() && (daten[i] == ' ' || daten[i] == '\t' || daten[i] == '\r' || daten[i] == '\n'))
        ++i;
    // mid returns fewer bytes at the end of short data, so the comparison just fails there.
    return daten.mid(i, 5) == "{\\rtf";
}

void Lesen(const QByteArray& daten, QTextDocument& doc)
{
    if (IstRtf(daten)) {
        Leser(daten, doc).Lesen();
        return;
    }
    QString text = textdatei::Dekodieren(daten);
    // Pairs must go first: replacing single "\r" earlier would turn each "\r\n" into two breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Takes off one break only: "a\n\n" still yields "a" and an empty paragraph.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    doc.setPlainText(text);
}

QByteArray Schreiben(const QTextDocument& doc)
{
    Tabelle schriften;
    // Registered first, so the document's default family gets number 0, which \deff0 in the header
    // names.
    schriften.Index(Familie(QTextCharFormat(), doc));
    Tabelle farben;  // colour 0 is the automatic one: not listed
    QByteArray koerper;

    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat a = b.blockFormat();
        // Resets the format of the preceding paragraph. Left alignment is what remains after it
        // and is not written.
        koerper += "\\pard";
        const Qt::Alignment ausrichtung = a.alignment() & Qt::AlignHorizontal_Mask;
        if (ausrichtung & Qt::AlignHCenter)
            koerper += "\\qc";
        else if (ausrichtung & Qt::AlignRight)
            koerper += "\\qr";
        else if (ausrichtung & Qt::AlignJustify)
            koerper += "\\qj";
        if (a.leftMargin() > 0)
            koerper += "\\li" + QByteArray::number(qRound(a.leftMargin() * kTwipsJePixel));
        if (a.textIndent() != 0)
            koerper += "\\fi" + QByteArray::number(qRound(a.textIndent() * kTwipsJePixel));
        // Ends the last control word; without it the text could be read as part of that word.
        koerper += ' ';
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment teil = it.fragment();
            if (!teil.isValid())
                continue;
            const QTextCharFormat f = teil.charFormat();
            // Each run has its own group, so its formats end at the closing brace and need no
            // switching off.
            koerper += "{\\f" + QByteArray::number(schriften.Index(Familie(f, doc)));
            // In half points: 10.5 pt becomes \fs21.
            koerper += "\\fs" + QByteArray::number(qRound(Punktgroesse(f, doc) * 2));
            if (f.fontWeight() >= QFont::DemiBold)
                koerper += "\\b";
            if (f.fontItalic())
                koerper += "\\i";
            if (f.fontUnderline())
                koerper += "\\ul";
            if (f.fontStrikeOut())
                koerper += "\\strike";
            if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
                koerper += "\\super";
            else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
                koerper += "\\sub";
            // Written only when the format sets a colour itself. The + 1 leaves number 0 to the
            // automatic colour, so the first colour used is \cf1.
            if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
                koerper += "\\cf" + QByteArray::number(farben.Index(f.foreground().color().name()) + 1);
            if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
                koerper += "\\highlight" + QByteArray::number(farben.Index(f.background().color().name()) + 1);
            koerper += ' ';
            TextAnhaengen(koerper, teil.text());
            koerper += '}';
        }
        // Only between paragraphs: a \par after the last one would add an empty paragraph on
        // reading.
        if (b.next().isValid())
            koerper += "\\par\r\n";
    }

    QByteArray aus = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    for (int i = 0; i < schriften.Werte().size(); ++i) {
        aus += "{\\f" + QByteArray::number(i) + "\\fnil ";
        TextAnhaengen(aus, schriften.Werte()[i]);
        aus += ";}";
    }
    // The lone ";" fills number 0, so the colours listed below start at 1.
    aus += "}{\\colortbl;";
    for (const QString& name : farben.Werte()) {
        const QColor c(name);
        aus += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
               QByteArray::number(c.blue()) + ';';
    }
    aus += "}\r\n";
    aus += koerper;
    aus += "}\r\n";
    return aus;
}

}  // namespace rtf
