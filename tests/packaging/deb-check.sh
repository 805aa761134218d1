#!/usr/bin/env bash
# Checks the Debian package in <build dir> the way a user gets it: what it holds and declares,
# then installs it into this system with apt-get, starts /usr/bin/imaview in its own Xvfb and
# waits for its window, and removes the package again.
# usage: deb-check.sh <build dir>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

shopt -s nullglob
debs=("$1"/imaview_*.deb)
((${#debs[@]} == 1)) || fail "expected one imaview_*.deb in $1, found ${#debs[@]}"
deb="$(realpath "${debs[0]}")"
echo "deb-check: $deb"

# --- what the package holds and declares ------------------------------------------------
[[ "$(dpkg-deb -f "$deb" Package)" == imaview ]] || fail "the package is not named imaview"
contents="$(dpkg-deb -c "$deb" | awk '{print $6}')"
for file in ./usr/bin/imaview ./usr/share/applications/imaview.desktop \
  ./usr/share/icons/hicolor/32x32/apps/imaview.png; do
  grep -qxF "$file" <<<"$contents" || fail "$file is not in the package"
done
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
# Package names only: alternatives and version constraints dropped.
declared="$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/[[:space:]]//g; /^$/d')"

# --- install ------------------------------------------------------------------------------
if dpkg-query -W -f='${Status}' imaview 2>/dev/null | grep -q installed; then
  fail "imaview is installed on this system already; remove it first (apt-get remove imaview)"
fi
sudo=()
((EUID == 0)) || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive

work="$(mktemp -d)"
cleanup() {
  if dpkg-query -W -f='${Status}' imaview 2>/dev/null | grep -q installed; then
    "${sudo[@]}" apt-get remove -y -qq imaview >/dev/null || echo "deb-check: could not remove imaview" >&2
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# A copy that apt's unprivileged download user can read as well.
chmod 755 "$work"
install -m 644 "$deb" "$work/"
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "$work/$(basename "$deb")"
[[ -x /usr/bin/imaview ]] || fail "/usr/bin/imaview is not there after the install"

# --- every library the program links comes from a declared package ------------------------
libraries="$(ldd /usr/bin/imaview)"
for needed in $(objdump -p /usr/bin/imaview | awk '$1 == "NEEDED" {print $2}'); do
  # "name => path (address)", or "path (address)" for the dynamic loader.
  path="$(awk -v lib="$needed" '
    $1 == lib && $2 == "=>" { print $3 }
    substr($1, length($1) - length(lib)) == "/" lib { print $1 }' <<<"$libraries" | head -n1)"
  [[ -n "$path" && "$path" != "not" ]] || fail "$needed is not found on this system"
  owner="$(dpkg -S "$path" 2>/dev/null || dpkg -S "/usr$path" 2>/dev/null || dpkg -S "$(realpath "$path")")" ||
    fail "no package owns $path"
  package="${owner%%:*}"
  grep -qxF "$package" <<<"$declared" || fail "$needed comes from $package, which Depends does not name"
  echo "$needed: $package"
done

# --- the installed program opens its window ----------------------------------------------
bash "$here/../run-in-xvfb.sh" bash "$here/window-appears.sh" /usr/bin/imaview

# --- remove ---------------------------------------------------------------------------------
"${sudo[@]}" apt-get remove -y -qq imaview >/dev/null
[[ ! -e /usr/bin/imaview ]] || fail "/usr/bin/imaview is still there after the removal"
echo "deb-check: installed, started, showed its window, removed"
