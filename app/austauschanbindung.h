#pragma once
// Connects the import/export window to the main window: the tool button
// "Im-/Export", the "Exportieren" item of the entry menu, the day menu's
// "Markierte eingeblendete Termine exportieren..." and the start-up step
// that offers the command line's exchange file. Call once after Form1 and
// Form5 exist and after the day list's menus are built; menus that do not
// exist yet are left alone.

void AustauschAnbinden();
