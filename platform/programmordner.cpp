/*
 * Locates the data folder and the executable's folder. Both rest on Qt's application path, so the
 * QCoreApplication should exist before the first call.
 */
#include "platform/programmordner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace programmordner {

namespace {

QString mitTrenner(QString p)
{
    // Keeps the root "/" from becoming "//".
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

}  // namespace

QString ProgrammDateiOrdner()
{
    return mitTrenner(QCoreApplication::applicationDirPath());
}

QString Pfad()
{
    // The static keeps the first result until the process ends; later changes to the variable or
    // folders have no effect.
    static const QString pfad = [] {
        const QString env = qEnvironmentVariable("TAVIRO_PROGRAMMORDNER");
        if (!env.isEmpty())
            return mitTrenner(QDir::cleanPath(env));
        const QString exe = QCoreApplication::applicationDirPath();
        const QString share = QDir::cleanPath(exe + QStringLiteral("/../share/taviro"));
        if (QFileInfo(share).isDir())
            return mitTrenner(share);
        return mitTrenner(exe);
    }();
    return pfad;
}

}  // namespace programmordner
