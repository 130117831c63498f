#pragma once
// A main window over a data folder of its own, with the day list's mouse
// handling wired, shown offscreen; and helpers that click, drag and answer
// the dialogs the commands open, as a user would.

#include "app/designs.h"
#include "app/hauptfenster.h"
#include "app/tagesbedienung.h"
#include "daylist/tagbereich.h"
#include "daylist/tagesliste.h"
#include "daylist/tagesmaler.h"
#include "daylist/trefferkarte.h"
#include "dialogs/einstellungsfenster.h"
#include "dialogs/terminform.h"
#include "model/design.h"
#include "model/tagcache.h"
#include "model/terminliste.h"
#include "platform/datum.h"
#include "platform/ui/fensterzustand.h"
#include "store/codec.h"
#include "store/datenordner.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QFile>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include "modalhilfe.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace maustest {

// Runs aktion on the next visible modal dialog of kind T, as soon as it is
// open (bounded wait, see modalhilfe.h). Register it before the command that
// opens the dialog; name is the window's name in a failure (its class when
// none is given).
template <typename T>
void BeiDialog(std::function<void(T*)> aktion, const char* name = nullptr)
{
    modaltest::BeiModal<T>(QString::fromUtf8(name != nullptr ? name : T::staticMetaObject.className()), std::move(aktion));
}

// Answers the next one-line prompt with text (OK) and checks its caption.
inline void EingabeBeantworten(const QString& titel, const QString& text)
{
    BeiDialog<QInputDialog>([titel, text](QInputDialog* d) {
        EXPECT_EQ(d->windowTitle(), titel);
        d->setTextValue(text);
        d->accept();
    });
}

// Presses the button of the next message box and hands its text to pruefen.
inline void FrageBeantworten(QMessageBox::StandardButton knopf, std::function<void(const QString&)> pruefen = {})
{
    BeiDialog<QMessageBox>([knopf, pruefen](QMessageBox* box) {
        if (pruefen)
            pruefen(box->text());
        box->button(knopf)->click();
    });
}

struct Tagesliste : ::testing::Test {
    QTemporaryDir daten;
    QString altDaten = DatenPfad;
    QString altApp = AppPfad;
    const int altHalbeSpanne = HalbeSpanne;
    const GesamtDesign altDesign = AktuellesDesign;
    std::unique_ptr<TForm1> f;
    QStringList meldungen;
    int heute = 0;

    void SetUp() override
    {
        DatenPfad = daten.path() + QLatin1Char('/');
        AppPfad = QStringLiteral(TAVIRO_PROGRAMMORDNER "/");
        ASSERT_EQ(DesignLaden(AppPfad, QStringLiteral("Hell"), AktuellesDesign), DesignLadeErgebnis::Geladen);
        setDarstellung();
        AlleTermine.clear();
        TagCacheNeu();
        MarkierterTag = nullptr;
        TerminHinweisFaellig = false;
        TagVersatz = 0;
        HalbeSpanne = 30;
        Heute = datum::Jetzt();
        heute = datum::HeuteSerial();

        f = std::make_unique<TForm1>();
        Form1 = f.get();
        f->Meldung = [this](const QString& m) { meldungen << m; };
        for (int i = 0; i < kAnzahlShowSchritte; ++i)
            f->Ablauf.Setzen(ShowSchritt(i), [] {});
        Form3 = new TForm3(nullptr);
        TerminForm = new TTerminForm(f.get());
        TerminForm->Meldung = [this](const QString& m) { meldungen << m; };
        TageslisteBedienungEinrichten();

        f->resize(1100, 1500);
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        C().beginUpdate();
        BitBtn1Click(C());
        C().setMarkiert(HalbeSpanne, true);
        C().setTopIndex(HalbeSpanne);
        C().endUpdate();
        C().tagKlickAusloesen();
        Malen();
    }
    void TearDown() override
    {
        f->hide();
        delete TerminForm;
        TerminForm = nullptr;
        delete Form3;
        Form3 = nullptr;
        f.reset();
        Form1 = nullptr;
        MarkierterTag = nullptr;
        AlleTermine.clear();
        TagCacheNeu();
        TageslistenTreffer.leeren();
        TagVersatz = 0;
        HalbeSpanne = altHalbeSpanne;
        AktuellesDesign = altDesign;
        DatenPfad = altDaten;
        AppPfad = altApp;
    }

    TagesListe& C() { return *f->C; }
    QWidget* vp() { return f->C->viewport(); }
    void Malen() { vp()->repaint(); }

    QRect Zeile(int tag)
    {
        const QRect r = C().zeilenRechteck(DatumItem(tag));
        EXPECT_FALSE(r.isEmpty()) << "day not visible";
        return r;
    }
    // A point of the day's row where no entry is drawn.
    QPoint Leerstelle(int tag)
    {
        Malen();
        const QRect r = Zeile(tag);
        for (int x = r.width() / 2; x > 2; x -= 7) {
            const QPoint p(x, r.top() + r.height() / 2);
            if (!TageslistenTreffer.treffer(tag, p) && !TageslistenTreffer.notizAn(tag, p))
                return p;
        }
        ADD_FAILURE() << "no free point";
        return r.center();
    }
    // The middle of the zone of an entry as drawn on day tag.
    QPoint Punkt(int tag, const TerminPtr& t, TrefferZone zone = TrefferZone::Eintrag)
    {
        Malen();
        const std::optional<Treffer> z = TageslistenTreffer.zoneVon(tag, t.get(), zone);
        EXPECT_TRUE(z.has_value()) << "entry not drawn there";
        if (!z)
            return {};
        if (zone == TrefferZone::Eintrag)
            return QPoint(z->rect.x() + std::min(20, z->rect.width() / 3), z->rect.center().y());
        return z->rect.center();
    }

    void Klick(const QPoint& p, Qt::KeyboardModifiers mod = {}) { QTest::mouseClick(vp(), Qt::LeftButton, mod, p); }
    void Doppelklick(const QPoint& p) { QTest::mouseDClick(vp(), Qt::LeftButton, {}, p); }
    void Ziehen(const QPoint& von, const QPoint& nach)
    {
        QTest::mousePress(vp(), Qt::LeftButton, {}, von);
        QTest::mouseMove(vp(), (von + nach) / 2);
        QTest::mouseMove(vp(), nach);
        QTest::mouseRelease(vp(), Qt::LeftButton, {}, nach);
    }
    // A right click (press, the context menu request, release).
    void Rechtsklick(const QPoint& p)
    {
        QTest::mousePress(vp(), Qt::RightButton, {}, p);
        QContextMenuEvent e(QContextMenuEvent::Mouse, p, vp()->mapToGlobal(p));
        QApplication::sendEvent(vp(), &e);
        QTest::mouseRelease(vp(), Qt::RightButton, {}, p);
    }
    // Chooses the item of a shown menu, as a click on it would.
    static void Waehlen(QMenu* menue, const char* name)
    {
        ASSERT_TRUE(menue->isVisible());
        QAction* a = menue->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        menue->hide();
        a->trigger();
    }

    // The entries as termine.dat on disk holds them.
    std::vector<TerminPtr> AufPlatte() const
    {
        QFile datei(DatenPfad + QStringLiteral("termine.dat"));
        if (!datei.open(QIODevice::ReadOnly))
            return {};
        QByteArray inhalt = datei.readAll();
        if (inhalt.startsWith("\xEF\xBB\xBF"))
            inhalt.remove(0, 3);
        return TermineAusJSONArray(QJsonDocument::fromJson(inhalt).array());
    }
    TerminPtr AufPlatte(const TKennung& tuid) const
    {
        for (const TerminPtr& t : AufPlatte())
            if (t->TUID == tuid)
                return t;
        return nullptr;
    }
};

}  // namespace maustest
