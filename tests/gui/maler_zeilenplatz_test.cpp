// Room in a row, on the real painter with the shipped designs: a dense day
// is measured tall enough that no entry is drawn over another or over the
// moon, and the texts beside a bullet or after a link symbol keep their own
// colours and background.
#include "daylist/tageshoehe.h"
#include "daylist/trefferkarte.h"
#include "maler_hilfe.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

using namespace malertest;

const char* const kDesigns[] = {"Hell", "Nacht"};
const int kBreiten[] = {360, 700};

GesamtDesign Geladen(const char* name)
{
    GesamtDesign d;
    EXPECT_EQ(DesignLaden(QStringLiteral(TAVIRO_PROGRAMMORDNER "/"), QString::fromLatin1(name), d),
              DesignLadeErgebnis::Geladen);
    return d;
}

const int kTag = Serial(QDate(2026, 1, 13));  // a Tuesday

// A day with long normal entries, birthdays, a holiday and the full moon.
TagPtr DichterTag()
{
    const QString lang = QStringLiteral("Besprechung mit der Hausverwaltung wegen der Heizung im Keller");
    std::vector<TerminPtr> termine{
        Termin(TypNormal, lang, kTag + 9.5 / 24), Termin(TypNormal, lang, kTag),
        Termin(TypSerie, QStringLiteral("Chorprobe im Gemeindehaus am Marktplatz"), kTag),
        Termin(TypJaehrlich, QStringLiteral("Geburtstag von Maria Musterfrau [1990]"), kTag - 365 * 30),
        Termin(TypJaehrlich, QStringLiteral("Hochzeitstag von Peter und Paula Beispiel"), kTag - 365 * 10),
        Termin(TypFeiertag, QStringLiteral("Gedenktag der Heiligen Drei Könige"), kTag),
    };
    TagPtr tag = Tag(QDate(2026, 1, 13), termine);
    tag->feiertagstext = QStringLiteral("Weltfeiertag der Kalender");
    tag->mondphase = 0;
    return tag;
}

class Zeilenplatz : public ::testing::TestWithParam<std::tuple<const char*, int>> {
protected:
    DesignSicherung sicherung;
};

TEST_P(Zeilenplatz, NichtsLiegtUeberEinemAnderen)
{
    const auto [name, breite] = GetParam();
    const GesamtDesign d = Geladen(name);
    FarbenUebernehmen(d);
    const TagPtr tag = DichterTag();
    const int hoehe = TagHoehe(*tag, false, d, Sichtschalter{});
    const QRect zeile(0, 0, breite, hoehe);
    QImage img = Bild(breite, hoehe);
    Trefferkarte karte;
    Malen(img, d, tag, zeile, Optionen(), {}, Zeichenziel::Suchliste, &karte);

    std::vector<Treffer> eintraege;
    for (const Treffer& t : karte.alle())
        if (t.zone == TrefferZone::Eintrag && t.termin)
            eintraege.push_back(t);
    ASSERT_EQ(eintraege.size(), tag->termine.size());
    const int mondLinks = breite - 15;
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
        const Treffer& a = eintraege[i];
        const std::string text = a.termin->Text.toStdString();
        EXPECT_TRUE(zeile.contains(a.rect)) << text << " leaves the row";
        if (a.termin->Typ != TypFeiertag) {
            EXPECT_LE(a.rect.right(), mondLinks) << text << " runs under the moon";
        }
        for (std::size_t j = i + 1; j < eintraege.size(); ++j)
            EXPECT_FALSE(a.rect.intersects(eintraege[j].rect))
                << text << " overlaps " << eintraege[j].termin->Text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, Zeilenplatz, ::testing::Combine(::testing::ValuesIn(kDesigns), ::testing::ValuesIn(kBreiten)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + "_" + std::to_string(std::get<1>(info.param));
                         });

class Bullet : public ::testing::TestWithParam<const char*> {
protected:
    DesignSicherung sicherung;
};

// The entry's text with and without a bullet before it: the same pixels, only
// moved by the bullet's cell.
TEST_P(Bullet, TextBehaeltSeineFarbe)
{
    const GesamtDesign d = Geladen(GetParam());
    FarbenUebernehmen(d);
    const auto malen = [&](bool bullet, QRect& text) {
        const TerminPtr t = Termin(TypNormal, QStringLiteral("Zahnarzt"), kTag);
        QImage img = Bild(400, 40);
        Trefferkarte karte;
        MalOptionen o = Optionen();
        o.bulletNormal = bullet;
        o.bulletSpeziell = bullet;
        Malen(img, d, Tag(QDate(2026, 1, 13), {t}), QRect(0, 0, 400, 40), o, {}, Zeichenziel::Suchliste, &karte);
        const auto zone = karte.zoneVon(kTag, t.get(), TrefferZone::Eintrag);
        EXPECT_TRUE(zone.has_value());
        text = zone ? zone->rect : QRect();
        return img;
    };
    QRect mit;
    QRect ohne;
    const QImage bildMit = malen(true, mit);
    const QImage bildOhne = malen(false, ohne);
    ASSERT_EQ(mit.size(), ohne.size());
    EXPECT_EQ(bildMit.copy(mit), bildOhne.copy(ohne));
    // The bullet itself shows on the row.
    const QRect zelle(mit.left() - 8, mit.top(), 8, mit.height());
    EXPECT_GT(Anzahl(bildMit, zelle, d.TermineInfos.TI_NormaleTermine.F_Font.color), 0);
}

INSTANTIATE_TEST_SUITE_P(Designs, Bullet, ::testing::ValuesIn(kDesigns),
                         [](const auto& info) { return std::string(info.param); });

class NachDemLink : public ::testing::TestWithParam<const char*> {
protected:
    DesignSicherung sicherung;
};

// A linked entry followed by two more and the day's holiday text: the texts
// after the link symbol look as they do when no entry has a link.
TEST_P(NachDemLink, TexteBehaltenIhrenHintergrund)
{
    const GesamtDesign d = Geladen(GetParam());
    FarbenUebernehmen(d);
    const QStringList texte{QStringLiteral("Zahnarzt"), QStringLiteral("Friseur"), QStringLiteral("Kino")};
    const auto malen = [&](bool link, std::vector<QRect>& orte) {
        std::vector<TerminPtr> termine;
        for (const QString& text : texte)
            termine.push_back(Termin(TypNormal, text, kTag));
        if (link)
            termine[0]->setLinks(QStringLiteral("https://example.org/termin"));
        TagPtr tag = Tag(QDate(2026, 1, 13), termine);
        tag->feiertagstext = QStringLiteral("Gedenktag");
        const int hoehe = TagHoehe(*tag, false, d, Sichtschalter{});
        QImage img = Bild(500, hoehe);
        Trefferkarte karte;
        Malen(img, d, tag, QRect(0, 0, 500, hoehe), Optionen(), {}, Zeichenziel::Suchliste, &karte);
        for (const TerminPtr& t : termine) {
            const auto zone = karte.zoneVon(kTag, t.get(), TrefferZone::Eintrag);
            EXPECT_TRUE(zone.has_value()) << t->Text.toStdString();
            orte.push_back(zone ? zone->rect : QRect());
        }
        return img;
    };
    std::vector<QRect> mit;
    std::vector<QRect> ohne;
    const QImage bildMit = malen(true, mit);
    const QImage bildOhne = malen(false, ohne);
    for (std::size_t i = 1; i < mit.size(); ++i) {
        SCOPED_TRACE(texte[int(i)].toStdString());
        ASSERT_EQ(mit[i].size(), ohne[i].size());
        EXPECT_EQ(bildMit.copy(mit[i]), bildOhne.copy(ohne[i]));
    }
    // Right of the linked entry the row is the same in both pictures: the
    // holiday text and the background there are untouched.
    const int rechts = mit[0].right() + 1;
    EXPECT_EQ(bildMit.copy(QRect(rechts, 0, 500 - rechts, bildMit.height())),
              bildOhne.copy(QRect(rechts, 0, 500 - rechts, bildOhne.height())));
}

INSTANTIATE_TEST_SUITE_P(Designs, NachDemLink, ::testing::ValuesIn(kDesigns),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
