// Saving into a full data carrier: every data file stays byte for byte,
// the failure names the file and the system's reason in German, the change
// stays pending, and the next save after space returns writes it.
#include "app/ausstehendes.h"
#include "app/hauptfenster.h"
#include "app/notizblock.h"
#include "model/termin.h"
#include "model/terminliste.h"
#include "platform/datum.h"
#include "platform/inispeicher.h"
#include "platform/textdatei.h"
#include "platform/ui/fensterzustand.h"
#include "store/kategorien.h"

#include "dateihilfe.h"
#include "datenordnerhilfe.h"
#include "vollerdatentraeger.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A main window over an empty folder of its own. It is a plain struct, so the parameterised test
// and the single tests can each create it as a local variable.
struct Fixture {
    QTemporaryDir daten;
    // Initialised before the constructor body runs, so it still holds the path from before the
    // change.
    QString altDaten = DatenPfad;
    std::unique_ptr<TForm1> f;
    QStringList meldungen;

    Fixture()
    {
        // The folder is set before the window is built, so that the window starts out with the
        // temporary path.
        TestDatenordnerSetzen(daten.path());
        f = std::make_unique<TForm1>();
        Form1 = f.get();
        // Collects the window's messages, so a test can read the reason of a failed save and count
        // how often it was reported.
        f->Meldung = [this](const QString& m) { meldungen << m; };
    }
    ~Fixture()
    {
        // The global pointer is cleared first, so it does not point to a window that is being
        // destroyed. The appointments and the pending flag are global too and would otherwise leak
        // into the next test.
        Form1 = nullptr;
        f.reset();
        AlleTermine.clear();
        UngespeicherteAenderungen = false;
        DatenPfad = altDaten;
    }
    // Lists temporary files that a broken-off save has left behind, hidden ones included.
    QStringList Reste() const
    {
        return QDir(daten.path()).entryList({QStringLiteral("*.~tav-*")}, QDir::Files | QDir::Hidden);
    }
};

// One data file with its old content, a way to change and save it, and a way to ask whether the
// change still waits.
struct DateiFall {
    const char* name;
    const char* datei;
    QByteArray alt;
    // Makes a change and saves it; the German reason, empty on success.
    std::function<QString(Fixture&)> aendernUndSpeichern;
    // The change is still waiting to be written.
    std::function<bool(Fixture&)> ausstehend;
};

// GoogleTest finds this function by its argument type and prints the short name in place of the
// raw bytes of the struct.
void PrintTo(const DateiFall& f, std::ostream* os)
{
    *os << f.name;
}

// Each call appends one more appointment, so a second call saves two. Without any message the
// index is -1, for which value() gives an empty string.
QString TerminNeu(Fixture& fx)
{
    auto t = std::make_shared<TTermin>();
    t->Text = QStringLiteral("Zahnarzt");
    AlleTermine.append(t);
    return fx.f->DataHasChanged() ? QString() : fx.meldungen.value(fx.meldungen.size() - 1);
}

QString EinstellungNeu(Fixture& fx)
{
    fx.f->JvAppIniFileStorage1.TextSetzen(QStringLiteral("Form1\\Neu"), QStringLiteral("Wert"));
    return fx.f->JvAppIniFileStorage1.Fehler();
}

QString NotizblockNeu(Fixture& fx)
{
    fx.f->ToDo->setPlainText(QStringLiteral("Milch kaufen"));
    // The mark is set by hand, as the text is replaced by code here. The Notizblock row reads 17
    // as unsaved, and the last test expects 0 after the save.
    TagSetzen(fx.f->ToDo, 17);
    return NotizblockSpeichern() ? QString() : fx.meldungen.value(fx.meldungen.size() - 1);
}

// Writes the file without the window, so the reason comes from the text file layer and not from
// the collected messages.
QString KategorieNeu(Fixture&)
{
    const bool ok = kategorien::Schreiben(DatenPfad, {QStringLiteral("Arbeit"), QStringLiteral("Neu")});
    return ok ? QString() : textdatei::LetzterFehler();
}

class VollerDatentraegerDatei : public ::testing::TestWithParam<DateiFall> {};

TEST_P(VollerDatentraegerDatei, BleibtUnveraendertUndDieAenderungWartet)
{
    const DateiFall& fall = GetParam();
    Fixture fx;
    const QString pfad = DatenPfad + QLatin1String(fall.datei);
    const QByteArray& alt = fall.alt;
    TestdateiSchreiben(pfad, alt);
    // Done after the old content was written, so the store is pointed at a file that already
    // exists.
    fx.f->JvAppIniFileStorage1.DateiSetzen(DatenPfad + QStringLiteral("settings41.ini"));

    QString grund;
    {
        // The carrier counts as full for as long as this object lives; the end of the block gives
        // the room back.
        VollerDatentraeger voll;
        grund = fall.aendernUndSpeichern(fx);
    }
    EXPECT_EQ(TestdateiLesen(pfad), alt);
    // The message must name the file, say that saving failed and give the system's reason. A
    // failed check prints the whole text.
    EXPECT_TRUE(grund.contains(QLatin1String(fall.datei))) << grund.toStdString();
    EXPECT_TRUE(grund.contains(QStringLiteral("konnte nicht gespeichert werden"))) << grund.toStdString();
    EXPECT_TRUE(grund.contains(QStringLiteral("zu groß"))) << grund.toStdString();
    EXPECT_TRUE(fx.Reste().isEmpty()) << fx.Reste().join(u' ').toStdString();
    // The category row has no such function, because nothing in this test tracks its change as
    // pending.
    if (fall.ausstehend) {
        EXPECT_TRUE(fall.ausstehend(fx));
    }

    // With room again, the next save writes the change.
    EXPECT_EQ(fall.aendernUndSpeichern(fx), QString());
    // Checks that the file has changed, not its exact content: the second call may add to the
    // change, as with the appointments.
    EXPECT_NE(TestdateiLesen(pfad), alt);
    if (fall.ausstehend) {
        EXPECT_FALSE(fall.ausstehend(fx));
    }
}

// The byte order mark is a literal of its own before "alt" and "Arbeit", since their first letters
// are hex digits and would be read as part of the last escape. The final lambda uses the row's
// name as the test's name.
INSTANTIATE_TEST_SUITE_P(
    Datenordner, VollerDatentraegerDatei,
    ::testing::Values(DateiFall{"Termine", "termine.dat", "\xEF\xBB\xBF[]\r\n", TerminNeu,
                                [](Fixture&) { return UngespeicherteAenderungen; }},
                      DateiFall{"Einstellungen", "settings41.ini", "[Form1]\r\nAlt=1\r\n", EinstellungNeu,
                                [](Fixture& fx) { return fx.f->JvAppIniFileStorage1.Ausstehend(); }},
                      DateiFall{"Notizblock", "Todo.txt", "\xEF\xBB\xBF" "alt\r\n", NotizblockNeu,
                                [](Fixture& fx) { return TagVon(fx.f->ToDo) == 17; }},
                      DateiFall{"Kategorien", "Kategorien.dat", "\xEF\xBB\xBF" "Arbeit\r\n", KategorieNeu, nullptr}),
    [](const ::testing::TestParamInfo<DateiFall>& info) { return std::string(info.param.name); });

TEST(VollerDatentraeger, DerNaechsteTimerTickSpeichertDieTermine)
{
    Fixture fx;
    AktuellerTagNr = datum::HeuteSerial();
    // A first save with room creates the file, so there is a content to compare with after the
    // failure.
    ASSERT_TRUE(fx.f->DataHasChanged());
    const QByteArray leer = TestdateiLesen(DatenPfad + QStringLiteral("termine.dat"));
    {
        VollerDatentraeger voll;
        EXPECT_FALSE(TerminNeu(fx).isEmpty());
        // A tick while the carrier is still full changes nothing.
        fx.f->MitternachtTimer();
    }
    EXPECT_TRUE(UngespeicherteAenderungen);
    EXPECT_EQ(TestdateiLesen(DatenPfad + QStringLiteral("termine.dat")), leer);

    fx.f->MitternachtTimer();
    EXPECT_FALSE(UngespeicherteAenderungen);
    EXPECT_EQ(GespeicherteTerminTexte(), QStringList{QStringLiteral("Zahnarzt")});
    // The one message comes from the failed save itself; the tick on the full carrier must not
    // report the same trouble again.
    EXPECT_EQ(fx.meldungen.size(), 1);
}

TEST(VollerDatentraeger, AusstehendesNenntJedeDateiUndSchreibtSpaeterAlles)
{
    Fixture fx;
    ASSERT_TRUE(fx.f->DataHasChanged());
    {
        VollerDatentraeger voll;
        // The results are left aside here: the two failed saves just leave two files waiting, so
        // that the next call has to gather both reasons in one text.
        TerminNeu(fx);
        NotizblockNeu(fx);
        const QString gruende = AusstehendesSpeichern();
        EXPECT_TRUE(gruende.contains(QStringLiteral("termine.dat"))) << gruende.toStdString();
        EXPECT_TRUE(gruende.contains(QStringLiteral("Todo.txt"))) << gruende.toStdString();
    }
    // An empty text means that nothing is left to write, which the checks below confirm for both
    // files.
    EXPECT_EQ(AusstehendesSpeichern(), QString());
    EXPECT_EQ(GespeicherteTerminTexte(), QStringList{QStringLiteral("Zahnarzt")});
    EXPECT_TRUE(TestdateiLesen(DatenPfad + QStringLiteral("Todo.txt")).contains("Milch kaufen"));
    EXPECT_FALSE(UngespeicherteAenderungen);
    EXPECT_EQ(TagVon(fx.f->ToDo), 0);
}

}  // namespace
