#!/usr/bin/env bash
# Runs a command in its own headless sway (wlroots' headless backend, pixman renderer, no
# input devices, no X server) with one 1024 x 768 output.
# usage: run-in-sway.sh [--scale N] [--input <wl-virtual-input>] <command...>
# The command gets:
#   WAYLAND_DISPLAY  the absolute path of sway's socket (for clients, grim and wtype)
#   SWAYSOCK         sway's IPC socket, so plain swaymsg talks to this sway
#   IMAVIEW_SWAYSOCK the same, for tests that pass it on
# Screen pixels: grim -t ppm - (or grim file.png). wlroots draws the cursor into the frame here,
# so grim sees it too: put it in a corner first (swaymsg seat seat0 cursor set 100000 100000).
# hide_cursor would hide it, but it also takes the pointer focus away, and seat cursor commands
# do not bring it back.
# Keys: wtype -k Return, wtype text (keys by name: wtype brings its own keymap and key codes).
# Pointer: swaymsg seat seat0 cursor set X Y | move DX DY | press|release button1, in layout
# (logical) pixels. They reach clients only when the seat has a pointer: --input starts our
# wl-virtual-input, which plugs in a virtual pointer and a lasting virtual keyboard (headless
# sway has no input devices; without a keyboard of its own each wtype run would add and remove
# the seat's only one).
# sway refuses to run as root: as root, sway runs as the unprivileged system user imaview-test
# (created if missing) with its own runtime folder, while the command stays root and reaches
# the sockets by their absolute paths. Not as root, sway runs as the caller.
set -euo pipefail
scale=1
input=""
while (($# > 0)); do
  case "$1" in
    --scale) scale="$2"; shift 2 ;;
    --input) input="$2"; shift 2 ;;
    *) break ;;
  esac
done
usage="usage: run-in-sway.sh [--scale N] [--input <wl-virtual-input>] <command...>"
(($# > 0)) || { echo "$usage" >&2; exit 2; }
user=imaview-test

as_sway=()
if ((EUID == 0)); then
  # One at a time: parallel tests may both find the user missing.
  (
    flock 9
    if ! id -u "$user" >/dev/null 2>&1; then
      echo "run-in-sway: creating the system user $user to run sway, which refuses root" >&2
      useradd --system --user-group --no-create-home --home-dir /nonexistent \
        --shell /usr/sbin/nologin "$user"
    fi
  ) 9>"$(if [[ -d /run/lock ]]; then echo /run/lock; else echo /tmp; fi)/imaview-test-user.lock"
  as_sway=(setpriv --reuid="$user" --regid="$user" --init-groups --)
fi

# sway's runtime folder: its sockets, config and log. Readable by the command as root.
runtime="$(mktemp -d /tmp/imaview-sway.XXXXXX)"
cleanup() {
  if [[ -n "${input_pid:-}" ]]; then
    kill "$input_pid" 2>/dev/null || true
    wait "$input_pid" 2>/dev/null || true
  fi
  if [[ -n "${server:-}" ]]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$runtime"
}
trap cleanup EXIT
chmod 0700 "$runtime"
cat >"$runtime/config" <<'CONFIG'
xwayland disable
output * resolution 1024x768 position 0 0
default_border none
default_floating_border none
focus_follows_mouse no
CONFIG
((EUID == 0)) && chown -R "$user:$user" "$runtime"

start=$(date +%s%N)
env -u DISPLAY -u WAYLAND_DISPLAY -u SWAYSOCK XDG_RUNTIME_DIR="$runtime" HOME="$runtime" \
  WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  "${as_sway[@]}" sway -c "$runtime/config" >"$runtime/log" 2>&1 &
server=$!

# Up once its IPC socket answers; the Wayland socket is there by then.
ipc=""
for _ in $(seq 300); do
  kill -0 "$server" 2>/dev/null || { cat "$runtime/log" >&2; echo "sway did not start" >&2; exit 1; }
  ipc="$(compgen -G "$runtime/sway-ipc.*.sock" || true)"
  [[ -n "$ipc" ]] && swaymsg -s "$ipc" -t get_version >/dev/null 2>&1 && break
  ipc=""
  sleep 0.05
done
[[ -n "$ipc" ]] || { cat "$runtime/log" >&2; echo "sway did not answer on its IPC socket" >&2; exit 1; }
socket="$(compgen -G "$runtime/wayland-[0-9]" | head -n1)"
[[ -S "$socket" ]] || { echo "sway made no Wayland socket in $runtime" >&2; exit 1; }
if [[ "$scale" != 1 ]]; then
  swaymsg -s "$ipc" output '*' scale "$scale" >/dev/null
fi
if [[ -n "$input" ]]; then
  WAYLAND_DISPLAY="$socket" "$input" >"$runtime/input.log" 2>&1 </dev/null &
  input_pid=$!
  for _ in $(seq 100); do
    grep -q '^ready$' "$runtime/input.log" 2>/dev/null && break
    kill -0 "$input_pid" 2>/dev/null || break
    sleep 0.05
  done
  grep -q '^ready$' "$runtime/input.log" ||
    { cat "$runtime/input.log" >&2; echo "run-in-sway: no virtual input devices" >&2; exit 1; }
fi
# The sockets reach every user, as an X server's do: a test that drops root's rights to nobody
# still reads the screen and moves the pointer.
if ((EUID == 0)); then
  chmod 0711 "$runtime"
  chmod 0666 "$socket" "$ipc"
fi
echo "run-in-sway: ready in $((($(date +%s%N) - start) / 1000000)) ms (scale $scale)" >&2

export WAYLAND_DISPLAY="$socket" SWAYSOCK="$ipc" IMAVIEW_SWAYSOCK="$ipc"
unset DISPLAY
status=0
"$@" || status=$?
exit "$status"
