#pragma once
// Switches the process to a German locale (decimal comma) for the lifetime
// of the object: the C library's locale and Qt's default locale. When no
// German C locale is installed, one is compiled into a temporary folder
// with localedef from the system's locale sources.

#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>

namespace testhilfe {

class DeutschesGebietsschema {
public:
    DeutschesGebietsschema()
        : m_vorher(std::setlocale(LC_ALL, nullptr)), m_qtVorher(QLocale())
    {
        if (const char* p = std::getenv("LOCPATH"))
            m_locpathVorher = std::make_unique<std::string>(p);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
            if (std::setlocale(LC_ALL, name)) {
                m_aktiv = true;
                break;
            }
        }
        if (!m_aktiv && m_ordner.isValid()) {
            const QString ziel = m_ordner.path() + QStringLiteral("/de_DE.UTF-8");
            QProcess::execute(QStringLiteral("localedef"),
                              {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                               QStringLiteral("UTF-8"), ziel});
            setenv("LOCPATH", m_ordner.path().toLocal8Bit().constData(), 1);
            m_aktiv = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        }
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    ~DeutschesGebietsschema()
    {
        std::setlocale(LC_ALL, m_vorher.c_str());
        if (m_locpathVorher)
            setenv("LOCPATH", m_locpathVorher->c_str(), 1);
        else
            unsetenv("LOCPATH");
        QLocale::setDefault(m_qtVorher);
    }

    DeutschesGebietsschema(const DeutschesGebietsschema&) = delete;
    DeutschesGebietsschema& operator=(const DeutschesGebietsschema&) = delete;

    bool aktiv() const { return m_aktiv; }

private:
    std::string m_vorher;
    QLocale m_qtVorher;
    std::unique_ptr<std::string> m_locpathVorher;
    QTemporaryDir m_ordner;
    bool m_aktiv = false;
};

}  // namespace testhilfe
