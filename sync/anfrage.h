#pragma once
// The account server's addresses and the text forms that travel: the commit
// value's escaping, its reversal in the commit answer, and the optional
// message that leads an answer.

#include "sync/einstellungen.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace synchron {

// "http://" + web host, or "https://" + secure host with its domain segment.
QString Basisadresse(const SyncEinstellungen& e);
// The access key as one path segment: every character outside letters,
// digits, "-", "_" and "~" is percent-encoded (dots too), so no key can
// leave its segment or climb the path.
QString SchluesselSegment(const QString& zugriffsschluessel);
// base + "/TavOnline/" + key + "/commit.php?r=" + revision + "&z=" + zufall
QString CommitAdresse(const SyncEinstellungen& e, int letzteRevision, quint32 zufall);
// base + "/TavOnline/" + key + "/update.php?data=" + revision + "&z=" + zufall
QString UpdateAdresse(const SyncEinstellungen& e, int letzteRevision, quint32 zufall);
// A fresh number 0 <= r < 2147483000 that makes every address new.
quint32 Zufallszahl();

// The commit value's own escaping, applied to the JSON text in this order:
// "_" -> "_e", "%" -> "_p", "+" -> "_q", "&" -> "_u".
QByteArray CommitWertMaskieren(QByteArray json);
// Its reversal on a commit answer: "_p" -> "%", "_q" -> "+", "_u" -> "&",
// "_e" -> "_", then "\/" -> "/".
QByteArray CommitAntwortDemaskieren(QByteArray text);

// An answer split into its leading message and its data.
struct Antwortteile {
    std::optional<QString> meldung;  // "|" already turned into line breaks
    QByteArray daten;
    bool ohneZweitesZeichen = false; // starts with "#" but has no second "#"
};
// An answer longer than 2 characters that starts with "#" carries a message
// up to the next "#"; the rest is the data. Otherwise all of it is data.
Antwortteile AntwortZerlegen(const QByteArray& antwort);

}  // namespace synchron
