#!/usr/bin/env bash
# Starts <program> in an empty folder on $DISPLAY, waits for its main window and ends it.
# usage: window-appears.sh <program>
set -euo pipefail
program="$(realpath "$1")"
work="$(mktemp -d)"
pid=""
cleanup() {
  if [[ -n "$pid" ]]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

cd "$work"
"$program" 2>"$work/stderr" &
pid=$!
window=""
for _ in $(seq 150); do
  window="$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n1)" || true
  [[ -n "$window" ]] && break
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: $program ended without showing its window" >&2
    cat "$work/stderr" >&2
    exit 1
  fi
  sleep 0.2
done
[[ -n "$window" ]] || { echo "FAIL: no window of $program appeared in 30 s" >&2; exit 1; }
kill -0 "$pid" 2>/dev/null || { echo "FAIL: $program ended after showing its window" >&2; exit 1; }
echo "window $window of $program appeared"
