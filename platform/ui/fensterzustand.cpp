/*
 * Gives the shared window-state variables their single definition and the values they hold until
 * other code sets them.
 */
#include "platform/ui/fensterzustand.h"

bool FensterVersteckt = false;
bool AutostartAufruf = false;
bool HauptfensterBereit = false;
bool FormShowErledigt = false;
bool TageswechselLaeuft = false;
bool TerminHinweisFaellig = true;
bool SyncBeimBeenden = false;
bool DHGVeraltet = true;
bool DHGGesetzt = false;
int AktuellerTagNr = 0;
QString ImportDateiParameter;
