#!/usr/bin/env python3
"""Fails on an include that runs against the arrow of docs/ARCHITECTURE.md.

The folders stand on levels, lowest first:
    platform (with platform/ui) -> model -> store -> daylist, sync, exchange
    -> dialogs, sync/ui, exchange/ui -> app
A file may include its own folder and the folders below it. Of the three
folders on the middle level only exchange may include one of its
neighbours, daylist, for drawing; the window folders of the fourth level
may include each other. Tests, benchmarks and tools stand outside the arrow.

    pfeil.py <source folder>

Prints every include against the arrow and exits non-zero when there is one.
"""
import os
import re
import sys

STUFE = {"platform": 0, "model": 1, "store": 2, "daylist": 3, "sync": 3, "exchange": 3,
         "dialogs": 4, "app": 5}
ERLAUBT_NEBEN = {("exchange", "daylist")}


def ort(pfad):
    """(folder name, level) of a path relative to the source folder."""
    teile = pfad.split("/")
    if teile[0] in ("sync", "exchange") and len(teile) > 2 and teile[1] == "ui":
        return teile[0] + "/ui", 4
    if teile[0] in STUFE:
        return teile[0], STUFE[teile[0]]
    return None, None


def verstoesse(wurzel):
    for ordner in STUFE:
        for dirpath, _, dateien in os.walk(os.path.join(wurzel, ordner)):
            for datei in sorted(dateien):
                if not datei.endswith((".cpp", ".h")):
                    continue
                pfad = os.path.relpath(os.path.join(dirpath, datei), wurzel).replace(os.sep, "/")
                von, stufe = ort(pfad)
                with open(os.path.join(wurzel, pfad), encoding="utf-8", errors="replace") as f:
                    for nr, zeile in enumerate(f, 1):
                        m = re.match(r'\s*#\s*include\s+"([^"]+)"', zeile)
                        if not m:
                            continue
                        nach, ziel = ort(m.group(1))
                        if ziel is None or nach == von:
                            continue
                        neben = ziel == stufe and stufe == 3 and (von, nach) not in ERLAUBT_NEBEN
                        if ziel > stufe or neben:
                            yield f"{pfad}: {m.group(1)}", nr


def main():
    gefunden = {}
    for eintrag, nr in verstoesse(sys.argv[1]):
        gefunden.setdefault(eintrag, nr)
    if gefunden:
        print(f"{len(gefunden)} Includes gegen den Pfeil von docs/ARCHITECTURE.md:")
        print("\n".join(f"{e.split(':')[0]}:{nr}:{e.split(':', 1)[1]}" for e, nr in sorted(gefunden.items())))
        sys.exit(1)
    print("Kein Include gegen den Pfeil.")


main()
