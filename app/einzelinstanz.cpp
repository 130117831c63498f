/*
 * Lets one instance at a time work on a data folder and passes a later start's word to the one
 * already running. Starten first claims the folder through a lock file; the holder then listens on
 * a local socket beside it, while a start that finds the lock taken sends its word there and ends.
 * Incoming words are read in Lesen and become signals, but only after WorteAnnehmen has been
 * called; until then one word is kept waiting. The lock alone decides who may run, the socket only
 * carries words.
 */
#include "app/einzelinstanz.h"

#include "app/startparameter.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <utility>

#include <unistd.h>

namespace {

// A message that has not arrived completely after this time is dropped.
constexpr int kLesezeitMs = 2000;

// Creates the folder if needed and tells whether it may be used. Owner-only rights are set just on
// a folder created here; an existing one keeps its rights.
bool OrdnerSicher(const QString& ordner)
{
    QFileInfo info(ordner);
    if (!info.exists()) {
        if (!QDir().mkpath(ordner))
            return false;
        QFile::setPermissions(ordner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // QFileInfo caches what it has read, so without this the checks below could still see the
        // folder as absent.
        info.refresh();
    }
    // A folder of somebody else, or a link to one, is never used.
    return info.isDir() && !info.isSymLink() && info.ownerId() == uint(geteuid());
}

}  // namespace

Einzelinstanz::Einzelinstanz(QString ordner, QObject* parent)
    : QObject(parent), m_ordner(std::move(ordner))
{
}

Einzelinstanz::~Einzelinstanz() = default;

QByteArray Einzelinstanz::WortFuer(const QStringList& parameter)
{
    return QByteArray(startparameter::EnthaeltClose(parameter) ? kWortSchliessen : kWortWiederherstellen);
}

// Accepts exactly the two known words, with or without one trailing newline; other text, extra
// spaces or an overlong message give no command.
std::optional<Einzelinstanz::Befehl> Einzelinstanz::NachrichtLesen(const QByteArray& nachricht)
{
    if (nachricht.size() > kMaxNachricht)
        return std::nullopt;
    QByteArray wort = nachricht;
    if (wort.endsWith('\n'))
        wort.chop(1);
    if (wort == kWortSchliessen)
        return Befehl::Schliessen;
    if (wort == kWortWiederherstellen)
        return Befehl::Wiederherstellen;
    return std::nullopt;
}

QString Einzelinstanz::SocketPfad() const
{
    return m_ordner + QStringLiteral("/taviro6.socket");
}

QString Einzelinstanz::SperrPfad() const
{
    return m_ordner + QStringLiteral("/taviro6.lock");
}

// The order matters: folder check, lock, then socket. Removing the socket file before the lock is
// held would cut a running instance off from later starts.
Einzelinstanz::Ergebnis Einzelinstanz::Beanspruchen()
{
    if (!OrdnerSicher(m_ordner))
        return Ergebnis::OhneSchutz;
    // Kept as a member because QLockFile releases the lock when it is destroyed; the claim lasts
    // as long as this object holds it.
    m_sperre = std::make_unique<QLockFile>(SperrPfad());
    // Only a lock of a process that is gone is stale, however old it is.
    m_sperre->setStaleLockTime(0);
    if (!m_sperre->tryLock(0)) {
        // Held by another instance only when the lock names its holder;
        // anything else in its place (a folder, unreadable bytes) is no lock.
        qint64 pid = 0;
        QString rechner, programm;
        const bool andere = m_sperre->error() == QLockFile::LockFailedError
                            && m_sperre->getLockInfo(&pid, &rechner, &programm);
        m_sperre.reset();
        return andere ? Ergebnis::AndereLaeuft : Ergebnis::OhneSchutz;
    }
    // Like every file of the data folder, the lock is the owner's only.
    QFile::setPermissions(SperrPfad(), QFile::ReadOwner | QFile::WriteOwner);
    // The lock is ours, so a socket file left behind belongs to a dead instance.
    QLocalServer::removeServer(SocketPfad());
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &Einzelinstanz::Verbindung);
    // Without a listening socket this instance still counts as the first, since the lock is held.
    // Later starts then cannot deliver their word and are refused.
    if (!m_server->listen(SocketPfad())) {
        delete m_server;
        m_server = nullptr;
    }
    return Ergebnis::Erste;
}

void Einzelinstanz::Verbindung()
{
    while (QLocalSocket* s = m_server->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s] { Lesen(s); });
        // The socket is the timer's context object, so the call is dropped if the socket is
        // deleted earlier.
        QTimer::singleShot(kLesezeitMs, s, [s] { s->abort(); });
        // Bytes that arrived before readyRead was connected may raise no further signal, so they
        // are read here.
        if (s->bytesAvailable() > 0)
            Lesen(s);
    }
}

void Einzelinstanz::Lesen(QLocalSocket* s)
{
    // Peeking leaves the bytes in place, so a message arriving in pieces is seen from its start
    // each time. The one byte beyond the limit tells a message that is too long from one that just
    // fills it.
    const QByteArray bisher = s->peek(kMaxNachricht + 1);
    const bool vollstaendig = bisher.contains('\n');
    if (!vollstaendig && bisher.size() <= kMaxNachricht)
        return;  // wait for the rest
    s->readAll();
    // Only the text up to the first newline counts; whatever follows it is discarded. An overlong
    // message without a newline yields no command.
    const std::optional<Befehl> befehl = vollstaendig ? NachrichtLesen(bisher.left(bisher.indexOf('\n') + 1))
                                                      : std::nullopt;
    s->disconnectFromServer();
    if (!befehl)
        return;
    if (!m_annehmen) {
        // One slot is enough because closing wins: restore then close leaves close, and close then
        // restore leaves close as well.
        if (!m_wartend || *befehl == Befehl::Schliessen)
            m_wartend = befehl;
        return;
    }
    if (*befehl == Befehl::Schliessen)
        Q_EMIT SchliessenAngefordert();
    else
        Q_EMIT WiederherstellenAngefordert();
}

void Einzelinstanz::WorteAnnehmen()
{
    m_annehmen = true;
    // Emptying the slot before emitting means that a second call does not repeat the word.
    const std::optional<Befehl> wartend = std::exchange(m_wartend, std::nullopt);
    if (wartend == Befehl::Schliessen)
        Q_EMIT SchliessenAngefordert();
    else if (wartend == Befehl::Wiederherstellen)
        Q_EMIT WiederherstellenAngefordert();
}

// True means the word was written to the socket, not that it was carried out; the receiver may
// still be holding it back. Each wait has its own limit, so the call can take about three times
// wartenMs.
bool Einzelinstanz::Senden(const QByteArray& wort, int wartenMs) const
{
    QLocalSocket s;
    s.connectToServer(SocketPfad());
    if (!s.waitForConnected(wartenMs))
        return false;
    s.write(wort + '\n');
    if (!s.waitForBytesWritten(wartenMs))
        return false;
    s.disconnectFromServer();
    if (s.state() != QLocalSocket::UnconnectedState)
        s.waitForDisconnected(wartenMs);
    return true;
}

// Weiter is returned only with the lock held. Both refusals call melden first, so it must not be
// empty.
Einzelinstanz::Start Einzelinstanz::Starten(const QByteArray& wort, const std::function<void(const QString&)>& melden,
                                            int wartenMs)
{
    switch (Beanspruchen()) {
    case Ergebnis::Erste:
        return Start::Weiter;
    case Ergebnis::AndereLaeuft:
        if (Senden(wort, wartenMs))
            return Start::Uebergeben;
        melden(QStringLiteral("Taviro läuft bereits mit dem Datenordner %1, antwortet aber nicht. Damit keine "
                              "Termine überschrieben werden, wird kein zweites Taviro gestartet. Bitte beenden "
                              "Sie das andere Taviro (oder warten Sie, bis es ganz gestartet ist) und versuchen "
                              "Sie es dann erneut.")
                   .arg(QDir::toNativeSeparators(m_ordner)));
        return Start::Verweigert;
    case Ergebnis::OhneSchutz:
        break;
    }
    melden(QStringLiteral("Taviro kann nicht gestartet werden: die Sperrdatei %1 kann nicht angelegt werden (der "
                          "Datenordner ist nicht beschreibbar oder gehört einem anderen Benutzer). Ohne sie könnte ein zweites Taviro gleichzeitig in den Datenordner "
                          "schreiben und Termine überschreiben.")
               .arg(QDir::toNativeSeparators(SperrPfad())));
    return Start::Verweigert;
}
