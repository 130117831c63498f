/*
 * Turns file bytes into text and text into file bytes. Lesen passes the whole file to Dekodieren,
 * which picks the encoding and falls back to AusWindows1252; ZeilenLesen then splits that text
 * into lines. Schreiben and ZeilenSchreiben build UTF-8 with a mark and hand it to BytesSchreiben,
 * whose error text stays in one variable shared by all writes, which LetzterFehler returns.
 */
#include "platform/textdatei.h"

#include "platform/sicheresschreiben.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <array>

namespace textdatei {

namespace {

// Replaced by each BytesSchreiben call, so a later success empties it; failed reads leave it
// alone.
QString g_letzterFehler;

// Code points of the bytes 0x80..0x9F in Windows-1252; the five undefined
// bytes keep their own value, as Windows' converter does.
constexpr std::array<char16_t, 32> kCp1252Oben = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

QString AusWindows1252(const QByteArray& bytes)
{
    QString s;
    s.resize(bytes.size());
    QChar* out = s.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // A plain char may be signed; as unsigned, byte 0x80 gives table index 0 and becomes
        // U+20AC.
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kCp1252Oben[b - 0x80]) : QChar(b);
    }
    return s;
}

QString Dekodieren(const QByteArray& bytes, qsizetype* ersetzt)
{
    if (ersetzt != nullptr)
        *ersetzt = 0;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool le = bytes.startsWith("\xFF\xFE");
        QStringDecoder dec(le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return dec.decode(QByteArrayView(bytes.constData() + 2, bytes.size() - 2));
    }
    // Stateless makes a sequence cut off at the end count as an error instead of waiting for more
    // input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(bytes);
    if (!utf8.hasError())
        return s;
    // The decoder put one replacement character for each bad byte; those
    // that the file itself holds (EF BF BD) are not counted as bad.
    const qsizetype schlecht = s.count(QChar::ReplacementCharacter) - bytes.count("\xEF\xBF\xBD");
    // A character stored as a surrogate pair counts once, through its high half.
    const qsizetype mehrbyte = std::count_if(s.cbegin(), s.cend(), [](QChar c) {
        return c.unicode() >= 0x80 && !c.isLowSurrogate() && c != QChar::ReplacementCharacter;
    });
    // The bytes 66 FC 72 give one bad byte and no well-formed character beyond ASCII, so they are
    // read as Windows-1252; with a valid C3 BC elsewhere in the file, 1 <= 1 keeps UTF-8.
    if (mehrbyte > 0 && schlecht <= mehrbyte) {
        if (ersetzt != nullptr)
            *ersetzt = schlecht;
        return s;
    }
    return AusWindows1252(bytes);
}

QString ErsetztHinweis(const QString& pfad, qsizetype ersetzt)
{
    return QStringLiteral("In der Datei %1 wurden beim Lesen ungültige Bytes (Anzahl: %2) durch das Zeichen \"\uFFFD\" "
                          "ersetzt. Der übrige Text ist unverändert; beim nächsten Speichern wird die Datei so "
                          "geschrieben.")
        .arg(pfad)
        .arg(ersetzt);
}

std::optional<QString> Lesen(const QString& pfad, qsizetype* ersetzt)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return Dekodieren(f.readAll(), ersetzt);
}

std::optional<QStringList> ZeilenLesen(const QString& pfad)
{
    auto text = Lesen(pfad);
    if (!text)
        return std::nullopt;
    QString t = *text;
    // CR LF goes first, or each such line break would turn into two and add an empty line.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Splitting an empty text would give one empty line instead of none.
    if (t.isEmpty())
        return QStringList{};
    QStringList zeilen = t.split(QLatin1Char('\n'));
    if (t.endsWith(QLatin1Char('\n')))
        zeilen.removeLast();
    return zeilen;
}

bool BytesSchreiben(const QString& pfad, const QByteArray& bytes, bool privat)
{
    g_letzterFehler = sicheresschreiben::Schreiben(pfad, bytes, privat);
    return g_letzterFehler.isEmpty();
}

bool Schreiben(const QString& pfad, const QString& text, bool privat)
{
    // Everything becomes LF first, so an existing CR LF does not end up as CR CR LF.
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return BytesSchreiben(pfad, QByteArray("\xEF\xBB\xBF") + t.toUtf8(), privat);
}

bool ZeilenSchreiben(const QString& pfad, const QStringList& zeilen)
{
    QString t;
    for (const QString& z : zeilen) {
        t += z;
        t += QLatin1String("\r\n");
    }
    return BytesSchreiben(pfad, QByteArray("\xEF\xBB\xBF") + t.toUtf8());
}

QString LetzterFehler()
{
    return g_letzterFehler;
}

}  // namespace textdatei
