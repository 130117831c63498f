#pragma once
// Opening the link of an entry. Links come from the entry file, exchange
// files and the server, so they are never handed to a shell: web and mail
// addresses go to the desktop's URL handler directly, a local file or
// folder only after the user confirmed its path, and programs and desktop
// launchers are refused.
//
// A web address typed without its scheme ("www.example.de", or a host name
// with a dot such as "example.de/termine") opens as https. A mail link
// keeps only its addresses and the fields subject, body, cc and bcc; any
// other field (an attachment, say) is dropped.

#include <QString>
#include <QUrl>

class QWidget;

enum class LinkArt {
    Web,        // http or https address
    Mail,       // mailto address (url holds only the fields kept)
    Datei,      // an existing local file that is not a program
    Ordner,     // an existing local folder
    Programm,   // an executable file or a desktop launcher: refused
    Ungueltig,  // empty, missing, relative or of another scheme: refused
};

struct LinkZiel {
    LinkArt art = LinkArt::Ungueltig;
    QUrl url;        // what is opened (a file URL for local paths)
    QString pfad;    // the local path shown in the confirmation
};

// Classifies a link text; local paths are looked at on disk (a symbolic
// link counts as what it points to).
LinkZiel LinkEinordnen(const QString& link);

// Opens link as its kind allows, asking first for files and folders.
// Failures and refusals show "Fehler e5953" (with the reason). True when
// the link was handed to the desktop.
bool LinkOeffnen(const QString& link, QWidget* eltern);
