#!/usr/bin/env bash
# Runs a command in its own Xvfb (24 bits, 96 dpi unless IMAVIEW_XVFB_DPI says otherwise). The
# server picks a free display itself (-displayfd), so parallel tests never race for the same
# number as xvfb-run -a can.
# -noreset: a test whose only clients were child processes must still find the server up
# when it connects after them.
set -euo pipefail
work="$(mktemp -d)"
cleanup() {
  [[ -n "${server:-}" ]] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi "${IMAVIEW_XVFB_DPI:-96}" -nolisten tcp -noreset 3>"$work/display" 2>"$work/log" &
server=$!
for _ in $(seq 300); do
  [[ -s "$work/display" ]] && break
  kill -0 "$server" 2>/dev/null || { cat "$work/log" >&2; exit 1; }
  sleep 0.1
done
[[ -s "$work/display" ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
# X11 it is, also when run from a Wayland session: the program would pick Wayland there.
unset WAYLAND_DISPLAY
status=0
"$@" || status=$?
exit "$status"
