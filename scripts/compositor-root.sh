#!/usr/bin/env bash
# Makes, once, the Debian 13 (trixie) root that the compositor tests run today's sway, labwc,
# weston, mutter and KWin in (tests/compositors/), and prints its path.
# usage: compositor-root.sh [--check]
#   --check  makes nothing: exits 0 when the root is there and up to date, 1 otherwise.
# The root lives outside the clone, in $IMAVIEW_COMPOSITOR_ROOT (default
# /var/cache/imaview/compositors-trixie). It is stamped with a hash of its package list
# (tests/compositors/root-packages.txt) and of this script: a change to either makes it anew,
# otherwise it is reused. It holds one unprivileged user, imaview, for the compositors that
# refuse root (sway, labwc).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
list="$here/../tests/compositors/root-packages.txt"
root="${IMAVIEW_COMPOSITOR_ROOT:-/var/cache/imaview/compositors-trixie}"
mirror="http://deb.debian.org/debian"
# Downloaded packages are kept beside the root, so a remade root fetches only what is new.
cache="$(dirname "$root")/package-cache"
suite=trixie
stamp="$( (cat "$list" "$0") | sha256sum | cut -d' ' -f1)"

if [[ "${1:-}" == "--check" ]]; then
  [[ "$(cat "$root/.imaview-stamp" 2>/dev/null)" == "$stamp" ]]
  exit
fi

sudo=()
((EUID == 0)) || sudo=(sudo)
"${sudo[@]}" mkdir -p "$(dirname "$root")"
# One maker at a time; the others wait and then reuse its root.
exec 9>"/tmp/imaview-compositor-root.lock"
flock 9
if [[ "$(cat "$root/.imaview-stamp" 2>/dev/null)" == "$stamp" ]]; then
  echo "$root"
  exit 0
fi

mapfile -t packages < <(grep -v '^\s*#' "$list" | sed '/^\s*$/d')
new="$root.new"
cleanup() {
  # The install's mounts go on every way out, before the half-made root does.
  for mount in var/cache/apt/archives dev/pts dev proc sys; do
    mountpoint -q "$new/$mount" 2>/dev/null && "${sudo[@]}" umount -l "$new/$mount"
  done
  [[ -d "$new" ]] && "${sudo[@]}" rm -rf --one-file-system "$new"
  return 0
}
trap cleanup EXIT
cleanup
start=$(date +%s)
echo "compositor-root: making the Debian $suite root in $root (a few minutes, once)" >&2
"${sudo[@]}" mkdir -p "$cache/debootstrap" "$cache/apt"
"${sudo[@]}" debootstrap --variant=minbase --cache-dir="$cache/debootstrap" "$suite" "$new" "$mirror" >"/tmp/imaview-debootstrap.log" 2>&1 ||
  { tail -n 30 /tmp/imaview-debootstrap.log >&2; echo "compositor-root: debootstrap failed" >&2; exit 1; }
"${sudo[@]}" mount -t proc proc "$new/proc"
"${sudo[@]}" mount --bind /dev "$new/dev"
"${sudo[@]}" mount --bind /dev/pts "$new/dev/pts"
"${sudo[@]}" mount -t sysfs sysfs "$new/sys"
"${sudo[@]}" mount --bind "$cache/apt" "$new/var/cache/apt/archives"
in_root=("${sudo[@]}" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive
  LANG=C.UTF-8 chroot "$new")
# Services are never started inside the root.
printf '#!/bin/sh\nexit 101\n' | "${sudo[@]}" tee "$new/usr/sbin/policy-rc.d" >/dev/null
"${sudo[@]}" chmod 0755 "$new/usr/sbin/policy-rc.d"
"${in_root[@]}" apt-get update -qq
"${in_root[@]}" apt-get install -y -qq --no-install-recommends "${packages[@]}" \
  >"/tmp/imaview-compositor-root.log" 2>&1 ||
  { tail -n 30 /tmp/imaview-compositor-root.log >&2; echo "compositor-root: apt-get failed" >&2; exit 1; }
"${in_root[@]}" useradd --system --user-group --create-home --home-dir /home/imaview \
  --shell /usr/sbin/nologin imaview
"${sudo[@]}" mkdir -p "$new/run/imaview"
"${sudo[@]}" chmod 0711 "$new/run/imaview"
for mount in var/cache/apt/archives dev/pts dev proc sys; do "${sudo[@]}" umount "$new/$mount"; done
echo "$stamp" | "${sudo[@]}" tee "$new/.imaview-stamp" >/dev/null
[[ -d "$root" ]] && "${sudo[@]}" rm -rf --one-file-system "$root"
"${sudo[@]}" mv "$new" "$root"
echo "compositor-root: made in $(($(date +%s) - start)) s, $("${sudo[@]}" du -sh "$root" | cut -f1)" >&2
echo "$root"
