#!/usr/bin/env bash
# Runs the Windows benchmarks of the build folder BUILD under Wine, one after the other in one
# wineserver and one Xvfb, in a throw-away prefix of their own in BUILD/bench/wine (made on
# the first run).
#
#   run-bench.sh BUILD
set -euo pipefail
build="$(realpath "$1")"
wine_run=(bash "$(dirname "$0")/../../tests/wine/wine-run.sh" "$build/bench/wine")
trap '"${wine_run[@]}" --stop' EXIT
"${wine_run[@]}" --start
"${wine_run[@]}" --test "$build/bench/win32/imaview-bench-startup.exe"
"${wine_run[@]}" --test "$build/bench/win32/imaview-bench-click.exe"
