/*
 * Drives synchronisations from the window's controls. Ausfuehren reads the last revision and
 * minute from a Tag and a Hint, lets the Synchronisierer work on that copy and writes it back
 * afterwards; both buttons and the automatic timer go through it. The timer switches between a
 * five-second and a one-hour interval, and DatenGeaendert pulls it back to the short one.
 */
#include "sync/ui/syncfensterseite.h"

#include "platform/inispeicher.h"
#include "platform/ui/fensterzustand.h"
#include "platform/ui/fokussetzen.h"
#include "sync/status.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

namespace {

// In milliseconds; both the quiet time an automatic run needs and the delay before looking again.
constexpr int kKurz = 5000;
constexpr int kStunde = 3600000;

QIcon Licht(const QColor& farbe)
{
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(farbe.darker(160));
    p.setBrush(farbe);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    return QIcon(bild);
}

// Holds references to the page and its controls, so it must not outlive the Ausfuehren call that
// creates it. meldung has to be set, since calling an empty std::function throws.
class FensterAusgabe : public SyncAusgabe {
public:
    FensterAusgabe(const SyncBedienung& b, SyncFensterseite& seite) : b(b), m_seite(seite) {}

    void Statuszeile(const QString& zeile) override
    {
        if (b.statusSync)
            b.statusSync->appendPlainText(zeile);
    }
    void Meldung(const QString& text) override { b.meldung(text); }
    void Licht(int status) override { m_seite.setSyncLED(status); }
    void EinstellungenZeigen() override
    {
        if (b.einstellungenZeigen)
            b.einstellungenZeigen();
    }
    void ProtokollZeile(const QString& zeile) override
    {
        if (b.protokoll)
            b.protokoll->appendPlainText(zeile);
    }
    void ProtokollAnhaengen(const QString& text) override
    {
        if (!b.protokoll)
            return;
        // Continues the last line, where appendPlainText would begin a new paragraph.
        QTextCursor c(b.protokoll->document());
        c.movePosition(QTextCursor::End);
        c.insertText(text);
    }
    void KeineVerbindungBeimBeenden() override
    {
        if (b.sprechblase)
            b.sprechblase(QStringLiteral("Synchronisationsfehler: \nKeine Verbindung..."));
    }
    void EintraegeGeaendert() override
    {
        if (b.eintraegeGeaendert)
            b.eintraegeGeaendert();
    }

private:
    const SyncBedienung& b;
    SyncFensterseite& m_seite;
};

}  // namespace

// The order of the lights is their status number: 0 red, 1 yellow, 2 green.
SyncFensterseite::SyncFensterseite(SyncBedienung bedienung)
    : b(std::move(bedienung)),
      m_lichter{Licht(QColor(0xD0, 0x20, 0x20)), Licht(QColor(0xF0, 0xC0, 0x20)), Licht(QColor(0x20, 0xB0, 0x30))}
{
}

template <typename Lauf>
void SyncFensterseite::Ausfuehren(Lauf lauf, bool fokus, bool automatisch)
{
    SyncEinstellungen e = b.einstellungen();
    e.beimBeenden = SyncBeimBeenden;
    e.automatisch = automatisch;
    SyncZustand zustand;
    zustand.letzteRevision = TagVon(b.tagesliste);
    zustand.letzteSyncMinute = HintVon(b.statusLabel);
    zustand.letzterVersuchFehlgeschlagen = m_fehlgeschlagen;
    FensterAusgabe aus(b, *this);
    const SyncAusgang ausgang = lauf(e, zustand, aus);
    // Nothing was sent, so Tag, Hint and failure flag stay. A failed run does go on, because its
    // flag is needed for the age display.
    if (ausgang == SyncAusgang::Ignoriert || ausgang == SyncAusgang::Abgebrochen)
        return;
    TagSetzen(b.tagesliste, zustand.letzteRevision);
    HintSetzen(b.statusLabel, zustand.letzteSyncMinute);
    m_fehlgeschlagen = zustand.letzterVersuchFehlgeschlagen;
    if (fokus && ausgang == SyncAusgang::Erfolg)
        FokusSetzen(b.tagesliste);
}

void SyncFensterseite::BitBtn6Click()
{
    Synchronisieren(false);
}

void SyncFensterseite::Synchronisieren(bool automatisch)
{
    Ausfuehren([this](const SyncEinstellungen& e, SyncZustand& z, SyncAusgabe& a) {
        return m_sync.Synchronisieren(e, z, a);
    }, true, automatisch);
}

void SyncFensterseite::BitBtn7Click()
{
    Ausfuehren([this](const SyncEinstellungen& e, SyncZustand& z, SyncAusgabe& a) {
        return m_sync.Aktualisieren(e, z, a);
    }, false, false);
}

void SyncFensterseite::syncroTimer()
{
    if (!b.aktiv() || SyncBeimBeenden || m_sync.Laeuft())
        return;
    // setInterval on a running QTimer restarts the wait: with the last input 2 s ago, the next
    // look comes in 5 s.
    if (b.ruhigSeitMs() < kKurz || b.fensterOffen()) {
        b.syncro->setInterval(kKurz);
        return;
    }
    // Stopped for the run, because a modal window opened during it processes events and could let
    // the timer fire again.
    b.syncro->stop();
    b.syncro->setInterval(kStunde);
    // Started again however the synchronisation ends.
    struct WiederStarten {
        QTimer* t;
        ~WiederStarten() { t->start(); }
    } wieder{b.syncro};
    Synchronisieren(true);
}

void SyncFensterseite::TimerSyncTimer()
{
    std::optional<qint64> minuten = synchron::MinutenSeit(HintVon(b.statusLabel), AktuelleMinute());
    const synchron::AltersAnzeige anzeige = synchron::AlterAnzeigen(minuten, m_fehlgeschlagen || AenderungSeitSync);
    if (anzeige.licht)
        setSyncLED(*anzeige.licht);
    // Follows the light, since setSyncLED may write its own caption into the same label.
    if (anzeige.text)
        b.statusLabel->setText(*anzeige.text);
}

void SyncFensterseite::setSyncLED(int status)
{
    if (b.einstellungen().zugriffsschluessel.isEmpty())
        return;
    // Cleared first, so a status outside 0 to 2 leaves the button without a light.
    b.lichtKnopf->setIcon(QIcon());
    if (status >= 0 && status <= 2)
        b.lichtKnopf->setIcon(m_lichter[static_cast<std::size_t>(status)]);
    if (const std::optional<QString> text = synchron::LichtText(status))
        b.statusLabel->setText(*text);
    // Painted at once, without taking any input while a request blocks.
    b.lichtKnopf->repaint();
    b.statusLabel->repaint();
}

int SyncFensterseite::getWannLastUpdateInMinutes() const
{
    const std::optional<qint64> m = synchron::MinutenSeit(HintVon(b.statusLabel), AktuelleMinute());
    return m ? static_cast<int>(*m) : -1;
}

void SyncFensterseite::DatenGeaendert()
{
    if (!b.aktiv())
        return;
    AenderungSeitSync = true;
    // Each change restarts the wait: with changes at 0 s and 3 s the timer fires at 8 s, not at 5
    // s.
    b.syncro->stop();
    b.syncro->setInterval(kKurz);
    b.syncro->start();
}

void SyncFensterseite::SyncTimerEinrichten()
{
    if (!b.aktiv())
        return;
    const std::optional<qint64> m = synchron::MinutenSeit(HintVon(b.statusLabel), AktuelleMinute());
    // A stored age of 30 minutes still waits the hour; 31 minutes, or no stored time, gives 5 s.
    b.syncro->setInterval(!m || *m > 30 ? kKurz : kStunde);
    b.syncro->start();
}

void SyncFensterseite::StatusBeimAnzeigen()
{
    // Red comes first so that TimerSyncTimer can replace it; in reverse order red would cover the
    // light chosen from the age.
    setSyncLED(0);
    TimerSyncTimer();
}
