#pragma once
// Small file helpers for tests that lay out data folders and archives.

#include "model/termin.h"
#include "store/codec.h"

#include <QByteArray>
#include <QDirIterator>
#include <QStringList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

// Writes bytes to a file, creating its folder; replaces an existing file.
inline void TestdateiSchreiben(const QString& pfad, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(pfad).path());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << pfad.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Writes bytes to the file name in ordner and gives its path.
inline QString TestdateiIn(const QDir& ordner, const QString& name, const QByteArray& bytes)
{
    const QString pfad = ordner.filePath(name);
    TestdateiSchreiben(pfad, bytes);
    return pfad;
}

// The bytes of a file, or "<fehlt>" when it cannot be read.
inline QByteArray TestdateiLesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// Relative path and content of every file below ordner.
inline std::map<QString, QByteArray> OrdnerInhalt(const QString& ordner)
{
    std::map<QString, QByteArray> inhalt;
    QDirIterator it(ordner, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        inhalt[QDir(ordner).relativeFilePath(pfad)] = TestdateiLesen(pfad);
    }
    return inhalt;
}

// A termine.dat with one appointment for each text.
inline QByteArray TermindateiMit(const QStringList& texte)
{
    std::vector<TerminPtr> termine;
    for (const QString& text : texte) {
        auto t = std::make_shared<TTermin>();
        t->Typ = 0;
        t->DatumZeit = 45000;
        t->DatumZeitEnde = 45000;
        t->Text = text;
        t->TUID = ZufallsID();
        termine.push_back(t);
    }
    return QByteArray("\xEF\xBB\xBF") + TermineToJSONArray(termine, false);
}
