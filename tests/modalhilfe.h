#pragma once
// The one way a test answers a modal window: register the answer before the
// command that opens the window. The answer runs as soon as a visible modal
// window of kind T is the active one. Every wait is bounded: a window that
// does not open within the bound fails the test with the window's name, and
// a window that the answer left open is rejected after the bound (so the
// command returns) and fails the test with its name too.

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

template <typename T = QWidget>
void BeiModal(const QString& name, std::function<void(T*)> antwort, int grenzeMs = kGrenzeMs)
{
    struct Stand {
        QPointer<T> fenster;
        bool geantwortet = false;
        QElapsedTimer uhr;
    };
    auto stand = std::make_shared<Stand>();
    stand->uhr.start();
    auto* warten = new QTimer;
    warten->setInterval(5);
    const auto ende = [warten] {
        warten->stop();
        warten->deleteLater();
    };
    QObject::connect(warten, &QTimer::timeout, [=] {
        const bool abgelaufen = stand->uhr.elapsed() > grenzeMs;
        if (!stand->geantwortet) {
            T* fenster = qobject_cast<T*>(QApplication::activeModalWidget());
            if (fenster != nullptr && fenster->isVisible()) {
                stand->geantwortet = true;
                stand->fenster = fenster;
                stand->uhr.restart();
                antwort(fenster);
            } else if (abgelaufen) {
                ende();
                ADD_FAILURE() << "the window \"" << name.toStdString() << "\" did not open within " << grenzeMs
                              << " ms";
            }
            return;
        }
        if (stand->fenster.isNull() || !stand->fenster->isVisible()) {
            ende();
            return;
        }
        if (abgelaufen) {
            ende();
            ADD_FAILURE() << "the window \"" << name.toStdString() << "\" stayed open after its answer";
            if (auto* d = qobject_cast<QDialog*>(stand->fenster.data()))
                d->reject();
            else
                stand->fenster->close();
        }
    });
    warten->start();
}

}  // namespace modaltest
