// Taking imported entries into the entry list: never twice, never both of
// one id, always marked changed.
#include "exchange/terminimport.h"

#include <gtest/gtest.h>

namespace {

// Date and time stamp are fixed, so two entries differ just in what the test passes in. The
// default revision is 3 and not 0, because an import sets 0 and the change has to be visible.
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

// A separate object with equal fields, as a second reading of the same file would give.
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
    const double vorher = JetztUTC();
    // None of the ids clash, so no question function is passed.
    const ImportErgebnis e = TermineImportieren(liste, {a, b}, {});
    EXPECT_EQ(e.hinzugefuegt, 2);
    EXPECT_EQ(e.importiert(), 2);
    ASSERT_EQ(liste.size(), 3u);
    // Comparing pointers: the list takes over the imported objects themselves, not copies. That is
    // why the loop below can check the renewed fields through a and b.
    EXPECT_EQ(liste[1], a);
    EXPECT_EQ(liste[2], b);
    for (const TerminPtr& t : {a, b}) {
        EXPECT_EQ(t->Rev, 0);
        // The stamp rises from 45000 to the present, with a margin of one second for rounding.
        EXPECT_GE(t->Timestamp, vorher - 1.0 / 86400);
    }
    EXPECT_EQ(e.erledigt.size(), 2u);
}

TEST(TerminImport, DieselbeListeZweimalImportiertFuegtNichtsDoppeltHinzu)
{
    TerminListe liste;
    const TerminPtr a = Eintrag(QStringLiteral("neu00001"), QStringLiteral("A"));
    int gefragt = 0;
    // Would agree to every replacement, so only the counter can reveal a needless question.
    const ErsetzenFrage frage = [&](const TTermin&, const TTermin&) {
        ++gefragt;
        return ErsetzenAntwort::Ja;
    };
    TermineImportieren(liste, {a}, frage);
    // The same object again, and a second copy of the same file.
    const ImportErgebnis zweites = TermineImportieren(liste, {a, Kopie(a)}, frage);
    EXPECT_EQ(liste.size(), 1u);
    EXPECT_EQ(zweites.importiert(), 0);
    // Both the same object and its copy count as already present.
    EXPECT_EQ(zweites.vorhanden, 2);
    EXPECT_EQ(gefragt, 0);  // the same record needs no question
    // erledigt also lists entries that were already there, not just those added.
    EXPECT_EQ(zweites.erledigt.size(), 2u);
}

TEST(TerminImport, GleicheKennungAndererInhaltFragtUndBehaeltNieBeide)
{
    struct Fall {
        ErsetzenAntwort antwort;
        bool ersetzt;
    };
    // Each answer runs against a fresh list, so no case sees the result of the one before.
    for (const Fall f : {Fall{ErsetzenAntwort::Ja, true}, Fall{ErsetzenAntwort::JaAlle, true},
                         Fall{ErsetzenAntwort::Nein, false}, Fall{ErsetzenAntwort::NeinAlle, false}}) {
        SCOPED_TRACE(int(f.antwort));
        TerminListe liste;
        // Revision 9 differs both from the default 3 of the incoming entry and from the 0 of a
        // replacement, so the check below can tell who changed the entry.
        const TerminPtr alt = Eintrag(QStringLiteral("gleich01"), QStringLiteral("Fassung 1"), 9);
        liste.append(alt);
        const TerminPtr neu = Eintrag(QStringLiteral("gleich01"), QStringLiteral("Fassung 2"));
        QString gefragtNach;
        const ImportErgebnis e = TermineImportieren(liste, {neu}, [&](const TTermin& v, const TTermin& n) {
            // Records the order of the arguments: the entry in the list comes first, the incoming
            // one second.
            gefragtNach = v.Text + QLatin1Char('>') + n.Text;
            return f.antwort;
        });
        EXPECT_EQ(gefragtNach, QStringLiteral("Fassung 1>Fassung 2"));
        ASSERT_EQ(liste.size(), 1u);
        EXPECT_EQ(liste[0], alt);  // replaced in place: whoever holds the entry keeps it
        EXPECT_EQ(alt->Text, f.ersetzt ? QStringLiteral("Fassung 2") : QStringLiteral("Fassung 1"));
        // A replacement is a change and resets the revision to 0; a refusal must leave the old
        // entry untouched, with its 9.
        EXPECT_EQ(alt->Rev, f.ersetzt ? 0 : 9);
        EXPECT_EQ(e.ersetzt, f.ersetzt ? 1 : 0);
        EXPECT_EQ(e.abgelehnt, f.ersetzt ? 0 : 1);
        // A refused entry is not reported as done, in contrast to one that was already present.
        EXPECT_EQ(e.erledigt.size(), f.ersetzt ? 1u : 0u);
    }
}

TEST(TerminImport, FuerAlleAntwortFragtNurEinmal)
{
    TerminListe liste;
    liste.append(Eintrag(QStringLiteral("id000001"), QStringLiteral("a")));
    liste.append(Eintrag(QStringLiteral("id000002"), QStringLiteral("b")));
    int gefragt = 0;
    // Both incoming entries clash by id and differ in text, so each would call for a question. The
    // first answer has to stand for the second as well.
    const ImportErgebnis e = TermineImportieren(
        liste, {Eintrag(QStringLiteral("id000001"), QStringLiteral("A")), Eintrag(QStringLiteral("id000002"), QStringLiteral("B"))},
        [&](const TTermin&, const TTermin&) {
            ++gefragt;
            return ErsetzenAntwort::NeinAlle;
        });
    EXPECT_EQ(gefragt, 1);
    // The second entry counts as refused although nobody was asked about it.
    EXPECT_EQ(e.abgelehnt, 2);
    EXPECT_EQ(liste[0]->Text, QStringLiteral("a"));
    EXPECT_EQ(liste[1]->Text, QStringLiteral("b"));
}

TEST(TerminImport, OhneFrageBleibtDerVorhandeneEintrag)
{
    TerminListe liste;
    liste.append(Eintrag(QStringLiteral("id000001"), QStringLiteral("a")));
    // An empty question function acts like a No: the clash is counted as refused and the list
    // keeps its own version.
    const ImportErgebnis e = TermineImportieren(liste, {Eintrag(QStringLiteral("id000001"), QStringLiteral("A"))}, {});
    EXPECT_EQ(e.abgelehnt, 1);
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0]->Text, QStringLiteral("a"));
}

TEST(TerminImport, GleicherEintragSiehtNichtAufZeitstempelUndRevision)
{
    const TerminPtr a = Eintrag(QStringLiteral("id000001"), QStringLiteral("a"), 4);
    TerminPtr b = Kopie(a);
    // Both ignored fields are changed together, 4 to 0 and 45000 to 46999, and the entries must
    // still count as equal.
    b->Rev = 0;
    b->Timestamp = 46999;
    EXPECT_TRUE(GleicherEintrag(*a, *b));
    // The counter-check: a difference in k alone is enough to make them unequal.
    b->k = 1;
    EXPECT_FALSE(GleicherEintrag(*a, *b));
}
