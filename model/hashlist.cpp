/*
 * Supplies the hash and key comparison that THashList uses when its constructor gets none, and the
 * error it throws.
 */
#include "model/hashlist.h"

int DefaultHash(const QString& s)
{
    quint32 h = 0;
    for (const QChar c : s) {
        const quint32 gedreht = (h >> 6) | (h << 26);
        h = gedreht + (h ^ c.unicode());
    }
    // Dropping the top bit keeps the int from going negative.
    return static_cast<int>(h & 0x7FFFFFFFu);
}

int DefaultCompare(const QString& l, const QString& r)
{
    return QString::compare(l, r, Qt::CaseSensitive);
}

EHashList::EHashList(const QString& nachricht)
    : std::runtime_error(nachricht.toStdString()), Nachricht(nachricht)
{
}
