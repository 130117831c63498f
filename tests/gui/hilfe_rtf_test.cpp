// Rich text in and out of a text document: what a written file gives back,
// what foreign files give, what is skipped, and that damaged input never
// breaks the reader.
#include "platform/ui/rtf.h"

#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// One run of text with its resolved look (properties not set on the run
// come from the document's default font).
struct Lauf {
    QString text;
    QString familie;
    // Size in points, taken from the default font when the run sets none.
    double punkte = 0;
    bool fett = false, kursiv = false, unterstrichen = false, durchgestrichen = false;
    QString vorne, hinten;  // colour names, empty = none
    // Qt's vertical alignment as a number; 0 is normal text.
    int hochtief = 0;
    // Compares all fields, text included. Inhalt relies on this for merging runs, so a field added
    // here takes part there without further work.
    bool operator==(const Lauf&) const = default;
};

struct Absatz {
    Qt::Alignment ausrichtung;
    // Left margin of the paragraph, and the offset of its first line from that margin; a negative
    // offset gives a hanging indent.
    double einzug = 0, ersteZeile = 0;
    std::vector<Lauf> laeufe;
    bool operator==(const Absatz&) const = default;
};

// Lets GoogleTest print a paragraph when a comparison fails. It has to stay in the namespace of
// Absatz to be found.
std::ostream& operator<<(std::ostream& os, const Absatz& a)
{
    os << "[align " << int(a.ausrichtung) << " li " << a.einzug << " fi " << a.ersteZeile;
    for (const Lauf& l : a.laeufe)
        os << " {" << l.text.toStdString() << "|" << l.familie.toStdString() << "|" << l.punkte << "|"
           << l.fett << l.kursiv << l.unterstrichen << l.durchgestrichen << "|" << l.vorne.toStdString() << "|"
           << l.hinten.toStdString() << "|" << l.hochtief << "}";
    return os << "]";
}

// Turns a document into plain values that can be compared. Two documents that set their formats
// differently but look the same give the same result, because unset properties are resolved and
// equal neighbours are merged.
std::vector<Absatz> Inhalt(const QTextDocument& doc)
{
    std::vector<Absatz> aus;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // The mask drops vertical alignment bits. Qt reports an unset alignment as left, so a
        // paragraph without one equals one set to left.
        Absatz a{b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, b.blockFormat().leftMargin(),
                 b.blockFormat().textIndent(), {}};
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QStringList familien = f.fontFamilies().toStringList();
            Lauf l;
            l.text = it.fragment().text();
            l.familie = familien.isEmpty() ? doc.defaultFont().family() : familien.first();
            // Qt reports 0 for a size that was not set.
            l.punkte = f.fontPointSize() > 0 ? f.fontPointSize() : doc.defaultFont().pointSizeF();
            l.fett = f.fontWeight() >= QFont::DemiBold;
            l.kursiv = f.fontItalic();
            l.unterstrichen = f.fontUnderline();
            l.durchgestrichen = f.fontStrikeOut();
            // A run without a brush keeps an empty name, which stays distinct from a run
            // explicitly set to black.
            if (f.foreground().style() != Qt::NoBrush)
                l.vorne = f.foreground().color().name();
            if (f.background().style() != Qt::NoBrush)
                l.hinten = f.background().color().name();
            l.hochtief = int(f.verticalAlignment());
            // Neighbouring runs of the same look count as one.
            if (!a.laeufe.empty()) {
                // The copy takes over the new text, so the comparison below sees differences in
                // look alone. Two bold runs "fe" and "tt" thus become one run "fett".
                Lauf vorher = a.laeufe.back();
                vorher.text = l.text;
                if (vorher == l) {
                    a.laeufe.back().text += l.text;
                    continue;
                }
            }
            a.laeufe.push_back(l);
        }
        aus.push_back(a);
    }
    return aus;
}

// The caller owns the result. The fixed default font gives both sides of a comparison the same
// values for unset properties, whatever the system's own font is.
QTextDocument* NeuesDokument()
{
    auto* doc = new QTextDocument;
    QFont standard(QStringLiteral("DejaVu Sans"));
    standard.setPointSize(10);
    doc->setDefaultFont(standard);
    return doc;
}

// The text as read, paragraphs joined by "\n" (line breaks and no-break
// spaces stay what they are).
QString Gelesen(const QByteArray& daten)
{
    QTextDocument doc;
    rtf::Lesen(daten, doc);
    // Blocks are read one by one because toPlainText() would turn line separators into "\n" and
    // no-break spaces into ordinary ones.
    QStringList absaetze;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        absaetze << b.text();
    return absaetze.join(QLatin1Char('\n'));
}

}  // namespace

TEST(Rtf, FormatierungUeberstehtSchreibenUndLesen)
{
    std::unique_ptr<QTextDocument> doc(NeuesDokument());
    QTextCursor c(doc.get());
    // Starts from an empty format for each run, so nothing carries over from the run before and
    // what is not set stays unset.
    const auto text = [&c](const QString& t, auto setzen) {
        QTextCharFormat f;
        setzen(f);
        c.insertText(t, f);
    };
    text(QStringLiteral("normal "), [](QTextCharFormat&) {});
    text(QStringLiteral("fett "), [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
    text(QStringLiteral("kursiv "), [](QTextCharFormat& f) { f.setFontItalic(true); });
    text(QStringLiteral("unterstrichen "), [](QTextCharFormat& f) { f.setFontUnderline(true); });
    text(QStringLiteral("durch "), [](QTextCharFormat& f) { f.setFontStrikeOut(true); });
    text(QStringLiteral("alles"), [](QTextCharFormat& f) {
        f.setFontWeight(QFont::Bold);
        f.setFontItalic(true);
        f.setFontUnderline(true);
    });
    QTextBlockFormat mitte;
    mitte.setAlignment(Qt::AlignHCenter);
    c.insertBlock(mitte);
    text(QStringLiteral("gross"), [](QTextCharFormat& f) { f.setFontPointSize(18); });
    // RTF stores sizes in half points, so 10.5 is kept exactly as 21; rounding to whole points
    // would show up here.
    text(QStringLiteral(" halb"), [](QTextCharFormat& f) { f.setFontPointSize(10.5); });
    text(QStringLiteral(" serif"), [](QTextCharFormat& f) { f.setFontFamilies({QStringLiteral("DejaVu Serif")}); });
    QTextBlockFormat rechts;
    rechts.setAlignment(Qt::AlignRight);
    c.insertBlock(rechts);
    text(QStringLiteral("rot"), [](QTextCharFormat& f) { f.setForeground(QColor(200, 0, 0)); });
    text(QStringLiteral(" markiert"), [](QTextCharFormat& f) { f.setBackground(QColor(255, 255, 0)); });
    // Comes back to a colour already used, with another one in between, so a wrong index into the
    // colour table would be noticed.
    text(QStringLiteral(" rot2"), [](QTextCharFormat& f) { f.setForeground(QColor(200, 0, 0)); });
    text(QStringLiteral(" blau"), [](QTextCharFormat& f) { f.setForeground(QColor(0, 0, 255)); });
    text(QStringLiteral(" hoch"), [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); });
    QTextBlockFormat einzug;
    einzug.setLeftMargin(24);
    // With a margin of 24 the first line starts at 8. The sign has to survive for the hanging
    // indent to come back.
    einzug.setTextIndent(-16);
    c.insertBlock(einzug);
    text(QStringLiteral("eingerückt"), [](QTextCharFormat&) {});
    c.insertBlock(QTextBlockFormat());  // an empty paragraph in the middle
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignJustify);
    c.insertBlock(block);
    text(QStringLiteral("Blocksatz"), [](QTextCharFormat&) {});

    const QByteArray geschrieben = rtf::Schreiben(*doc);
    EXPECT_TRUE(rtf::IstRtf(geschrieben));
    // Made by the same function as the source, so properties left unset resolve to the same font
    // on both sides.
    std::unique_ptr<QTextDocument> zurueck(NeuesDokument());
    rtf::Lesen(geschrieben, *zurueck);

    const auto erwartet = Inhalt(*doc);
    const auto gelesen = Inhalt(*zurueck);
    // Has to stop the test on a mismatch, since the loop indexes both lists by the expected size.
    ASSERT_EQ(gelesen.size(), erwartet.size()) << geschrieben.constData();
    for (std::size_t i = 0; i < erwartet.size(); ++i)
        EXPECT_EQ(gelesen[i], erwartet[i]) << "paragraph " << i << "\n" << geschrieben.constData();

    // Writing the read document again gives the same file.
    EXPECT_EQ(rtf::Schreiben(*zurueck), geschrieben);
}

TEST(Rtf, JedesZeichenUeberstehtSchreibenUndLesen)
{
    // Mixes characters of the Windows-1252 range, other scripts, an emoji that takes two UTF-16
    // units, and the backslash and braces that RTF itself uses as syntax.
    const QString text = QStringLiteral("Grüße aus Köln: ÄÖÜ äöü ß € „zitiert“ – Ωμέγα Привет 日本語 😀\t"
                                        "\\{Klammern}\u00A0geschützt") +
                         QChar(QChar::LineSeparator) + QStringLiteral("zweite Zeile");
    QTextDocument doc;
    QTextCursor(&doc).insertText(text);
    const QByteArray geschrieben = rtf::Schreiben(doc);
    // The cast matters where char is signed: a byte such as 0xFC would be negative there and pass
    // as less than 0x80.
    for (const char b : geschrieben)
        ASSERT_LT(uchar(b), 0x80) << "the file holds 7-bit ASCII only";
    QTextDocument zurueck;
    rtf::Lesen(geschrieben, zurueck);
    EXPECT_EQ(zurueck.begin().text(), text);
    // The line separator has to come back as a break within the paragraph; written as a paragraph
    // end it would give two blocks.
    EXPECT_EQ(zurueck.blockCount(), 1);
}

TEST(Rtf, FremdeDateienUndUebersprungeneTeile)
{
    struct Fall {
        const char* name;
        // The byte count after \bin wins over the syntax. In the picture case the six bytes }{\x\}
        // are skipped unread, the b still belongs to the picture, and the next brace closes it,
        // which leaves "ac".
        QByteArray rtf;
        // Paragraphs are joined by "\n" as Gelesen returns them. A \line is expected as a line
        // separator instead, and a backslash before a line end counts as a paragraph end.
        QString text;
    };
    // Codes above 32767 are written as negative numbers: -10179 + 65536 is 0xD83D and -8704 +
    // 65536 is 0xDE00, and the two halves together make the emoji. The "?" between them must be
    // dropped, or the pair would be torn apart.
    const Fall faelle[] = {
        {"Windows-1252-Bytes", "{\\rtf1\\ansi\\ansicpg1252 Gr\\'fc\\'dfe \\'80 \xe4}", QStringLiteral("Grüße € ä")},
        {"Unicode mit Ersatzzeichen", "{\\rtf1 \\u8364?\\u-10179?\\u-8704? x}", QStringLiteral("€😀 x")},
        {"zwei Ersatzzeichen", "{\\rtf1\\uc2 \\u1046\\'c6\\'c7 ok}", QStringLiteral("Ж ok")},
        {"kein Ersatzzeichen", "{\\rtf1\\uc0 \\u1046 ok}", QStringLiteral("Жok")},
        {"Ersatz endet an der Gruppe", "{\\rtf1 {\\u1046}?}", QStringLiteral("Ж?")},
        {"Absatz, Zeile, Tab", "{\\rtf1 a\\par b\\line c\\tab d}",
         QStringLiteral("a\nb") + QChar(QChar::LineSeparator) + QStringLiteral("c\td")},
        {"Sonderzeichen", "{\\rtf1 \\{\\}\\\\ \\endash\\emdash\\bullet\\ldblquote\\rdblquote\\~}",
         QStringLiteral("{}\\ –—•“”\u00A0")},
        {"Zeilenumbrüche der Datei zählen nicht", "{\\rtf1 ein\r\nWort\\\nneu}", QStringLiteral("einWort\nneu")},
        {"Stern-Ziele", "{\\rtf1{\\*\\generator Riched20;}{\\*\\unbekannt {geschachtelt}}Text}", QStringLiteral("Text")},
        {"Infos, Formate, Kopfzeilen", "{\\rtf1{\\info{\\title Titel}{\\author A}}{\\stylesheet{\\s0 Normal;}}"
                                       "{\\header Kopf}{\\footer Fuss}Text}",
         QStringLiteral("Text")},
        {"Bild", "{\\rtf1 vor{\\pict\\pngblip\\picw10 89504e470d0a1a0a}nach}", QStringLiteral("vornach")},
        {"Bild mit Binärdaten", "{\\rtf1 a{\\pict\\bin6 }{\\x\\}b}c}", QStringLiteral("ac")},
        {"Binärdaten im Text", "{\\rtf1 a\\bin3 {}\\ c}", QStringLiteral("a c")},
        {"Objekt behält sein Ergebnis", "{\\rtf1 {\\object\\objemb{\\*\\objclass Paint}{\\*\\objdata 0102}"
                                        "{\\result {\\pict 00}Ersatztext}}!}",
         QStringLiteral("Ersatztext!")},
        {"Feld behält sein Ergebnis", "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"https://x.example\"}"
                                      "{\\fldrslt Verweis}} da}",
         QStringLiteral("Verweis da")},
        {"Feldbefehl ohne Stern", "{\\rtf1 {\\field{\\fldinst PAGE}{\\fldrslt 7}}}", QStringLiteral("7")},
        {"Schrift- und Farbtabelle sind kein Text",
         "{\\rtf1{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1{\\*\\panose 0}Times;}}"
         "{\\colortbl;\\red255\\green0\\blue0;}\\f1 x}",
         QStringLiteral("x")},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Gelesen(f.rtf), f.text) << f.name;
}

TEST(Rtf, FremdeFormatierung)
{
    // As a simple word processor writes it.
    const QByteArray datei =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}"
        "{\\f1\\fnil Courier New;}}\r\n{\\colortbl ;\\red0\\green77\\blue187;}\r\n"
        "{\\*\\generator Riched20 10.0;}\\viewkind4\\uc1 \r\n"
        "\\pard\\sa200\\sl276\\slmult1\\qc\\f0\\fs22\\lang7 Normal \\b fett\\b0  \\i kursiv\\i0  "
        "\\ul unter\\ulnone  \\cf1 blau\\cf0  \\f1\\fs28 mono\\par\r\n\\pard\\plain Schluss\\par\r\n}";
    QTextDocument doc;
    rtf::Lesen(datei, doc);
    const auto inhalt = Inhalt(doc);
    ASSERT_EQ(inhalt.size(), 3u);  // the closing \par starts an empty paragraph
    // One space after a control word merely ends it. Where the file has two, as after \b0, the
    // second is text, so the words come out with single spaces between them.
    EXPECT_EQ(doc.begin().text(), QStringLiteral("Normal fett kursiv unter blau mono"));
    EXPECT_EQ(inhalt[0].ausrichtung, Qt::AlignHCenter);
    // \pard resets the paragraph, so the centring set by \qc must not reach the second one.
    EXPECT_EQ(inhalt[1].ausrichtung, Qt::AlignLeft);
    // Looking up a missing text adds a default Lauf. The check that "Normal" is not bold would
    // pass on such an entry, but the family and size checks on the same run would not.
    std::map<QString, Lauf> nachText;
    // The runs carry the spaces next to them, such as "Normal ", so they are trimmed to serve as
    // keys.
    for (const Lauf& l : inhalt[0].laeufe)
        nachText[l.text.trimmed()] = l;
    EXPECT_TRUE(nachText[QStringLiteral("fett")].fett);
    EXPECT_FALSE(nachText[QStringLiteral("Normal")].fett);
    EXPECT_TRUE(nachText[QStringLiteral("kursiv")].kursiv);
    EXPECT_TRUE(nachText[QStringLiteral("unter")].unterstrichen);
    // The entry before the first semicolon of the table is the automatic colour, so \cf1 means the
    // one after it: green 77 is 4d and blue 187 is bb.
    EXPECT_EQ(nachText[QStringLiteral("blau")].vorne, QStringLiteral("#004dbb"));
    EXPECT_EQ(nachText[QStringLiteral("Normal")].familie, QStringLiteral("Calibri"));
    // \fs counts half points, so \fs22 is 11 and \fs28 below is 14.
    EXPECT_EQ(nachText[QStringLiteral("Normal")].punkte, 11.0);
    EXPECT_EQ(nachText[QStringLiteral("mono")].familie, QStringLiteral("Courier New"));
    EXPECT_EQ(nachText[QStringLiteral("mono")].punkte, 14.0);
    EXPECT_TRUE(nachText[QStringLiteral("mono")].vorne.isEmpty()) << "\\cf0 is the automatic colour";
    // \plain goes back to the default font of the table.
    EXPECT_EQ(inhalt[1].laeufe.at(0).familie, QStringLiteral("Calibri"));
}

TEST(Rtf, KlartextWirdAlsTextGelesen)
{
    struct Fall {
        const char* name;
        QByteArray daten;
        QString text;
        // Checked apart from the text. An empty input still gives 1, as a document has at least
        // one block.
        int absaetze;
    };
    // A closing line end adds no paragraph, so the first case has three and not four. Bytes that
    // are not valid UTF-8 are read as Windows-1252. Some literals are split because a hex escape
    // takes in all hex digits that follow: \xdf directly before the e would be read as \xdfe.
    const Fall faelle[] = {
        {"Zeilen mit CR LF", "\xEF\xBB\xBF" "Eins\r\n\r\nDrei\r\n", QStringLiteral("Eins\n\nDrei"), 3},
        {"Windows-1252", "Gr\xfc\xdf" "e\n", QStringLiteral("Grüße"), 1},
        {"UTF-8 ohne Zeilenende", "Köln", QStringLiteral("Köln"), 1},
        {"geschweifte Klammer ohne rtf", "{kein rtf}", QStringLiteral("{kein rtf}"), 1},
        {"leer", "", QString(), 1},
    };
    for (const Fall& f : faelle) {
        // An opening brace alone does not make a file rich text, as the case "{kein rtf}" shows.
        EXPECT_FALSE(rtf::IstRtf(f.daten)) << f.name;
        QTextDocument doc;
        rtf::Lesen(f.daten, doc);
        EXPECT_EQ(doc.toPlainText(), f.text) << f.name;
        EXPECT_EQ(doc.blockCount(), f.absaetze) << f.name;
    }
    // A byte order mark and white space before the opening brace do not hide the rich text.
    EXPECT_TRUE(rtf::IstRtf("\xEF\xBB\xBF \r\n{\\rtf1 x}"));
}

// First fixed cases of damage with the text that must still come out, then random damage where
// just the return from the reader counts.
TEST(Rtf, BeschaedigteDateienBrechenNichts)
{
    struct Fall {
        const char* name;
        QByteArray rtf;
        // What can still be read is kept. A broken \' escape is dropped and its remaining
        // characters become text, so x\'4 gives "x4". Surplus closing braces do not end the
        // reading, and a binary length beyond the end swallows the rest.
        QString text;
    };
    // A reader that called itself for each of the 100000 levels could run out of stack. The
    // innermost text is expected to be dropped, while the braces still have to be matched so that
    // " Ende" is read again.
    const QByteArray tief = "{\\rtf1 Anfang" + QByteArray(100000, '{') + "tief" + QByteArray(100000, '}') + " Ende}";
    const Fall faelle[] = {
        {"nur der Anfang", "{\\rtf1", QString()},
        {"zu viele Klammern zu", "{\\rtf1 a}}}}} b", QStringLiteral("a b")},
        {"Klammer nie geschlossen", "{\\rtf1 {\\b fett", QStringLiteral("fett")},
        {"Backslash am Ende", "{\\rtf1 x\\", QStringLiteral("x")},
        {"halbes Hex", "{\\rtf1 x\\'4", QStringLiteral("x4")},
        {"falsches Hex", "{\\rtf1 x\\'zz}", QStringLiteral("xzz")},
        {"riesige Zahl", "{\\rtf1 \\fs99999999999999999999 x\\u99999999999 ?y}", QStringLiteral("xy")},
        {"Binärlänge über das Ende", "{\\rtf1 x\\bin999999999 abc", QStringLiteral("x")},
        {"negative Binärlänge", "{\\rtf1 x\\bin-5 y}", QStringLiteral("xy")},
        {"Unicode ohne Zahl", "{\\rtf1 \\u \\u- x}", QStringLiteral("- x")},
        {"abgebrochene Schrifttabelle", "{\\rtf1{\\fonttbl{\\f0 Arial", QString()},
        {"Farbe und Schrift außerhalb der Tabelle", "{\\rtf1{\\colortbl;\\red1;}\\cf99\\f-5\\highlight7 x}",
         QStringLiteral("x")},
        {"langes Steuerwort", "{\\rtf1 \\" + QByteArray(5000, 'a') + " x}", QStringLiteral("x")},
        {"tiefe Schachtelung", tief, QStringLiteral("Anfang Ende")},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Gelesen(f.rtf), f.text) << f.name;

    // Random damage to a real file: any result, but no crash and no hang.
    QTextDocument quelle;
    QTextCursor c(&quelle);
    QTextCharFormat fett;
    fett.setFontWeight(QFont::Bold);
    // Bold, colour, non-ASCII text and escaped braces give the damage below different kinds of
    // syntax to hit.
    fett.setForeground(Qt::red);
    c.insertText(QStringLiteral("Grüße 日本"), fett);
    c.insertBlock();
    c.insertText(QStringLiteral("zweite {Zeile}"));
    const QByteArray gut = rtf::Schreiben(quelle);
    // The fixed seed gives the same damage in each run, so a crash can be repeated.
    QRandomGenerator zufall(4711);
    // Mostly characters that carry meaning in RTF, so that a replacement is likely to break
    // structure, together with a zero byte and a byte outside ASCII.
    const char teile[] = {'{', '}', '\\', '\'', '0', '9', '-', ' ', 'u', 'b', '\0', char(0xFF)};
    for (int runde = 0; runde < 500; ++runde) {
        QByteArray kaputt = gut;
        // bounded(8) gives 0 to 7, so each round makes one to eight changes.
        const int aenderungen = 1 + int(zufall.bounded(8));
        // Removing bytes can empty the data, and there would be no valid position left to choose.
        for (int i = 0; i < aenderungen && !kaputt.isEmpty(); ++i) {
            const int stelle = int(zufall.bounded(kaputt.size()));
            switch (zufall.bounded(3)) {
            case 0: kaputt[stelle] = teile[zufall.bounded(int(sizeof teile))]; break;
            // Takes out one to five bytes; QByteArray stops at the end when fewer are left.
            case 1: kaputt.remove(stelle, 1 + int(zufall.bounded(5))); break;
            // Cuts behind the chosen position, so at least one byte remains.
            default: kaputt.truncate(stelle + 1); break;
            }
        }
        QTextDocument doc;
        // The result is not checked, since damaged input may give any text; the round passes when
        // the call returns.
        rtf::Lesen(kaputt, doc);
    }
}
