#pragma once
// A home of its own for a test that builds the program's windows with
// FensterErzeugen: an existing data folder with its note pad (no first-run
// questions) under XDG data and config folders inside a temporary folder.
// Its end puts back the environment, DatenPfad and AppPfad.

#include "store/datenordner.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class ProgrammHeim {
public:
    // Lays out the data folder and points the XDG folders into the home.
    void Einrichten() const
    {
        ASSERT_TRUE(m_heim.isValid());
        ASSERT_TRUE(QDir(m_heim.path()).mkpath(QStringLiteral("daten/Taviro6")));
        QFile todo(Datenordner() + QStringLiteral("Todo.txt"));
        ASSERT_TRUE(todo.open(QIODevice::WriteOnly));
        todo.write("-Notizen-\r\n");
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_heim.path() + QStringLiteral("/daten")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_heim.path() + QStringLiteral("/konfig")));
    }
    ~ProgrammHeim()
    {
        qputenv("XDG_DATA_HOME", m_altDaten);
        qputenv("XDG_CONFIG_HOME", m_altKonfig);
        DatenPfad = m_altDatenPfad;
        AppPfad = m_altAppPfad;
    }

    QString Pfad() const { return m_heim.path(); }
    // The data folder the program finds there, with a trailing "/".
    QString Datenordner() const { return m_heim.path() + QStringLiteral("/daten/Taviro6/"); }

private:
    QTemporaryDir m_heim;
    QByteArray m_altDaten = qgetenv("XDG_DATA_HOME");
    QByteArray m_altKonfig = qgetenv("XDG_CONFIG_HOME");
    QString m_altDatenPfad = DatenPfad;
    QString m_altAppPfad = AppPfad;
};
