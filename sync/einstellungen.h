#pragma once
// Everything a synchronisation needs to know, gathered from the settings
// window, the in-memory passwords and the window state before it starts,
// so that the synchronisation itself runs without any window.

#include <QString>

struct SyncEinstellungen {
    QString zugriffsschluessel;  // access key of the account: one path segment of every request
    QString benutzername;        // "R_..." marks an account that may only read
    QString benutzerpasswort;    // account password (Basic authentication)
    QString datenpasswort;       // encrypts texts; never leaves the computer
    bool useSSL = true;
    QString serverHost;          // web host, plain mode ("host" or "host:port")
    QString serverHostSSL;       // secure host with its domain segment ("host/segment")
    bool logServer = false;      // write requests and answers to the log memo and files
    bool proxyAktiv = false;
    QString proxyServer;
    QString proxyPort;           // decimal text, as typed
    QString proxyBenutzer;
    QString proxyPasswort;
    // Trusted certificates instead of the default bundle (tests only).
    QString caDatei;
    // Connect time-out and stall time-out of each request, in seconds.
    int zeitlimitSek = 20;
    // The longest server answer read; a longer one fails the synchronisation.
    qint64 maxAntwortBytes = qint64(256) * 1024 * 1024;
    // The synchronisation runs because the program closes: a missing
    // connection is then told by a tray balloon.
    bool beimBeenden = false;
    // Started by the timer, not by the user: warnings go to the progress
    // lines only, never into a message box.
    bool automatisch = false;
};
