#!/bin/sh
# Runs a test program in a private D-Bus session with an unlocked
# gnome-keyring as its Secret Service, so that tests reach a real secret
# store without touching the user's own. Bounded: the whole run ends
# within 100 seconds. Usage: geheimdienst_sitzung.sh PROGRAM [ARGS...]
for befehl in dbus-run-session gnome-keyring-daemon timeout; do
  if ! command -v "$befehl" >/dev/null 2>&1; then
    echo "Für diesen Test fehlt \"$befehl\": bitte die Pakete dbus-x11 (oder dbus-daemon) und gnome-keyring installieren (scripts/install-deps.sh)." >&2
    exit 1
  fi
done
home=$(mktemp -d) || exit 1
trap 'rm -rf "$home"' EXIT
# The keyring lives in the temporary home: created and unlocked by the
# password line given on standard input (without that line the daemon
# would ask for one on a screen there is none of).
mkdir -p "$home/.local/share/keyrings" || exit 1
env HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home" TAVIRO_GEHEIMDIENST=1 \
  timeout -k 5 100 dbus-run-session -- sh -c '
    printf "\n" | gnome-keyring-daemon --unlock --components=secrets >/dev/null || {
      echo "gnome-keyring-daemon ließ sich nicht starten" >&2; exit 1; }
    "$@"' sh "$@"
