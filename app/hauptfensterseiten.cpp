// Hands the main window and the steps that live in app/ to the folders
// below, as their interface headers ask for them.
#include "app/aufgaben.h"
#include "app/ausstehendes.h"
#include "app/designs.h"
#include "app/eieruhr.h"
#include "app/hauptfenster.h"
#include "app/klang.h"
#include "app/wecker.h"

#include <QTime>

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
