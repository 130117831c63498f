#pragma once
// The alarm of the main window: the list of pending alarms on the button
// WeckerActive, the check of WeckerTimer, and the ringing (main window to
// the front, alarm sound, melody, the appointment's line in a box, ringing
// again every minute while the box is open when the settings ask for it).
// The rules of what rings when are in app/weckerliste.h.

#include "app/weckerliste.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The clock (the current moment, read in the local time zone); tests put
// their own.
extern std::function<QDateTime()> WeckerJetzt;
// The modal box of a reminder and of the egg timer's end (plain text,
// stays on top); tests put their own.
extern std::function<void(const QString&)> WeckerMeldung;

// The pending alarms as the button shows them (the hidden sorted list of
// lines), rebuilt by WeckerActiveClick.
const std::vector<WeckerEintrag>& WeckerListbox();
QStringList WeckerListboxZeilen();

// The alarm settings of the settings window and the main window's
// category toggles; defaults without them.
WeckerEinstellungen WeckerEinstellungenLesen();

// Rebuilds the list when WeckerActive is down, runs or stops WeckerTimer,
// sets the button's hint, caption and width. Runs on the button's click,
// after every refill of the day list, at the settings window's close and
// in the start-up sequence.
void WeckerActiveClick();
// The check of WeckerTimer: rings every alarm that came due since the last
// check, then rebuilds the list. The checks go on while a reminder's box is
// open, so a later alarm's box comes at its time, on top of the open one.
void WeckerTimerTimer();
// MinuetlichKlingeln: the alarm sound and the melody once more.
void MinuetlichKlingelnTimer();

// Main window back from hiding and parking and to the front.
void HauptfensterNachVorn();
// Sound, melody and minute re-ring, then the box with text; the re-ring
// stops when the last open box is closed.
void KlingelnUndMelden(const QString& text);
// A reminder of an alarm line: the main window to the front (on top of
// other windows while the box is open) when it is not the active window,
// then KlingelnUndMelden.
void Klingeln(const QString& zeile);

// Connects the alarm and the egg-timer countdown to the main window, the
// settings window and the day list, and sets the start-up step
// ShowSchritt::Wecker. Once, after Form1 and Form3 exist.
void WeckerEinrichten();
