#!/usr/bin/env bash
# Installs the standard database into the program folder's Data/ when it holds none yet, the way
# an installer would: the shipped standard backup is restored, or a new standard database made.
set -euo pipefail
cd "$(dirname "$0")/.."
program=build/zorada
data="$program/Data"
mkdir -p "$data"
if [ "$("$program/zorada-db" "$data" exists)" != "0" ]; then
  exit 0
fi
standard=$(ls "$data"/沙盘标准数据* 2>/dev/null | head -n 1 || true)
if [ -n "$standard" ]; then
  echo "Installing the standard database from $(basename "$standard")"
  "$program/zorada-db" "$data" restore "$standard"
else
  echo "Creating a new standard database"
  "$program/zorada-db" "$data" create-standard
fi
