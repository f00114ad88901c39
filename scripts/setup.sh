#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build, run and test the console.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl1-mesa-dev qt6-translations-l10n
  libsqlite3-dev libsodium-dev libgtest-dev
  libicu-dev  # the order of Chinese text as a server sorts it (pinyin) on the embedded engine
  libzip-dev libpugixml-dev
  unixodbc-dev tdsodbc libsqliteodbc  # a classroom SQL Server through ODBC; SQLite's driver tests it
  fonts-wqy-zenhei
  # Checks and tests: the format check, fault injection into system calls, reading spreadsheets.
  clang-format strace python3-openpyxl
  # Speeds up rebuilds; scripts/build.sh uses it when present.
  ccache
  # The Debian package (scripts/package.sh): the dependencies of the linked libraries, and the
  # check of the menu entry (also a test).
  dpkg-dev desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
