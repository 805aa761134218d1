#!/usr/bin/env bash
# Runs a command beside one of today's compositors, headless inside the Debian 13 root that
# scripts/compositor-root.sh makes, with one 1920 x 1080 output.
# usage: run-compositor.sh <sway|labwc|weston|mutter|kwin> [--scale S] <command...>
# The compositor runs in a mount, PID and network namespace of its own (unshare; the network
# one keeps Xwayland's abstract sockets apart from the host's X servers), chrooted into the
# root with /proc, /dev, /sys and a private /tmp mounted there: the mounts exist only inside
# the namespace, which the kernel takes down with its last process, so no way out of this
# script (failure, timeout, a signal, even SIGKILL) leaves one behind. sway and labwc run as
# the root's unprivileged user imaview, the others as root. The command runs on the host and
# gets:
#   WAYLAND_DISPLAY            the absolute path of the compositor's socket
#   IMAVIEW_COMPOSITOR         the compositor's name
#   IMAVIEW_COMPOSITOR_RUN     the run's folder on the host (logs, config, sockets)
#   IMAVIEW_IN_ROOT            a script that runs its arguments inside the root beside the
#                              compositor, with its WAYLAND_DISPLAY, SWAYSOCK and session bus
#   IMAVIEW_COMPOSITOR_INSIDE  the run's folder as the root sees it
#   IMAVIEW_INPUT_DISPLAY      for weston, the socket of the sway it runs in, whose seat feeds it
#   IMAVIEW_SCALE              the scale the output was given
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
usage="usage: run-compositor.sh <sway|labwc|weston|mutter|kwin> [--scale S] <command...>"
(($# > 0)) || { echo "$usage" >&2; exit 2; }
name="$1"
shift
scale=1
if [[ "${1:-}" == "--scale" ]]; then
  scale="$2"
  shift 2
fi
(($# > 0)) || { echo "$usage" >&2; exit 2; }
case "$name" in sway | labwc | weston | mutter | kwin) ;; *) echo "$usage" >&2; exit 2 ;; esac
# Bounds for a busy or sanitized machine: generous, and left early once the condition holds.
ready_seconds="${IMAVIEW_COMPOSITOR_START_SECONDS:-60}"

root="${IMAVIEW_COMPOSITOR_ROOT:-/var/cache/imaview/compositors-trixie}"
bash "$here/../../scripts/compositor-root.sh" --check ||
  { echo "run-compositor: skipped: no up-to-date root in $root; make it with make compositor-root" >&2; exit 77; }
sudo=()
((EUID == 0)) || sudo=(sudo)

# Folders of runs that were killed outright (SIGKILL leaves no time to clean up; their
# namespaces went with them): the process their in-root script enters is gone.
for stale in "$root"/run/imaview/*/in-root; do
  [[ -f "$stale" ]] || continue
  # (Another run may be taking its own folder away meanwhile.)
  target="$(grep -oE -- '--target [0-9]+' "$stale" 2>/dev/null | grep -oE '[0-9]+' || true)"
  [[ -n "$target" && ! -d "/proc/$target" ]] && "${sudo[@]}" rm -rf --one-file-system "${stale%/in-root}"
done
# The run's folder inside the root: the compositor's XDG_RUNTIME_DIR, HOME and config.
run="$("${sudo[@]}" mktemp -d "$root/run/imaview/$name.XXXXXX")"
inside="${run#"$root"}"
ns=""
cleanup() {
  local status=$?
  # A second signal must not cut the cleanup short.
  trap '' HUP INT TERM
  if [[ -n "$ns" ]]; then
    # unshare ignores SIGTERM while it waits. Its child, the namespace's first process, gets
    # SIGKILL as unshare goes (--kill-child) and takes every process and mount of the
    # namespace with it.
    "${sudo[@]}" kill -KILL "$ns" 2>/dev/null || true
    wait "$ns" 2>/dev/null || true
  fi
  if ((status != 0)) && [[ -s "$run/compositor.log" ]]; then
    echo "--- the end of $name's log:" >&2
    tail -n 25 "$run/compositor.log" >&2
  fi
  "${sudo[@]}" rm -rf --one-file-system "$run"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

user_ids="$(awk -F: '$1 == "imaview" { print $3 ":" $4 }' "$root/etc/passwd")"
as_user=()
case "$name" in
  sway | labwc)
    "${sudo[@]}" chown "$user_ids" "$run"
    as_user=(setpriv --reuid="${user_ids%:*}" --regid="${user_ids#*:}" --init-groups --)
    ;;
esac
"${sudo[@]}" chmod 0711 "$run"

# The socket: wlroots compositors take the first free wayland-N, the others the name they are
# given.
socket=wayland-$name
env_inside=(XDG_RUNTIME_DIR="$inside" HOME="$inside" XDG_CONFIG_HOME="$inside/config"
  XDG_CACHE_HOME="$inside/cache" DBUS_SESSION_BUS_ADDRESS="unix:path=$inside/bus"
  PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8)
# Headless wlroots: no GPU, no input devices.
wlroots="WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1"

# The compositor's start, written into the run's folder and run there by bash in the root.
write() { "${sudo[@]}" tee "$run/$1" >/dev/null; }
case "$name" in
  sway)
    write config <<CONFIG
xwayland disable
output HEADLESS-1 resolution 1920x1080 position 0 0 scale $scale
default_border none
default_floating_border none
focus_follows_mouse no
CONFIG
    command="$wlroots ${as_user[*]} sway -c $inside/config"
    ;;
  labwc)
    "${sudo[@]}" mkdir -p "$run/labwc"
    # Keys for what labwc has no command for: sizes, the first size back, and closing.
    write labwc/rc.xml <<'CONFIG'
<?xml version="1.0"?>
<labwc_config>
  <core><decoration>server</decoration></core>
  <placement><policy>center</policy></placement>
  <keyboard>
    <default />
    <keybind key="W-F1"><action name="ResizeTo" width="1200" height="900" /></keybind>
    <keybind key="W-F2"><action name="ResizeTo" width="300" height="250" /></keybind>
    <keybind key="W-F3"><action name="ResizeTo" width="347" height="256" /></keybind>
    <keybind key="W-F4"><action name="Close" /></keybind>
  </keyboard>
</labwc_config>
CONFIG
    "${sudo[@]}" chown -R "$user_ids" "$run/labwc"
    command="$wlroots ${as_user[*]} labwc -C $inside/labwc"
    ;;
  weston)
    # weston's headless backend takes no input at all: it runs nested, as the one window of a
    # headless sway whose seat gets the test's virtual keyboard and pointer. sway's output has
    # weston's scale, so weston's pixels reach sway's screen unscaled. (weston's fullscreen
    # window mode finds no size in headless sway's output.)
    write sway-config <<CONFIG
xwayland disable
output HEADLESS-1 resolution 1920x1080 position 0 0 scale $scale
default_border none
CONFIG
    write weston.ini <<'CONFIG'
[core]
idle-time=0

[shell]
panel-position=none
background-color=0xff203040
locking=false
CONFIG
    "${sudo[@]}" chown "$user_ids" "$run"
    as_user=(setpriv --reuid="${user_ids%:*}" --regid="${user_ids#*:}" --init-groups --)
    command="$wlroots ${as_user[*]} sway -c $inside/sway-config >$inside/sway.log 2>&1 &
      for _ in \$(seq 600); do ls $inside/wayland-[0-9] >/dev/null 2>&1 && break; sleep 0.05; done
      WAYLAND_DISPLAY=\$(ls $inside/wayland-[0-9] | head -n1) ${as_user[*]} weston \
      --backend=wayland --renderer=pixman --width=1280 --height=720 \
      --scale=$scale --socket=$socket \
      --config=$inside/weston.ini --idle-time=0 --debug"
    ;;
  mutter)
    # Fractional scales only with this feature; a new window goes to the middle, where the
    # tests find it.
    command="gsettings set org.gnome.mutter experimental-features \"['scale-monitor-framebuffer']\" && \
      gsettings set org.gnome.mutter center-new-windows true && \
      mutter --wayland --headless --no-x11 --virtual-monitor 1920x1080 --wayland-display=$socket"
    ;;
  kwin)
    # New windows in the middle, where the tests find them.
    "${sudo[@]}" mkdir -p "$run/config"
    printf '[Windows]\nPlacement=Centered\n' | write config/kwinrc
    # Fake input and screenshots for any client: only tests run in this KWin. (Its --scale
    # makes the virtual output larger, not scaled: kscreen-doctor sets the scale.)
    command="KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
      kwin_wayland --virtual --width 1920 --height 1080 \
      --socket $socket --no-lockscreen"
    ;;
esac
write launch.sh <<LAUNCH
# The namespace's first process: the session bus where the compositor wants one, then the
# compositor; the namespace ends with it.
export ${env_inside[*]}
cd "$inside"
case "$name" in
  mutter | kwin)
    dbus-daemon --session --address="unix:path=$inside/bus" --nofork --nopidfile \
      >"$inside/dbus.log" 2>&1 &
    for _ in \$(seq 200); do [ -S "$inside/bus" ] && break; sleep 0.05; done
    ;;
esac
$command &
wait \$!
LAUNCH

# The first process mounts, then becomes bash in the root. setpriv ties unshare to this script,
# so a killed script still ends the namespace.
start=$(date +%s%N)
"${sudo[@]}" setpriv --pdeathsig KILL unshare --mount --pid --net --fork --kill-child \
  --propagation private -- bash -c '
    set -e
    root="$1"
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount --rbind /sys "$root/sys"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    exec chroot "$root" /bin/bash "$2/launch.sh"' mount "$root" "$inside" \
  >"$run/compositor.log" 2>&1 &
ns=$!

# The namespace's first process as the host sees it, for nsenter.
first=""
for _ in $(seq 200); do
  first="$(cat "/proc/$ns/task/$ns/children" 2>/dev/null | awk '{ print $1 }')"
  [[ -n "$first" ]] && break
  kill -0 "$ns" 2>/dev/null || break
  sleep 0.05
done
[[ -n "$first" ]] || { echo "run-compositor: $name's namespace did not start" >&2; exit 1; }
# Its socket first, then a client's roundtrips.
deadline=$(($(date +%s) + ready_seconds))
until [[ -S "$run/$socket" ]]; do
  if [[ "$name" == sway || "$name" == labwc ]]; then
    socket="$(cd "$run" && compgen -G "wayland-[0-9]" | head -n1 || true)"
    [[ -n "$socket" ]] && continue
    socket=none
  fi
  kill -0 "$ns" 2>/dev/null || { echo "run-compositor: $name did not start" >&2; exit 1; }
  (($(date +%s) < deadline)) ||
    { echo "run-compositor: $name made no socket within $ready_seconds s" >&2; exit 1; }
  sleep 0.05
done
write in-root <<IN_ROOT
#!/bin/bash
# Runs its arguments inside the root, beside $name.
exec ${sudo[*]} nsenter --target $first --mount --pid --root --wd -- \
  env -i ${env_inside[*]} WAYLAND_DISPLAY=$inside/$socket \
  SWAYSOCK="\$(cd $run && compgen -G 'sway-ipc.*.sock' | sed 's|^|$inside/|' | head -n1)" "\$@"
IN_ROOT
"${sudo[@]}" chmod 0755 "$run/in-root"
in_root="$run/in-root"

until "$in_root" wayland-info >/dev/null 2>&1; do
  kill -0 "$ns" 2>/dev/null || { echo "run-compositor: $name did not start" >&2; exit 1; }
  (($(date +%s) < deadline)) ||
    { echo "run-compositor: $name did not answer within $ready_seconds s" >&2; exit 1; }
  sleep 0.05
done

# The scale where the compositor takes it only once running.
set_scale() {
  case "$name" in
    labwc) "$in_root" wlr-randr --output HEADLESS-1 --custom-mode 1920x1080 --scale "$1" ;;
    mutter) "$in_root" gdctl set --logical-monitor --primary --monitor Meta-0 --scale "$1" ;;
    kwin) "$in_root" env QT_QPA_PLATFORM=wayland kscreen-doctor "output.Virtual-0.scale.$1" ;;
  esac
}
case "$name" in
  labwc) set_scale "$scale" ;;
  mutter | kwin) [[ "$scale" == 1 ]] || set_scale "$scale" >/dev/null ;;
esac
# The socket reaches every user, as an X server's does.
"${sudo[@]}" chmod 0666 "$run/$socket"
# mutter's keys and pointer come through a script inside the root.
[[ "$name" == mutter ]] && "${sudo[@]}" cp "$here/mutter-input.py" "$run/"
input_display=""
if [[ "$name" == weston ]]; then
  input_display="$(ls "$run"/wayland-[0-9] | head -n1)"
  "${sudo[@]}" chmod 0666 "$input_display"
fi
echo "run-compositor: $name ready in $((($(date +%s%N) - start) / 1000000)) ms (scale $scale)" >&2

export WAYLAND_DISPLAY="$run/$socket" IMAVIEW_COMPOSITOR="$name" IMAVIEW_COMPOSITOR_RUN="$run" \
  IMAVIEW_COMPOSITOR_INSIDE="$inside" IMAVIEW_IN_ROOT="$in_root" IMAVIEW_SCALE="$scale" \
  IMAVIEW_INPUT_DISPLAY="$input_display"
unset DISPLAY SWAYSOCK
status=0
"$@" || status=$?
exit "$status"
