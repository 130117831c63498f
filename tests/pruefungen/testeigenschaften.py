#!/usr/bin/env python3
"""Fails when a test of the suite runs without its bounds.

Every test needs a TIMEOUT (a hang then ends as a named failure instead of
holding the run) and an environment that names the Qt platform and sets
LC_ALL (so that no test depends on the locale or display of the machine that
runs it). It reads what CTest itself will apply, `ctest --show-only=json-v1`
in the build folder, so a property lost on its way through CMake's list
handling shows here.

    testeigenschaften.py <ctest> <build folder>
"""
import json
import subprocess
import sys


def maengel(tests):
    for test in tests:
        props = {p["name"]: p["value"] for p in test.get("properties", [])}
        umgebung = list(props.get("ENVIRONMENT", [])) + list(props.get("ENVIRONMENT_MODIFICATION", []))
        if not props.get("TIMEOUT"):
            yield f"{test['name']}: kein TIMEOUT"
        if not any(e.startswith("QT_QPA_PLATFORM=") for e in umgebung):
            yield f"{test['name']}: QT_QPA_PLATFORM nicht gesetzt"
        if not any(e.startswith("LC_ALL=") for e in umgebung):
            yield f"{test['name']}: LC_ALL nicht gesetzt"


def main():
    ctest, build = sys.argv[1], sys.argv[2]
    aus = subprocess.run([ctest, "--test-dir", build, "--show-only=json-v1"],
                         capture_output=True, text=True, timeout=60, check=True)
    tests = json.loads(aus.stdout)["tests"]
    if not tests:
        sys.exit("Die Testliste ist leer.")
    liste = list(maengel(tests))
    if liste:
        sys.exit(f"{len(liste)} Mängel an {len(tests)} Tests, die ersten:\n  " + "\n  ".join(liste[:20]))
    print(f"{len(tests)} Tests, jeder mit TIMEOUT und Umgebung.")


main()
