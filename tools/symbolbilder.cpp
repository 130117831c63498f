// Build tool: renders the program's SVG icon as the PNG sizes of the hicolor
// icon theme, <zielordner>/<n>x<n>/apps/taviro.png, for desktops and tray
// areas that do not draw SVG icons.
//
//   symbolbilder <taviro.svg> <zielordner>

#include "platform/textdatei.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argumente = app.arguments();
    if (argumente.size() != 3) {
        std::fputs("Aufruf: symbolbilder <taviro.svg> <zielordner>\n", stderr);
        return 2;
    }
    QSvgRenderer svg(argumente[1]);
    if (!svg.isValid()) {
        std::fprintf(stderr, "Das Symbol %s kann nicht gelesen werden.\n", qPrintable(argumente[1]));
        return 1;
    }
    for (const int n : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QImage bild(n, n, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        QPainter maler(&bild);
        maler.setRenderHint(QPainter::Antialiasing);
        svg.render(&maler);
        maler.end();
        QByteArray png;
        QBuffer puffer(&png);
        puffer.open(QIODevice::WriteOnly);
        bild.save(&puffer, "PNG");
        const QString ordner = QStringLiteral("%1/%2x%2/apps").arg(argumente[2]).arg(n);
        if (!QDir().mkpath(ordner) || !textdatei::BytesSchreiben(ordner + QStringLiteral("/taviro.png"), png)) {
            std::fprintf(stderr, "%s\n", qPrintable(textdatei::LetzterFehler()));
            return 1;
        }
    }
    return 0;
}
