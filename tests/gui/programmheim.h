#pragma once
// A home of its own for a test that builds the program's windows: a data
// folder "Taviro6" that already holds a note pad (so the start is no first
// run with its welcome), XDG_DATA_HOME and XDG_CONFIG_HOME pointing into
// the home, and at the end the environment and the program's data and
// program paths as they were.

#include "store/datenordner.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class ProgrammHeim {
public:
    ProgrammHeim()
    {
        QFile todo(DatenOrdner() + QStringLiteral("Todo.txt"));
        m_ok = m_heim.isValid() && QDir().mkpath(DatenOrdner()) && todo.open(QIODevice::WriteOnly) &&
               todo.write("-Notizen-\r\n") > 0;
        todo.close();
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
    ProgrammHeim(const ProgrammHeim&) = delete;
    ProgrammHeim& operator=(const ProgrammHeim&) = delete;

    bool Bereit() const { return m_ok; }
    // The data folder the program will find, with its trailing "/".
    QString DatenOrdner() const { return m_heim.path() + QStringLiteral("/daten/Taviro6/"); }

private:
    QTemporaryDir m_heim;
    QByteArray m_altDaten = qgetenv("XDG_DATA_HOME");
    QByteArray m_altKonfig = qgetenv("XDG_CONFIG_HOME");
    QString m_altDatenPfad = DatenPfad;
    QString m_altAppPfad = AppPfad;
    bool m_ok = false;
};
