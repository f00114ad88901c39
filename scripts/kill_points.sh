#!/usr/bin/env bash
# Crash test of the login window's restore and removal (not part of the test suite).
#
# Runs `zorada-db DATA restore BACKUP` and `zorada-db DATA remove` (the same logic the login window
# calls) under strace, killing the process with SIGKILL at the N-th call of each file-changing
# system call, for every N until a run completes untouched. After each kill it classifies what is
# left in the data folder, reading it the way a company's program would:
#   old    the contest as it was before (its marker year, its taken orders, its counts)
#   new    the restored contest complete (marker of the backup, ready-made orders, 16 companies,
#          6 years), or for the removal: no database
#   other  anything else (no database after a restore, half-imported orders, a damaged file)
# and then checks that a fresh restore still succeeds on what the kill left behind.
#
# usage: scripts/kill_points.sh [BUILD_DIR]      (BUILD_DIR defaults to build)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build}
tool="$root/$build/zorada/zorada-db"
[ -x "$tool" ] || { echo "missing $tool: build the target zorada-db first" >&2; exit 2; }
if ! command -v strace >/dev/null; then
  apt-get install -y --no-install-recommends strace >/dev/null
fi

calls=(openat write pwrite64 rename renameat renameat2 unlink unlinkat fsync fdatasync ftruncate close)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The template installation: a program folder with the ready-made orders of 16 companies, the old
# contest in Data/ (year 1, two orders taken by U9, 8 companies and 5 years) and a backup of a
# contest in year 4 without market orders.
template="$work/template"
mkdir -p "$template/Data" "$template/orders"
cp "install/orders/9年_16组_市场订单.csv" "$template/orders/"
"$tool" "$template/Data" create-standard
"$tool" "$template/Data" exec zaz "update 系统参数 set 年度业务点='4';delete from 市场订单"
backup="$work/备份 contest"
"$tool" "$template/Data" exec zaz "Backup DATABASE zaz TO DISK='${backup//\'/\'\'}'"
"$tool" "$template/Data" exec zaz "update 系统参数 set 年度业务点='1';update 规则库_重要参数 set 企业数量='8',经营年度='5';
insert into 市场订单 values('1LP10201','P2','2','7','14','1','','本地','1','U9','1','3','','','');
insert into 市场订单 values('1RP10101','P1','3','5','15','2','','区域','1','U9','1','4','','','')"

# The orders a complete restore holds: the ready-made file's lines of years 1 to 6.
reference="$work/reference"
cp -r "$template" "$reference"
"$tool" "$reference/Data" restore "$backup" 2>/dev/null
new_orders=$("$tool" "$reference/Data" query zaz "select count(*) from 市场订单")
[ "$new_orders" -gt 0 ] || { echo "the reference restore imported no orders" >&2; exit 1; }

# What the data folder holds: old, new, gone or other.
classify() {
  local data=$1 exists file state
  exists=$("$tool" "$data" exists 2>/dev/null) || { echo other; return; }
  if [ "$exists" = 0 ]; then echo gone; return; fi
  file=$(sqlite3 "$data/master.db" "select filename from sysdatabases where name='zaz'" 2>/dev/null) || { echo other; return; }
  [[ "$file" = /* ]] || file="$data/$file"
  [ -f "$file" ] || { echo other; return; }
  # A plain SQLite connection, as a company's program opens the database.
  state=$(sqlite3 "$file" "PRAGMA integrity_check;
    select 年度业务点 from 系统参数; select 企业数量||'/'||经营年度 from 规则库_重要参数;
    select count(*)||'/'||sum(选择公司='U9') from 市场订单" 2>/dev/null | tr '\n' ' ') || { echo other; return; }
  case "$state" in
    "ok 1 8/5 2/2 ") echo old ;;
    "ok 4 16/6 $new_orders/0 ") echo new ;;
    *) echo "other($state)" ;;
  esac
}

declare -A found
tried=0
others=()
unrecovered=0

run_points() {  # action expected_new
  local action=$1 expected=$2 call n result data
  for call in "${calls[@]}"; do
    n=1
    while :; do
      rm -rf "$work/run" && cp -r "$template" "$work/run"
      data="$work/run/Data"
      if [ "$action" = restore ]; then set -- "$tool" "$data" restore "$backup"; else set -- "$tool" "$data" remove; fi
      # The braces keep the shell's own "Killed" notice out of the report.
      { strace -f -qq -o /dev/null -e trace="$call" -e inject="$call":signal=SIGKILL:when="$n" "$@" >/dev/null 2>&1; } 2>/dev/null \
        && completed=1 || completed=0
      result=$(classify "$data")
      if [ "$completed" = 1 ]; then
        [ "$result" = "$expected" ] || others+=("$action $call#$n completed as $result")
        break
      fi
      tried=$((tried + 1))
      [ "$result" = gone ] && [ "$action" = remove ] && result=new
      found["$action $result"]=$(( ${found["$action $result"]:-0} + 1 ))
      case "$result" in old|new) ;; *) others+=("$action killed at $call#$n: $result") ;; esac
      # Whatever the kill left, the next restore must bring the backup's contest in whole.
      if ! "$tool" "$data" restore "$backup" >/dev/null 2>&1 || [ "$(classify "$data")" != new ]; then
        unrecovered=$((unrecovered + 1))
        others+=("$action killed at $call#$n: no restore afterwards")
      fi
      n=$((n + 1))
    done
  done
}

run_points restore new
run_points remove gone

echo "kill points tried: $tried"
for key in "restore old" "restore new" "remove old" "remove new"; do
  echo "  $key: ${found[$key]:-0}"
done
other_count=0
for key in "${!found[@]}"; do
  case "$key" in *" old"|*" new") ;; *) other_count=$((other_count + found[$key])) ;; esac
done
echo "  other: $other_count"
echo "  unrecoverable (no restore afterwards): $unrecovered"
if [ ${#others[@]} -gt 0 ]; then
  printf '  %s\n' "${others[@]}"
  exit 1
fi
