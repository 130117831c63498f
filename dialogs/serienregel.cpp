/*
 * Translates between the series page's choice, the number pair stored in an entry and a German
 * sentence. The four lists serve as the contents of the editor's boxes, as the range check for
 * stored codes and as the words of the rule text. RegelInTermin packs a choice, RegelAusTermin
 * unpacks it part by part, and STregeltext accepts a code only as a whole.
 */
#include "dialogs/serienregel.h"

// The index of an item is what entries store, so reordering a list or inserting in its middle
// would change the meaning of existing entries. The same holds for the three lists below.
const QStringList& SerienEinheiten()
{
    static const QStringList l{QStringLiteral("Tage"), QStringLiteral("Wochen"), QStringLiteral("Monate")};
    return l;
}

const QStringList& SerienWochentage()
{
    static const QStringList l{QStringLiteral("Tag"),        QStringLiteral("Montag"),  QStringLiteral("Dienstag"),
                               QStringLiteral("Mittwoch"),   QStringLiteral("Donnerstag"), QStringLiteral("Freitag"),
                               QStringLiteral("Samstag"),    QStringLiteral("Sonntag")};
    return l;
}

const QStringList& SerienMonate()
{
    static const QStringList l{
        QStringLiteral("im Monat"),   QStringLiteral("im Januar"),    QStringLiteral("im Februar"),
        QStringLiteral("im März"),    QStringLiteral("im April"),     QStringLiteral("im Mai"),
        QStringLiteral("im Juni"),    QStringLiteral("im Juli"),      QStringLiteral("im August"),
        QStringLiteral("im September"), QStringLiteral("im Oktober"), QStringLiteral("im November"),
        QStringLiteral("im Dezember")};
    return l;
}

const QStringList& SerienJedenWochentag()
{
    static const QStringList l{QStringLiteral("Montag"),   QStringLiteral("Dienstag"),       QStringLiteral("Mittwoch"),
                               QStringLiteral("Donnerstag"), QStringLiteral("Freitag"),      QStringLiteral("Samstag"),
                               QStringLiteral("Sonntag"),  QStringLiteral("Werktag: Mo-Fr"), QStringLiteral("Wochenende: Sa+So")};
    return l;
}

namespace {

// Rule and sub-code with the signed division of the stored code.
int Regel(const TTermin& t) { return t.STconfi / 1000; }
// A negative code keeps its sign in the remainder: -5 gives rule 0 and sub-code -5, which InListe
// rejects.
int Untercode(const TTermin& t) { return t.STconfi % 1000; }

bool InListe(int i, const QStringList& l) { return i >= 0 && i < l.size(); }

}  // namespace

void RegelInTermin(const SerienRegelAuswahl& a, TTermin& t)
{
    switch (a.regel) {
    case 0:
        t.STconfi = a.tageWochen;
        t.STconfiNumber = a.alleTageZahl;
        break;
    case 1:
        // Weekday 1 and month 3 give 1103. The month part has two digits to itself, so it must
        // stay below 100 or it would spill into the weekday.
        t.STconfi = 1000 + 100 * a.jederWochentag + a.imMonate;
        t.STconfiNumber = a.jederAnz;
        break;
    case 2:
        t.STconfi = 2000 + 100 * a.amLetztenTag + a.amLetztenIm;
        t.STconfiNumber = a.amLetztenZahl;
        break;
    case 3:
        t.STconfi = 3000 + a.everyWochentag;
        break;
    default:
        break;
    }
}

// The parameter a arrives holding the fallback values and is overwritten only where the code is
// usable; an unknown rule such as 4000 returns it unchanged.
SerienRegelAuswahl RegelAusTermin(const TTermin& t, SerienRegelAuswahl a)
{
    const int r = Regel(t);
    const int c = Untercode(t);
    const int n = t.STconfiNumber;
    switch (r) {
    case 0:
        a.regel = 0;
        a.alleTageZahl = n;
        if (InListe(c, SerienEinheiten()))
            a.tageWochen = c;
        break;
    case 1:
        a.regel = 1;
        a.jederAnz = n;
        if (c >= 0 && InListe(c / 100, SerienWochentage()))
            a.jederWochentag = c / 100;
        // Weekday and month are judged separately: 1213 sets weekday 2, but month 13 lies past the
        // last index 12, so imMonate keeps its value.
        if (InListe(c % 100, SerienMonate()))
            a.imMonate = c % 100;
        break;
    case 2:
        a.regel = 2;
        a.amLetztenZahl = n;
        if (c >= 0 && InListe(c / 100, SerienWochentage()))
            a.amLetztenTag = c / 100;
        if (InListe(c % 100, SerienMonate()))
            a.amLetztenIm = c % 100;
        break;
    case 3:
        a.regel = 3;
        if (InListe(c, SerienJedenWochentag()))
            a.everyWochentag = c;
        break;
    default:
        break;
    }
    return a;
}

QString STregeltext(const TTermin& t)
{
    const int r = Regel(t);
    const int c = Untercode(t);
    const QString n = QString::number(t.STconfiNumber);
    const int tag = c / 100;
    const int monat = c % 100;
    // Here one bad part rejects the whole text. For 2503 with N = 1 the sub-code 503 splits into
    // weekday 5 and month 3, giving "an jedem 1. letzten Freitag im März".
    const bool tagMonatGueltig = c >= 0 && InListe(tag, SerienWochentage()) && InListe(monat, SerienMonate());
    switch (r) {
    case 0:
        if (!InListe(c, SerienEinheiten()))
            return {};
        return QStringLiteral("alle ") + n + QLatin1Char(' ') + SerienEinheiten()[c];
    case 1:
        if (!tagMonatGueltig)
            return {};
        return QStringLiteral("an jedem ") + n + QStringLiteral(". ") + SerienWochentage()[tag] + QLatin1Char(' ') +
               SerienMonate()[monat];
    case 2:
        if (!tagMonatGueltig)
            return {};
        return QStringLiteral("an jedem ") + n + QStringLiteral(". letzten ") + SerienWochentage()[tag] +
               QLatin1Char(' ') + SerienMonate()[monat];
    case 3:
        if (!InListe(c, SerienJedenWochentag()))
            return {};
        return QStringLiteral("jeden ") + SerienJedenWochentag()[c];
    default:
        return {};
    }
}
