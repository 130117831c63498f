#pragma once
// The one way a test answers a modal window: register what to do with the
// window before the command that opens it. The helper looks for the window
// every few milliseconds and runs the action once it is the shown, active
// modal window. It waits at most kFristMs by the clock, not by a number of
// ticks, so a loaded machine only makes it slower, never wrong. When the
// window does not come in time, the test fails with the window's name and
// whatever modal window is open then is closed, so that the exec() the test
// waits in returns instead of hanging. A wait that outlives its test stops
// without touching the next one.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace modaltest {

inline constexpr int kFristMs = 10000;

// What exec() of a dialog returns that the helper had to close.
inline constexpr int kVomTestGeschlossen = -1;

namespace detail {

// Closes a window the test left open, so that its exec() returns; a dialog
// then returns kVomTestGeschlossen.
inline void Schliessen(QWidget* w)
{
    if (auto* d = qobject_cast<QDialog*>(w))
        d->done(kVomTestGeschlossen);
    else
        w->close();
}

}  // namespace detail

// Runs aktion on the next shown modal window of type T (and, when genau is
// given, that very window). The action closes the window, or leaves it to
// the test.
template <typename T = QWidget>
void BeiFenster(const std::string& name, std::function<void(T*)> aktion, T* genau = nullptr)
{
    auto* warten = new QTimer(qApp);
    warten->setInterval(5);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    auto uhr = std::make_shared<QElapsedTimer>();
    uhr->start();
    QObject::connect(warten, &QTimer::timeout, warten, [=] {
        if (::testing::UnitTest::GetInstance()->current_test_info() != test) {
            warten->deleteLater();
            warten->stop();
            return;
        }
        QWidget* offen = QApplication::activeModalWidget();
        T* fenster = qobject_cast<T*>(offen);
        if (fenster == nullptr || !fenster->isVisible() || (genau != nullptr && fenster != genau)) {
            if (uhr->elapsed() > kFristMs) {
                warten->stop();
                warten->deleteLater();
                ADD_FAILURE() << "Das Fenster \"" << name << "\" ist nicht innerhalb von " << kFristMs / 1000
                              << " s erschienen";
                if (offen != nullptr)
                    detail::Schliessen(offen);
                else if (genau != nullptr)
                    detail::Schliessen(genau);
            }
            return;
        }
        warten->stop();
        warten->deleteLater();
        aktion(fenster);
    });
    warten->start();
}

// Shows dialog d modally, runs aktion as soon as it is open, closes the
// dialog if the action left it open and returns the result of its exec().
template <typename T>
int Ausfuehren(const std::string& name, T& d, std::function<void()> aktion)
{
    BeiFenster<T>(name, [aktion](T* fenster) {
        aktion();
        if (fenster->isVisible())
            detail::Schliessen(fenster);
    }, &d);
    return d.exec();
}

// Presses knopf in the next message box; pruefen sees the box first.
inline void Antworten(QMessageBox::StandardButton knopf, std::function<void(QMessageBox*)> pruefen = {})
{
    BeiFenster<QMessageBox>("Meldung", [knopf, pruefen](QMessageBox* box) {
        if (pruefen)
            pruefen(box);
        if (QAbstractButton* b = box->button(knopf))
            b->click();
        else
            ADD_FAILURE() << "Die Meldung \"" << box->text().toStdString() << "\" hat den Knopf nicht";
    });
}

}  // namespace modaltest
