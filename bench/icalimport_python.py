#!/usr/bin/env python3
"""Compares the iCalendar import with python's icalendar parser on the same
generated file: the file bench/icalimport.cpp builds (n events in a zone,
a folded title with an umlaut, every tenth a weekly rule), parsed by
icalendar.Calendar.from_ical with its events walked, against the
benchmark's time for reading the file into entries.

    bench/icalimport_python.py BUILD_DIR [N]      (default N: 20000)

Prints both times in milliseconds (the best of RUNS runs each) and their
ratio, python's time over the import's.
"""
import json
import subprocess
import sys
import time
from datetime import date, timedelta

import icalendar

RUNS = 5


def datei(n):
    teile = [b"BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"]
    for i in range(n):
        tag = (date(2020, 1, 1) + timedelta(days=i % 700)).strftime("%Y%m%d").encode()
        teile.append(
            b"BEGIN:VEVENT\r\nUID:bank-" + str(i).encode() + b"\r\nDTSTART;TZID=America/New_York:" + tag
            + b"T090000\r\nDTEND;TZID=America/New_York:" + tag + b"T100000\r\nSUMMARY:Termin Nummer "
            + str(i).encode() + " mit einem längeren Titel, der an der Grenze von 75 Zeichen ge\r\n".encode()
            + b" faltet wird\r\n" + (b"RRULE:FREQ=WEEKLY;BYDAY=MO,WE;COUNT=20\r\n" if i % 10 == 0 else b"")
            + b"END:VEVENT\r\n")
    teile.append(b"END:VCALENDAR\r\n")
    return b"".join(teile)


def python_ms(bytes_):
    besten = None
    for _ in range(RUNS):
        start = time.perf_counter()
        kalender = icalendar.Calendar.from_ical(bytes_)
        anzahl = sum(1 for _ in kalender.walk("VEVENT"))
        dauer = (time.perf_counter() - start) * 1000
        besten = dauer if besten is None else min(besten, dauer)
    return besten, anzahl


def import_ms(build, n):
    aus = subprocess.run(
        [f"{build}/bin/bench_icalimport", f"--benchmark_filter=BM_IcalImport/{n}$",
         f"--benchmark_repetitions={RUNS}", "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    zeiten = [b["real_time"] for b in json.loads(aus)["benchmarks"]
              if b.get("run_type") == "iteration" and b["time_unit"] == "ms"]
    return min(zeiten)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    n = int(sys.argv[2]) if len(sys.argv) > 2 else 20000
    py, anzahl = python_ms(datei(n))
    if anzahl != n:
        sys.exit(f"icalendar read {anzahl} events, not {n}")
    wir = import_ms(build, n)
    print(f"{n} events: import {wir:.1f} ms, python icalendar {py:.1f} ms, ratio {py / wir:.1f}")


if __name__ == "__main__":
    main()
