#!/usr/bin/env bash
# Runs a command in its own headless weston 10 (headless backend, pixman renderer, desktop
# shell without its panel) with one 1024 x 768 output.
# usage: run-in-weston.sh [--scale N] <command...>
# The command gets WAYLAND_DISPLAY, the absolute path of weston's socket. weston has no
# server-side decorations at all, so libdecor clients draw their own frames.
# Screen pixels: weston runs with --debug, which lets weston-screenshooter take the screen; it
# writes wayland-screenshot-<time>.png into its current folder. There are no input devices and
# no virtual ones here: weston takes no keys or pointer from a test.
set -euo pipefail
scale=1
if [[ "${1:-}" == "--scale" ]]; then
  scale="$2"
  shift 2
fi
(($# > 0)) || { echo "usage: run-in-weston.sh [--scale N] <command...>" >&2; exit 2; }

runtime="$(mktemp -d /tmp/imaview-weston.XXXXXX)"
cleanup() {
  if [[ -n "${server:-}" ]]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$runtime"
}
trap cleanup EXIT
chmod 0700 "$runtime"
cat >"$runtime/weston.ini" <<'CONFIG'
[core]
idle-time=0

[shell]
panel-position=none
background-color=0xff203040
locking=false
CONFIG

start=$(date +%s%N)
env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" HOME="$runtime" \
  XDG_CONFIG_HOME="$runtime/config" \
  weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --scale="$scale" \
  --socket=wayland-weston --config="$runtime/weston.ini" --idle-time=0 --debug \
  >"$runtime/log" 2>&1 &
server=$!
socket="$runtime/wayland-weston"
# Up once its socket accepts a client (weston-info ends at once after its roundtrips).
for _ in $(seq 300); do
  kill -0 "$server" 2>/dev/null || { cat "$runtime/log" >&2; echo "weston did not start" >&2; exit 1; }
  [[ -S "$socket" ]] && WAYLAND_DISPLAY="$socket" weston-info >/dev/null 2>&1 && break
  sleep 0.05
done
WAYLAND_DISPLAY="$socket" weston-info >/dev/null 2>&1 ||
  { cat "$runtime/log" >&2; echo "weston did not answer on $socket" >&2; exit 1; }
echo "run-in-weston: ready in $((($(date +%s%N) - start) / 1000000)) ms (scale $scale)" >&2

export WAYLAND_DISPLAY="$socket"
unset DISPLAY
status=0
"$@" || status=$?
exit "$status"
