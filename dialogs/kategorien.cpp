#include "dialogs/kategorien.h"

#include "daylist/hauptfensterseite.h"
#include "dialogs/einstellungsfenster.h"
#include "dialogs/terminform.h"
#include "model/tagcache.h"
#include "platform/textdatei.h"
#include "store/datenordner.h"
#include "store/kategorien.h"

#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>

#include <utility>
#include <vector>

void KategorienMenueFuellen(QMenu& menue, const QStringList& zeilen)
{
    const QList<QAction*> alt = menue.actions();
    std::vector<std::pair<QString, bool>> vorher;
    vorher.reserve(static_cast<std::size_t>(alt.size()));
    for (const QAction* a : alt)
        vorher.emplace_back(a->data().toString(), a->isChecked());
    menue.clear();

    const QStringList weitere = kategorien::WeitereKategorien(zeilen);
    for (qsizetype i = 0; i < weitere.size(); ++i) {
        const QString& name = weitere[i];
        QAction* punkt = menue.addAction(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
        punkt->setData(name);
        punkt->setCheckable(true);
        const auto stelle = static_cast<std::size_t>(i);
        punkt->setChecked(stelle >= vorher.size() || vorher[stelle].first != name || vorher[stelle].second);
    }
}

void TForm3::BtnKatUebernehmenClick(const QObject* Sender)
{
    const QStringList zeilen = kategorien::OhneLeereZeilen(ListKat->toPlainText().split(QLatin1Char('\n')));
    if (ListKat->toPlainText() != zeilen.join(QLatin1Char('\n')))
        ListKat->setPlainText(zeilen.join(QLatin1Char('\n')));

    const int gewaehlt = KatDefault->currentIndex();
    const QStringList auswahl = kategorien::Auswahlliste(zeilen);
    KatDefault->clear();
    KatDefault->addItems(auswahl);
    if (gewaehlt >= 0 && gewaehlt < KatDefault->count())
        KatDefault->setCurrentIndex(gewaehlt);

    if (TerminForm)
        TerminForm->KategorienSetzen(auswahl);
    if (Hauptfensterseite() && Hauptfensterseite()->PopKat)
        KategorienMenueFuellen(*Hauptfensterseite()->PopKat, zeilen);

    // The main window's show reads the file and fills its day list itself.
    if (Sender != nullptr && Sender == static_cast<const QObject*>(Hauptfenster()))
        return;
    TagCache.Clear();
    Q_EMIT KategorienGeaendert();
    // Without a data folder (a window without its program around it) there
    // is no file to write.
    if (DatenPfad.isEmpty())
        return;
    if (kategorien::Lesen(DatenPfad) == zeilen)
        return;
    if (!kategorien::Schreiben(DatenPfad, zeilen)) {
        auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Taviro"),
                                    QStringLiteral("Die Kategorien konnten nicht gespeichert werden.\n") +
                                        textdatei::LetzterFehler(),
                                    QMessageBox::Ok, this);
        box->setTextFormat(Qt::PlainText);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }
}
