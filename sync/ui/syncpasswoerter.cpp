#include "sync/ui/syncpasswoerter.h"

#include "platform/inispeicher.h"
#include "sync/passwoerter.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

QString Schluessel(const PasswortFeld& feld, const IniSpeicher& speicher)
{
    return speicher.Text(QString::fromUtf8(feld.schluesselPfad), QString::fromUtf8(feld.schluesselVorgabe));
}

void Anzeigen(const PasswortFeld& feld, bool gesetzt)
{
    feld.edit->setText(gesetzt ? QString::fromLatin1(synchron::kPasswortPlatzhalter) : QString());
    feld.knopf->setText(gesetzt ? QStringLiteral("ändern") : QStringLiteral("setzen"));
}

}  // namespace

void PasswortWiederherstellen(const PasswortFeld& feld, const IniSpeicher& speicher)
{
    const std::optional<QString> klar =
        synchron::PasswortAusSpeicherform(HintVon(feld.edit), Schluessel(feld, speicher));
    *feld.passwort = klar.value_or(QString());
    Anzeigen(feld, klar.has_value() && !klar->isEmpty());
}

void PasswortSetzen(const PasswortFeld& feld, const IniSpeicher& speicher)
{
    const QString text = feld.edit->text();
    if (text == QLatin1String(synchron::kPasswortPlatzhalter))
        return;
    *feld.passwort = text;
    HintSetzen(feld.edit, text.isEmpty() ? QString() : synchron::PasswortSpeicherform(text, Schluessel(feld, speicher)));
    Anzeigen(feld, !text.isEmpty());
}
