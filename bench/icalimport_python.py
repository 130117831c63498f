#!/usr/bin/env python3
"""Compares the iCalendar import with python's icalendar parser on the same
generated file: the file bench/icalimport.cpp builds (n events in a zone,
a folded title with an umlaut, every tenth a weekly rule), parsed by
icalendar.Calendar.from_ical with its events walked, against the
benchmark's times for reading the file into entries (BM_IcalImport) and
for the reader alone (BM_IcalLesen).

    bench/icalimport_python.py BUILD_DIR [N] [--json]     (default N: 20000)

Prints the times in milliseconds (the best of RUNS runs each) and the
ratios, python's time over ours; with --json as one JSON object (what
bench/tabelle.py reads).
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


BENCHMARKS = ("BM_IcalImport", "BM_IcalLesen")


def benchmark_ms(build, n):
    aus = subprocess.run(
        [f"{build}/bin/bench_icalimport", f"--benchmark_filter=/{n}$",
         f"--benchmark_repetitions={RUNS}", "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    zeiten = {}
    for b in json.loads(aus)["benchmarks"]:
        name = b["name"].split("/")[0]
        if b.get("run_type") == "iteration" and b["time_unit"] == "ms" and name in BENCHMARKS:
            zeiten[name] = min(zeiten.get(name, b["real_time"]), b["real_time"])
    return zeiten


def main():
    argumente = [a for a in sys.argv[1:] if a != "--json"]
    if not argumente:
        sys.exit(__doc__)
    build = argumente[0]
    n = int(argumente[1]) if len(argumente) > 1 else 20000
    py, anzahl = python_ms(datei(n))
    if anzahl != n:
        sys.exit(f"icalendar read {anzahl} events, not {n}")
    wir = benchmark_ms(build, n)
    if "--json" in sys.argv[1:]:
        print(json.dumps({"n": n, "python_ms": py, "ms": wir}))
        return
    for name in BENCHMARKS:
        print(f"{n} events: {name} {wir[name]:.1f} ms, python icalendar {py:.1f} ms, ratio {py / wir[name]:.1f}")


if __name__ == "__main__":
    main()
