#pragma once
// Windows of a test built by hand over a data folder of its own: DatenPfad
// points at an empty temporary folder (no entries, an empty day cache,
// saving allowed); the main window, when asked for, is Form1 with its
// messages collected; further windows are built after it into their global
// pointers. At the end the windows go in reverse order of building, the
// entries and the day cache are emptied, and the window pointers, DatenPfad,
// AppPfad and every value or hook handed to Bewahren are put back.

#include "app/hauptfenster.h"
#include "datenordnerhilfe.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Fensterheim : public ::testing::Test {
protected:
    QTemporaryDir daten;
    std::unique_ptr<TForm1> haupt;  // built by HauptfensterBauen
    QStringList meldungen;          // collected by the main window and Melden
    QStringList infos;              // collected by Informieren
    QStringList fragen;             // asked through Fragen
    std::vector<bool> antworten;    // their answers in order; further ones get Yes

    void SetUp() override
    {
        ASSERT_TRUE(daten.isValid());
        Bewahren(DatenPfad, AppPfad, Form1);
        TestDatenordnerSetzen(daten.path());
    }
    void TearDown() override
    {
        for (auto abbau = m_fenster.rbegin(); abbau != m_fenster.rend(); ++abbau)
            (*abbau)();
        haupt.reset();
        AlleTermine.clear();
        TagCache.Clear();
        UngespeicherteAenderungen = false;
        for (auto zurueck = m_werte.rbegin(); zurueck != m_werte.rend(); ++zurueck)
            (*zurueck)();
    }

    // The main window as Form1, its messages going to meldungen.
    TForm1& HauptfensterBauen()
    {
        haupt = std::make_unique<TForm1>();
        Form1 = haupt.get();
        haupt->Meldung = Melden();
        return *haupt;
    }

    // Hooks for a window's or a module's messages, information and questions.
    std::function<void(const QString&)> Melden()
    {
        return [this](const QString& m) { meldungen << m; };
    }
    std::function<void(const QString&)> Informieren()
    {
        return [this](const QString& m) { infos << m; };
    }
    std::function<bool(const QString&)> Fragen()
    {
        return [this](const QString& m) {
            const auto i = static_cast<std::size_t>(fragen.size());
            fragen << m;
            return i < antworten.size() ? antworten[i] : true;
        };
    }

    // A further window as *global, released before the main window.
    template <class Fenster, class... Argumente>
    Fenster* Bauen(Fenster*& global, Argumente&&... argumente)
    {
        auto* fenster = new Fenster(std::forward<Argumente>(argumente)...);
        m_fenster.push_back([fenster, &global, alt = global] {
            delete fenster;
            global = alt;
        });
        global = fenster;
        return fenster;
    }

    // Each value as it is now comes back at the end, after the windows.
    template <class... Werte>
    void Bewahren(Werte&... werte)
    {
        (m_werte.push_back([&wert = werte, alt = werte] { wert = alt; }), ...);
    }

private:
    std::vector<std::function<void()>> m_fenster;
    std::vector<std::function<void()>> m_werte;
};
