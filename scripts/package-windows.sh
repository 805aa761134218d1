#!/usr/bin/env bash
# Makes the Windows packages from the cross build in <build dir>:
#   imaview-<version>-win64.zip        imaview.exe and README.txt, to run from any folder
#   imaview-<version>-win64-setup.exe  the installer, made by makensis from cmake/windows/imaview.nsi
# The version, publisher and description are the project's, as CMake configured them in that
# build, and the packages are stamped with the release's time, SOURCE_DATE_EPOCH from
# cmake/debian/changelog: the same commit gives the same bytes wherever and whenever it is built.
# usage: package-windows.sh <build dir>
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath "$1")"
program="$build/ui/imaview.exe"
[[ -f "$program" ]] || { echo "package-windows: $program is missing; run make windows" >&2; exit 1; }
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version="$(cached CMAKE_PROJECT_VERSION)"
[[ -n "$version" ]] || { echo "package-windows: no project version in $build/CMakeCache.txt" >&2; exit 1; }
publisher="$(cached IMAVIEW_PUBLISHER)"
summary="$(cached IMAVIEW_SUMMARY)"
[[ -n "$publisher" && -n "$summary" ]] || { echo "package-windows: no publisher or summary in $build/CMakeCache.txt" >&2; exit 1; }
icon="$build/imaview.ico"
[[ -f "$icon" ]] || { echo "package-windows: $icon is missing; run make windows" >&2; exit 1; }
SOURCE_DATE_EPOCH="$(dpkg-parsechangelog -l "$source_dir/cmake/debian/changelog" -STimestamp)"
export SOURCE_DATE_EPOCH
# zip stores local times: the same for everyone in UTC.
export TZ=UTC
strip="$(cached CMAKE_STRIP)"
[[ -x "$strip" ]] || { echo "package-windows: no strip for Windows in $build/CMakeCache.txt" >&2; exit 1; }

zip_file="$build/imaview-$version-win64.zip"
setup_file="$build/imaview-$version-win64-setup.exe"
stage="$build/package-windows"
rm -rf "$stage" "$zip_file" "$setup_file"
mkdir -p "$stage"

# Without the build's debug information, which makes the program many times larger. strip
# writes SOURCE_DATE_EPOCH as the PE time stamp.
"$strip" -o "$stage/imaview.exe" "$program"
# Notepad of older Windows shows LF-only text as one line.
sed 's/$/\r/' "$source_dir/cmake/windows/README.txt" >"$stage/README.txt"
cp "$icon" "$stage/imaview.ico"
# zip keeps each file's time and Unix mode: the release's time, and modes whatever the umask.
chmod 644 "$stage"/*
chmod 755 "$stage/imaview.exe"
touch -d "@$SOURCE_DATE_EPOCH" "$stage"/*
# -X: no Unix owners or times beyond the DOS ones; -j: the two files at the top of the zip.
zip -q -X -j "$zip_file" "$stage/imaview.exe" "$stage/README.txt"

makensis -V2 -NOCD \
  "-DVERSION=$version" \
  "-DPROGRAM=$stage/imaview.exe" \
  "-DPROGRAM_KB=$(( ($(stat -c %s "$stage/imaview.exe") + 1023) / 1024 ))" \
  "-DOUTFILE=$setup_file" \
  "-DICON=$stage/imaview.ico" \
  "-DPUBLISHER=$publisher" \
  "-DDESCRIPTION=$summary" \
  "-DYEAR=$(date -u -d "@$SOURCE_DATE_EPOCH" +%Y)" \
  "$source_dir/cmake/windows/imaview.nsi"
rm -rf "$stage"
echo "package-windows: $zip_file"
echo "package-windows: $setup_file"
