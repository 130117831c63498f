#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Taviro need,
# but only those that are missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev libqt6svg6-dev qt6-qpa-plugins qt6-translations-l10n
  libssl-dev libcurl4-openssl-dev libzip-dev libical-dev
  qtkeychain-qt6-dev gnome-keyring dbus-x11
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-liberation2
  openssl locales python3
  desktop-file-utils dpkg-dev
  poppler-utils xvfb openbox x11-utils
  python3-dateutil python3-icalendar
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" != 0 ]; then sudo=sudo; fi
echo "Installiere: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
