/*
 * Reads and writes the category names as plain lines and derives the lists for choices and menus,
 * in which a name's position decides its category number.
 */
#include "store/kategorien.h"

#include "platform/textdatei.h"

#include <QFileInfo>

namespace kategorien {

QString KeineKategorie()
{
    return QStringLiteral("Keine Kategorie");
}

QString DateiPfad(const QString& datenPfad)
{
    return datenPfad + QStringLiteral("Kategorien.dat");
}

QStringList OhneLeereZeilen(QStringList zeilen)
{
    // Removing a line moves the later names up, so their category numbers drop by one.
    zeilen.removeAll(QString());
    return zeilen;
}

QStringList Auswahlliste(const QStringList& zeilen)
{
    QStringList liste{KeineKategorie()};
    liste << zeilen;
    return liste;
}

QStringList WeitereKategorien(const QStringList& zeilen)
{
    // With four or fewer lines this is an empty list.
    return zeilen.mid(kMarkenKategorien);
}

std::optional<QStringList> Lesen(const QString& datenPfad)
{
    const QString pfad = DateiPfad(datenPfad);
    if (!QFileInfo(pfad).isFile())
        return std::nullopt;
    return textdatei::ZeilenLesen(pfad);
}

bool Schreiben(const QString& datenPfad, const QStringList& zeilen)
{
    return textdatei::ZeilenSchreiben(DateiPfad(datenPfad), zeilen);
}

}  // namespace kategorien
