/*
 * Merges selected entries into an existing list, matching by TUID and, where the caller wants it,
 * by visible content. An unknown entry is appended, an equal one only counted, and a differing one
 * replaces the old one if the answer allows it. KalenderEintragsId supplies repeatable ids, by
 * which a calendar event imported again finds its earlier entry.
 */
#include "exchange/terminimport.h"

#include "store/codec.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>
#include <optional>

namespace {

// What an entry shows in the calendar, as one comparable text.
QString Inhaltsschluessel(const TTermin& t)
{
    const QChar trenner(0x1f);
    // The time is compared in whole minutes, so tiny differences in the fraction do not matter:
    // 45000.375 gives 64800540.
    QString s = QString::number(t.Typ) + trenner + QString::number(qRound64(t.DatumZeit * 1440)) + trenner + t.Text;
    switch (t.Typ) {
    case TypMehrtaegig: s += trenner + QString::number(qint64(t.DatumZeitEnde)); break;
    case TypTagesfarbe: s += trenner + QString::number(qint64(t.DatumZeitEnde)) + trenner + QString::number(t.TFcolor); break;
    case TypSerie:
        s += trenner + QString::number(qint64(t.DatumZeitEnde)) + trenner + QString::number(t.STconfi) + trenner
             + QString::number(t.STconfiNumber) + trenner + t.STException();
        break;
    default: break;
    }
    return s;
}

}  // namespace

QString KalenderEintragsId(const QString& uid, int nummer)
{
    const QString& alphabet = IdZeichen();
    // The separator keeps uid "a1" with 2 apart from "a" with 12. Any change to this text, the
    // hash or the alphabet changes the ids, and entries imported before would no longer be found.
    const QByteArray h = QCryptographicHash::hash((uid + QChar(0x1f) + QString::number(nummer)).toUtf8(),
                                                  QCryptographicHash::Sha256);
    QString id;
    for (int i = 0; i < 8; ++i)
        id += alphabet.at(qsizetype(quint8(h.at(i)) % alphabet.size()));
    return id;
}

bool GleicherEintrag(const TTermin& a, const TTermin& b)
{
    TTermin x = a;
    TTermin y = b;
    // Cleared on copies, so entries that differ only in these two fields count as equal.
    x.Timestamp = y.Timestamp = 0;
    x.Rev = y.Rev = 0;
    return TerminToJSONString(x, false) == TerminToJSONString(y, false);
}

ImportErgebnis TermineImportieren(TerminListe& ziel, const std::vector<TerminPtr>& auswahl,
                                  const ErsetzenFrage& fragen, const NachInhaltVergleichen& nachInhalt)
{
    QHash<TKennung, TerminPtr> nachId;
    nachId.reserve(qsizetype(ziel.size()));
    QSet<QString> gezeigt;
    for (const TerminPtr& t : ziel) {
        // With a duplicate id in ziel the first entry is the one compared and replaced.
        if (!nachId.contains(t->TUID))
            nachId.insert(t->TUID, t);
        // Deleted entries do not count as shown, though their ids are still found through nachId.
        if (nachInhalt && t->del == 0)
            gezeigt.insert(Inhaltsschluessel(*t));
    }

    ImportErgebnis e;
    std::optional<ErsetzenAntwort> fuerAlle;
    for (const TerminPtr& neu : auswahl) {
        if (!neu)
            continue;
        const TerminPtr vorhanden = nachId.value(neu->TUID);
        if (!vorhanden && nachInhalt && nachInhalt(*neu) && gezeigt.contains(Inhaltsschluessel(*neu))) {
            ++e.vorhanden;
            e.erledigt.push_back(neu);
            continue;
        }
        if (!vorhanden) {
            neu->changed();
            ziel.append(neu);
            // A second selected entry with this id is now compared with the first. gezeigt is not
            // extended, so equal contents under different ids within the selection are both added.
            nachId.insert(neu->TUID, neu);
            ++e.hinzugefuegt;
            e.erledigt.push_back(neu);
            continue;
        }
        if (vorhanden == neu || GleicherEintrag(*vorhanden, *neu)) {
            ++e.vorhanden;
            e.erledigt.push_back(neu);
            continue;
        }
        // Without a fragen callback the existing entry stays.
        ErsetzenAntwort antwort = ErsetzenAntwort::Nein;
        if (fuerAlle)
            antwort = *fuerAlle;
        else if (fragen)
            antwort = fragen(*vorhanden, *neu);
        if (antwort == ErsetzenAntwort::JaAlle || antwort == ErsetzenAntwort::NeinAlle)
            fuerAlle = antwort;
        if (antwort == ErsetzenAntwort::Ja || antwort == ErsetzenAntwort::JaAlle) {
            *vorhanden = *neu;
            // Called after the assignment, which overwrites the existing object in place, so that
            // holders of the pointer see the new content.
            vorhanden->changed();
            ++e.ersetzt;
            e.erledigt.push_back(neu);
        } else {
            // A refused entry is counted but not put into erledigt.
            ++e.abgelehnt;
        }
    }
    return e;
}
