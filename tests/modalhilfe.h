#pragma once
// The one way a test answers a modal window: register the answer before the
// command that opens the window. The answer runs as soon as a visible modal
// window of kind T is the active one. Every wait is bounded: a window that
// does not open within the bound fails the test with the window's name (and
// is closed should it open later), and a window that the answer left open
// is rejected after the bound, so the command returns, and fails the test
// with its name too. A watch that outlives its test ends without touching
// the next one.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace modaltest {

inline constexpr int kGrenzeMs = 10000;

// What exec() returns for a dialog that Ausfuehren had to close.
inline constexpr int kVomTestGeschlossen = -1;

// The watching timer is returned; it is gone once the watch has ended. With
// genau, only that very window is answered.
template <typename T = QWidget>
QPointer<QTimer> BeiModal(const QString& name, std::function<void(T*)> antwort, T* genau = nullptr,
                          int grenzeMs = kGrenzeMs)
{
    enum class Phase { Warten, Beantwortet, Aufraeumen };
    struct Stand {
        Phase phase = Phase::Warten;
        QPointer<T> fenster;
        QElapsedTimer uhr;
    };
    auto stand = std::make_shared<Stand>();
    stand->uhr.start();
    auto* warten = new QTimer;
    warten->setInterval(5);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto ende = [warten] {
        warten->stop();
        warten->deleteLater();
    };
    const auto schliessen = [](T* fenster) {
        if (auto* d = qobject_cast<QDialog*>(fenster))
            d->reject();
        else
            fenster->close();
    };
    QObject::connect(warten, &QTimer::timeout, [=] {
        if (::testing::UnitTest::GetInstance()->current_test_info() != test) {
            ende();
            return;
        }
        const bool abgelaufen = stand->uhr.elapsed() > grenzeMs;
        T* offen = qobject_cast<T*>(QApplication::activeModalWidget());
        // Answered only once it is also the active window: keys and
        // shortcuts reach a window only then, and on a loaded machine the
        // activation comes some time after the show.
        if (offen != nullptr && (!offen->isVisible() || !offen->isActiveWindow() || (genau != nullptr && offen != genau)))
            offen = nullptr;
        switch (stand->phase) {
        case Phase::Warten:
            if (offen != nullptr) {
                stand->phase = Phase::Beantwortet;
                stand->fenster = offen;
                stand->uhr.restart();
                antwort(offen);
            } else if (abgelaufen) {
                ADD_FAILURE() << "the window \"" << name.toStdString() << "\" did not open within " << grenzeMs
                              << " ms";
                // A window that opens late is closed still, so that the
                // command waiting for it returns.
                stand->phase = Phase::Aufraeumen;
                stand->uhr.restart();
            }
            return;
        case Phase::Beantwortet:
            if (stand->fenster.isNull() || !stand->fenster->isVisible()) {
                ende();
            } else if (abgelaufen) {
                ende();
                ADD_FAILURE() << "the window \"" << name.toStdString() << "\" stayed open after its answer";
                schliessen(stand->fenster.data());
            }
            return;
        case Phase::Aufraeumen:
            if (offen != nullptr) {
                ende();
                schliessen(offen);
            } else if (abgelaufen) {
                ende();
            }
            return;
        }
    });
    warten->start();
    return warten;
}

// Shows dialog d modally, runs aktion as soon as it is open, closes the
// dialog with kVomTestGeschlossen if the action left it open and returns
// the result of its exec().
template <typename T>
int Ausfuehren(const QString& name, T& d, std::function<void()> aktion)
{
    BeiModal<T>(name, [aktion](T* fenster) {
        aktion();
        if (fenster->isVisible())
            fenster->done(kVomTestGeschlossen);
    }, &d);
    return d.exec();
}

}  // namespace modaltest
