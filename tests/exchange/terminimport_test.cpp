// Taking imported entries into the entry list: never twice, never both of
// one id, always marked changed.
#include "exchange/ical.h"
#include "exchange/icalserie.h"
#include "exchange/terminimport.h"
#include "terminhilfe.h"

#include <gtest/gtest.h>

namespace {

// Pins how TermineImportieren merges entries into a list: a new id is appended, a known id with
// equal content is counted as present, and a known id with other content is put to the question
// callback. An optional fourth argument switches on recognition by content for entries that bring
// no id of this program. The result counts the outcomes, and erledigt collects the entries that
// are dealt with. Eintrag builds entries with a nonzero Rev and an old Timestamp, so that the
// marking as changed, Rev 0 and a current Timestamp, becomes visible.
TerminPtr Eintrag(const QString& tuid, const QString& text, int rev = 3)
{
    auto t = std::make_shared<TTermin>();
    t->TUID = tuid;
    t->Text = text;
    t->DatumZeit = 46000;
    t->Timestamp = 45000;
    t->Rev = rev;
    return t;
}

// A separate object with equal values, which makes sure that a record is recognised by what it
// holds and not by its pointer.
TerminPtr Kopie(const TerminPtr& t)
{
    return std::make_shared<TTermin>(*t);
}

}  // namespace

TEST(TerminImport, NeueEintraegeKommenGeaendertAnsEnde)
{
    TerminListe liste;
    liste.append(Eintrag(QStringLiteral("vorher01"), QStringLiteral("alt")));
    const TerminPtr a = Eintrag(QStringLiteral("neu00001"), QStringLiteral("A"));
    const TerminPtr b = Eintrag(QStringLiteral("neu00002"), QStringLiteral("B"));
    // Lower bound for the new timestamps; the check below leaves one second of tolerance.
    const double vorher = JetztUTC();
    const ImportErgebnis e = TermineImportieren(liste, {a, b}, {});
    EXPECT_EQ(e.hinzugefuegt, 2);
    EXPECT_EQ(e.importiert(), 2);
    ASSERT_EQ(liste.size(), 3u);
    // Pointers are compared: the import puts the very objects it was given into the list, so it
    // also changes Rev and Timestamp of the caller's entries.
    EXPECT_EQ(liste[1], a);
    EXPECT_EQ(liste[2], b);
    for (const TerminPtr& t : {a, b}) {
        EXPECT_EQ(t->Rev, 0);
        EXPECT_GE(t->Timestamp, vorher - 1.0 / 86400);
    }
    EXPECT_EQ(e.erledigt.size(), 2u);
}

TEST(TerminImport, DieselbeListeZweimalImportiertFuegtNichtsDoppeltHinzu)
{
    TerminListe liste;
    const TerminPtr a = Eintrag(QStringLiteral("neu00001"), QStringLiteral("A"));
    int gefragt = 0;
    // Would agree to a replacement, so an unwanted question would show up both in the counter and
    // in the result.
    const ErsetzenFrage frage = [&](const TTermin&, const TTermin&) {
        ++gefragt;
        return ErsetzenAntwort::Ja;
    };
    TermineImportieren(liste, {a}, frage);
    // The same object again, and a second copy of the same file.
    const ImportErgebnis zweites = TermineImportieren(liste, {a, Kopie(a)}, frage);
    EXPECT_EQ(liste.size(), 1u);
    EXPECT_EQ(zweites.importiert(), 0);
    // Both the object already in the list and its copy count as present, and both are reported as
    // dealt with.
    EXPECT_EQ(zweites.vorhanden, 2);
    EXPECT_EQ(gefragt, 0);  // the same record needs no question
    EXPECT_EQ(zweites.erledigt.size(), 2u);
}

TEST(TerminImport, GleicheKennungAndererInhaltFragtUndBehaeltNieBeide)
{
    struct Fall {
        ErsetzenAntwort antwort;
        bool ersetzt;
    };
    // The two "for all" answers must act on a single entry exactly like their simple forms.
    for (const Fall f : {Fall{ErsetzenAntwort::Ja, true}, Fall{ErsetzenAntwort::JaAlle, true},
                         Fall{ErsetzenAntwort::Nein, false}, Fall{ErsetzenAntwort::NeinAlle, false}}) {
        SCOPED_TRACE(int(f.antwort));
        TerminListe liste;
        // Rev 9 here and 3 in the new version keep the outcomes apart: 9 afterwards means
        // untouched, 0 means replaced and marked changed, and 3 would mean that the imported value
        // was taken over.
        const TerminPtr alt = Eintrag(QStringLiteral("gleich01"), QStringLiteral("Fassung 1"), 9);
        liste.append(alt);
        const TerminPtr neu = Eintrag(QStringLiteral("gleich01"), QStringLiteral("Fassung 2"));
        QString gefragtNach;
        // The callback receives the existing entry first and the imported one second; the joined
        // text proves the order.
        const ImportErgebnis e = TermineImportieren(liste, {neu}, [&](const TTermin& v, const TTermin& n) {
            gefragtNach = v.Text + QLatin1Char('>') + n.Text;
            return f.antwort;
        });
        EXPECT_EQ(gefragtNach, QStringLiteral("Fassung 1>Fassung 2"));
        ASSERT_EQ(liste.size(), 1u);
        EXPECT_EQ(liste[0], alt);  // replaced in place: whoever holds the entry keeps it
        EXPECT_EQ(alt->Text, f.ersetzt ? QStringLiteral("Fassung 2") : QStringLiteral("Fassung 1"));
        EXPECT_EQ(alt->Rev, f.ersetzt ? 0 : 9);
        EXPECT_EQ(e.ersetzt, f.ersetzt ? 1 : 0);
        EXPECT_EQ(e.abgelehnt, f.ersetzt ? 0 : 1);
        // A declined entry is not dealt with and stays out of erledigt, so a caller can still tell
        // it apart.
        EXPECT_EQ(e.erledigt.size(), f.ersetzt ? 1u : 0u);
    }
}

TEST(TerminImport, FuerAlleAntwortFragtNurEinmal)
{
    TerminListe liste;
    liste.append(Eintrag(QStringLiteral("id000001"), QStringLiteral("a")));
    liste.append(Eintrag(QStringLiteral("id000002"), QStringLiteral("b")));
    int gefragt = 0;
    const ImportErgebnis e = TermineImportieren(
        liste, {Eintrag(QStringLiteral("id000001"), QStringLiteral("A")), Eintrag(QStringLiteral("id000002"), QStringLiteral("B"))},
        [&](const TTermin&, const TTermin&) {
            ++gefragt;
            return ErsetzenAntwort::NeinAlle;
        });
    // The first clash is answered with NeinAlle and the second is declined without asking, which
    // makes one question but two refusals.
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(e.abgelehnt, 2);
    EXPECT_EQ(liste[0]->Text, QStringLiteral("a"));
    EXPECT_EQ(liste[1]->Text, QStringLiteral("b"));
}

TEST(TerminImport, OhneFrageBleibtDerVorhandeneEintrag)
{
    TerminListe liste;
    liste.append(Eintrag(QStringLiteral("id000001"), QStringLiteral("a")));
    // An empty callback counts as a refusal: the existing entry wins, and nothing is overwritten
    // without consent.
    const ImportErgebnis e = TermineImportieren(liste, {Eintrag(QStringLiteral("id000001"), QStringLiteral("A"))}, {});
    EXPECT_EQ(e.abgelehnt, 1);
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0]->Text, QStringLiteral("a"));
}

TEST(TerminImport, GleicherEintragSiehtNichtAufZeitstempelUndRevision)
{
    const TerminPtr a = Eintrag(QStringLiteral("id000001"), QStringLiteral("a"), 4);
    TerminPtr b = Kopie(a);
    b->Rev = 0;
    b->Timestamp = 46999;
    // Rev and Timestamp must be ignored because the import itself renews them; if they counted, an
    // entry just imported would differ from its own file when that is read again. A field such as
    // k does count.
    EXPECT_TRUE(GleicherEintrag(*a, *b));
    b->k = 1;
    EXPECT_FALSE(GleicherEintrag(*a, *b));
}

// Entries of files without ids of this program are recognised by what they
// show: kind, day, time and text (and the end, rule and colour of spans,
// series and day colours); deleted entries and entries of the same import
// do not count.
TEST(TerminImport, OhneEigeneKennungNachInhaltErkannt)
{
    // Puts the end last with 0 as default, since only the spans need one.
    const auto eintrag = [](int typ, double von, const QString& text, double bis = 0) {
        return NeuerTermin(typ, von, text, bis);
    };
    // 9.25 hours as a fraction of a day, so 09:15 on day 46000.
    const double neunUhr = 46000 + 9.25 / 24;
    TerminListe liste;
    liste.append(eintrag(TypNormal, neunUhr, QStringLiteral("Zahnarzt")));
    liste.append(eintrag(TypMehrtaegig, 46010, QStringLiteral("Urlaub"), 46012));
    // Matches the last case below in kind, day and text; that case must nevertheless be added,
    // because deleted entries are not compared.
    const TerminPtr geloescht = eintrag(TypNormal, 46000, QStringLiteral("Weg"));
    geloescht->del = 1;
    liste.append(geloescht);

    // Each case changes one property against the entries in the list. The first one is off by 1e-9
    // days, less than a tenth of a millisecond, and must still be found, so times are compared
    // with a tolerance; 10:00 instead of 09:15 is a different entry.
    const struct {
        const char* name;
        TerminPtr neu;
        bool vorhanden;
    } faelle[] = {
        {"gleicher Termin", eintrag(TypNormal, neunUhr + 1e-9, QStringLiteral("Zahnarzt")), true},
        {"andere Zeit", eintrag(TypNormal, 46000 + 10.0 / 24, QStringLiteral("Zahnarzt")), false},
        {"anderer Tag", eintrag(TypNormal, neunUhr + 1, QStringLiteral("Zahnarzt")), false},
        {"andere Art", eintrag(TypAufgabe, neunUhr, QStringLiteral("Zahnarzt")), false},
        {"anderer Text", eintrag(TypNormal, neunUhr, QStringLiteral("Zahnarzt!")), false},
        {"gleiche Spanne", eintrag(TypMehrtaegig, 46010, QStringLiteral("Urlaub"), 46012), true},
        {"andere Spanne", eintrag(TypMehrtaegig, 46010, QStringLiteral("Urlaub"), 46013), false},
        {"wie ein gelöschter", eintrag(TypNormal, 46000, QStringLiteral("Weg")), false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // A fresh list for each case, so that an entry added by one case cannot be found by the
        // next.
        TerminListe ziel = liste;
        // The last argument answers for each entry whether it lacks an id of this program;
        // answering true is what allows the comparison by content.
        const ImportErgebnis e =
            TermineImportieren(ziel, {f.neu}, {}, [](const TTermin&) { return true; });
        EXPECT_EQ(e.vorhanden, f.vorhanden ? 1 : 0);
        EXPECT_EQ(e.hinzugefuegt, f.vorhanden ? 0 : 1);
        // Added or already present, the entry is dealt with either way.
        EXPECT_EQ(e.erledigt.size(), 1u);
        // Entries of exchange files are recognised by their id alone.
        TerminListe austausch = liste;
        // Without that last argument even an entry of equal content is added, because its id is
        // unknown to the list.
        EXPECT_EQ(TermineImportieren(austausch, {Kopie(f.neu)}, {}).hinzugefuegt, 1);
    }

    // Two equal entries of one file both arrive the first time.
    TerminListe ziel;
    // Only what was in the list before the import is compared, so the first of the twins does not
    // hide the second.
    const ImportErgebnis e = TermineImportieren(ziel, {eintrag(TypNormal, 46000, QStringLiteral("Doppelt")),
                                                       eintrag(TypNormal, 46000, QStringLiteral("Doppelt"))},
                                                {}, [](const TTermin&) { return true; });
    EXPECT_EQ(e.hinzugefuegt, 2);
}

// A calendar file read again gives its events the same ids: what was
// imported is found by its UID, a changed event asks, a new event arrives.
TEST(TerminImport, KalenderereignisseWerdenAnIhrerUidErkannt)
{
    // Events are written on one line with "|" between their properties; the split turns them back
    // into calendar lines inside the VCALENDAR frame. Each call parses anew and returns new
    // objects.
    const auto lesen = [](const QString& ereignisse) {
        return ical::Termine(ical::Lesen(QStringList{QStringLiteral("BEGIN:VCALENDAR")}
                                         + ereignisse.split(QLatin1Char('|'))
                                         + QStringList{QStringLiteral("END:VCALENDAR")}));
    };
    const QString zahnarzt = QStringLiteral(
        "BEGIN:VEVENT|UID:a-1|DTSTART:20200304T091500|DTEND:20200304T100000|SUMMARY:Zahnarzt|END:VEVENT");
    // Weekly with COUNT=4 gives 2, 9, 16 and 23 March. The second event has the same UID, and its
    // RECURRENCE-ID names the occurrence of 9 March, which moves to 10 March at 15:00.
    const QString teamrunde = QStringLiteral(
        "BEGIN:VEVENT|UID:b-2|DTSTART:20200302T100000|DTEND:20200302T110000|RRULE:FREQ=WEEKLY;COUNT=4|"
        "SUMMARY:Teamrunde|END:VEVENT|BEGIN:VEVENT|UID:b-2|RECURRENCE-ID:20200309T100000|"
        "DTSTART:20200310T150000|DTEND:20200310T160000|SUMMARY:Teamrunde verlegt|END:VEVENT");
    TerminListe liste;
    const std::vector<TerminPtr> erste = lesen(zahnarzt + QLatin1Char('|') + teamrunde);
    ASSERT_EQ(erste.size(), 3u);  // the appointment, the series and its moved occurrence
    // The id is calculated from the UID and a number, so reading the file again yields the same
    // one.
    EXPECT_EQ(erste[0]->TUID, KalenderEintragsId(QStringLiteral("a-1"), 0));
    // Series and moved occurrence share a UID but need separate ids; with a common id one would be
    // taken for another version of the other.
    EXPECT_NE(erste[1]->TUID, erste[2]->TUID);
    EXPECT_EQ(TermineImportieren(liste, erste, {}).hinzugefuegt, 3);

    const ImportErgebnis zweites = TermineImportieren(liste, lesen(zahnarzt + QLatin1Char('|') + teamrunde), {});
    EXPECT_EQ(zweites.vorhanden, 3);
    EXPECT_EQ(zweites.hinzugefuegt, 0);

    // The appointment moved in the file, and a new event: the moved one is
    // asked about, the new one arrives.
    QString gefragt;
    // Replacing "T0915" touches only DTSTART, so the appointment keeps its UID and with it its id,
    // but starts at 09:45.
    const ImportErgebnis drittes = TermineImportieren(
        liste,
        lesen(QString(zahnarzt).replace(QStringLiteral("T0915"), QStringLiteral("T0945")) + QLatin1Char('|')
              + QStringLiteral("BEGIN:VEVENT|UID:c-3|DTSTART:20200305T080000|SUMMARY:Neu|END:VEVENT")),
        [&](const TTermin& v, const TTermin&) {
            gefragt = v.Text;
            return ErsetzenAntwort::Ja;
        });
    EXPECT_EQ(gefragt, QStringLiteral("Zahnarzt"));
    EXPECT_EQ(drittes.ersetzt, 1);
    EXPECT_EQ(drittes.hinzugefuegt, 1);
    // Three entries from before plus the new one: the series is absent from this last file and
    // still stays in the list, as an import does not remove anything.
    EXPECT_EQ(liste.size(), 4u);
}
