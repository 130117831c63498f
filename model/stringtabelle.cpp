/*
 * Keeps a table of text cells and converts it from and to a byte stream in which 0x00 separates
 * cells and 0x01 ends a row. Rows may differ in length, and reading outside the table gives empty
 * results. Each change of content draws a fresh state number, so a holder of an old number can
 * tell that the table has changed.
 */
#include "model/stringtabelle.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <atomic>

namespace {

const QStringList& leereZeile()
{
    // Zeile returns a reference, so the empty row must outlive the call.
    static const QStringList leer;
    return leer;
}

}  // namespace

quint64 StringTabelle::NeuerStand()
{
    // One counter serves all tables, so no number is handed out twice, even to different tables or
    // threads.
    static std::atomic<quint64> zaehler{0};
    return ++zaehler;
}

QString StringTabelle::Zelle(int zeile, int spalte) const
{
    if (zeile < 0 || zeile >= Zeilen())
        return {};
    const QStringList& z = m_zeilen[static_cast<std::size_t>(zeile)];
    // Checked against this row's own length, since m_spalten is the width of the longest row.
    if (spalte < 0 || spalte >= z.size())
        return {};
    return z[spalte];
}

const QStringList& StringTabelle::Zeile(int zeile) const
{
    if (zeile < 0 || zeile >= Zeilen())
        return leereZeile();
    return m_zeilen[static_cast<std::size_t>(zeile)];
}

void StringTabelle::Leeren()
{
    m_zeilen.clear();
    m_spalten = 0;
    m_stand = NeuerStand();
}

void StringTabelle::ZeileAnhaengen(const QStringList& zellen)
{
    m_zeilen.push_back(zellen);
    m_spalten = std::max(m_spalten, static_cast<int>(zellen.size()));
    m_stand = NeuerStand();
}

void StringTabelle::AusStream(const QByteArray& bytes)
{
    Leeren();
    QByteArrayView rest(bytes);
    if (rest.size() > MaxDateiBytes)
        rest = rest.first(MaxDateiBytes);
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);

    QStringList zeile;
    qsizetype anfang = 0;
    // Runs one past the last byte so that the end closes an unfinished row: a 0x00 b 0x01 c gives
    // the rows (a, b) and (c). The test of ende keeps rest[i] from being read there.
    for (qsizetype i = 0; i <= rest.size(); ++i) {
        const bool ende = i == rest.size();
        if (!ende && rest[i] != '\0' && rest[i] != '\x01')
            continue;
        if (ende && anfang == i && zeile.isEmpty())
            break;  // the stream ended exactly after a row
        QByteArrayView zelle = rest.sliced(anfang, i - anfang);
        if (zelle.size() > MaxZellenBytes)
            zelle = zelle.first(MaxZellenBytes);
        zeile << QString::fromUtf8(zelle);
        // Counts from the separator, so the bytes cut from an overlong cell are skipped.
        anfang = i + 1;
        if (ende || rest[i] == '\x01') {
            ZeileAnhaengen(zeile);
            zeile.clear();
        }
    }
}

QString StringTabelle::ZuGrossText(const QString& pfad)
{
    return QStringLiteral("Die Datei \"%1\" ist größer als %2 MB und wird nicht gelesen.")
        .arg(QDir::toNativeSeparators(pfad))
        .arg(MaxDateiBytes / (1024 * 1024));
}

bool StringTabelle::Laden(const QString& pfad, QString* grund)
{
    // Emptied before the file is opened, so a failed load leaves no old rows behind.
    Leeren();
    QFile f(pfad);
    QString fehler;
    if (!f.open(QIODevice::ReadOnly))
        fehler = QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden.").arg(QDir::toNativeSeparators(pfad));
    else if (f.size() > MaxDateiBytes)
        fehler = ZuGrossText(pfad);
    if (!fehler.isEmpty()) {
        if (grund != nullptr)
            *grund = fehler;
        return false;
    }
    AusStream(f.read(MaxDateiBytes));
    return true;
}

QByteArray StringTabelle::ZuStream() const
{
    QByteArray out;
    for (const QStringList& zeile : m_zeilen) {
        for (qsizetype i = 0; i < zeile.size(); ++i) {
            out += zeile[i].toUtf8();
            // A row with one empty cell is written as a lone 0x01 and read back the same; a row
            // without cells writes nothing.
            out += i + 1 == zeile.size() ? '\x01' : '\0';
        }
    }
    return out;
}
