/*
 * Turns a password into the hex text kept in the settings and back; both directions need the same
 * key string, and an empty form gives nothing, not an empty password.
 */
#include "sync/passwoerter.h"

#include "store/codec.h"
#include "store/verschluesselung.h"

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

}  // namespace synchron
