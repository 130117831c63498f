#pragma once
// How a balloon of the notification area shows its text. Qt hands a
// balloon to the desktop's notification service (org.freedesktop.
// Notifications) when a status-notifier host runs on the session bus; such
// a service may read the body as markup ("body-markup"), so text that must
// show as written is escaped for it. Without that host Qt draws its own
// balloon beside an xembed tray icon, which shows the text as it is, and
// an escaped "&" would show as "&amp;".

#include <QString>
#include <functional>

// Whether a balloon shown now reads its text as markup. Asks the session
// bus, each question bounded by kSprechblasenFrageMs; no bus, no host or no
// answer count as "no". Tests put their own.
inline constexpr int kSprechblasenFrageMs = 300;
extern std::function<bool()> SprechblaseLiestMarkup;

// The text as the balloon must receive it to show it as written.
QString SprechblasenText(const QString& text);
