#pragma once
// The words of the command line that the program start looks at.

#include <QString>
#include <QStringList>

namespace startparameter {

// Some parameter contains "close" (case-sensitive: "/Close" does not count).
bool EnthaeltClose(const QStringList& parameter);
// Some parameter contains "autorun" in any case.
bool EnthaeltAutorun(const QStringList& parameter);
// The first parameter that contains ".tav6" in any case, as written (paths
// are case-sensitive here); empty when there is none.
QString ImportDatei(const QStringList& parameter);
// How long the start waits before it creates the windows: 10 s for every
// parameter while the marker file "waitautorun.yes" is present.
int WartezeitMs(const QStringList& parameter, bool wartenMarkeVorhanden);

}  // namespace startparameter
