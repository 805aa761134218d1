#!/usr/bin/env bash
# Checks the Debian package in <build dir> the way a user gets it: what it holds and declares,
# lintian (no error, no warning) and its AppStream data (appstreamcli, nothing worse than
# info); then installs it into this system with apt-get, finds its icon at every size in the
# hicolor theme, starts /usr/bin/imaview in its own Xvfb and waits for its window, starts it
# again from its desktop entry with `gio launch`, and removes the package again.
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
icon_sizes_px=(16 22 24 32 48 64 128 256)
expected_files=(./usr/bin/imaview ./usr/share/applications/imaview.desktop
  ./usr/share/metainfo/org.imaview.Imaview.metainfo.xml ./usr/share/man/man1/imaview.1.gz
  ./usr/share/doc/imaview/copyright ./usr/share/doc/imaview/changelog.gz
  ./usr/share/icons/hicolor/scalable/apps/imaview.svg)
for size in "${icon_sizes_px[@]}"; do
  expected_files+=("./usr/share/icons/hicolor/${size}x${size}/apps/imaview.png")
done
for file in "${expected_files[@]}"; do
  grep -qxF "$file" <<<"$contents" || fail "$file is not in the package"
done
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
# Package names only: alternatives and version constraints dropped.
declared="$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/[[:space:]]//g; /^$/d')"
# Loaded at run time by libdecor, so no NEEDED entry below names it.
grep -qxF libdecor-0-plugin-1-cairo <<<"$declared" ||
  fail "Depends does not name libdecor-0-plugin-1-cairo, libdecor's frames on GNOME"

# --- lintian: no error and no warning; info-level notes are shown --------------------------
lintian_status=0
root_flag=()
((EUID != 0)) || root_flag=(--allow-root) # lintian only warns that it runs as root
lintian_report="$(lintian "${root_flag[@]}" --fail-on error,warning --display-info "$deb" 2>&1)" || lintian_status=$?
[[ -z "$lintian_report" ]] || echo "$lintian_report"
if ((lintian_status != 0)) || grep -qE '^(E|W): ' <<<"$lintian_report"; then
  fail "lintian reports errors or warnings on $deb (exit code $lintian_status)"
fi
echo "deb-check: lintian: no error, no warning"

# --- the AppStream data, offline --------------------------------------------------------------
unpacked="$(mktemp -d)"
dpkg-deb -x "$deb" "$unpacked"
appstream_report="$(appstreamcli validate --no-net "$unpacked/usr/share/metainfo/org.imaview.Imaview.metainfo.xml" 2>&1)" ||
  { echo "$appstream_report"; rm -rf "$unpacked"; fail "appstreamcli validate failed"; }
rm -rf "$unpacked"
echo "$appstream_report"
if grep -qE '^(E|W): ' <<<"$appstream_report"; then fail "appstreamcli reports errors or warnings"; fi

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
# The window systems' libraries, opened at run time by their sonames, which the program holds
# as strings (its NEEDED entries are among them too).
sonames="$(strings -a /usr/bin/imaview | grep -xE 'lib[A-Za-z0-9_+-]+\.so\.[0-9]+' | sort -u)"
grep -qxF libX11.so.6 <<<"$sonames" && grep -qxF libwayland-client.so.0 <<<"$sonames" ||
  fail "the sonames the program opens are not found in it"
for opened in $sonames; do
  # The first match, reading all: an early exit would end ldconfig with SIGPIPE.
  path="$(ldconfig -p | awk -v lib="$opened" '$1 == lib && path == "" { path = $NF } END { print path }')"
  [[ -n "$path" ]] || fail "$opened, which the program opens, is not found on this system"
  owner="$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(realpath "$path")")" || fail "no package owns $path"
  package="${owner%%:*}"
  grep -qxF "$package" <<<"$declared" || fail "$opened comes from $package, which Depends does not name"
  echo "$opened (opened at run time): $package"
done

# --- the desktop entry's icon at every size -----------------------------------------------
for size in "${icon_sizes_px[@]}"; do
  icon="/usr/share/icons/hicolor/${size}x${size}/apps/imaview.png"
  [[ "$(identify -format '%m %w %h' "$icon" 2>&1)" == "PNG $size $size" ]] || fail "$icon is not a $size px PNG"
done
echo "deb-check: hicolor icons at ${icon_sizes_px[*]} px and scalable"

# --- the installed program opens its window, started directly and from its desktop entry -----
bash "$here/../run-in-xvfb.sh" bash "$here/window-appears.sh" /usr/bin/imaview
bash "$here/../run-in-xvfb.sh" bash "$here/desktop-launch.sh" /usr/share/applications/imaview.desktop

# --- remove ---------------------------------------------------------------------------------
"${sudo[@]}" apt-get remove -y -qq imaview >/dev/null
[[ ! -e /usr/bin/imaview ]] || fail "/usr/bin/imaview is still there after the removal"
echo "deb-check: installed, started directly and from its desktop entry, showed its window, removed"
