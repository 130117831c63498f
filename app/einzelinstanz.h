#pragma once
// One running instance per data folder. The first start takes a lock file
// in the data folder (a folder of the user's own, which no other user can
// take) and listens on a local socket beside it that only the same user can
// reach; a later start finds the lock taken, hands the running instance one
// word over the socket ("close" or "restore") and ends. The running
// instance accepts nothing but those two words. When no lock can be had,
// the program is not started: two instances writing one data folder would
// overwrite each other's entries.

#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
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

    // What a start does after Starten().
    enum class Start {
        Weiter,      // this process is the running instance
        Uebergeben,  // the running instance got the word: end
        Verweigert,  // no lock, or its holder does not answer (the user was told): end
    };

    // Lock file and socket live in `ordner` (created owner-only when missing),
    // the data folder; a folder that is a link or of another user is refused.
    explicit Einzelinstanz(QString ordner, QObject* parent = nullptr);
    ~Einzelinstanz() override;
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
    // A start: Beanspruchen(), and when another instance holds the lock,
    // Senden(wort). A lock that cannot be made, or one whose holder does not
    // answer, is told through `melden` (German) and refuses the start.
    Start Starten(const QByteArray& wort, const std::function<void(const QString&)>& melden, int wartenMs = 3000);

    QString SocketPfad() const;
    QString SperrPfad() const;
    // This process holds the lock: no other instance runs.
    bool Alleinig() const { return m_sperre != nullptr; }

    // The words come out as signals only from this call on: a word that
    // arrives while the program is still building its windows (the socket
    // listens from the start) is kept, the close request before the other,
    // and given out here, so a second start at that moment is not lost.
    void WorteAnnehmen();

Q_SIGNALS:
    void SchliessenAngefordert();
    void WiederherstellenAngefordert();

private:
    void Verbindung();
    void Lesen(QLocalSocket* s);

    QString m_ordner;
    std::unique_ptr<QLockFile> m_sperre;
    QLocalServer* m_server = nullptr;
    bool m_annehmen = false;
    std::optional<Befehl> m_wartend;
};
