#!/usr/bin/env bash
# Makes the Windows packages from the cross build in <build dir>:
#   imaview-<version>-win64.zip        imaview.exe and README.txt, to run from any folder
#   imaview-<version>-win64-setup.exe  the installer, made by makensis from cmake/windows/imaview.nsi
# The version is the project's, as CMake configured it in that build.
# usage: package-windows.sh <build dir>
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath "$1")"
program="$build/ui/imaview.exe"
[[ -f "$program" ]] || { echo "package-windows: $program is missing; run make windows" >&2; exit 1; }
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
[[ -n "$version" ]] || { echo "package-windows: no project version in $build/CMakeCache.txt" >&2; exit 1; }
strip="$(sed -n 's/^CMAKE_STRIP:FILEPATH=//p' "$build/CMakeCache.txt")"
[[ -x "$strip" ]] || { echo "package-windows: no strip for Windows in $build/CMakeCache.txt" >&2; exit 1; }

zip_file="$build/imaview-$version-win64.zip"
setup_file="$build/imaview-$version-win64-setup.exe"
stage="$build/package-windows"
rm -rf "$stage" "$zip_file" "$setup_file"
mkdir -p "$stage"

# Without the build's debug information, which makes the program many times larger. The PE
# time stamp strip writes is the program file's time, so stripping it again gives the same
# bytes (the package check does).
SOURCE_DATE_EPOCH="$(stat -c %Y "$program")" "$strip" -o "$stage/imaview.exe" "$program"
# Notepad of older Windows shows LF-only text as one line.
sed 's/$/\r/' "$source_dir/cmake/windows/README.txt" >"$stage/README.txt"
# -X: no Unix owners or times beyond the DOS ones; -j: the two files at the top of the zip.
zip -q -X -j "$zip_file" "$stage/imaview.exe" "$stage/README.txt"

makensis -V2 -NOCD \
  "-DVERSION=$version" \
  "-DPROGRAM=$stage/imaview.exe" \
  "-DPROGRAM_KB=$(( ($(stat -c %s "$stage/imaview.exe") + 1023) / 1024 ))" \
  "-DOUTFILE=$setup_file" \
  "$source_dir/cmake/windows/imaview.nsi"
rm -rf "$stage"
echo "package-windows: $zip_file"
echo "package-windows: $setup_file"
