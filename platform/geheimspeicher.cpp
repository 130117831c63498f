#include "platform/geheimspeicher.h"

#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <qt6keychain/keychain.h>

namespace geheimspeicher {

namespace {

// Starts the job and waits for it within the bound; nehmen sees the job
// when it finished in time. A job that has not finished by then deletes
// itself whenever it does, and nothing here hears of it any more.
Ausgang Ausfuehren(QKeychain::Job* job, int grenzeMs, const std::function<void(QKeychain::Job*)>& nehmen = {})
{
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    QEventLoop schleife;
    bool fertig = false;
    QKeychain::Error fehler = QKeychain::OtherError;
    QObject::connect(job, &QKeychain::Job::finished, &schleife, [&](QKeychain::Job* j) {
        fertig = true;
        fehler = j->error();
        if (nehmen)
            nehmen(j);
        schleife.quit();
    });
    QTimer::singleShot(grenzeMs, &schleife, &QEventLoop::quit);
    job->start();
    schleife.exec(QEventLoop::ExcludeUserInputEvents);
    if (!fertig)
        return Ausgang::KeinSpeicher;
    switch (fehler) {
    case QKeychain::NoError: return Ausgang::Ok;
    case QKeychain::EntryNotFound: return Ausgang::NichtGefunden;
    default: return Ausgang::KeinSpeicher;
    }
}

}  // namespace

Gelesen Lesen(const QString& name, int grenzeMs)
{
    auto* job = new QKeychain::ReadPasswordJob(QString::fromLatin1(kDienst));
    job->setKey(name);
    Gelesen g;
    g.ausgang = Ausfuehren(job, grenzeMs, [&g](QKeychain::Job* j) {
        if (j->error() == QKeychain::NoError)
            g.wert = static_cast<QKeychain::ReadPasswordJob*>(j)->textData();
    });
    return g;
}

Ausgang Schreiben(const QString& name, const QString& wert, int grenzeMs)
{
    auto* job = new QKeychain::WritePasswordJob(QString::fromLatin1(kDienst));
    job->setKey(name);
    job->setTextData(wert);
    return Ausfuehren(job, grenzeMs);
}

Ausgang Entfernen(const QString& name, int grenzeMs)
{
    auto* job = new QKeychain::DeletePasswordJob(QString::fromLatin1(kDienst));
    job->setKey(name);
    return Ausfuehren(job, grenzeMs);
}

}  // namespace geheimspeicher
