#include "exchange/icalzeilen.h"

#include "platform/textdatei.h"

namespace ical {

namespace {

// Length of the line break at bytes[i], 0 when there is none.
qsizetype Umbruch(const QByteArray& bytes, qsizetype i)
{
    if (bytes.at(i) == '\n')
        return 1;
    if (bytes.at(i) != '\r')
        return 0;
    if (i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
        return 2;
    if (i + 2 < bytes.size() && bytes.at(i + 1) == '\r' && bytes.at(i + 2) == '\n')
        return 3;
    return 1;
}

}  // namespace

QStringList InhaltsZeilen(const QByteArray& roh)
{
    // UTF-16 files are turned into UTF-8 first, so folds are found in octets.
    const bool utf16 = roh.startsWith("\xFF\xFE") || roh.startsWith("\xFE\xFF");
    const QByteArray bytes = utf16 ? textdatei::Dekodieren(roh).toUtf8() : roh;

    // The logical lines, each ended by "\n".
    QByteArray entfaltet;
    entfaltet.reserve(bytes.size());
    bool zeileOffen = false;  // the current logical line has content
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype umbruch = Umbruch(bytes, i);
        if (umbruch == 0) {
            entfaltet += bytes.at(i++);
            zeileOffen = true;
            continue;
        }
        i += umbruch;
        // Blank lines in between are nothing: a fold after them still
        // continues the last line with content.
        while (i < bytes.size() && Umbruch(bytes, i) > 0)
            i += Umbruch(bytes, i);
        if (i < bytes.size() && (bytes.at(i) == ' ' || bytes.at(i) == '\t')) {
            ++i;
            continue;
        }
        if (zeileOffen)
            entfaltet += '\n';
        zeileOffen = false;
    }
    const QString text = textdatei::Dekodieren(entfaltet);
    QStringList zeilen = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    zeilen.removeIf([](const QString& z) { return z.trimmed().isEmpty(); });
    return zeilen;
}

}  // namespace ical
