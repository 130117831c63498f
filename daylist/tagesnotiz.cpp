/*
 * Opens the note of a day in the note window and afterwards brings the stored knowledge about note
 * files up to date. OpenTagesNotiz reads the file, shows the window, and then checks the disk
 * again, since the file may have appeared or gone meanwhile.
 */
#include "daylist/tagesnotiz.h"

#include "daylist/hauptfensterseite.h"
#include "daylist/tagesliste.h"
#include "daylist/tagesmaler.h"
#include "daylist/tagklick.h"
#include "model/namen.h"
#include "model/tagcache.h"
#include "platform/datum.h"
#include "platform/textdatei.h"
#include "store/datenordner.h"

#include <QFileInfo>

QString TagesNotizDatei(double datum)
{
    return DatenPfad + datum::FormatIso(datum) + QStringLiteral(".txt");
}

QString TagesNotizTitel(double datum)
{
    const QDate tag = datum::ZuDatum(datum);
    // Qt counts Monday as 1 and Sunday as 7, while the name table starts with Sunday at 1: Sunday
    // gives 7 % 7 + 1 = 1, Saturday 6 % 7 + 1 = 7.
    return QStringLiteral("Notizen zum ") + WochentagNamen[std::size_t(tag.dayOfWeek() % 7 + 1)]
           + QStringLiteral(", ") + datum::FormatDatum(tag);
}

// t is held by value: the selected day may be replaced while the window is open.
void OpenTagesNotiz(TagPtr t)
{
    if (!t || !TagesnotizVorhanden())
        return;
    const QString datei = TagesNotizDatei(t->date);
    QString text;
    if (QFileInfo::exists(datei)) {
        qsizetype ersetzt = 0;
        const std::optional<QString> inhalt = textdatei::Lesen(datei, &ersetzt);
        if (!inhalt) {
            TagesnotizMeldung(QStringLiteral("Die Notiz-Datei %1 kann nicht gelesen werden.").arg(datei));
            return;
        }
        if (ersetzt > 0)
            TagesnotizMeldung(textdatei::ErsetztHinweis(datei, ersetzt));
        text = *inhalt;
        // The pair must be replaced first; otherwise each "\r\n" would turn into two line breaks.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    TagesnotizZeigen(datum::FormatIso(t->date), TagesNotizTitel(t->date), text);

    NotizDateien.clear();
    NotizDateienEinlesen(DatenPfad);
    const bool vorhanden = QFileInfo::exists(datei);
    t->notizfileavailable = vorhanden;
    // The cache may hold a different object for this date by now, so both get the mark.
    GetTag(t->date)->notizfileavailable = vorhanden;
    if (Hauptfensterseite() != nullptr && Hauptfensterseite()->C != nullptr)
        Hauptfensterseite()->C->viewport()->update();
}

void NeueNotiz1Click()
{
    MarkierterTagAuffrischen();
    OpenTagesNotiz(MarkierterTag);
}
