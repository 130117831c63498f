// CSV: RFC 4180 records both ways, the reader's lines, the two writers, the
// German merge of consecutive days and the span cap.
#include "exchange/csv.h"
#include "exchange/tav5.h"
#include "platform/datum.h"
#include "platform/textdatei.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

std::vector<csv::FeldWahl> FelderMit(std::initializer_list<csv::Feld> an)
{
    std::vector<csv::FeldWahl> felder = csv::StandardFelder();
    for (csv::FeldWahl& f : felder)
        f.an = std::find(an.begin(), an.end(), f.feld) != an.end();
    return felder;
}

}  // namespace

TEST(Csv, RundreiseMitTrennernBegrenzernUndZeilenumbruechen)
{
    const std::vector<QStringList> saetze = {
        {QStringLiteral("Essen, mit Anna"), QStringLiteral("sagt \"Hallo\""), QString()},
        {QStringLiteral("Zeile 1\nZeile 2"), QStringLiteral(" Blank vorne"), QStringLiteral("x;y")},
        {QStringLiteral("\""), QStringLiteral(","), QStringLiteral("Ende")},
    };
    struct Variante {
        const char* name;
        csv::Optionen opt;
    };
    csv::Optionen semikolon;
    semikolon.trenner = QLatin1Char(';');
    csv::Optionen apostroph;
    apostroph.begrenzer = QLatin1Char('\'');
    for (const Variante& v : {Variante{"comma", csv::Optionen{}}, Variante{"semicolon", semikolon},
                              Variante{"apostrophe", apostroph}}) {
        QString text;
        for (const QStringList& s : saetze)
            text += csv::Zeile(s, v.opt) + QStringLiteral("\r\n");
        EXPECT_EQ(csv::Zerlegen(text, v.opt), saetze) << v.name << "\n" << text.toStdString();
    }
    // Fields that need nothing stay bare; the German layout quotes all.
    EXPECT_EQ(csv::Zeile({QStringLiteral("a"), QStringLiteral("b c")}, csv::Optionen{}), QStringLiteral("a,b c"));
    EXPECT_EQ(csv::Zeile({QStringLiteral("a"), QString()}, csv::Optionen{}, true), QStringLiteral("\"a\",\"\""));
}

TEST(Csv, ZerlegenOhneBegrenzerUndLeereZeilen)
{
    csv::Optionen ohne;
    ohne.begrenzung = false;
    EXPECT_EQ(csv::Zerlegen(QStringLiteral("\"a,b\"\n\n  \nc"), ohne),
              (std::vector<QStringList>{{QStringLiteral("\"a"), QStringLiteral("b\"")}, {QStringLiteral("c")}}));
    // A last line without line break and CR-only line ends.
    EXPECT_EQ(csv::Zerlegen(QStringLiteral("a,b\rc,\"d\""), csv::Optionen{}),
              (std::vector<QStringList>{{QStringLiteral("a"), QStringLiteral("b")},
                                        {QStringLiteral("c"), QStringLiteral("d")}}));
}

TEST(Csv, LeserAusDatei)
{
    const std::optional<QString> text = textdatei::Lesen(QStringLiteral(TAVIRO_TESTDATEN "/exchange/kalender.csv"));
    ASSERT_TRUE(text);
    const csv::LeseErgebnis nurPflicht = csv::CsvZuZeilen(*text, csv::Optionen{}, csv::StandardFelder());
    EXPECT_EQ(nurPflicht.zeilen, (QStringList{
                                     QStringLiteral("T: 04.03.2020 Zahnarzt"),
                                     QStringLiteral("T: 05.03.2020 Essen, mit \"Anna\""),
                                     QStringLiteral("T: 06.03.2020 Notiz zweite Zeile"),
                                     QStringLiteral("T: 07.03.2020 Kur"),
                                 }));
    ASSERT_EQ(nurPflicht.fehler.size(), 1);  // 32.13.2020 is left out, the rest is read
    EXPECT_TRUE(nurPflicht.fehler[0].contains(QStringLiteral("'32.13.2020' ist kein gültiges Datum")));

    const csv::LeseErgebnis alle = csv::CsvZuZeilen(
        *text, csv::Optionen{},
        FelderMit({csv::Feld::ZeitBeginn, csv::Feld::DatumEnde, csv::Feld::ZeitEnde, csv::Feld::Ort}));
    EXPECT_EQ(alle.zeilen.mid(0, 2), (QStringList{
                                         QStringLiteral("T: 04.03.2020 09:15-10:00 Zahnarzt (Praxis)"),
                                         QStringLiteral("T: 05.03.2020 Essen, mit \"Anna\""),
                                     }));
    EXPECT_EQ(alle.zeilen.mid(3), (QStringList{
                                      QStringLiteral("M: 07.03.2020 Kur"),
                                      QStringLiteral("M: 08.03.2020 Kur"),
                                      QStringLiteral("M: 09.03.2020 Kur"),
                                  }));
}

TEST(Csv, LeserSpanneWirdGekappt)
{
    const csv::LeseErgebnis e = csv::CsvZuZeilen(QStringLiteral("Lang,01.01.2020,,01.01.2090\n"),
                                                 csv::Optionen{.kopfzeile = false}, FelderMit({csv::Feld::DatumEnde}));
    EXPECT_EQ(e.zeilen.size(), tav5::kMaxTage);
    EXPECT_EQ(e.fehler.size(), 1);
}

TEST(Csv, DeutschesLayoutFasstNurFolgetageZusammen)
{
    const QStringList zeilen = {
        QStringLiteral("T: 04.03.2020 09:15 Zahnarzt"),
        QStringLiteral("M: 04.03.2020 Kur"),
        QStringLiteral("M: 05.03.2020 Kur"),
        QStringLiteral("M: 06.03.2020 Kur"),
        QStringLiteral("M: 08.03.2020 Kur"),
        QStringLiteral("J: 24.12.2000 Sag \"Hallo\", Welt"),
        QStringLiteral("M: 09.03.2020 Kur"),
        QStringLiteral("X: keine Zeile"),
    };
    const QStringList vorher = zeilen;
    const csv::SchreibErgebnis e = csv::Deutsch(zeilen);
    EXPECT_TRUE(e.fehler.isEmpty());
    EXPECT_EQ(e.text, QStringLiteral("\"Betreff\",\"Beginnt am\",\"Beginnt um\",\"Endet am\",\"Endet um\",\"Ganztägiges Ereignis\"\n"
                                     "\" Zahnarzt\",\"04.03.2020\",\"09:15\",\"04.03.2020\",\"09:15\",\"Aus\"\n"
                                     "\"Kur\",\"04.03.2020\",\"\",\"06.03.2020\",\"\",\"Ein\"\n"
                                     "\"Kur\",\"08.03.2020\",\"\",\"08.03.2020\",\"\",\"Ein\"\n"
                                     "\"Sag \"\"Hallo\"\", Welt\",\"24.12.2000\",\"\",\"24.12.2000\",\"\",\"Aus\"\n"
                                     "\"Kur\",\"09.03.2020\",\"\",\"09.03.2020\",\"\",\"Ein\"\n"));
    EXPECT_EQ(zeilen, vorher);
    // What the German writer wrote reads back as the same records.
    EXPECT_EQ(csv::Zerlegen(e.text, csv::Optionen{})[4][0], QStringLiteral("Sag \"Hallo\", Welt"));
}

TEST(Csv, EnglischesLayout)
{
    const csv::SchreibErgebnis e = csv::Englisch({
        QStringLiteral("T: 04.03.2020 09:15 Zahnarzt"),
        QStringLiteral("T: 05.03.2020 14:30 Essen, mit Anna"),
        QStringLiteral("T: 06.03.2020 00:05 Nachts"),
        QStringLiteral("T: 07.03.2020 12:00 Mittag"),
        QStringLiteral("T: 08.03.2020 99:99 Kein Wert"),
        QStringLiteral("M: 09.03.2020 Kur"),
    });
    EXPECT_TRUE(e.fehler.isEmpty());
    EXPECT_EQ(e.text, QStringLiteral("Subject,Start Date,Start Time\n"
                                     "Zahnarzt,03/04/20,09:15:00 AM\n"
                                     "\"Essen, mit Anna\",03/05/20,02:30:00 PM\n"
                                     "Nachts,03/06/20,12:05:00 AM\n"
                                     "Mittag,03/07/20,12:00:00 PM\n"
                                     "99:99 Kein Wert,03/08/20,\n"));
    EXPECT_EQ(csv::Englisch({QStringLiteral("T: 99.99.2020 x")}).fehler.size(), 1);
}

// An export in the German layout read back with every column switched on
// gives each entry back as it went out: text, date, time and span.
TEST(Csv, DeutscheAusgabeKommtUnveraendertZurueck)
{
    const auto termin = [](int typ, QDate tag, QTime zeit, const char* text, int tage = 0) {
        auto t = std::make_shared<TTermin>();
        t->Typ = typ;
        t->DatumZeit = zeit.isValid() ? datum::AusDatumZeit(tag, zeit) : datum::AusDatum(tag);
        if (typ == TypMehrtaegig)
            t->DatumZeitEnde = datum::AusDatum(tag.addDays(tage));
        t->Text = QString::fromUtf8(text);
        return t;
    };
    const std::vector<TerminPtr> vorher = {
        termin(TypNormal, QDate(2020, 3, 4), QTime(9, 30), "Zahnarzt Dr. Müller"),
        termin(TypNormal, QDate(2020, 3, 4), QTime(14, 5), "Essen, mit \"Anna\" und Jürgen"),
        termin(TypNormal, QDate(2020, 3, 5), QTime(), "Grüße; Äpfel, Öl \"ohne\" Zeit"),
        termin(TypNormal, QDate(2020, 3, 6), QTime(23, 59), "Spät"),
        termin(TypMehrtaegig, QDate(2020, 3, 10), QTime(), "Urlaub in Österreich, \"Tirol\"", 4),
        termin(TypMehrtaegig, QDate(2020, 12, 30), QTime(), "Über den Jahreswechsel", 3),
    };
    const csv::SchreibErgebnis geschrieben = csv::Deutsch(tav5::TermineZuZeilen(vorher));
    ASSERT_TRUE(geschrieben.fehler.isEmpty());
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("export.csv"));
    ASSERT_TRUE(textdatei::Schreiben(pfad, geschrieben.text));
    const std::optional<QString> gelesen = textdatei::Lesen(pfad);
    ASSERT_TRUE(gelesen);

    const csv::LeseErgebnis zeilen = csv::CsvZuZeilen(
        *gelesen, csv::Optionen{},
        FelderMit({csv::Feld::Termin, csv::Feld::DatumBeginn, csv::Feld::ZeitBeginn, csv::Feld::DatumEnde,
                   csv::Feld::ZeitEnde}));
    EXPECT_TRUE(zeilen.fehler.isEmpty()) << zeilen.fehler.join(QLatin1Char('\n')).toStdString();
    const tav5::LeseErgebnis nachher = tav5::ZeilenZuTerminen(zeilen.zeilen);
    EXPECT_TRUE(nachher.fehler.isEmpty());
    ASSERT_EQ(nachher.termine.size(), vorher.size());
    for (std::size_t i = 0; i < vorher.size(); ++i) {
        SCOPED_TRACE(vorher[i]->Text.toStdString());
        EXPECT_EQ(nachher.termine[i]->Typ, vorher[i]->Typ);
        EXPECT_EQ(nachher.termine[i]->Text, vorher[i]->Text);
        EXPECT_DOUBLE_EQ(nachher.termine[i]->DatumZeit, vorher[i]->DatumZeit);
        EXPECT_DOUBLE_EQ(nachher.termine[i]->DatumZeitEnde, vorher[i]->DatumZeitEnde);
    }
}

// Files of other programs end their lines in every way; the records and the
// exchange lines come out the same.
class CsvZeilenende : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(CsvZeilenende, GibtDieselbenZeilen)
{
    QString text = QStringLiteral("Betreff,Beginnt am,Beginnt um|\"Grüße, \"\"Anna\"\"\",04.03.2020,09:15||Kur,05.03.2020,|");
    text.replace(QLatin1Char('|'), QString::fromLatin1(GetParam().second));
    const csv::LeseErgebnis e = csv::CsvZuZeilen(text, csv::Optionen{}, FelderMit({csv::Feld::ZeitBeginn}));
    EXPECT_TRUE(e.fehler.isEmpty());
    EXPECT_EQ(e.zeilen, (QStringList{QStringLiteral("T: 04.03.2020 09:15 Grüße, \"Anna\""),
                                     QStringLiteral("T: 05.03.2020 Kur")}));
}

INSTANTIATE_TEST_SUITE_P(Csv, CsvZeilenende,
                         ::testing::Values(std::pair{"CRLF", "\r\n"}, std::pair{"LF", "\n"}, std::pair{"CR", "\r"},
                                           std::pair{"CRCRLF", "\r\r\n"}),
                         [](const auto& info) { return std::string(info.param.first); });

// The columns a header names, as the options dialog starts with them: the
// program's German layout, an English calendar's, the reader's own names;
// a header without a start date, or no header, leaves the list alone.
TEST(Csv, FelderAusDerKopfzeile)
{
    using csv::Feld;
    const auto bild = [](const std::optional<std::vector<csv::FeldWahl>>& felder) {
        if (!felder)
            return QStringLiteral("nichts");
        QStringList aus;
        for (const csv::FeldWahl& w : *felder)
            aus << csv::FeldName(w.feld) + (w.an ? QStringLiteral("+") : QString());
        return aus.join(QLatin1Char(','));
    };
    const struct {
        const char* name;
        const char* text;
        bool kopfzeile;
        const char* felder;
    } faelle[] = {
        {"German layout", "\xEF\xBB\xBF\"Betreff\",\"Beginnt am\",\"Beginnt um\",\"Endet am\",\"Endet um\",\"Ganzt\xC3\xA4giges Ereignis\"\r\nx",
         true, "Termin+,Datum Beginn+,Zeit Beginn+,Datum Ende+,Zeit Ende+,unwichtig,Ort"},
        {"English, other order, any case", "Start Date,subject,LOCATION,Start Time\n", true,
         "Datum Beginn+,Termin+,Ort+,Zeit Beginn+,Datum Ende,Zeit Ende"},
        {"own names", "Termin,Datum Beginn,Datum Ende", true, "Termin+,Datum Beginn+,Datum Ende+,Zeit Beginn,Zeit Ende,Ort"},
        {"no start date", "Betreff,Ort", true, "nichts"},
        {"no header", "Betreff,Beginnt am", false, "nichts"},
    };
    for (const auto& f : faelle) {
        csv::Optionen opt;
        opt.kopfzeile = f.kopfzeile;
        EXPECT_EQ(bild(csv::FelderAusKopfzeile(QString::fromUtf8(f.text), opt)), QString::fromUtf8(f.felder)) << f.name;
    }
}
