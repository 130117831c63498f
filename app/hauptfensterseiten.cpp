// Hands the main window and the steps that live in app/ to the folders
// below, as their interface headers ask for them.
#include "app/aufgaben.h"
#include "app/ausstehendes.h"
#include "app/designs.h"
#include "app/eieruhr.h"
#include "app/hauptfenster.h"
#include "app/klang.h"
#include "app/wecker.h"
#include "dialogs/gehezufenster.h"
#include "dialogs/mehrtagspeichern.h"
#include "dialogs/tagesnotizfenster.h"
#include "dialogs/terminform.h"
#include "exchange/ui/austauschfenster.h"
#include "platform/inispeicher.h"

#include <QPlainTextEdit>

#include <QTime>

// Form1 is handed out here and in the next three functions under a different pointer type each
// time, so a caller works with just the interface it asked for. While Form1 is null, the
// conversion gives a null pointer as well.
Tageslistenseite* Hauptfensterseite()
{
    return Form1;
}

QMainWindow* Hauptfenster()
{
    return Form1;
}

Dialogseite* Dialogfensterseite()
{
    return Form1;
}

Austauschseite* Austauschfensterseite()
{
    return Form1;
}

void ErinnerungKlingeln()
{
    playEinSound(QStringLiteral("kuckuck.wav"));
    dopieps();
}

void WeckerAuffrischen()
{
    WeckerActiveClick();
}

void DarstellungSetzen()
{
    setDarstellung();
}

// The two editing functions below use TerminForm without testing it, so this has to be true before
// either is called.
bool EditorVorhanden()
{
    return TerminForm != nullptr;
}

// Asks the class and not the dialog object, so it can be answered even while TerminForm is null.
bool EditorHatSeite(int typ)
{
    return TTerminForm::SeiteFuerTyp(typ).has_value();
}

bool EditorBearbeiten(const TerminPtr& termin, const QString& titel)
{
    return TerminForm->Bearbeiten(termin, titel);
}

bool EditorNeueSerieBearbeiten(const TerminPtr& termin, const QString& titel)
{
    return TerminForm->NeueSerieBearbeiten(termin, titel);
}

void MehrtagSpeichernZeigen()
{
    if (Form8 != nullptr)
        Form8->exec();
}

bool GeheZuVorhanden()
{
    return Form4 != nullptr;
}

// Needs Form4, see GeheZuVorhanden. The result of exec is not looked at: the date Form4 holds
// after closing is returned however the dialog was left.
int GeheZuFragen(int tag)
{
    Form4->DatumSetzen(tag);
    Form4->exec();
    return Form4->Datum();
}

bool TagesnotizVorhanden()
{
    return Form7 != nullptr;
}

void TagesnotizMeldung(const QString& text)
{
    Form7->Meldung(text);
}

void TagesnotizZeigen(const QString& iso, const QString& titel, const QString& text)
{
    // Everything is filled in before exec, which blocks until the dialog is closed.
    HintSetzen(Form7, iso);
    Form7->setWindowTitle(titel);
    Form7->Memo1->setPlainText(text);
    Form7->exec();
}

void MarkierteExportieren()
{
    mark1Click();
}

int EieruhrSekundenBis(const QTime& ziel)
{
    return EierUhrSekundenBisUhrzeit(ziel, EierUhrUhrzeit());
}

void EieruhrStarten(int s)
{
    EierUhrStarten(s);
}

void EieruhrAnhalten()
{
    EierUhrStoppen();
}

QString EieruhrAnzeige(int s)
{
    return EierUhrStartText(s);
}

void EieruhrTicken()
{
    playEinSound(QStringLiteral("ticktack.wav"));
}

QString AusstehendesSichern()
{
    return AusstehendesSpeichern();
}

void AufgabenNeuFuellen()
{
    AufgabenRefresh();
}
