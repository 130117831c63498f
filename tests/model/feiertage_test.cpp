/*
 * Checks how rows of a holiday table become dates and how the text for a single day is put
 * together, first with small tables built in the tests, then with the shipped .hol files.
 * FeiertagsDatum turns one row and a year into a date or nothing. FeiertagsText takes a day number
 * and a FeiertagsAuswahl, which bundles country table, additional table, region index and two flag
 * strings, and joins the names that match. Called with the day alone, it uses the global state
 * that FeiertageLaden fills. The German file is compared day by day with a separate list of
 * holidays written out in code.
 */
#include "model/astronomie.h"
#include "model/feiertage.h"
#include "model/kalender.h"
#include "platform/datum.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <set>

namespace {

// Day number of a calendar date. The loops below cast it to int and add 1 to reach the next day.
double tag(int j, int m, int t) { return datum::AusDatum(QDate(j, m, t)); }

class Feiertage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The start of a season is a moment, so its date depends on the time zone: the equinox of
        // 2011 came late on 20 March in UTC but after midnight on 21 March in Berlin, the date
        // expected below. tzset() makes the C library read the changed variable.
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }
    // The loading test changes the global tables and the region, so this runs after each test to
    // keep them from reaching the next one.
    void TearDown() override { FeiertagsTabellenErzeugen(); }

    // Puts the header in row 0, so the first row passed in is row 1. Rows may be shorter than the
    // header: those with four cells have no region marks.
    static StringTabelle tabelle(std::initializer_list<QStringList> zeilen)
    {
        StringTabelle t;
        t.ZeileAnhaengen({QStringLiteral("Name"), QStringLiteral("Datum"), QStringLiteral("Wochentag"),
                          QStringLiteral("Versatz"), QStringLiteral("-"), QStringLiteral("Nord"), QStringLiteral("Süd")});
        for (const QStringList& z : zeilen)
            t.ZeileAnhaengen(z);
        return t;
    }
};

TEST_F(Feiertage, RowDates)
{
    // The weekday cell moves the date to that weekday, forwards by default and backwards with a
    // "-" after the code. 08.05.2025 is a Thursday, so "Su" gives 11 May; 22.11.2025 is a
    // Saturday, so "We-" gives 19 November. The last cell then adds days.
    const StringTabelle t = tabelle({
        {"Karfreitag", "Easter", "0", "-2"},
        {"Ostermontag", "Easter", "0", "1"},
        {"Buß- und Bettag", "22.11", "We-", "0"},
        {"Muttertag", "08.05", "Su", "0"},
        {"Letzter Freitag", "31.10", "Mo Fr-", "0"},  // several codes: the last of Mo..Sa counts
        {"Schaltag", "29.02", "0", "0"},
        {"Kaputt", "01.01", "0", "zwei"},
        {"Leer", "", "0", "0"},
        {"Über Neujahr", "31.12", "0", "1"},
    });
    struct {
        // Row in the table above, counted from 1 because of the header.
        int zeile;
        // Year of the date before the offset is added. Row 9 with 2025 therefore yields 1 January
        // 2026.
        int jahr;
        QDate erwartet;  // invalid: no date
    } const faelle[] = {
        {1, 2014, {2014, 4, 18}}, {2, 2014, {2014, 4, 21}}, {3, 2025, {2025, 11, 19}},
        {3, 2017, {2017, 11, 22}},  // already a Wednesday: stays
        {4, 2025, {2025, 5, 11}}, {4, 2016, {2016, 5, 8}},  // already a Sunday: stays
        {5, 2025, {2025, 10, 31}}, {5, 2026, {2026, 10, 30}}, {6, 2024, {2024, 2, 29}},
        {6, 2025, {}}, {7, 2025, {}}, {8, 2025, {}}, {9, 2025, {2026, 1, 1}},
    };
    for (const auto& f : faelle) {
        const auto d = FeiertagsDatum(t, f.zeile, f.jahr);
        // An empty result becomes an invalid QDate, which equals the {} in the cases, so one
        // comparison covers both rows with a date and rows without one.
        EXPECT_EQ(d.value_or(QDate()), f.erwartet) << f.zeile << " " << f.jahr;
    }
}

TEST_F(Feiertage, TextOfADay)
{
    // The last two cells are the marks for regions 0 and 1. "1" gives the bare name, "*" and "#"
    // are put in front of it, and "-" leaves the row out for that region.
    const StringTabelle land = tabelle({
        {"Neujahr", "01.01", "0", "0", "", "1", "1"},
        {"Ostermontag", "Easter", "0", "1", "", "1", "-"},
        {"Stadtfest", "21.04", "0", "0", "", "*", "#"},
        {"Schaltag", "29.02", "0", "0", "", "1", "1"},
    });
    // These rows have no region marks: their flag alone switches them on, even with region -1. The
    // first two land in a neighbouring year, so a day's text cannot be found by looking at rows of
    // its own year only.
    const StringTabelle zusatz = tabelle({
        {"Silvester", "31.12", "0", "1"},  // shifted across New Year onto 1 January
        {"Vorabend", "01.01", "0", "-1"},  // back across New Year onto 31 December
        {"Tag X", "21.04", "0", "0"},
    });
    struct {
        const char* was;
        QDate tag;
        int region;
        // One character each for spring, summer, autumn and winter, in that order. A shorter
        // string leaves the rest off: "11" covers spring and summer, so 22 September 2012 stays
        // empty.
        const char* jahreszeiten;
        // Character n belongs to row n + 1 of the additional table, so "001" switches on row 3,
        // "Tag X".
        const char* zusatzFlags;
        // Each holiday name ends with a space, while a season name has none. The order is country
        // rows, then additional rows.
        const char* text;
    } const faelle[] = {
        {"plain", {2014, 1, 1}, 0, "", "", "Neujahr "},
        {"no region", {2014, 1, 1}, -1, "", "", ""},
        {"region beyond the columns", {2014, 1, 1}, 5, "", "", ""},
        {"Easter + 1", {2014, 4, 21}, 0, "", "", "Ostermontag *Stadtfest "},
        {"marker #", {2014, 4, 21}, 1, "", "", "#Stadtfest "},
        {"additional rows", {2014, 4, 21}, 1, "", "001", "#Stadtfest Tag X "},
        {"flag off", {2014, 4, 21}, -1, "", "110", ""},
        {"offset across New Year", {2015, 1, 1}, -1, "", "100", "Silvester "},
        {"offset back across New Year", {2014, 12, 31}, -1, "", "010", "Vorabend "},
        {"29.02 in a leap year", {2024, 2, 29}, 0, "", "", "Schaltag "},
        {"29.02 skipped otherwise", {2025, 3, 1}, 0, "", "", ""},
        {"season after holidays", {2011, 3, 21}, -1, "1", "", "Frühlingsanfang"},
        {"two flags: no autumn", {2012, 9, 22}, -1, "11", "", ""},
        {"summer 2020", {2020, 6, 20}, -1, "0100", "", "Sommeranfang"},
        {"winter 2018", {2018, 12, 21}, -1, "0001", "", "Winteranfang"},
        {"winter 2019", {2019, 12, 22}, -1, "0001", "", "Winteranfang"},
        {"autumn 2010", {2010, 9, 23}, -1, "0010", "", "Herbstanfang"},
        {"spring 2012", {2012, 3, 20}, -1, "1000", "", "Frühlingsanfang"},
        {"holiday and season", {2014, 1, 1}, 0, "1111", "", "Neujahr "},
    };
    for (const auto& f : faelle) {
        const FeiertagsAuswahl a{&land, &zusatz, f.region, QString::fromLatin1(f.jahreszeiten),
                                 QString::fromLatin1(f.zusatzFlags)};
        // The added half day checks that a time of day within the date does not change the text.
        EXPECT_EQ(FeiertagsText(datum::AusDatum(f.tag) + 0.5, a), QString::fromUtf8(f.text)) << f.was;
    }
}

TEST_F(Feiertage, LoadingKeepsRegionAndFlags)
{
    // The arguments after the file name are region index, season flags and flags for the
    // additional rows. Here they select Berlin, spring only and the first additional row.
    FeiertageLaden(QStringLiteral(TAVIRO_PROGRAMMORDNER "/"), QStringLiteral("Deutschland.hol"), 2,
                   QStringLiteral("1000"), QStringLiteral("1"));
    EXPECT_EQ(FeiertagsRegion, 2);
    EXPECT_EQ(FeiertagsTabelle.Zelle(0, ErsteRegionsSpalte + 2), QStringLiteral("Berlin"));
    // No selection is passed, so these three calls show that region, season flags and additional
    // flags were all kept by the loading call.
    EXPECT_EQ(FeiertagsText(tag(2025, 3, 8)), QStringLiteral("#Internationaler Frauentag "));
    EXPECT_EQ(FeiertagsText(tag(2025, 2, 14)), QStringLiteral("Valentinstag "));
    EXPECT_EQ(FeiertagsText(tag(2025, 3, 20)), QStringLiteral("Frühlingsanfang"));
    // Without a country file the country table ends up with no rows at all, not even a header,
    // while the additional table is still loaded from the same folder.
    FeiertageLaden(QStringLiteral(TAVIRO_PROGRAMMORDNER "/"), QString(), 2, QString(), QString());
    EXPECT_EQ(FeiertagsTabelle.Zeilen(), 0);
    EXPECT_GT(ZusatzFeiertagsTabelle.Zeilen(), 1);
    // With a folder that does not exist, both tables must end up empty instead of keeping the rows
    // of the previous call.
    FeiertageLaden(QStringLiteral("/nicht/da/"), QStringLiteral("Deutschland.hol"), 0, QString(), QString());
    EXPECT_EQ(FeiertagsTabelle.Zeilen(), 0);
    EXPECT_EQ(ZusatzFeiertagsTabelle.Zeilen(), 0);
}

StringTabelle ausgeliefert(const char* name)
{
    StringTabelle t;
    // EXPECT rather than ASSERT, since ASSERT needs a function returning void. After a failed load
    // the table is still returned, and the caller's own checks run on it.
    EXPECT_TRUE(t.Laden(QStringLiteral(TAVIRO_PROGRAMMORDNER "/") + QString::fromUtf8(name))) << name;
    return t;
}

TEST_F(Feiertage, ShippedRowsFormADateInEveryYear)
{
    for (const char* name : {"Deutschland.hol", "Österreich.hol", "additional.hol"}) {
        const StringTabelle t = ausgeliefert(name);
        ASSERT_GE(t.Zeilen(), 2) << name;
        ASSERT_GE(t.Spalten(), ErsteRegionsSpalte + 1) << name;  // the settings window needs 6 columns
        // Starts at 1 to skip the header. A row such as 29.02 would fail here, because it has no
        // date in most years.
        for (int z = 1; z < t.Zeilen(); ++z)
            for (int jahr = 1900; jahr <= 2100; ++jahr)
                ASSERT_TRUE(FeiertagsDatum(t, z, jahr)) << name << " row " << z << " year " << jahr;
    }
}

// The public holidays of the German states under current law. Regional
// holidays (kept only in some municipalities) carry a "*", the others a "#"
// so that the day is coloured as a holiday.
struct Gesetz {
    const char* name;
    // A plain function pointer, so the lambdas in the list below cannot capture anything.
    QDate (*datum)(int jahr);
    std::map<QString, QString> laender;  // state -> "#" (whole state) or "*" (regional)
};

QDate fest(int jahr, int m, int t) { return QDate(jahr, m, t); }
// Easter itself comes from the model, so the comparison with the law checks offsets and states,
// not the Easter calculation. Literal Easter dates are in RowDates.
QDate ostern(int jahr, int versatz) { return Ostersonntag(jahr).addDays(versatz); }

// All 16 states marked "#". The test also compares against this map to recognise a nationwide
// holiday, so a state missing here would change that decision too.
std::map<QString, QString> alle()
{
    std::map<QString, QString> m;
    for (const char* l : {"BW", "BY", "BE", "BB", "HB", "HH", "HE", "MV", "NI", "NW", "RP", "SL", "SN", "ST", "SH", "TH"})
        m[QString::fromLatin1(l)] = QStringLiteral("#");
    return m;
}

// A state named in both lists would end up as "*", because the regional entries are written last.
std::map<QString, QString> nur(std::initializer_list<const char*> ganz, std::initializer_list<const char*> regional = {})
{
    std::map<QString, QString> m;
    for (const char* l : ganz)
        m[QString::fromLatin1(l)] = QStringLiteral("#");
    for (const char* l : regional)
        m[QString::fromLatin1(l)] = QStringLiteral("*");
    return m;
}

// Built once, on the first call. If two holidays share a day, their names are joined in the order
// of this list, so it has to follow the row order of the shipped file.
const std::vector<Gesetz>& gesetz()
{
    static const std::vector<Gesetz> g = {
        {"Neujahr", [](int j) { return fest(j, 1, 1); }, alle()},
        {"Heilige Drei Könige", [](int j) { return fest(j, 1, 6); }, nur({"BW", "BY", "ST"})},
        {"Internationaler Frauentag", [](int j) { return fest(j, 3, 8); }, nur({"BE", "MV"})},
        {"Karfreitag", [](int j) { return ostern(j, -2); }, alle()},
        // Brandenburg's holiday law and Hesse's (HFeiertagsG § 1) list Easter and Whit Sunday.
        {"Ostersonntag", [](int j) { return ostern(j, 0); }, nur({"BB", "HE"})},
        {"Ostermontag", [](int j) { return ostern(j, 1); }, alle()},
        {"Tag der Arbeit", [](int j) { return fest(j, 5, 1); }, alle()},
        {"Christi Himmelfahrt", [](int j) { return ostern(j, 39); }, alle()},
        {"Pfingstsonntag", [](int j) { return ostern(j, 49); }, nur({"BB", "HE"})},
        {"Pfingstmontag", [](int j) { return ostern(j, 50); }, alle()},
        {"Fronleichnam", [](int j) { return ostern(j, 60); }, nur({"BW", "BY", "HE", "NW", "RP", "SL"}, {"SN", "TH"})},
        {"Augsburger Friedensfest", [](int j) { return fest(j, 8, 8); }, nur({}, {"BY"})},
        {"Mariä Himmelfahrt", [](int j) { return fest(j, 8, 15); }, nur({"SL"}, {"BY"})},
        {"Weltkindertag", [](int j) { return fest(j, 9, 20); }, nur({"TH"})},
        {"Tag der Deutschen Einheit", [](int j) { return fest(j, 10, 3); }, alle()},
        {"Reformationstag", [](int j) { return fest(j, 10, 31); },
         nur({"BB", "HB", "HH", "MV", "NI", "SN", "ST", "SH", "TH"})},
        {"Allerheiligen", [](int j) { return fest(j, 11, 1); }, nur({"BW", "BY", "NW", "RP", "SL"})},
        // The Wednesday before 23 November.
        {"Buß- und Bettag", [](int j) {
             // Found by stepping back at most six days from 22 November, independently of the
             // "We-" rule in the table: Saturday 22 November 2025 leads to the 19th, and a
             // Wednesday stays.
             QDate d(j, 11, 22);
             while (d.dayOfWeek() != Qt::Wednesday)
                 d = d.addDays(-1);
             return d;
         }, nur({"SN"})},
        {"1. Weihnachtstag", [](int j) { return fest(j, 12, 25); }, alle()},
        {"2. Weihnachtstag", [](int j) { return fest(j, 12, 26); }, alle()},
    };
    return g;
}

TEST_F(Feiertage, GermanStatesGetTheirPublicHolidays)
{
    const StringTabelle land = ausgeliefert("Deutschland.hol");
    const QStringList namen = {"Baden-Württemberg", "Bayern", "Berlin", "Brandenburg", "Bremen", "Hamburg",
                               "Hessen", "Mecklenburg-Vorpommern", "Niedersachsen", "Nordrhein-Westfalen",
                               "Rheinland-Pfalz", "Saarland", "Sachsen", "Sachsen-Anhalt", "Schleswig-Holstein",
                               "Thüringen", "Nur bundesweite Feiertage"};
    // The last column ("DE") holds only the holidays that every state keeps as a whole.
    const QStringList kuerzel = {"BW", "BY", "BE", "BB", "HB", "HH", "HE", "MV", "NI", "NW", "RP", "SL", "SN", "ST", "SH", "TH", "DE"};
    // The region index below counts through kuerzel and the table columns alike. This check pins
    // the column order; without it, a swapped column would be compared with the wrong state.
    ASSERT_EQ(land.Zeile(0).mid(ErsteRegionsSpalte), namen);

    for (int region = 0; region < kuerzel.size(); ++region) {
        // No additional table and empty flags, so the text can hold nothing but country rows.
        const FeiertagsAuswahl auswahl{&land, nullptr, region, QString(), QString()};
        for (int jahr = 2025; jahr <= 2100; ++jahr) {
            std::map<int, QString> erwartet;
            for (const Gesetz& g : gesetz()) {
                const bool bundesweit = g.laender == alle();
                const auto it = g.laender.find(kuerzel[region]);
                // For "DE" the map lookup finds nothing, so the column depends on bundesweit
                // alone. The mark below is then "#" without touching the iterator, which would be
                // invalid to dereference.
                if (kuerzel[region] == QLatin1String("DE") ? bundesweit : it != g.laender.end())
                    erwartet[static_cast<int>(datum::AusDatum(g.datum(jahr)))] +=
                        (bundesweit ? QStringLiteral("#") : it->second) + QString::fromUtf8(g.name) + QLatin1Char(' ');
            }
            // Walks through every day of the year, not just the expected ones, so a surplus
            // holiday fails as surely as a missing one.
            for (int d = static_cast<int>(tag(jahr, 1, 1)); d <= static_cast<int>(tag(jahr, 12, 31)); ++d) {
                const auto it = erwartet.find(d);
                ASSERT_EQ(FeiertagsText(d, auswahl), it == erwartet.end() ? QString() : it->second)
                    << kuerzel[region].toStdString() << " " << datum::FormatDatum(d).toStdString();
            }
        }
    }
}

TEST_F(Feiertage, AdditionalDaysEachOnTheirOwnFlag)
{
    const StringTabelle zusatz = ausgeliefert("additional.hol");
    struct {
        const char* name;
        QDate tag2025;
    } const erwartet[] = {
        {"Valentinstag", {2025, 2, 14}},   {"Rosenmontag", {2025, 3, 3}},       {"Aschermittwoch", {2025, 3, 5}},
        {"Beginn der Sommerzeit", {2025, 3, 30}}, {"Gründonnerstag", {2025, 4, 17}}, {"Muttertag", {2025, 5, 11}},
        {"Erntedankfest", {2025, 10, 5}},  {"Ende der Sommerzeit", {2025, 10, 26}}, {"Halloween", {2025, 10, 31}},
        {"Volkstrauertag", {2025, 11, 16}}, {"Buß- und Bettag", {2025, 11, 19}}, {"Totensonntag", {2025, 11, 23}},
        {"1. Advent", {2025, 11, 30}},     {"4. Advent", {2025, 12, 21}},       {"Heiligabend", {2025, 12, 24}},
        {"Silvester", {2025, 12, 31}},
    };
    std::set<QString> gesehen;
    for (int z = 1; z < zusatz.Zeilen(); ++z) {
        // One character longer than needed, as Zeilen() counts the header as well. Row z uses
        // position z - 1.
        QString flags(zusatz.Zeilen(), QLatin1Char('0'));
        flags[z - 1] = QLatin1Char('1');
        const FeiertagsAuswahl a{nullptr, &zusatz, 0, QString(), flags};
        int tage = 0;
        for (int d = static_cast<int>(tag(2025, 1, 1)); d <= static_cast<int>(tag(2025, 12, 31)); ++d) {
            const QString text = FeiertagsText(d, a);
            if (text.isEmpty())
                continue;
            ++tage;
            // With a single flag set, any text must be the name of that row, which shows that no
            // flag reaches a neighbouring row.
            EXPECT_EQ(text, zusatz.Zelle(z, 0) + QLatin1Char(' '));
            for (const auto& e : erwartet)
                if (zusatz.Zelle(z, 0) == QString::fromUtf8(e.name)) {
                    EXPECT_EQ(d, static_cast<int>(datum::AusDatum(e.tag2025))) << e.name;
                    gesehen.insert(zusatz.Zelle(z, 0));
                }
        }
        // Zero would mean the date falls outside 2025, more than one that the row matches several
        // days. This also covers rows that are not in the list above.
        EXPECT_EQ(tage, 1) << zusatz.Zelle(z, 0).toStdString();
    }
    // The dates are compared only for names found in the file. This count makes a listed name that
    // is absent or spelled differently fail.
    EXPECT_EQ(gesehen.size(), std::size(erwartet));
}

TEST_F(Feiertage, AustrianFile)
{
    const StringTabelle land = ausgeliefert("Österreich.hol");
    EXPECT_EQ(land.Zelle(0, ErsteRegionsSpalte + 8), QStringLiteral("Wien"));
    // Index 8 is the ninth region column, confirmed as Wien by the header check above.
    const FeiertagsAuswahl wien{&land, nullptr, 8, QString(), QString()};
    EXPECT_EQ(FeiertagsText(tag(2025, 10, 26), wien), QStringLiteral("#Nationalfeiertag "));
    // No "#" in front: the day is named but not coloured as a public holiday, unlike the two
    // around it.
    EXPECT_EQ(FeiertagsText(tag(2025, 11, 15), wien), QStringLiteral("Leopold "));
    EXPECT_EQ(FeiertagsText(tag(2025, 12, 8), wien), QStringLiteral("#Mariä Empfängnis "));
    EXPECT_EQ(FeiertagsText(tag(2025, 4, 18), wien), QString());  // Good Friday is no holiday since 2019
}

}  // namespace
