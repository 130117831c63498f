/*
 * Decides over the session bus whether a balloon text needs HTML escaping. The text function asks
 * the replaceable check anew at each call, so a host that starts later is noticed; the calls block
 * the caller for their duration.
 */
#include "platform/ui/sprechblase.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QStringList>

namespace {

QDBusMessage Fragen(const QDBusMessage& frage)
{
    return QDBusConnection::sessionBus().call(frage, QDBus::Block, kSprechblasenFrageMs);
}

// A status-notifier host runs: Qt then shows balloons through the
// notification service.
bool StatusNotifierHostDa()
{
    QDBusMessage frage = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    frage << QStringLiteral("org.kde.StatusNotifierWatcher") << QStringLiteral("IsStatusNotifierHostRegistered");
    const QDBusMessage antwort = Fragen(frage);
    // Properties.Get wraps the value in a variant, which has to be unwrapped first; an error reply
    // or an empty one counts as no host.
    return antwort.type() == QDBusMessage::ReplyMessage && !antwort.arguments().isEmpty() &&
           antwort.arguments().first().value<QDBusVariant>().variant().toBool();
}

bool DienstLiestMarkup()
{
    const QDBusMessage antwort = Fragen(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("GetCapabilities")));
    return antwort.type() == QDBusMessage::ReplyMessage && !antwort.arguments().isEmpty() &&
           antwort.arguments().first().toStringList().contains(QStringLiteral("body-markup"));
}

}  // namespace

// Short-circuits: without a host the notification service is never asked, and with both questions
// unanswered the wait is about 600 ms.
std::function<bool()> SprechblaseLiestMarkup = [] {
    return QDBusConnection::sessionBus().isConnected() && StatusNotifierHostDa() && DienstLiestMarkup();
};

QString SprechblasenText(const QString& text)
{
    return SprechblaseLiestMarkup() ? text.toHtmlEscaped() : text;
}
