#include "exchange/icalzeilen.h"

#include "platform/textdatei.h"

namespace ical {

namespace {

// Length of the line break at d[i] (of n bytes), 0 when there is none.
qsizetype Umbruch(const char* d, qsizetype n, qsizetype i)
{
    if (d[i] == '\n')
        return 1;
    if (d[i] != '\r')
        return 0;
    if (i + 1 < n && d[i + 1] == '\n')
        return 2;
    if (i + 2 < n && d[i + 1] == '\r' && d[i + 2] == '\n')
        return 3;
    return 1;
}

}  // namespace

QString InhaltsText(const QByteArray& roh)
{
    // UTF-16 files are turned into UTF-8 first, so folds are found in octets.
    const bool utf16 = roh.startsWith("\xFF\xFE") || roh.startsWith("\xFE\xFF");
    const QByteArray bytes = utf16 ? textdatei::Dekodieren(roh).toUtf8() : roh;
    const char* d = bytes.constData();
    const qsizetype n = bytes.size();

    // The logical lines, each ended by "\n"; the bytes between line breaks
    // are copied as whole runs.
    QByteArray entfaltet;
    entfaltet.reserve(n);
    bool zeileOffen = false;  // the current logical line has content
    for (qsizetype i = 0; i < n;) {
        qsizetype ende = i;
        while (ende < n && d[ende] != '\n' && d[ende] != '\r')
            ++ende;
        if (ende > i) {
            entfaltet.append(d + i, ende - i);
            zeileOffen = true;
            i = ende;
            continue;
        }
        i += Umbruch(d, n, i);
        // Blank lines in between are nothing: a fold after them still
        // continues the last line with content.
        while (i < n && Umbruch(d, n, i) > 0)
            i += Umbruch(d, n, i);
        if (i < n && (d[i] == ' ' || d[i] == '\t')) {
            ++i;
            continue;
        }
        if (zeileOffen)
            entfaltet += '\n';
        zeileOffen = false;
    }
    return textdatei::Dekodieren(entfaltet);
}

std::vector<QStringView> ZeilenSichten(const QString& text)
{
    const QStringView t(text);
    std::vector<QStringView> zeilen;
    zeilen.reserve(std::size_t(t.count(QLatin1Char('\n'))) + 1);
    for (qsizetype anfang = 0; anfang < t.size();) {
        qsizetype ende = t.indexOf(QLatin1Char('\n'), anfang);
        if (ende < 0)
            ende = t.size();
        if (const QStringView zeile = t.sliced(anfang, ende - anfang); !zeile.trimmed().isEmpty())
            zeilen.push_back(zeile);
        anfang = ende + 1;
    }
    return zeilen;
}

QStringList InhaltsZeilen(const QByteArray& bytes)
{
    const QString text = InhaltsText(bytes);
    QStringList zeilen;
    for (const QStringView zeile : ZeilenSichten(text))
        zeilen << zeile.toString();
    return zeilen;
}

}  // namespace ical
