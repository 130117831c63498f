/*
 * Keeps the list of upcoming reminders and rings when one is due. WeckerActiveClick is the centre:
 * it rebuilds the list, starts or stops the check timer and updates the button, and it runs after
 * clicks, refills of the day list, changed settings and every check. The check timer asks the
 * shared g_pruefung for due reminders and passes each to Klingeln, which fetches the window and
 * shows a box. Boxes run their own message loop, so checks and further boxes can nest, and
 * counters keep track of them.
 */
#include "app/wecker.h"

#include "app/eieruhr.h"
#include "app/hauptfenster.h"
#include "app/klang.h"
#include "daylist/tageshoehe.h"
#include "daylist/tagesliste.h"
#include "dialogs/einstellungsfenster.h"
#include "model/tagcache.h"
#include "platform/datum.h"
#include "platform/inispeicher.h"
#include "platform/ui/fensterzustand.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <QToolButton>

std::function<QDateTime()> WeckerJetzt = [] { return QDateTime::currentDateTime(); };

// Must not return before the box is closed: KlingelnUndMelden takes the return as the end of the
// message.
std::function<void(const QString&)> WeckerMeldung = [](const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Taviro"), text, QMessageBox::Ok, Form1);
    box.setTextFormat(Qt::PlainText);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
};

namespace {

std::vector<WeckerEintrag> g_liste;
WeckerPruefung g_pruefung;
// Reminder boxes open at the moment (a check may ring while one is open).
int g_offeneMeldungen = 0;

TagPtr TagVonSerial(int tag)
{
    return GetTag(double(tag));
}

}  // namespace

const std::vector<WeckerEintrag>& WeckerListbox()
{
    return g_liste;
}

QStringList WeckerListboxZeilen()
{
    return WeckerZeilen(g_liste);
}

WeckerEinstellungen WeckerEinstellungenLesen()
{
    WeckerEinstellungen e;
    if (Form3 != nullptr) {
        e.vorMinuten = Form3->WeckerMinuten->value();
        e.zumGenauenTermin = Form3->WeckerZumGenauenTermin->isChecked();
        e.ohneKategorie = Form3->ShowN->isChecked();
    }
    // The visibility switches are read once and stored in the function, so these settings stay a
    // snapshot even if the switches change later.
    e.kategorieAn = [s = SichtschalterLesen()](int k) { return KatAktiviert(s, k); };
    return e;
}

void WeckerActiveClick()
{
    if (Form1 == nullptr)
        return;
    QToolButton* knopf = Form1->WeckerActive;
    const bool an = knopf->isChecked();
    const WeckerEinstellungen e = WeckerEinstellungenLesen();
    if (an) {
        const QDateTime jetzt = WeckerJetzt();
        g_liste = WeckerListeBauen(datum::AusQDateTime(jetzt.toLocalTime()), e, TagVonSerial);
        // Begun once after switching on. Rebuilding the list, as each refill does, leaves the
        // running check alone.
        if (!g_pruefung.Begonnen())
            g_pruefung.Beginnen(jetzt);
        if (!Form1->WeckerTimer->isActive())
            Form1->WeckerTimer->start();
    } else {
        Form1->WeckerTimer->stop();
        // A fresh state, so that switching on again begins at the new time. g_liste keeps its last
        // content, which is why the number below also depends on the button.
        g_pruefung = WeckerPruefung();
    }

    const QString hinweis = WeckerHinweis(an, WeckerListboxZeilen(), e.vorMinuten);
    HintSetzen(knopf, hinweis);
    // Escaped, so that a "<" in an entry is shown as text; the pre style keeps the line breaks.
    knopf->setToolTip(QStringLiteral("<p style='white-space:pre'>") + hinweis.toHtmlEscaped() + QStringLiteral("</p>"));
    const bool mitZahl = an && !g_liste.empty();
    // Three reminders give "3" beside the icon and width 34; an empty list or a switched-off alarm
    // gives the icon alone and width 28.
    knopf->setText(mitZahl ? QString::number(g_liste.size()) : QString());
    knopf->setToolButtonStyle(mitZahl ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    knopf->setMinimumWidth(mitZahl ? 34 : 28);
}

void WeckerTimerTimer()
{
    if (Form1 == nullptr || !Form1->WeckerActive->isChecked())
        return;
    const std::vector<Weckruf> rufe = g_pruefung.Pruefen(WeckerJetzt(), WeckerEinstellungenLesen(), TagVonSerial);
    for (const Weckruf& r : rufe) {
        Klingeln(r.zeile);
        // The alarm can be switched off while a box is open; the remaining reminders of this check
        // are then dropped.
        if (!Form1->WeckerActive->isChecked())
            break;
    }
    // Rebuilds the list after the check, and takes the off branch if the alarm was switched off
    // meanwhile.
    WeckerActiveClick();
}

void MinuetlichKlingelnTimer()
{
    playEinSound(QStringLiteral("wecker.wav"));
    dopieps();
}

void HauptfensterNachVorn()
{
    if (Form1 == nullptr)
        return;
    // A window parked at kGeparktLinks gets back the left position kept in the tag of
    // startminimized; its height on the screen stays.
    if (Form1->x() == TForm1::kGeparktLinks && Form3 != nullptr)
        Form1->move(TagVon(Form3->startminimized), Form1->y());
    FensterVersteckt = false;
    if (Form1->isMinimized())
        Form1->showNormal();
    else
        Form1->show();
    // Lets pending events of the show be handled before the window is raised and activated.
    QApplication::processEvents();
    Form1->raise();
    Form1->activateWindow();
}

void KlingelnUndMelden(const QString& text)
{
    playEinSound(QStringLiteral("wecker.wav"));
    dopieps();
    if (Form1 != nullptr && Form3 != nullptr && Form3->KlingelbisKlick->isChecked())
        Form1->MinuetlichKlingeln->start();
    // Counts nested boxes. If a second reminder rings while one is open, the count is 2; closing
    // one leaves 1 and the repeated ringing goes on until the last is closed.
    ++g_offeneMeldungen;
    WeckerMeldung(text);
    if (--g_offeneMeldungen == 0 && Form1 != nullptr)
        Form1->MinuetlichKlingeln->stop();
}

void Klingeln(const QString& zeile)
{
    // Set on the native window, so that the main window is neither hidden
    // nor shown anew (which would run its start-up sequence again).
    static int obenHalten = 0;
    const auto obenSetzen = [](bool an) {
        if (QWindow* w = Form1->windowHandle())
            w->setFlag(Qt::WindowStaysOnTopHint, an);
    };
    // Decided once and kept, so that the count below is lowered only by a call that raised it.
    const bool nachVorn = Form1 != nullptr && QApplication::activeWindow() != Form1;
    if (nachVorn) {
        HauptfensterNachVorn();
        // The first of several nested calls sets the flag and the last one clears it, so an inner
        // reminder does not end it for the outer one.
        if (obenHalten++ == 0)
            obenSetzen(true);
        Form1->raise();
        Form1->activateWindow();
    }
    KlingelnUndMelden(zeile);
    if (nachVorn && Form1 != nullptr && --obenHalten == 0)
        obenSetzen(false);
}

// Needs Form1, which is used without a test; a missing Form3 only leaves out its connection.
void WeckerEinrichten()
{
    TForm1* f = Form1;
    g_pruefung = WeckerPruefung();
    g_liste.clear();
    QObject::connect(f->WeckerActive, &QToolButton::clicked, f, [] { WeckerActiveClick(); });
    // Queued, so that the timer's own event is over before a reminder's box
    // runs its message loop: a timer does not fire again while its event is
    // still being handled, and the checks must go on while a box is open.
    QObject::connect(f->WeckerTimer, &QTimer::timeout, f, [] { WeckerTimerTimer(); }, Qt::QueuedConnection);
    QObject::connect(f->MinuetlichKlingeln, &QTimer::timeout, f, [] { MinuetlichKlingelnTimer(); });
    QObject::connect(f->EierUhr, &QTimer::timeout, f, [] { EierUhrTimer(); });
    QObject::connect(f->dxButton20, &QToolButton::clicked, f, [] { dxButton20Click(); });
    QObject::connect(f->C, &TagesListe::neuGefuellt, f, [] { WeckerActiveClick(); });
    if (Form3 != nullptr)
        QObject::connect(Form3, &TForm3::WeckerNeuStellen, f, [] { WeckerActiveClick(); });
    f->Ablauf.Setzen(ShowSchritt::Wecker, [] { WeckerActiveClick(); });
}
