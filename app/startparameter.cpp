/*
 * Answers questions about the command line by plain substring search, so a path that merely
 * contains one of the words matches as well.
 */
#include "app/startparameter.h"

namespace startparameter {

bool EnthaeltClose(const QStringList& parameter)
{
    for (const QString& p : parameter)
        if (p.contains(QLatin1String("close"), Qt::CaseSensitive))
            return true;
    return false;
}

bool EnthaeltAutorun(const QStringList& parameter)
{
    for (const QString& p : parameter)
        if (p.contains(QLatin1String("autorun"), Qt::CaseInsensitive))
            return true;
    return false;
}

QString ImportDatei(const QStringList& parameter)
{
    for (const QString& p : parameter)
        if (p.contains(QLatin1String(".tav6"), Qt::CaseInsensitive))
            return p;
    return {};
}

int WartezeitMs(const QStringList& parameter, bool wartenMarkeVorhanden)
{
    // Three parameters with the marker present give 30000 ms; an empty list gives 0.
    return wartenMarkeVorhanden ? 10000 * int(parameter.size()) : 0;
}

}  // namespace startparameter
