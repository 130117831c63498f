#pragma once
// Sets the process time zone for the lifetime of the object and puts the
// zone the process had back afterwards, so tests that read local days do
// not depend on the machine's zone.

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

class Zeitzone {
public:
    explicit Zeitzone(const char* tz)
        : m_alt(qgetenv("TZ"))
        , m_hatte(qEnvironmentVariableIsSet("TZ"))
    {
        setzen(tz);
    }
    ~Zeitzone()
    {
        if (m_hatte)
            qputenv("TZ", m_alt);
        else
            qunsetenv("TZ");
        tzset();
    }
    Zeitzone(const Zeitzone&) = delete;
    Zeitzone& operator=(const Zeitzone&) = delete;

    static void setzen(const char* tz)
    {
        qputenv("TZ", tz);
        tzset();
    }

private:
    QByteArray m_alt;
    bool m_hatte;
};
