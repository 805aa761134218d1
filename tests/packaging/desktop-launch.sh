#!/usr/bin/env bash
# Starts the program as a desktop does, from its desktop entry with `gio launch`, in an empty
# folder on $DISPLAY; waits for its main window, checks that the window's class is the entry's
# StartupWMClass (so docks match the running window to the entry's icon), and ends it.
# usage: desktop-launch.sh <desktop entry>
set -euo pipefail
entry="$(realpath "$1")"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
work="$(mktemp -d)"
pid=""
cleanup() {
  if [[ -n "$pid" ]]; then
    kill "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# gio hands the program our environment: this mark finds the process it started, and only it.
mark="IMAVIEW_DESKTOP_LAUNCH=$$-$RANDOM"
cd "$work"
env "$mark" gio launch "$entry" >"$work/gio.log" 2>&1 || { cat "$work/gio.log" >&2; fail "gio launch $entry failed"; }

started() {
  local candidate
  for candidate in $(pgrep -x imaview || true); do
    tr '\0' '\n' <"/proc/$candidate/environ" 2>/dev/null | grep -qxF "$mark" && { echo "$candidate"; return; }
  done
}
window=""
for _ in $(seq 150); do
  [[ -n "$pid" ]] || pid="$(started)"
  window="$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n1)" || true
  [[ -n "$window" && -n "$pid" ]] && break
  sleep 0.2
done
[[ -n "$pid" ]] || fail "gio launch started no imaview"
[[ -n "$window" ]] || fail "no window of the program started from $entry appeared in 30 s"
[[ "$(readlink "/proc/$pid/cwd")" == "$work" ]] || fail "the program does not run in the folder it was launched from"

# WM_CLASS is "instance", "class"; docks match StartupWMClass against the class.
wm_class="$(xprop -id "$window" WM_CLASS | sed -n 's/.*= "\(.*\)", "\(.*\)"$/\2/p')"
wanted="$(sed -n 's/^StartupWMClass=//p' "$entry")"
[[ -n "$wanted" ]] || fail "$entry has no StartupWMClass"
[[ "$wm_class" == "$wanted" ]] || fail "the window's class is '$wm_class', the entry's StartupWMClass '$wanted'"
echo "gio launch $entry: window $window, class $wm_class"
