/*
 * Connects the day painter to the list widget and the settings controls. Each painted row reads
 * the options afresh, wraps them in its own canvas and hands that to CDrawItem, so a changed
 * setting shows at the next repaint. Item indices become day serials through ItemDatum, and
 * DatumItem leads back when a bar asks where another day's row lies.
 */
#include "daylist/tagesmaler_anbindung.h"

#include "daylist/einstellungsseite.h"
#include "daylist/farbe.h"
#include "daylist/hauptfensterseite.h"
#include "daylist/tagbereich.h"
#include "daylist/trefferkarte.h"
#include "platform/datum.h"
#include "platform/inispeicher.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>

namespace {

bool An(const QCheckBox* box, bool vorgabe)
{
    return box != nullptr ? box->isChecked() : vorgabe;
}

}  // namespace

MalOptionen MalOptionenAusEinstellungen()
{
    // These three fields do not depend on the settings window, so they are set before the early
    // return.
    MalOptionen o;
    o.grau = GrauModus;
    o.sicht = SichtschalterLesen();
    o.heute = datum::HeuteSerial();
    if (Einstellungen() == nullptr)
        return o;
    o.syncEingerichtet = Einstellungen()->ServerURL != nullptr && !Einstellungen()->ServerURL->text().isEmpty();
    o.kategorieFarben = An(Einstellungen()->ModifyFontColor, o.kategorieFarben);
    o.erledigteGrau = An(Einstellungen()->ErledigteTermineGrau, o.erledigteGrau);
    o.erledigteDurchstreichen = An(Einstellungen()->ErledigteTermineDurchstreichen, o.erledigteDurchstreichen);
    o.bulletNormal = An(Einstellungen()->BulletforNormalT, o.bulletNormal);
    o.bulletSpeziell = An(Einstellungen()->BulletforSpecialT, o.bulletSpeziell);
    o.flacheHintergruende = Einstellungen()->TermineSortieren != nullptr && TagVon(Einstellungen()->TermineSortieren) != 0;
    o.jahreszahlen = An(Einstellungen()->ShowJahresZahlen, o.jahreszahlen);
    o.kwNummern = An(Einstellungen()->ShowKWNummern, o.kwNummern);
    o.monatsnamen = An(Einstellungen()->ShowMonatsnamen, o.monatsnamen);
    o.tagesnummern = An(Einstellungen()->ShowTagesnummern, o.tagesnummern);
    // Items 4 to 7 of the special days list switch the four moon phases.
    if (Einstellungen()->SpecialFT != nullptr)
        for (int p = 0; p < 4; ++p)
            if (const QListWidgetItem* item = Einstellungen()->SpecialFT->item(4 + p))
                o.mond[static_cast<std::size_t>(p)] = item->checkState() == Qt::Checked;
    return o;
}

void TageslistenZeileMalen(TagesListe& C, QPainter& p, int index, const QRect& rect,
                           const TagesListe::ZeilenZustand& zustand, bool ziehenAktiv, int ziehZielIndex)
{
    if (Hauptfensterseite() != nullptr && TagVon(Hauptfenster()) > 0) {
        // CDrawItem stamps the activity time itself; this path skips it, so the stamp is set here
        // and the synchronisation timer still waits.
        LetzteAktivitaet = Tickzaehler();
        return;
    }
    MalOptionen o = MalOptionenAusEinstellungen();
    o.ziehenAktiv = ziehenAktiv;
    // The canvas lasts for one row, so balkenAnker carries nothing to the next row; bar texts line
    // up across rows through zeilenRechteck instead.
    ZeichenCanvas zc{p, Zeichenziel::Tagesliste, AktuellesDesign, o, &TageslistenTreffer, {}, 0, {}};
    zc.zeilenRechteck = [&C](int datum) -> std::optional<QRect> {
        const int i = DatumItem(datum);
        // A bar may begin or end outside the list's range, where no item stands for its day.
        if (i < 0 || i >= C.count())
            return std::nullopt;
        const QRect r = C.zeilenRechteck(i);
        if (r.isEmpty())
            return std::nullopt;
        return r;
    };
    // A bar that began on day 97 takes its text anchor from day 100's row when day 100 is the top
    // item.
    zc.ersterGezeigterTag = ItemDatum(C.topIndex());
    CDrawItem(zc, ItemDatum(index), rect, {zustand.markiert, ziehenAktiv && index == ziehZielIndex});
}
