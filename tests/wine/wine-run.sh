#!/usr/bin/env bash
# Runs a Windows program under Wine in a throw-away prefix of its own.
#
#   wine-run.sh ROOT PROGRAM.exe [ARGS...]   runs it; its exit code is ours
#   wine-run.sh ROOT --start                 makes the prefix if needed and keeps a wineserver up
#   wine-run.sh ROOT --stop                  ends that wineserver and every program in the prefix
#
# ROOT holds the prefix and the HOME Wine writes to, so nothing outside it is touched. A cold
# Wine start costs seconds; with the server kept up between programs each start is far cheaper.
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

case "${1:-}" in
  --start)
    # What stays running (the server, Wine's own services) must not hold the caller's output
    # open, or ctest would wait for it: their output goes to a log.
    mkdir -p "$WINEPREFIX"
    exec </dev/null >>"$root/wine.log" 2>&1
    # Exit code 2: a server already runs for this prefix, which serves as well.
    wineserver -p"$idle_seconds" || (($? == 2))
    # Made, on the first run, without a display: no dialog appears while Wine sets it up.
    env -u DISPLAY -u WAYLAND_DISPLAY wine wineboot --init
    ;;
  --stop)
    wineserver -k 2>/dev/null || true
    ;;
  *)
    exec wine "$@"
    ;;
esac
