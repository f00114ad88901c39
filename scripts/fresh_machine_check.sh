#!/usr/bin/env bash
# Shows that a fresh Debian 12 machine builds and tests the project: makes a new minimal Debian
# root (debootstrap), clones the committed HEAD of this checkout into it, runs `CI=true ./test.sh`
# there under chroot and reports pass or fail with the end of the log. Takes several minutes and
# needs root; not part of CI. CXXFLAGS, when set, is passed on to the build in the fresh root.
set -euo pipefail
repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
commit=$(git -C "$repo" rev-parse HEAD)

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
log=/var/tmp/zorada-fresh-check.$(date +%Y%m%d-%H%M%S).log

# Unmounts what was mounted into the root, and removes the root only when nothing is mounted there
# any more (removing it with /dev still bound would remove the machine's own device files).
cleanup() {
  set +e
  mountpoint -q "$root/dev" && umount -R "$root/dev"
  mountpoint -q "$root/proc" && umount -R "$root/proc"
  if findmnt -rn -o TARGET | grep -q "^$root/"; then
    echo "fresh_machine_check.sh: still mounted under $root; left in place" >&2
  else
    rm -rf --one-file-system "$work"
  fi
}
trap cleanup EXIT

started=$(date '+%Y-%m-%d %H:%M:%S %Z')
echo "Fresh machine check of $commit, started $started; log: $log"
echo "Making a minimal Debian 12 root from $mirror"
if ! debootstrap --variant=minbase bookworm "$root" "$mirror" >"$log" 2>&1; then
  echo "FAIL: debootstrap failed"; tail -n 30 "$log"; exit 1
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
# As in any chroot: packages do not start services.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"

git clone --quiet --no-checkout "$repo" "$root/root/zorada"
git -C "$root/root/zorada" checkout --quiet --detach "$commit"

mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"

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
