// The automatic backup of the data folder at the show of the main window.
#include "app/form1.h"

#include "dialogs/form3.h"
#include "platform/datum.h"
#include "store/datenordner.h"
#include "store/sicherung.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

bool TForm1::AutoBackupFaelligJetzt() const
{
    return Form3 && AutoBackupFaellig(Form3->AutoBackupActive->isChecked(), datum::HeuteSerial(),
                                      TagVon(Form3->AutoBackupLastBackup), Form3->AutoBackupEveryXDays->value());
}

void TForm1::doAutomaticBackup()
{
    if (!Form3)
        return;
    const SicherungsErgebnis e =
        AutomatischeSicherung(Form3->autobackupPath->text(), DatenPfad, AppPfad, QDate::currentDate());
    // A failed backup keeps the record of the last one, so the next show
    // tries again; the rest of the show goes on.
    if (!e.ok) {
        Meldung(e.fehler);
        return;
    }
    Form3->AutoBackupLastBackup->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm")));
    TagSetzen(Form3->AutoBackupLastBackup, datum::HeuteSerial());
}
