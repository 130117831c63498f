// Under a real window manager every window of the program, with its title
// bar and frame, lies on the screen, and every button in it can be reached
// with the mouse: on a small laptop screen at scale 1.5 and on a larger one
// at scale 1. The window manager frames a window only once it is mapped, so
// this cannot be seen offscreen: the test starts a private X server with
// openbox on it and runs the cases in a child process there. Frames are
// measured as the X server holds them (the client window's place and the
// extents the manager announces), in device pixels.
#include "maus_hilfe.h"
#include "programmfenster.h"

#include "dialogs/dateninhaltfenster.h"
#include "dialogs/eieruhrfenster.h"
#include "dialogs/einstellungsfenster.h"
#include "dialogs/gehezufenster.h"
#include "dialogs/hilfefenster.h"
#include "dialogs/infofenster.h"
#include "dialogs/jahresuebersicht.h"
#include "dialogs/mehrtagspeichern.h"
#include "dialogs/suchfenster.h"
#include "dialogs/tagesnotizfenster.h"
#include "dialogs/terminform.h"
#include "exchange/ui/austauschfenster.h"
#include "exchange/ui/drucklayoutfenster.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTabWidget>
#include <QWindow>

#include <cmath>

namespace {

// The X screen's size in device pixels, given to the child process.
constexpr const char* kSchirmVariable = "TAVIRO_X_SCHIRM";

QString Ausgabe(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.start(programm, argumente);
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

int Zahl(const QString& text, const QString& feld)
{
    const QRegularExpressionMatch m = QRegularExpression(feld + QStringLiteral(":\\s*(-?\\d+)")).match(text);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The window's frame on the X server, in device pixels: the client window
// as xwininfo gives it, widened by the _NET_FRAME_EXTENTS the manager set
// (left, right, top, bottom). Null while the window is not framed.
QRect XRahmen(const QWidget& w, QRect* client = nullptr)
{
    const QString id = QString::number(w.winId());
    const QString info = Ausgabe(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)"))
            .match(Ausgabe(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")}));
    if (!m.hasMatch() || info.isEmpty())
        return {};
    const QRect c(Zahl(info, QStringLiteral("Absolute upper-left X")), Zahl(info, QStringLiteral("Absolute upper-left Y")),
                  Zahl(info, QStringLiteral("Width")), Zahl(info, QStringLiteral("Height")));
    if (client != nullptr)
        *client = c;
    return c.marginsAdded(QMargins(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2).toInt(),
                                   m.captured(4).toInt()));
}

struct UnterFensterverwaltung : Programmfenster {
    QRect schirm;  // device pixels

    void SetUp() override
    {
        const QStringList groesse = qEnvironmentVariable(kSchirmVariable).split(QLatin1Char('x'));
        if (groesse.size() != 2)
            GTEST_SKIP() << "runs in the child process under a window manager";
        schirm = QRect(0, 0, groesse[0].toInt(), groesse[1].toInt());
        Programmfenster::SetUp();
        if (!HasFatalFailure())
            WarteAufRahmen(*Form1);
    }

    // The manager frames the window after mapping it; the program fits it
    // again when the frame is known. Bounded: fails with the window's name.
    static void WarteAufRahmen(QWidget& w)
    {
        QDeadlineTimer frist(10000);
        while (!frist.hasExpired() && XRahmen(w).isNull())
            QTest::qWait(50);
        ASSERT_FALSE(XRahmen(w).isNull()) << w.objectName().toStdString() << " was not framed";
    }

    // The frame once the second fit and the manager's answer to it are
    // through: it lies on the screen within a bounded time, or the last
    // frame seen is returned.
    QRect RahmenNachDemEinpassen(QWidget& w, QRect& client) const
    {
        QDeadlineTimer frist(5000);
        QRect rahmen = XRahmen(w, &client);
        while (!frist.hasExpired() && !schirm.contains(rahmen)) {
            QTest::qWait(50);
            rahmen = XRahmen(w, &client);
        }
        QTest::qWait(100);
        return XRahmen(w, &client);
    }

    // A button on a page that scrolls is reachable when its page scrolls it
    // into view.
    static void InSicht(QAbstractButton* b)
    {
        for (QWidget* p = b->parentWidget(); p != nullptr && !p->isWindow(); p = p->parentWidget())
            if (auto* flaeche = qobject_cast<QScrollArea*>(p)) {
                flaeche->ensureWidgetVisible(b, 0, 0);
                QApplication::processEvents();
            }
    }

    // The part of b that is not hidden by the widgets around it, in the
    // window's coordinates.
    static QRect Sichtbar(const QAbstractButton& b)
    {
        QRect r(QPoint(0, 0), b.size());
        for (const QWidget* w = &b; !w->isWindow(); w = w->parentWidget())
            r = r.translated(w->pos()).intersected(QRect(QPoint(0, 0), w->parentWidget()->size()));
        return r;
    }

    void PruefeFenster(QWidget& w, const QString& name)
    {
        WarteAufRahmen(w);
        QRect client;
        const QRect rahmen = RahmenNachDemEinpassen(w, client);
        EXPECT_TRUE(schirm.contains(rahmen))
            << name.toStdString() << " frame at " << Text(rahmen) << " on the screen " << Text(schirm);
        const double faktor = w.devicePixelRatioF();
        for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(&w) || b->window() != &w)
                continue;
            // Only the current page of a tab widget is shown.
            bool seiteVerdeckt = false;
            for (QWidget* p = b->parentWidget(); p != &w; p = p->parentWidget())
                seiteVerdeckt = seiteVerdeckt || !p->isVisible();
            if (seiteVerdeckt)
                continue;
            InSicht(b);
            const QRect sichtbar = Sichtbar(*b);
            const std::string knopf = name.toStdString() + " button \"" + b->text().toStdString() + "\" " +
                                      b->objectName().toStdString();
            EXPECT_GE(sichtbar.width() * 2, b->width()) << knopf << " hidden by its window";
            EXPECT_GE(sichtbar.height() * 2, b->height()) << knopf << " hidden by its window";
            const QRect geraet(client.x() + int(std::floor(sichtbar.x() * faktor)),
                               client.y() + int(std::floor(sichtbar.y() * faktor)),
                               int(std::ceil(sichtbar.width() * faktor)), int(std::ceil(sichtbar.height() * faktor)));
            EXPECT_TRUE(schirm.contains(geraet))
                << knopf << " at " << Text(geraet) << " on the screen " << Text(schirm);
            EXPECT_TRUE(client.contains(geraet)) << knopf << " at " << Text(geraet) << " beyond its window "
                                                 << Text(client);
        }
    }
};

TEST_F(UnterFensterverwaltung, JedesFensterUndJederKnopfLiegtAufDemSchirm)
{
    PruefeFenster(*Form1, QStringLiteral("Form1"));
    // The print layout dialog as the print shows it: reduced, then after
    // "Weiter" at full height from where the reduced one stood.
    for (int stufe : {1, 2}) {
        Form9->StufeSetzen(stufe);
        Form9->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form9));
        PruefeFenster(*Form9, QStringLiteral("Form9 stage %1").arg(stufe));
        Form9->hide();
    }
    const std::vector<std::pair<const char*, QWidget*>> fenster = {
        {"TerminForm", TerminForm}, {"Form6", Form6},   {"Form5", Form5},
        {"FormJahresUebersicht", FormJahresUebersicht}, {"Form3", Form3},   {"Form12", Form12},
        {"Form4", Form4},           {"Form7", Form7},   {"Form10", Form10}, {"Form11", Form11},
        {"Form2", Form2},           {"Form8", Form8},
    };
    for (const auto& [name, w] : fenster) {
        ASSERT_NE(w, nullptr) << name;
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w)) << name;
        PruefeFenster(*w, QString::fromLatin1(name));
        if (auto* reiter = w->findChild<QTabWidget*>()) {
            for (int i = 1; i < reiter->count(); ++i) {
                reiter->setCurrentIndex(i);
                PruefeFenster(*w, QString::fromLatin1(name) + QLatin1Char(' ') + reiter->tabText(i));
            }
        }
        w->hide();
    }
    bool gesehen = false;
    maustest::BeiDialog<QMessageBox>(
        [&](QMessageBox* box) {
            gesehen = true;
            PruefeFenster(*box, QStringLiteral("message box"));
            box->accept();
        },
        "the message box");
    Form1->Meldung(QStringLiteral("Eine Meldung, die geprüft wird."));
    EXPECT_TRUE(gesehen);
}

// A process this test started, ended at the end of the test.
struct Dienst {
    QProcess prozess;
    ~Dienst()
    {
        if (prozess.state() != QProcess::NotRunning) {
            prozess.kill();
            prozess.waitForFinished(5000);
        }
    }
};

// A private X server of the given size with openbox on it, the child
// process running the cases there at the given scale.
struct Einrichtung {
    const char* name;
    friend void PrintTo(const Einrichtung& e, std::ostream* os) { *os << e.name; }
    const char* groesse;
    const char* skalierung;
};

const Einrichtung kEinrichtungen[] = {
    {"Laptop1024x600_Skalierung1_5", "1024x600", "1.5"},
    {"Schirm1400x900_Skalierung1", "1400x900", "1"},
};

bool HatFensterverwalter(const QProcessEnvironment& umgebung)
{
    QProcess p;
    p.setProcessEnvironment(umgebung);
    p.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    return p.readAllStandardOutput().contains("window id");
}

void UnterOpenboxLaufen(const Einrichtung& e)
{
    QStringList fehlt;
    for (const char* programm : {"Xvfb", "openbox", "xprop", "xwininfo"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(programm)).isEmpty())
            fehlt << QString::fromLatin1(programm);
    ASSERT_TRUE(fehlt.isEmpty()) << "this test needs " << fehlt.join(QStringLiteral(", ")).toStdString()
                                 << " (Debian packages xvfb, openbox, x11-utils; scripts/install-deps.sh installs them)";

    // A display number no other server uses; the tests run in parallel, so
    // Xvfb may still lose the race and is then tried on the next one.
    Dienst x;
    QString anzeige;
    for (int n = 300 + int(QCoreApplication::applicationPid() % 400); anzeige.isEmpty() && n < 1000; ++n) {
        if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
            QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            continue;
        x.prozess.start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"),
                                                 QStringLiteral("0"), QString::fromLatin1(e.groesse) + QStringLiteral("x24"),
                                                 QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        ASSERT_TRUE(x.prozess.waitForStarted(10000)) << "Xvfb does not start";
        QDeadlineTimer frist(20000);
        while (!frist.hasExpired() && x.prozess.state() == QProcess::Running &&
               !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
            x.prozess.waitForFinished(50);
        if (x.prozess.state() == QProcess::Running && QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
            anzeige = QStringLiteral(":%1").arg(n);
        else if (x.prozess.state() == QProcess::Running) {
            x.prozess.kill();
            x.prozess.waitForFinished(5000);
        }
    }
    ASSERT_FALSE(anzeige.isEmpty()) << "no X display could be started";

    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("DISPLAY"), anzeige);
    QTemporaryDir heim;
    ASSERT_TRUE(heim.isValid());
    umgebung.insert(QStringLiteral("HOME"), heim.path());
    Dienst openbox;
    openbox.prozess.setProcessEnvironment(umgebung);
    openbox.prozess.start(QStringLiteral("openbox"), {});
    ASSERT_TRUE(openbox.prozess.waitForStarted(10000)) << "openbox does not start";
    QDeadlineTimer frist(20000);
    while (!frist.hasExpired() && openbox.prozess.state() == QProcess::Running && !HatFensterverwalter(umgebung))
        QTest::qWait(100);
    ASSERT_TRUE(HatFensterverwalter(umgebung)) << "openbox did not take the display " << anzeige.toStdString();

    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    umgebung.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(e.skalierung));
    umgebung.insert(QString::fromLatin1(kSchirmVariable), QString::fromLatin1(e.groesse));
    KindLaufen(umgebung, QStringLiteral("UnterFensterverwaltung.*"));
}

// One test for every set-up: ctest starts it on its own (it needs longer
// than the other tests and an X server of its own).
TEST(FensterUnterOpenbox, JedesFensterPasstMitRahmenAufDenSchirm)
{
    if (qEnvironmentVariableIsSet(kKindVariable))
        GTEST_SKIP() << "inside the child process";
    for (const Einrichtung& e : kEinrichtungen) {
        SCOPED_TRACE(e.name);
        UnterOpenboxLaufen(e);
    }
}

}  // namespace
