/*
 * Moves the synchronisation passwords between memory, the secret store and the settings file.
 * Reading follows the noted hint either to the store or to the encrypted fallback form, and a
 * readable fallback form takes the same path that saves a new password. Each result carries the
 * hint to note next, so the settings file keeps in step with where the password lies.
 */
#include "sync/passwoerter.h"

#include "platform/geheimspeicher.h"
#include "store/codec.h"
#include "store/verschluesselung.h"

#include <QDir>

QString SyncBenutzerpasswort;
QString SyncDatenpasswort;

namespace synchron {

QString PasswortSpeicherform(const QString& passwort, const QString& schluessel)
{
    return StrToHexString(KEncrypt(passwort, schluessel));
}

std::optional<QString> PasswortAusSpeicherform(const QString& speicherform, const QString& schluessel)
{
    if (speicherform.isEmpty())
        return std::nullopt;
    return KDecrypt(HexStringToStr(speicherform), schluessel);
}

QString GeheimspeicherName(const QString& art, const QString& datenPfad)
{
    // An absolute, cleaned path gives one folder one name: "/a/b/../c" and "/a/c" lead to the same
    // stored password.
    return art + QStringLiteral(" ") + QDir::cleanPath(QDir(datenPfad).absolutePath());
}

GespeichertesPasswort PasswortLesen(const QString& hint, const QString& name, const QString& schluessel)
{
    GespeichertesPasswort g;
    if (hint.isEmpty() || hint == QLatin1String(kImGeheimspeicher)) {
        const geheimspeicher::Gelesen gelesen = geheimspeicher::Lesen(name);
        g.ohneGeheimspeicher = gelesen.ausgang == geheimspeicher::Ausgang::KeinSpeicher;
        g.passwort = gelesen.wert;
        // A store that answers but yields no password leaves the hint empty, which drops a stale
        // marker.
        if (gelesen.ausgang == geheimspeicher::Ausgang::Ok && !g.passwort.isEmpty())
            g.hint = QString::fromLatin1(kImGeheimspeicher);
        else if (g.ohneGeheimspeicher)
            g.hint = hint;
        return g;
    }
    const QString passwort = PasswortAusSpeicherform(hint, schluessel).value_or(QString());
    if (passwort.isEmpty()) {
        g.hint = hint;  // unreadable: left as it is
        return g;
    }
    g = PasswortSpeichern(passwort, name, schluessel);
    if (g.ohneGeheimspeicher)
        g.hint = hint;  // stays as it was until a store answers
    return g;
}

GespeichertesPasswort PasswortSpeichern(const QString& passwort, const QString& name, const QString& schluessel)
{
    GespeichertesPasswort g;
    g.passwort = passwort;
    if (passwort.isEmpty()) {
        g.ohneGeheimspeicher = geheimspeicher::Entfernen(name) == geheimspeicher::Ausgang::KeinSpeicher;
        return g;
    }
    if (geheimspeicher::Schreiben(name, passwort) == geheimspeicher::Ausgang::Ok) {
        g.hint = QString::fromLatin1(kImGeheimspeicher);
        return g;
    }
    // Any result other than Ok counts as no store, so a failed write still keeps the password in
    // its fallback form.
    g.ohneGeheimspeicher = true;
    g.hint = PasswortSpeicherform(passwort, schluessel);
    return g;
}

}  // namespace synchron
