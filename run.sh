#!/usr/bin/env bash
# Sets up what is missing, builds, lays out the program folder and starts the console.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh
scripts/install_database.sh
exec build/zorada/zorada "$@"
