// Developer tool: writes a termine.dat of n generated entries for
// measurements, the same file for the same n and seed. The mix follows a
// well-used calendar over twenty years from 2010: mostly appointments (two
// thirds with a time of day, some with a check box), yearly dates, series,
// multi-day entries, tasks and a few day colours; texts are built from
// everyday words, and about one entry in eight contains the word "Treffen"
// (the word the search measurements look for).
//
//   kalendererzeuger <n> <ziel/termine.dat> [seed]

#include "model/termin.h"
#include "platform/datum.h"
#include "platform/textdatei.h"
#include "store/codec.h"
#include "model/serien.h"

#include <QCoreApplication>
#include <QDate>
#include <QRandomGenerator>
#include <QStringList>

#include <cstdio>

namespace {

// Text picks from this list and the next by a drawn index, so adding, removing or reordering words
// changes the file that a given seed produces.
const QStringList kAnlaesse = {
    QStringLiteral("Zahnarzt"),      QStringLiteral("Besprechung"), QStringLiteral("Geburtstag"),
    QStringLiteral("Elternabend"),   QStringLiteral("Sport"),       QStringLiteral("Einkauf"),
    QStringLiteral("Friseur"),       QStringLiteral("Anruf"),       QStringLiteral("Müll rausbringen"),
    QStringLiteral("Chorprobe"),     QStringLiteral("Werkstatt"),   QStringLiteral("Kino"),
    QStringLiteral("Steuerberater"), QStringLiteral("Urlaub"),      QStringLiteral("Übergabe"),
};
const QStringList kNamen = {
    QStringLiteral("Müller"), QStringLiteral("Schmidt"), QStringLiteral("Weber"),  QStringLiteral("Becker"),
    QStringLiteral("Jörg"),   QStringLiteral("Anna"),    QStringLiteral("Oma"),    QStringLiteral("Team Nord"),
    QStringLiteral("Verein"), QStringLiteral("Schule"),  QStringLiteral("Praxis"), QStringLiteral("Büro"),
};

int fehler(const QString& text)
{
    std::fprintf(stderr, "kalendererzeuger: %s\n", qPrintable(text));
    return 1;
}

QString Text(QRandomGenerator& z)
{
    QString s = kAnlaesse.at(z.bounded(kAnlaesse.size()));
    // Neither word list contains "Treffen", so this draw alone decides how many entries the search
    // measurements can find.
    if (z.bounded(8) == 0)
        s = QStringLiteral("Treffen ") + s;
    if (z.bounded(3) != 0)
        s += QLatin1Char(' ') + kNamen.at(z.bounded(kNamen.size()));
    if (z.bounded(4) == 0)
        s += QStringLiteral(" (%1)").arg(z.bounded(1, 500));
    return s;
}

// Builds one entry starting on a day from erster to erster + tage - 1. Every value comes from the
// shared generator z, and the branches draw different numbers of values, so one added, removed or
// moved draw changes this entry and those after it.
TTermin Eintrag(QRandomGenerator& z, int erster, int tage)
{
    TTermin t;
    const int tag = erster + z.bounded(tage);
    // One draw from 0 to 99 picks the kind, and the thresholds below are running totals: 70 %
    // normal, 10 % yearly, 7 % series, 8 % multi-day, 4 % tasks and 1 % day colours.
    const int art = z.bounded(100);
    t.Text = Text(z);
    t.DatumZeit = tag;
    if (art < 70) {
        t.Typ = TypNormal;
        // The time is a quarter hour stored as a fraction of a day. The upper bound is exclusive,
        // so 28 gives 420 minutes (07:00) and 83 gives 1245 minutes (20:45).
        if (z.bounded(3) != 0)
            t.DatumZeit += (z.bounded(7 * 4, 21 * 4) * 15) / 1440.0;
        t.checkable = z.bounded(10) == 0;
        t.checked = t.checkable && z.bounded(2) == 0;
    } else if (art < 80) {
        t.Typ = TypJaehrlich;
    } else if (art < 87) {
        t.Typ = TypSerie;
        t.STconfi = 1000 * z.bounded(1, 4);
        t.STconfiNumber = z.bounded(1, 4);
        t.checkable = z.bounded(2) == 0;
        t.DatumZeitEnde = tag + z.bounded(30, 400);
        // The series ends at least 30 days after its start, so the exception at tag + 7 falls
        // within its span.
        if (z.bounded(4) == 0)
            t.setSTException(QLatin1Char('-') + AusnahmeDatum(tag + 7));
    } else if (art < 95) {
        t.Typ = TypMehrtaegig;
        t.DatumZeitEnde = tag + z.bounded(1, 14);
    } else if (art < 99) {
        t.Typ = TypAufgabe;
        t.setListe(z.bounded(2) == 0 ? QStringLiteral("Haushalt") : QString());
        t.checkable = z.bounded(2) == 0;
    } else {
        t.Typ = TypTagesfarbe;
        t.TFcolor = static_cast<int>(z.bounded(0x1000000));
        t.DatumZeitEnde = tag + z.bounded(1, 7);
    }
    if (z.bounded(20) == 0)
        t.setLinks(QStringLiteral("https://example.org/termin/%1").arg(z.bounded(100000)));
    t.k = z.bounded(6) == 0 ? z.bounded(1, 5) : 0;
    t.Rev = z.bounded(1, 90000);
    // At least one whole day is subtracted and the added fraction stays below 1, so the timestamp
    // is always earlier than tag.
    t.Timestamp = tag - z.bounded(1, 30) + z.generateDouble();
    return t;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3 || args.size() > 4)
        return fehler(QStringLiteral("Aufruf: kalendererzeuger <Anzahl> <Ziel> [Startwert]"));
    bool zahl = false;
    // toInt also returns 0 for text that is no number; only the flag tells that from a valid count
    // of 0, which writes an empty array.
    const int n = args.at(1).toInt(&zahl);
    if (!zahl || n < 0 || n > 10'000'000)
        return fehler(QStringLiteral("Die Anzahl muss zwischen 0 und 10000000 liegen."));
    const quint32 seed = args.size() == 4 ? args.at(3).toUInt() : 1;

    QRandomGenerator z(seed);
    const int erster = datum::Tag(datum::AusDatum(QDate(2010, 1, 1)));
    // The end date is exclusive: 7305 days, the last being 31 December 2029.
    const int tage = static_cast<int>(QDate(2010, 1, 1).daysTo(QDate(2030, 1, 1)));
    QByteArray inhalt("\xEF\xBB\xBF");
    // The cast comes before the multiplication because 10,000,000 * 260 exceeds a 32-bit int. The
    // size is only an estimate; the array grows if entries need more.
    inhalt.reserve(static_cast<qsizetype>(n) * 260 + 8);
    inhalt += '[';
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            inhalt += ',';
        TerminJSONAnhaengen(inhalt, Eintrag(z, erster, tage), false);
    }
    inhalt += "]\r\n";
    if (!textdatei::BytesSchreiben(args.at(2), inhalt))
        return fehler(textdatei::LetzterFehler());
    return 0;
}
