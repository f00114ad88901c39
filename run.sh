#!/usr/bin/env bash
# Sets up what is missing, builds the console, lays out the program folder and starts the console.
set -euo pipefail
cd "$(dirname "$0")"

# The console is a window: say so at once when there is nothing to show it on. QT_QPA_PLATFORM may
# name platforms that need no display (offscreen, vnc, linuxfb, eglfs, ...), several separated by ';'.
has_display() {
  local platform=${QT_QPA_PLATFORM:-} choice name
  if [ -z "$platform" ]; then
    [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]
    return
  fi
  IFS=';' read -ra choices <<<"$platform"
  for choice in "${choices[@]}"; do
    name=${choice%%:*}
    case "$name" in
      xcb) [ -n "${DISPLAY:-}" ] && return 0 ;;
      wayland*) [ -n "${WAYLAND_DISPLAY:-}" ] && return 0 ;;
      "") ;;
      *) return 0 ;;
    esac
  done
  return 1
}
if ! has_display; then
  echo "run.sh: no display to show the console on (DISPLAY and WAYLAND_DISPLAY are not set);" \
       "start it from a desktop session, or set QT_QPA_PLATFORM=offscreen to run it without a window." >&2
  exit 1
fi

scripts/setup.sh
scripts/build.sh console
scripts/install_database.sh
exec build/zorada/zorada "$@"
