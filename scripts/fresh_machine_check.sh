#!/usr/bin/env bash
# Checks the project on a fresh Debian 12 machine: makes a new minimal Debian root (debootstrap)
# and works in it under chroot. Takes several minutes and needs root; not part of CI.
#
#   scripts/fresh_machine_check.sh            clones the committed HEAD of this checkout into the
#                                             root and runs `CI=true ./test.sh` there; CXXFLAGS,
#                                             when set, is passed on to that build
#   scripts/fresh_machine_check.sh --package  builds the Debian package here (scripts/package.sh,
#                                             from a checkout without uncommitted changes), installs
#                                             it into the root with apt-get, starts the installed
#                                             console offscreen as a new user, twice, and then
#                                             removes the package (see package_check below)
#
# Either reports pass or fail with the end of its log.
set -euo pipefail
repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
commit=$(git -C "$repo" rev-parse HEAD)
mode=tests
case "${1:-}" in
  "") ;;
  --package) mode=package ;;
  *) echo "usage: $0 [--package]" >&2; exit 2 ;;
esac

if [ "$(id -u)" -ne 0 ]; then
  echo "fresh_machine_check.sh: needs root (debootstrap, mount, chroot)" >&2
  exit 2
fi
if ! command -v debootstrap >/dev/null; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
fi

# The archive this machine installs from: the first source of the suite bookworm, in one-line
# (.list) or deb822 (.sources) form.
archive_address() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk '$1 == "deb" { i = 2; if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
                       if ($(i + 1) == "bookworm") { print $i; exit } }' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'function flush() { if (suites ~ /(^| )bookworm( |$)/ && uris != "") { split(uris, u, " "); print u[1]; found = 1 }
                            uris = ""; suites = "" }
         /^[ \t]*$/ { flush(); if (found) exit; next }
         /^URIs:/ { sub(/^URIs:[ \t]*/, ""); uris = $0 }
         /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
         END { if (!found) flush() }' "$f"
  done
}
mirror=$(archive_address | head -n 1)
if [ -z "$mirror" ]; then
  echo "fresh_machine_check.sh: no bookworm archive in /etc/apt/sources.list(.d)" >&2
  exit 2
fi

work=$(mktemp -d /var/tmp/zorada-fresh.XXXXXX)
root=$work/root
log=/var/tmp/zorada-fresh-check.$mode.$(date +%Y%m%d-%H%M%S).log

# Unmounts what was mounted into the root, and removes the root only when nothing is mounted there
# any more (removing it with /dev still bound would remove the machine's own device files).
cleanup() {
  set +e
  if [ -n "${console:-}" ] && kill -0 "$console" 2>/dev/null; then kill "$console"; wait "$console"; fi
  mountpoint -q "$root/dev" && umount -R "$root/dev"
  mountpoint -q "$root/proc" && umount -R "$root/proc"
  if findmnt -rn -o TARGET | grep -q "^$root/"; then
    echo "fresh_machine_check.sh: still mounted under $root; left in place" >&2
  else
    rm -rf --one-file-system "$work"
  fi
}
trap cleanup EXIT

# ----- package mode -----
# In the root: installs the package with apt-get (no recommended packages: the declared
# dependencies must suffice) and checks that one version string is the package's and both
# commands', that zorada-db is on the PATH and that the menu entry and icons are in place. Then a
# new user starts the installed console offscreen. It counts as having reached the login window
# when the standard contest has appeared in the user's data folder, the process is still running
# 10 seconds later and it has written nothing to standard output or error (a failed first start
# shows a message and writes no contest; a crash ends the process; Qt reports its own troubles on
# standard error). The contest is then read by an independent SQLite reader. A mark is written
# into the contest, the console started a second time, and the mark must still be there: the
# contest is installed only once. Last the package is purged; the user's data stays.
teacher=teacher
user_home=/home/$teacher
user_data=$user_home/.local/share/zorada

in_root() {
  chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}
# A command as the teacher in a desktop session's environment, without a display. An array rather
# than a function, so that a console started in the background is that process itself.
as_teacher=(chroot --userspec="$teacher:$teacher" "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin
  HOME="$user_home" USER="$teacher" LOGNAME="$teacher" LANG=C.UTF-8
  XDG_RUNTIME_DIR="/tmp/runtime-$teacher" QT_QPA_PLATFORM=offscreen)
failures=()
check() {  # check <description> <command...>
  local what=$1; shift
  if "$@" >>"$log" 2>&1; then echo "  ok: $what"; else echo "  FAILED: $what"; failures+=("$what"); fi
}
# The contest read by a plain SQLite connection from outside the root. The console holds no
# connection at the login window, so the file is whole; opened as unchanging, the reader leaves no
# files of its own (owned by root) beside it.
read_contest() {
  python3 -c 'import sqlite3, sys, urllib.parse
c = sqlite3.connect("file:" + urllib.parse.quote(sys.argv[1]) + "?immutable=1", uri=True)
print("|".join(str(v) for v in c.execute(sys.argv[2]).fetchone()))' "$root$user_data/Data/zaz.mdf" "$1"
}

# start_console <label>: starts the console as the teacher and watches it; fails when it ends, does
# not bring the contest within 60 seconds, or writes anything.
start_console() {
  local label=$1 waited=0
  : >"$work/$label.out"; : >"$work/$label.err"
  "${as_teacher[@]}" zorada >"$work/$label.out" 2>"$work/$label.err" &
  console=$!
  while [ ! -f "$root$user_data/Data/zaz.mdf" ] && kill -0 "$console" 2>/dev/null && ((waited < 60)); do
    sleep 1; waited=$((waited + 1))
  done
  check "$label: the standard contest is in $user_data/Data" test -f "$root$user_data/Data/zaz.mdf"
  sleep 10
  check "$label: the console still runs 10 seconds later" kill -0 "$console"
  check "$label: nothing on standard output or error" test ! -s "$work/$label.out" -a ! -s "$work/$label.err"
  { echo "--- $label: standard output"; cat "$work/$label.out"; echo "--- $label: standard error"
    cat "$work/$label.err"; } >>"$log"
}
stop_console() {
  if kill -0 "$console" 2>/dev/null; then kill "$console"; fi
  wait "$console" 2>/dev/null || true
  console=
}

package_check() {
  local name version
  name=$(basename "$package")
  cp "$package" "$root/tmp/$name"
  echo "Installing $name in the fresh root"
  if ! { in_root apt-get update -qq && in_root apt-get install -y -qq --no-install-recommends "/tmp/$name"; } \
      >>"$log" 2>&1; then
    echo "FAIL: apt-get install of the package failed"; tail -n 30 "$log"; return 1
  fi
  version=$(in_root dpkg-query -W -f='${Version}' zorada)
  echo "Installed zorada $version"
  check "zorada --version prints V$version" test "$(in_root zorada --version)" = "zorada V$version"
  check "zorada-db on the PATH prints V$version" test "$(in_root zorada-db --version)" = "zorada-db V$version"
  check "the menu entry is installed" test -f "$root/usr/share/applications/zorada.desktop"
  for size in 16 22 24 32 48 64 128 256; do
    check "the ${size}x$size icon is installed" test -f "$root/usr/share/icons/hicolor/${size}x$size/apps/zorada.png"
  done

  in_root useradd --create-home --shell /bin/bash "$teacher"
  in_root install -d -m 700 -o "$teacher" -g "$teacher" "/tmp/runtime-$teacher"

  echo "First start of the installed console (offscreen, as $teacher)"
  start_console first-start
  check "settings.ini is readable by its owner only" test "$(stat -c %a "$root$user_data/settings.ini")" = 600
  check "config.ini is in the user's data folder" test -f "$root$user_data/config.ini"
  check "the shipped contests are in the user's Data/" \
    cmp "$root/usr/share/zorada/Data/沙盘演示数据_V$version 16组" "$root$user_data/Data/沙盘演示数据_V$version 16组"
  check "the contest reads V$version with 16 companies" test "$(read_contest 'select 数据库版本, 企业数量 from 规则库_重要参数')" = "V$version|16"
  stop_console

  echo "Second start: the contest is kept"
  check "zorada-db marks the contest" "${as_teacher[@]}" zorada-db "$user_data/Data" exec zaz "update 系统参数 set 年度业务点='3'"
  start_console second-start
  check "the mark is still in the contest" test "$(read_contest 'select 年度业务点 from 系统参数')" = 3
  stop_console

  echo "Removing the package"
  check "apt-get purge zorada" in_root apt-get purge -y -qq zorada
  check "the program is gone" test ! -e "$root/usr/bin/zorada" -a ! -e "$root/usr/share/zorada"
  check "the teacher's contest stays" test -f "$root$user_data/Data/zaz.mdf"

  echo "----- end of the log ($log) -----"
  tail -n 20 "$log"
  echo "-----"
  if ((${#failures[@]} == 0)); then
    echo "PASS: zorada $version ($commit) installed, started twice and removed in a fresh Debian 12 root (started $started)"
    return 0
  fi
  echo "FAIL: ${#failures[@]} check(s) failed in a fresh Debian 12 root ($commit, started $started): ${failures[*]}"
  return 1
}

if [ "$mode" = package ]; then
  if [ -n "$(git -C "$repo" status --porcelain --untracked-files=no)" ]; then
    echo "fresh_machine_check.sh: uncommitted changes; the package is built from the checkout, so commit first" >&2
    exit 2
  fi
  # Before the root is made, so that a build failure costs no download.
  echo "Building the package of $commit"
  "$repo/scripts/package.sh" >"$work/package.log" 2>&1 || { echo "FAIL: scripts/package.sh failed"; tail -n 30 "$work/package.log"; exit 1; }
  package=$(tail -n 1 "$work/package.log")
  case "$package" in /*) ;; *) package=$repo/$package ;; esac
  echo "Package: $package"
fi

started=$(date '+%Y-%m-%d %H:%M:%S %Z')
echo "Fresh machine check ($mode) of $commit, started $started; log: $log"
echo "Making a minimal Debian 12 root from $mirror"
if ! debootstrap --variant=minbase bookworm "$root" "$mirror" >"$log" 2>&1; then
  echo "FAIL: debootstrap failed"; tail -n 30 "$log"; exit 1
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
# As in any chroot: packages do not start services.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"

mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"

if [ "$mode" = package ]; then
  status=0
  package_check || status=$?
  exit "$status"
fi

git clone --quiet --no-checkout "$repo" "$root/root/zorada"
git -C "$root/root/zorada" checkout --quiet --detach "$commit"

echo "Running CI=true ./test.sh in the fresh root"
begin=$(date +%s)
status=0
chroot "$root" /usr/bin/env -i \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 TERM=dumb \
  ${CXXFLAGS:+CXXFLAGS="$CXXFLAGS"} CI=true \
  /bin/bash -c 'cd /root/zorada && ./test.sh' >>"$log" 2>&1 || status=$?
minutes=$(( ($(date +%s) - begin + 59) / 60 ))

echo "----- end of the log ($log) -----"
tail -n 40 "$log"
echo "-----"
if [ "$status" -eq 0 ]; then
  echo "PASS: a fresh Debian 12 root built and tested $commit (started $started, test.sh took ${minutes} min)"
else
  echo "FAIL: ./test.sh exited with $status in a fresh Debian 12 root ($commit, started $started, ${minutes} min)"
fi
exit "$status"
