#pragma once
// A small table of text cells, addressed by row and column (the holiday
// tables). Reading a cell outside the table gives "".
//
// Its file form is a stream of cells: every cell is its text in UTF-8
// followed by one byte, 0x00 when another cell of the same row follows and
// 0x01 when the cell ends its row. The reader takes a file as far as it is
// sound: a leading byte-order mark is skipped, a missing last terminator
// still ends the last cell, and an oversized cell is cut. A file larger than
// MaxDateiBytes is not read at all: no holiday table comes near that size,
// and a table of it would hold the window for long.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class StringTabelle {
public:
    // Longest cell kept, in bytes; the rest of a longer cell is dropped.
    static constexpr int MaxZellenBytes = 4096;
    // Largest file read, in bytes; a larger file is refused whole.
    static constexpr qint64 MaxDateiBytes = 4 * 1024 * 1024;

    int Zeilen() const { return static_cast<int>(m_zeilen.size()); }
    // Length of the longest row.
    int Spalten() const { return m_spalten; }
    // The cell or "" outside the table (also for negative indices).
    QString Zelle(int zeile, int spalte) const;
    const QStringList& Zeile(int zeile) const;

    void Leeren();
    void ZeileAnhaengen(const QStringList& zellen);

    // Replaces the content by the stream in bytes (at most MaxDateiBytes of
    // them are read).
    void AusStream(const QByteArray& bytes);
    // Replaces the content by the file's stream; false (and an empty table)
    // when the file cannot be read or is larger than MaxDateiBytes. grund,
    // when given, then receives the German reason with the file's name.
    bool Laden(const QString& pfad, QString* grund = nullptr);
    // The German reason for a file larger than MaxDateiBytes.
    static QString ZuGrossText(const QString& pfad);
    // The stream form of the content.
    QByteArray ZuStream() const;

    // A stamp that changes with every change of the content and is never
    // shared by two tables, so that results computed from a table can be
    // kept until it changes.
    quint64 Stand() const { return m_stand; }

private:
    std::vector<QStringList> m_zeilen;
    int m_spalten = 0;
    quint64 m_stand = NeuerStand();

    static quint64 NeuerStand();
};
