#!/usr/bin/env python3
"""Runs the real program on generated calendars and reports, per calendar
size, how long it stays busy after its start and how much memory it holds
once idle.

Each run gets a fresh home folder, set up by a first start of the program
on an empty calendar; then a termine.dat written by the kalendererzeuger
tool is put into its data folder, and the program starts twice more,
offscreen: the first of these makes the day's automatic backup (once a
day, not part of an everyday start), the second is measured. "Busy until" is
the last moment the process used CPU time before it stayed idle for
IDLE_S seconds (sampled every 10 ms); "RSS" is its resident memory then.

    bench/programmlauf.py BUILD_DIR [N ...]      (default N: 0 1000 100000)

Every size is measured RUNS times in turn with the others and the median
is printed, since a busy machine moves single runs by a few ticks. Prints
one line per N: N, busy-until seconds, RSS in MB, and bytes per entry above
the empty calendar (N = 0 is always measured too).
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

IDLE_S = 1.0
RUNS = 3
LIMIT_S = 60.0
TICK = os.sysconf("SC_CLK_TCK")


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def start(build, home):
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, ".local", "share"),
               XDG_CONFIG_HOME=os.path.join(home, ".config"), XDG_RUNTIME_DIR=os.path.join(home, "run"),
               QT_QPA_PLATFORM="offscreen", LANG="de_DE.UTF-8")
    return subprocess.Popen([os.path.join(build, "bin", "taviro")], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def until_idle(p, start):
    """Seconds from start to the last CPU use before IDLE_S idle seconds."""
    last_ticks, last_busy = -1, start
    while True:
        now = time.monotonic()
        ticks = cpu_ticks(p.pid)
        if ticks != last_ticks:
            last_ticks, last_busy = ticks, now
        elif now - last_busy >= IDLE_S or now - start > LIMIT_S:
            return last_busy - start
        time.sleep(0.01)


def stop(p):
    p.terminate()
    p.wait(timeout=30)


def run(build, n):
    with tempfile.TemporaryDirectory() as home:
        os.makedirs(os.path.join(home, "run"), mode=0o700)
        p = start(build, home)
        until_idle(p, time.monotonic())
        stop(p)
        data = os.path.join(home, ".local", "share", "Taviro6", "termine.dat")
        subprocess.run([os.path.join(build, "bin", "kalendererzeuger"), str(n), data], check=True)
        p = start(build, home)
        until_idle(p, time.monotonic())
        stop(p)
        begin = time.monotonic()
        p = start(build, home)
        try:
            return until_idle(p, begin), rss_kb(p.pid)
        finally:
            stop(p)


def medians(build, sizes):
    """{n: (busy, rss)} for 0 and every n, each the median of RUNS runs."""
    results = {n: [] for n in [0] + sizes}
    for _ in range(RUNS):
        for n in results:
            results[n].append(run(build, n))
    return {n: (statistics.median(b for b, _ in r), statistics.median(m for _, m in r))
            for n, r in results.items()}


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    sizes = [int(a) for a in sys.argv[2:]] or [1000, 100000]
    m = medians(build, sizes)
    busy0, rss0 = m[0]
    print(f"{'Eintraege':>10} {'beschaeftigt_s':>15} {'RSS_MB':>8} {'B_pro_Eintrag':>14}")
    print(f"{0:>10} {busy0:>15.2f} {rss0 / 1024:>8.1f} {'':>14}")
    for n in sizes:
        busy, rss = m[n]
        per = (rss - rss0) * 1024 / n if n else 0
        print(f"{n:>10} {busy:>15.2f} {rss / 1024:>8.1f} {per:>14.0f}")


if __name__ == "__main__":
    main()
