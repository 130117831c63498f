#!/usr/bin/env python3
"""Runs every benchmark of the build and the measurement of the running
program (medians of three starts), and prints one table: benchmark, time at 1 000 entries, time at
100 000 entries, and their ratio (the growth at a glance). A benchmark with
a baseline measured in the same run shows that ratio as "Faktor". Below it,
the iCalendar import and its reader against python's icalendar parser on
the same file (bench/icalimport_python.py, with a python that has the
module): their times and python's over ours as "Faktor".

    bench/tabelle.py [BUILD_DIR]          (default: build)
"""
import glob
import json
import os
import subprocess
import sys

import programmlauf

KLEIN, GROSS = "1000", "100000"


def benchmarks(build):
    runs = {}
    for exe in sorted(glob.glob(os.path.join(build, "bin", "bench_*"))):
        out = subprocess.run([exe, "--benchmark_format=json"],
                             env=dict(os.environ, QT_QPA_PLATFORM="offscreen"),
                             capture_output=True, text=True, check=True).stdout
        for b in json.loads(out)["benchmarks"]:
            name, _, arg = b["name"].partition("/")
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
            runs.setdefault(name, {})[arg.split("/")[0]] = (b["real_time"] * scale, b.get("Faktor"))
    return runs


def python_vergleich(build):
    """Rows of bench/icalimport_python.py, or None without python-icalendar."""
    skript = os.path.join(os.path.dirname(os.path.abspath(__file__)), "icalimport_python.py")
    for python in (sys.executable, "/usr/bin/python3"):
        if subprocess.run([python, "-c", "import icalendar"], capture_output=True).returncode == 0:
            aus = subprocess.run([python, skript, build, "--json"], capture_output=True, text=True,
                                 check=True).stdout
            v = json.loads(aus)
            return v["n"], [(name, ms, v["python_ms"], v["python_ms"] / ms) for name, ms in v["ms"].items()]
    return None


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    rows = []
    for name, by_arg in benchmarks(build).items():
        if KLEIN in by_arg and GROSS in by_arg:
            (k, _), (g, faktor) = by_arg[KLEIN], by_arg[GROSS]
            rows.append((name + " [ms]", k, g, g / k if k else float("nan"), faktor))
    m = programmlauf.medians(build, [int(KLEIN), int(GROSS)])
    busy0, rss0 = m[0]
    (bk, rk), (bg, rg) = m[int(KLEIN)], m[int(GROSS)]
    rows.append(("Programmstart bis Leerlauf [s]", bk, bg, bg / bk, None))
    pk, pg = (rk - rss0) * 1024 / int(KLEIN), (rg - rss0) * 1024 / int(GROSS)
    rows.append(("Speicher ueber leerem Kalender [B/Eintrag]", pk, pg, pg / pk, None))
    width = max(len(r[0]) for r in rows)
    print(f"{'Benchmark':<{width}} {KLEIN:>10} {GROSS:>10} {'Verhaeltnis':>11} {'Faktor':>7}")
    for name, k, g, ratio, faktor in rows:
        f = f"{faktor:7.2f}" if faktor is not None else ""
        print(f"{name:<{width}} {k:10.2f} {g:10.2f} {ratio:11.1f} {f:>7}")
    print(f"(leerer Kalender: {rss0 / 1024:.1f} MB RSS, Start {busy0:.2f} s)")
    vergleich = python_vergleich(build)
    if vergleich is None:
        print("(python-icalendar fehlt: kein Vergleich des iCalendar-Imports)")
        return
    n, zeilen = vergleich
    titel = f"Gegen python-icalendar, {n} Termine"
    breite = max(len(titel), *(len(z[0] + " [ms]") for z in zeilen))
    print(f"\n{titel:<{breite}} {'wir':>10} {'python':>10} {'Faktor':>7}")
    for name, wir, python, faktor in zeilen:
        print(f"{name + ' [ms]':<{breite}} {wir:10.2f} {python:10.2f} {faktor:7.2f}")


if __name__ == "__main__":
    main()
