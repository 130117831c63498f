#pragma once
// The desktop's secret store (the Secret Service of GNOME and others, or
// KWallet) through QtKeychain: secrets kept there under a name, outside
// every file of the program.
//
// The store answers asynchronously over D-Bus. Each call waits for its
// answer at most grenzeMs, meanwhile processing events other than user
// input (so windows repaint and nothing the user does runs in between); a
// store that does not answer in time counts as no store. Where no store
// runs (no session bus, no service, access refused) the calls say so
// quickly. Neither the secrets nor their names are ever logged.

#include <QString>

namespace geheimspeicher {

enum class Ausgang {
    Ok,
    NichtGefunden,  // the store answered: nothing is kept under that name
    KeinSpeicher,   // no store answered (none runs, access refused, time-out, other failure)
};

struct Gelesen {
    Ausgang ausgang = Ausgang::KeinSpeicher;
    QString wert;  // the secret when ausgang is Ok
};

inline constexpr int kGrenzeMs = 5000;

// The program's secrets are kept under this service name.
inline constexpr const char* kDienst = "Taviro";

Gelesen Lesen(const QString& name, int grenzeMs = kGrenzeMs);
Ausgang Schreiben(const QString& name, const QString& wert, int grenzeMs = kGrenzeMs);
// Removes the secret; NichtGefunden when there was none.
Ausgang Entfernen(const QString& name, int grenzeMs = kGrenzeMs);

}  // namespace geheimspeicher
