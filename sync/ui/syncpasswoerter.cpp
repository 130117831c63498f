/*
 * Restores and sets the passwords through one path: PasswortLesen or PasswortSpeichern yields a
 * result, and Uebernehmen spreads it to memory, the edit's Hint, the settings file and the
 * controls.
 */
#include "sync/ui/syncpasswoerter.h"

#include "platform/inispeicher.h"
#include "store/datenordner.h"
#include "sync/passwoerter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString Schluessel(const PasswortFeld& feld, const IniSpeicher& speicher)
{
    return speicher.Text(QString::fromUtf8(feld.schluesselPfad), QString::fromUtf8(feld.schluesselVorgabe));
}

// The edit receives the placeholder, not the password, which is how PasswortSetzen can tell an
// untouched field from new input.
void Anzeigen(const PasswortFeld& feld, bool gesetzt)
{
    feld.edit->setText(gesetzt ? QString::fromLatin1(synchron::kPasswortPlatzhalter) : QString());
    feld.knopf->setText(gesetzt ? QStringLiteral("ändern") : QStringLiteral("setzen"));
}

// Depends on DatenPfad and the edit's object name, so both must be set before a password is read
// or stored.
QString Name(const PasswortFeld& feld)
{
    return synchron::GeheimspeicherName(feld.edit->objectName(), DatenPfad);
}

void Uebernehmen(const PasswortFeld& feld, IniSpeicher& speicher, const synchron::GespeichertesPasswort& g)
{
    *feld.passwort = g.passwort;
    // The file is touched only when the noted form changed; an empty one removes the entry instead
    // of leaving a blank value.
    if (g.hint != HintVon(feld.edit)) {
        HintSetzen(feld.edit, g.hint);
        const QString pfad = QStringLiteral("Form3\\") + feld.edit->objectName() + QStringLiteral("_Hint");
        if (g.hint.isEmpty())
            speicher.Entfernen(pfad);
        else
            speicher.TextSetzen(pfad, g.hint);
    }
    Anzeigen(feld, !g.passwort.isEmpty());
    if (g.ohneGeheimspeicher && feld.hinweis) {
        feld.hinweis->setText(QString::fromUtf8(kOhneGeheimspeicherHinweis));
        feld.hinweis->show();
    }
}

}  // namespace

void PasswortWiederherstellen(const PasswortFeld& feld, IniSpeicher& speicher)
{
    Uebernehmen(feld, speicher, synchron::PasswortLesen(HintVon(feld.edit), Name(feld), Schluessel(feld, speicher)));
}

void PasswortSetzen(const PasswortFeld& feld, IniSpeicher& speicher)
{
    const QString text = feld.edit->text();
    if (text == QLatin1String(synchron::kPasswortPlatzhalter))
        return;
    Uebernehmen(feld, speicher, synchron::PasswortSpeichern(text, Name(feld), Schluessel(feld, speicher)));
}
