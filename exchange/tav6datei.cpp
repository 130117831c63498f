/*
 * Writes entries as the content of an exchange file and reads them back, all or nothing. Tav6Lesen
 * checks the file itself and hands the bytes to Tav6AusInhalt, which tests size, encoding, JSON
 * and each element before it converts a single record. Refusals are built by Fehler, and Tav6Lesen
 * puts the file name in front, so Tav6AusInhalt also serves content that has no file.
 */
#include "exchange/tav6datei.h"

#include "platform/textdatei.h"
#include "store/codec.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringDecoder>

namespace tav6 {

namespace {

const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");

// Starts with a blank because Fehler appends it directly to the finished sentence.
const QString kNichtsImportiert = QStringLiteral(" Es wurde nichts importiert.");

bool BekannteArt(int typ)
{
    // A new kind of entry must be added here, or a file holding even one such record is refused as
    // a whole.
    switch (typ) {
    case TypNormal:
    case TypJaehrlich:
    case TypMehrtaegig:
    case TypFeiertag:
    case TypSerie:
    case TypTagesfarbe:
    case TypAufgabe:
        return true;
    default:
        return false;
    }
}

// An element is an entry record when it is an object with a known kind and
// a date; everything else marks the file as damaged.
bool IstEintragsDatensatz(const QJsonValue& v)
{
    if (!v.isObject())
        return false;
    const QJsonObject o = v.toObject();
    const QJsonValue typ = o.value(QLatin1String("Typ"));
    // toInt gives 0 for a number that is not whole, so 1.5 is compared with 0 and refused instead
    // of being rounded to some kind.
    if (!typ.isDouble() || typ.toDouble() != double(typ.toInt()) || !BekannteArt(typ.toInt()))
        return false;
    if (!o.value(QLatin1String("Datum")).isDouble())
        return false;
    const QJsonValue tuid = o.value(QLatin1String("TUID"));
    // The id may be missing, since Tav6AusInhalt then makes one, but a null or a number in its
    // place is refused.
    return tuid.isUndefined() || tuid.isString();
}

Tav6LeseErgebnis Fehler(const QString& text)
{
    Tav6LeseErgebnis e;
    e.fehler = text + kNichtsImportiert;
    return e;
}

Tav6LeseErgebnis ZuGross()
{
    return Fehler(QStringLiteral("Die Datei ist zu groß für eine Taviro-Austauschdatei (höchstens 32 MB)."));
}

}  // namespace

QByteArray Tav6Inhalt(const std::vector<TerminPtr>& termine)
{
    std::vector<TerminPtr> lebende;
    lebende.reserve(termine.size());
    for (const TerminPtr& t : termine)
        if (t && t->del == 0)
            lebende.push_back(t);
    QByteArray out = kBom;
    TermineJSONArrayAnhaengen(out, lebende, false);
    out += "\r\n";
    return out;
}

bool Tav6Schreiben(const QString& pfad, const std::vector<TerminPtr>& termine, QString* fehler)
{
    if (textdatei::BytesSchreiben(pfad, Tav6Inhalt(termine)))
        return true;
    if (fehler)
        *fehler = QStringLiteral("Die Austauschdatei \"%1\" konnte nicht gespeichert werden: %2")
                      .arg(QFileInfo(pfad).fileName(), textdatei::LetzterFehler());
    return false;
}

Tav6LeseErgebnis Tav6AusInhalt(const QByteArray& inhalt)
{
    if (inhalt.size() > kGroessteDatei)
        return ZuGross();
    // Tested before decoding to give UTF-16 files a message of their own. The bytes FF and FE
    // never occur in UTF-8, so no proper file is turned away here.
    if (inhalt.startsWith("\xFF\xFE") || inhalt.startsWith("\xFE\xFF"))
        return Fehler(QStringLiteral("Die Datei ist keine Taviro-Austauschdatei: sie ist in UTF-16 geschrieben, "
                                     "Austauschdateien sind UTF-8."));
    const QByteArray utf8 = inhalt.startsWith(kBom) ? inhalt.mid(kBom.size()) : inhalt;
    QStringDecoder dekodierer(QStringDecoder::Utf8);
    // text serves only the encoding check and the length test; the parser gets the bytes.
    const QString text = dekodierer.decode(utf8);
    if (dekodierer.hasError())
        return Fehler(QStringLiteral("Die Datei ist keine Taviro-Austauschdatei: sie ist nicht in UTF-8 geschrieben."));

    Tav6LeseErgebnis e;
    // "[]" followed by CR LF trims to 2 characters and is a good file without entries. So is an
    // empty file, which the JSON parser would report as an error.
    if (text.trimmed().size() < 3) {
        e.ok = true;
        return e;
    }
    QJsonParseError pf{};
    const QJsonDocument doc = QJsonDocument::fromJson(utf8, &pf);
    if (pf.error != QJsonParseError::NoError)
        return Fehler(QStringLiteral("Die Datei ist keine gültige Taviro-Austauschdatei, sie ist beschädigt "
                                     "(Fehler bei Zeichen %1).")
                          .arg(pf.offset));
    if (!doc.isArray())
        return Fehler(QStringLiteral("Die Datei ist keine Taviro-Austauschdatei: sie enthält keine Liste von Terminen."));
    const QJsonArray feld = doc.array();
    // Runs over the whole list before any record is converted, which keeps a late bad element from
    // leaving earlier entries in the result. The message counts elements from 1.
    for (qsizetype i = 0; i < feld.size(); ++i)
        if (!IstEintragsDatensatz(feld.at(i)))
            return Fehler(QStringLiteral("Die Datei ist keine gültige Taviro-Austauschdatei: Element %1 ist kein "
                                         "Termin.")
                              .arg(i + 1));

    for (TerminPtr& t : TermineAusJSONArray(feld)) {
        if (t->del != 0) {
            ++e.geloeschte;
            continue;
        }
        // TermineImportieren matches by TUID, so two entries with empty ids would be taken for the
        // same one.
        if (t->TUID.isEmpty())
            t->TUID = ZufallsID();
        e.termine.push_back(std::move(t));
    }
    e.ok = true;
    return e;
}

Tav6LeseErgebnis Tav6Lesen(const QString& pfad)
{
    const QFileInfo info(pfad);
    if (!info.exists() || !info.isFile()) {
        Tav6LeseErgebnis e;
        e.fehlt = true;
        return e;
    }
    const QString name = QStringLiteral("\"%1\":\n").arg(info.fileName());
    if (info.size() > kGroessteDatei) {
        Tav6LeseErgebnis e = ZuGross();
        e.fehler.prepend(name);
        return e;
    }
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return Fehler(name + QStringLiteral("Die Datei konnte nicht gelesen werden (%1).").arg(f.errorString()));
    // Reads one byte more than allowed: if the file has grown since the size check, the content
    // exceeds the limit and Tav6AusInhalt refuses it.
    Tav6LeseErgebnis e = Tav6AusInhalt(f.read(kGroessteDatei + 1));
    if (!e.ok)
        e.fehler.prepend(name);
    return e;
}

bool IstTav6Name(const QString& pfad)
{
    // Only the part after the last dot counts: "a.TAV6" matches, "a.tav6.bak" does not.
    return QFileInfo(pfad).suffix().toLower() == QLatin1String("tav6");
}

}  // namespace tav6
