#!/usr/bin/env bash
# Runs a Windows program under Wine in a throw-away prefix of its own.
#
#   wine-run.sh ROOT PROGRAM.exe [ARGS...]         runs it on the caller's display; its exit
#                                                  code is ours
#   wine-run.sh ROOT --test PROGRAM.exe [ARGS...]  runs it on the test run's X server
#   wine-run.sh ROOT --start                       makes the prefix if needed, starts the test
#                                                  run's X server and keeps a wineserver up
#   wine-run.sh ROOT --stop                        ends that wineserver, every program in the
#                                                  prefix and the X server
#
# ROOT holds the prefix and the HOME Wine writes to, so nothing outside it is touched. A cold
# Wine start costs seconds; with the server kept up between programs each start is far cheaper.
#
# The test run has ONE X server: Wine's desktop process (explorer.exe) lives as long as the
# wineserver and stays on the display it first opened, so a display that ended before the
# server would leave later programs unable to make a window.
set -euo pipefail
root="$(realpath -m "$1")"
shift
mkdir -p "$root/home"
export HOME="$root/home"
export WINEPREFIX="$root/prefix"
export WINEDEBUG=-all
# No Mono or Gecko install prompts, no menu entries or file associations written.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME WINEARCH
# The server's idle lifetime, in seconds, in case --stop never comes (an interrupted run).
idle_seconds=300
# The test run's X server: its display number and process id.
display_file="$root/xvfb.display"
pid_file="$root/xvfb.pid"

stop_x_server() {
  if [[ -s "$pid_file" ]]; then
    kill "$(cat "$pid_file")" 2>/dev/null || true
  fi
  rm -f "$pid_file" "$display_file"
}

use_test_display() {
  [[ -s "$display_file" ]] || { echo "no test X server: run with --start first" >&2; exit 1; }
  export DISPLAY=":$(cat "$display_file")"
}

case "${1:-}" in
  --start)
    # What stays running (the server, Wine's own services, the X server) must not hold the
    # caller's output open, or ctest would wait for it: their output goes to a log.
    mkdir -p "$WINEPREFIX"
    exec </dev/null >>"$root/wine.log" 2>&1
    # A server left over from an interrupted run would keep its desktop on a dead display.
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    stop_x_server
    # 24 bits, 96 dpi, like every other test display. -displayfd: the server picks a free
    # display itself; -noreset: it stays up between clients.
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset \
      3>"$display_file.tmp" &
    echo $! >"$pid_file"
    for _ in $(seq 300); do
      [[ -s "$display_file.tmp" ]] && break
      kill -0 "$(cat "$pid_file")" 2>/dev/null || { echo "Xvfb did not start"; exit 1; }
      sleep 0.1
    done
    [[ -s "$display_file.tmp" ]] || { echo "Xvfb did not start"; stop_x_server; exit 1; }
    head -n1 "$display_file.tmp" >"$display_file"
    rm -f "$display_file.tmp"
    wineserver -p"$idle_seconds"
    # The X server ends with the wineserver, should --stop never come.
    setsid bash -c 'wineserver -w; kill "$1" 2>/dev/null' _ "$(cat "$pid_file")" &
    use_test_display
    wine wineboot --init
    ;;
  --stop)
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    stop_x_server
    ;;
  --test)
    shift
    use_test_display
    exec wine "$@"
    ;;
  *)
    exec wine "$@"
    ;;
esac
