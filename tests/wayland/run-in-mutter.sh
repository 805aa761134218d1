#!/usr/bin/env bash
# Runs a command in its own headless mutter 43 (Wayland only, no X11, one 1024 x 768 virtual
# monitor) inside a D-Bus session of its own, which mutter needs.
# usage: run-in-mutter.sh <command...>
# The command gets WAYLAND_DISPLAY, the absolute path of mutter's socket. Runs as root too.
# No screenshots or input: mutter offers neither to a plain client here.
set -euo pipefail
(($# > 0)) || { echo "usage: run-in-mutter.sh <command...>" >&2; exit 2; }

runtime="$(mktemp -d /tmp/imaview-mutter.XXXXXX)"
cleanup() {
  # The session bus and mutter share the process group setsid gave them.
  if [[ -n "${server:-}" ]]; then
    kill -- "-$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    # mutter outlives dbus-run-session a moment, writing its caches into the folder.
    for _ in $(seq 100); do
      kill -0 -- "-$server" 2>/dev/null || break
      sleep 0.05
    done
    kill -KILL -- "-$server" 2>/dev/null || true
  fi
  rm -rf "$runtime"
}
trap cleanup EXIT
chmod 0700 "$runtime"

start=$(date +%s%N)
env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$runtime" \
  HOME="$runtime" XDG_CONFIG_HOME="$runtime/config" XDG_CACHE_HOME="$runtime/cache" \
  setsid dbus-run-session -- mutter --wayland --headless --no-x11 \
  --virtual-monitor 1024x768 --wayland-display=wayland-mutter >"$runtime/log" 2>&1 &
server=$!
socket="$runtime/wayland-mutter"
for _ in $(seq 600); do
  kill -0 "$server" 2>/dev/null || { cat "$runtime/log" >&2; echo "mutter did not start" >&2; exit 1; }
  [[ -S "$socket" ]] && WAYLAND_DISPLAY="$socket" weston-info >/dev/null 2>&1 && break
  sleep 0.05
done
WAYLAND_DISPLAY="$socket" weston-info >/dev/null 2>&1 ||
  { cat "$runtime/log" >&2; echo "mutter did not answer on $socket" >&2; exit 1; }
echo "run-in-mutter: ready in $((($(date +%s%N) - start) / 1000000)) ms" >&2

export WAYLAND_DISPLAY="$socket"
unset DISPLAY
status=0
"$@" || status=$?
exit "$status"
