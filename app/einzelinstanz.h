#pragma once
// One running instance per user. The first start takes a lock file and
// listens on a local socket that only the same user can reach; a later
// start finds the lock taken, hands the running instance one word over the
// socket ("close" or "restore") and ends. The running instance accepts
// nothing but those two words.

#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;

class Einzelinstanz : public QObject {
    Q_OBJECT
public:
    enum class Befehl { Schliessen, Wiederherstellen };
    enum class Ergebnis {
        Erste,         // this process is the running instance now
        AndereLaeuft,  // another instance holds the lock
        OhneSchutz,    // no lock could be made: run without protection
    };

    // The words on the socket, and the longest message accepted.
    static constexpr const char* kWortSchliessen = "close";
    static constexpr const char* kWortWiederherstellen = "restore";
    static constexpr int kMaxNachricht = 16;

    // Lock file and socket live in `ordner` (created owner-only when missing).
    explicit Einzelinstanz(QString ordner, QObject* parent = nullptr);
    ~Einzelinstanz() override;

    // $XDG_RUNTIME_DIR, else a folder "taviro-<user id>" in the temporary folder.
    static QString StandardOrdner();
    // The word a second start sends for its parameters.
    static QByteArray WortFuer(const QStringList& parameter);
    // The command a message stands for; nothing for anything but the two words
    // (a final line break is allowed).
    static std::optional<Befehl> NachrichtLesen(const QByteArray& nachricht);

    // Takes the lock and starts listening.
    Ergebnis Beanspruchen();
    // Second start: sends `wort` to the running instance. False when nobody
    // answered within `wartenMs`.
    bool Senden(const QByteArray& wort, int wartenMs = 3000) const;

    QString SocketPfad() const;
    // This process holds the lock: no other instance runs.
    bool Alleinig() const { return m_sperre != nullptr; }

Q_SIGNALS:
    void SchliessenAngefordert();
    void WiederherstellenAngefordert();

private:
    void Verbindung();
    void Lesen(QLocalSocket* s);

    QString m_ordner;
    std::unique_ptr<QLockFile> m_sperre;
    QLocalServer* m_server = nullptr;
};
