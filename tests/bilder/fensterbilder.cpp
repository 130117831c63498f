// Pictures of every window and dialog, for looking at them as a user does:
// each window is filled with a few sample entries, shown offscreen at the
// size it takes (the main window and the year overview at the size asked
// for, dialogs at most that size), grabbed with QWidget::grab and saved as
// PNG. scripts/screenshots.sh runs it for each shipped design, scale
// (QT_SCALE_FACTOR) and size.
//
//   fensterbilder ZIELORDNER DESIGN BREITE HOEHE
#include "app/designs.h"
#include "app/hauptfenster.h"
#include "daylist/formshow.h"
#include "daylist/tagbereich.h"
#include "daylist/tagesliste.h"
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
#include "model/design.h"
#include "model/tagcache.h"
#include "model/terminliste.h"
#include "platform/datum.h"
#include "platform/inispeicher.h"
#include "platform/textdatei.h"
#include "store/codec.h"
#include "store/datenordner.h"
#include "store/sicherung.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

QString Ziel;
QSize Groesse;

void Speichern(QWidget* w, const QString& name)
{
    QApplication::processEvents();
    const QString datei = QDir(Ziel).filePath(name + QStringLiteral(".png"));
    if (!w->grab().save(datei))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(datei));
}

// Shows a window at the size it asks for, at most the screen size asked for
// (as the program's placement fits it), and saves it. adjustSize() would cap
// a window at two thirds of the screen, which the program does not do.
void Zeigen(QWidget* w, const QString& name)
{
    w->ensurePolished();
    w->resize(w->sizeHint().boundedTo(Groesse).expandedTo(w->minimumSize()));
    w->show();
    Speichern(w, name);
}

TerminPtr Eintrag(int typ, const QString& text, double datum, int kategorie = 0)
{
    auto t = std::make_shared<TTermin>();
    t->Typ = typ;
    t->Text = text;
    t->DatumZeit = datum;
    t->k = kategorie;
    t->Rev = 1;
    t->TUID = ZufallsID();
    AlleTermine.append(t);
    return t;
}

// A week with a dense day, a day whose first entry carries a link,
// birthdays, a multi-day trip, a series and tasks.
void Beispieltermine()
{
    const int heute = datum::HeuteSerial();
    Eintrag(TypNormal, QStringLiteral("Besprechung mit der Hausverwaltung wegen der Heizung"), heute + 9.5 / 24);
    Eintrag(TypNormal, QStringLiteral("Zahnarzt"), heute + 1 + 14.25 / 24, 1);
    Eintrag(TypNormal, QStringLiteral("Einkaufen für das Wochenende"), heute + 1, 2);
    Eintrag(TypNormal, QStringLiteral("Elternabend in der Schule"), heute + 1 + 19.0 / 24, 3);
    Eintrag(TypNormal, QStringLiteral("Fahrplan der Bahn ansehen"), heute + 4 + 8.0 / 24)
        ->setLinks(QStringLiteral("https://www.example.org/fahrplan"));
    Eintrag(TypNormal, QStringLiteral("Friseur"), heute + 4 + 10.5 / 24);
    Eintrag(TypNormal, QStringLiteral("Paket abholen"), heute + 4 + 16.0 / 24);
    const QDate morgen = datum::ZuDatum(heute + 1);
    Eintrag(TypJaehrlich, QStringLiteral("Geburtstag Maria [1990]"), datum::AusDatum(morgen.addYears(-20)));
    Eintrag(TypJaehrlich, QStringLiteral("Hochzeitstag Peter und Paula [2001]"), datum::AusDatum(morgen.addYears(-10)));
    const TerminPtr reise = Eintrag(TypMehrtaegig, QStringLiteral("Urlaub"), heute + 3);
    reise->DatumZeitEnde = heute + 9;
    const TerminPtr serie = Eintrag(TypSerie, QStringLiteral("Chorprobe"), heute);
    serie->STconfi = 0;
    serie->STconfiNumber = 7;
    const TerminPtr aufgabe = Eintrag(TypAufgabe, QStringLiteral("Steuererklärung abgeben"), heute + 2);
    aufgabe->checkable = true;
    aufgabe->setListe(QStringLiteral("Büro"));
    Eintrag(TypAufgabe, QStringLiteral("Fahrrad reparieren"), 0)->setListe(QStringLiteral("Zuhause"));
}

// A backup archive of a data folder with entries (one of them deleted), a
// task, the note pad, two day notes, the categories and the user's help.
QString Beispielsicherung(const QTemporaryDir& ordner)
{
    const QString quelle = ordner.filePath(QStringLiteral("quelle/"));
    QDir().mkpath(quelle);
    const auto termin = [](int typ, const QString& text, double datum) {
        auto t = std::make_shared<TTermin>();
        t->Typ = typ;
        t->Text = text;
        t->DatumZeit = datum;
        t->TUID = ZufallsID();
        return t;
    };
    const int heute = datum::HeuteSerial();
    const TerminPtr geloescht = termin(TypNormal, QStringLiteral("Gelöschter Termin"), heute + 2);
    geloescht->del = 1;
    const TerminPtr aufgabe = termin(TypAufgabe, QStringLiteral("Steuererklärung abgeben"), heute + 5);
    aufgabe->checkable = true;
    textdatei::Schreiben(quelle + QStringLiteral("termine.dat"),
                         QString::fromUtf8(TermineToJSONArray(
                             {termin(TypNormal, QStringLiteral("Besprechung mit der Hausverwaltung wegen der Heizung"),
                                     heute + 9.5 / 24),
                              termin(TypNormal, QStringLiteral("Zahnarzt"), heute + 1), geloescht, aufgabe},
                             false)));
    textdatei::ZeilenSchreiben(quelle + QStringLiteral("Todo.txt"), {QStringLiteral("Milch kaufen")});
    const QDate tag = datum::ZuDatum(heute);
    for (const QDate& d : {tag, tag.addDays(3)})
        textdatei::Schreiben(quelle + d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".txt"),
                             QStringLiteral("Notiz"));
    textdatei::Schreiben(quelle + QStringLiteral("Kategorien.dat"), QStringLiteral("Arbeit"));
    textdatei::Schreiben(quelle + QStringLiteral("MeineHilfe.txt"), QStringLiteral("Meine Hilfe"));
    const QString archiv = ordner.filePath(QStringLiteral("Taviro_Sicherung.zip"));
    CreateBackup(archiv, quelle);
    return archiv;
}

// The data-content window with the example backup opened, each page at the
// window's own size and at the screen size.
void Wiederherstellungsbilder(IniSpeicher& einstellungen, QWidget* eltern)
{
    QTemporaryDir ordner;
    TForm11 fenster(&einstellungen, eltern);
    fenster.Meldung = [](const QString&) {};
    fenster.ArchivWaehlen = [archiv = Beispielsicherung(ordner)](const QString&) { return archiv; };
    fenster.show();
    fenster.Button2Click();
    for (const QSize groesse : {fenster.size(), Groesse}) {
        fenster.resize(groesse);
        for (int i = 0; i < fenster.Inhalt->count(); ++i) {
            fenster.Inhalt->setCurrentRow(i);
            Speichern(&fenster, QStringLiteral("dateninhalt_%1x%2_%3")
                                    .arg(groesse.width())
                                    .arg(groesse.height())
                                    .arg(i + 1, 2, 10, QLatin1Char('0')));
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: fensterbilder ZIELORDNER DESIGN BREITE HOEHE\n");
        return 2;
    }
    Ziel = QString::fromLocal8Bit(argv[1]);
    const QString design = QString::fromLocal8Bit(argv[2]);
    Groesse = QSize(QString::fromLocal8Bit(argv[3]).toInt(), QString::fromLocal8Bit(argv[4]).toInt());
    QDir().mkpath(Ziel);

    QTemporaryDir daten;
    DatenPfad = daten.path() + QLatin1Char('/');
    AppPfad = QStringLiteral(TAVIRO_PROGRAMMORDNER "/");
    IniSpeicher einstellungen;
    einstellungen.DateiSetzen(DatenPfad + QStringLiteral("settings41.ini"));
    if (DesignLaden(AppPfad, design, AktuellesDesign) != DesignLadeErgebnis::Geladen) {
        std::fprintf(stderr, "no design %s\n", qPrintable(design));
        return 1;
    }
    DesignLaden(AppPfad, QString::fromLatin1(kJahresuebersichtDesign), JahresuebersichtDesign);
    setDarstellung();
    Heute = datum::Jetzt();
    Beispieltermine();
    TagCacheNeu();

    auto haupt = std::make_unique<TForm1>();
    Form1 = haupt.get();
    for (int i = 0; i < kAnzahlShowSchritte; ++i)
        haupt->Ablauf.Setzen(ShowSchritt(i), [] {});
    Form3 = new TForm3(&einstellungen);
    TerminForm = new TTerminForm(haupt.get());
    haupt->resize(Groesse);
    haupt->show();
    BitBtn1Click(*haupt->C);
    // Today a few rows below the top, as after the start.
    haupt->C->setTopIndex(HalbeSpanne - 2);
    Speichern(haupt.get(), QStringLiteral("hauptfenster"));

    const char* const seiten[] = {"jaehrlich", "serie", "aufgabe", "termin"};
    for (int i = 0; i < 4; ++i) {
        TagSetzen(TerminForm, i);
        Zeigen(TerminForm, QStringLiteral("editor_") + QLatin1String(seiten[i]));
        TerminForm->hide();
    }

    for (int i = 0; i < Form3->JvPageControl1->count(); ++i) {
        Form3->JvPageControl1->setCurrentIndex(i);
        Zeigen(Form3, QStringLiteral("einstellungen_%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    }
    Form3->hide();

    const std::pair<const char*, std::function<QWidget*()>> fenster[] = {
        {"gehezu", [&] { return new TForm4(haupt.get()); }},
        {"info", [&] { return new TForm2(haupt.get()); }},
        {"tagesnotiz", [&] { return new TForm7(haupt.get()); }},
        {"mehrtagspeichern", [&] { return new TForm8(haupt.get()); }},
        {"eieruhr", [&] { return new TForm10(haupt.get()); }},
        {"dateninhalt", [&] { return new TForm11(&einstellungen, haupt.get()); }},
        {"suche", [&] { return new TForm12(&einstellungen, haupt.get()); }},
        {"austausch", [&] { return new TForm5(haupt.get()); }},
        {"drucklayout", [&] { return new TForm9(&einstellungen, haupt.get()); }},
    };
    for (const auto& [name, bauen] : fenster) {
        QWidget* w = bauen();
        Zeigen(w, QString::fromLatin1(name));
        w->hide();
        delete w;
    }

    Wiederherstellungsbilder(einstellungen, haupt.get());

    auto* hilfe = new TForm6(&einstellungen, haupt.get());
    for (int i = 0; i < hilfe->PageControl1->count(); ++i) {
        hilfe->PageControl1->setCurrentIndex(i);
        Zeigen(hilfe, QStringLiteral("hilfe_%1").arg(i + 1));
    }
    delete hilfe;

    auto* jahr = new TFormJahresUebersicht(&einstellungen);
    jahr->resize(Groesse);
    jahr->show();
    jahr->FormShow();
    Speichern(jahr, QStringLiteral("jahresuebersicht"));
    delete jahr;

    delete TerminForm;
    TerminForm = nullptr;
    delete Form3;
    Form3 = nullptr;
    Form1 = nullptr;
    return 0;
}
