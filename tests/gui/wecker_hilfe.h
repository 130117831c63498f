#pragma once
// A main window (offscreen, not shown) with the settings window, the egg
// timer window and the alarm wired; a fake clock, a fake message box and a
// sound output that records what would be played.

#include "app/eieruhr.h"
#include "app/hauptfenster.h"
#include "app/klang.h"
#include "app/wecker.h"
#include "daylist/tagbereich.h"
#include "dialogs/eieruhrfenster.h"
#include "dialogs/einstellungsfenster.h"
#include "model/tagcache.h"
#include "model/terminliste.h"
#include "platform/datum.h"
#include "store/datenordner.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace weckertest {

struct Gespielt {
    QStringList wav;              // file names (without folder)
    std::vector<QByteArray> pcm;  // sample buffers
};

// Sound output that writes down calls. The program takes ownership of this object, so the record
// itself lives in the fixture and is reached by reference, where tests can read it.
class Aufnahme : public KlangAusgabe {
public:
    explicit Aufnahme(Gespielt& g) : m_g(g) {}
    // Keeps what follows the last slash, so expectations do not depend on where the program folder
    // lies.
    void WavSpielen(const QString& pfad) override { m_g.wav << pfad.section(QLatin1Char('/'), -1); }
    void PcmSpielen(const QByteArray& pcm, int) override { m_g.pcm.push_back(pcm); }

private:
    Gespielt& m_g;
};

struct Fenster : ::testing::Test {
    QTemporaryDir daten;
    QString altDaten = DatenPfad;
    QString altApp = AppPfad;
    std::function<QDateTime()> altJetzt = WeckerJetzt;
    std::function<void(const QString&)> altMeldung = WeckerMeldung;
    std::function<qint64()> altTakt = EierUhrTakt;
    std::function<QTime()> altUhrzeit = EierUhrUhrzeit;
    std::unique_ptr<TForm1> f;
    Gespielt gespielt;
    QStringList meldungen;
    std::function<void()> beiMeldung;  // runs while the box is "open"
    double jetzt = 0;  // the fake clock, a local day serial
    qint64 takt = 100000;
    QTime uhrzeit{12, 0};
    int heute = datum::HeuteSerial();

    void SetUp() override
    {
        DatenPfad = daten.path() + QLatin1Char('/');
        AppPfad = QStringLiteral(TAVIRO_PROGRAMMORDNER "/");
        AlleTermine.clear();
        TagCacheNeu();
        Heute = heute;
        jetzt = heute + 9.0 / 24;
        WeckerJetzt = [this] { return datum::ZuDatumZeit(jetzt); };
        WeckerMeldung = [this](const QString& m) {
            meldungen << m;
            if (beiMeldung)
                beiMeldung();
        };
        EierUhrTakt = [this] { return takt; };
        EierUhrUhrzeit = [this] { return uhrzeit; };
        KlangausgabeSetzen(std::make_unique<Aufnahme>(gespielt));

        f = std::make_unique<TForm1>();
        Form1 = f.get();
        f->Meldung = [this](const QString& m) { meldungen << m; };
        Form3 = new TForm3(nullptr);
        Form10 = new TForm10;
        // Showing the main window runs its start-up sequence; here only the
        // alarm's own steps: its list and the timers.
        for (int i = 0; i < kAnzahlShowSchritte; ++i)
            if (ShowSchritt(i) != ShowSchritt::Timer)
                f->Ablauf.Setzen(ShowSchritt(i), [] {});
        WeckerEinrichten();
    }
    void TearDown() override
    {
        EierUhrStoppen();
        delete Form10;
        Form10 = nullptr;
        delete Form3;
        Form3 = nullptr;
        f.reset();
        Form1 = nullptr;
        KlangausgabeSetzen(nullptr);
        WeckerJetzt = altJetzt;
        WeckerMeldung = altMeldung;
        EierUhrTakt = altTakt;
        EierUhrUhrzeit = altUhrzeit;
        AlleTermine.clear();
        TagCacheNeu();
        DatenPfad = altDaten;
        AppPfad = altApp;
    }

    double Um(int h, int m, int s = 0, int tagDazu = 0) const
    {
        // A time is the day serial plus the share of the day gone: 09:45 is heute + 0.40625.
        return heute + tagDazu + double(QTime(h, m, s).msecsSinceStartOfDay()) / double(datum::MsProTag);
    }
    TerminPtr Termin(int h, int m, const QString& text, int typ = TypNormal, int tagDazu = 0)
    {
        auto t = std::make_shared<TTermin>();
        t->Typ = typ;
        t->Text = text;
        t->DatumZeit = Um(h, m, 0, tagDazu);
        AlleTermine.append(t);
        // The entry bypasses the program's own ways of adding one, so days already cached would
        // not contain it. The alarm list is not rebuilt by this.
        TagCache.Clear();
        return t;
    }
};

}  // namespace weckertest
