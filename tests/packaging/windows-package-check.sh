#!/usr/bin/env bash
# Checks the Windows packages in <build dir> the way a user gets them, under Wine in a
# throw-away prefix of its own and in its own Xvfb with openbox:
# - the zip holds imaview.exe and README.txt only, the README names every message, and the
#   zip's program starts from a folder holding a 1.ima and shows its window;
# - the exe's MAINICON is still the one 32 x 32 image in 16 colours, and the installer shows
#   the program's icon at every size (wrestool and icotool read them back);
# - the installer, run with /S, puts imaview.exe and imaview.ico (16 to 256 px, 32-bit with
#   alpha, 256 px as PNG) in Program Files, the Start-menu shortcut "imaview" on it with
#   Documents as its working folder and imaview.ico as its icon, and the uninstall entry with
#   that icon and the .deb's publisher and description, and nothing else; the program started
#   through the shortcut shows its window there;
# - the uninstaller, run with /S, takes all of that back and nothing else.
# usage: windows-package-check.sh <build dir>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(realpath "$1")"

# Everything below wants a display of its own.
if [[ -z "${IMAVIEW_PACKAGE_CHECK_X:-}" ]]; then
  IMAVIEW_PACKAGE_CHECK_X=1 exec bash "$here/../run-in-xvfb.sh" bash "$0" "$build"
fi

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
step() { echo "windows-package-check: $*"; }

cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version="$(cached CMAKE_PROJECT_VERSION)"
[[ -n "$version" ]] || fail "no project version in $build/CMakeCache.txt"
publisher="$(cached IMAVIEW_PUBLISHER)"
summary="$(cached IMAVIEW_SUMMARY)"
zip_file="$build/imaview-$version-win64.zip"
setup_file="$build/imaview-$version-win64-setup.exe"
program="$build/ui/imaview.exe"
shell_link_info="$build/tests/windows/shell-link-info.exe"
for file in "$zip_file" "$setup_file" "$program" "$shell_link_info"; do
  [[ -f "$file" ]] || fail "$file is missing; run make package-windows"
done
# The program as the packages must hold it: stripped as scripts/package-windows.sh strips it.
shipped="$(mktemp)"
group="$(mktemp)"
trap 'rm -f "$shipped" "$group"' EXIT
strip="$(cached CMAKE_STRIP)"
SOURCE_DATE_EPOCH="$(dpkg-parsechangelog -l "$here/../../cmake/debian/changelog" -STimestamp)" \
  "$strip" -o "$shipped" "$program"

# --- the zip's contents ---------------------------------------------------------------------
listed="$(unzip -Z1 "$zip_file" | sort | tr '\n' ' ')"
[[ "$listed" == "README.txt imaview.exe " ]] || fail "the zip holds '$listed', not README.txt and imaview.exe"
unzip -p "$zip_file" imaview.exe | cmp -s - "$shipped" || fail "the zip's imaview.exe is not $program, stripped"
readme="$(unzip -p "$zip_file" README.txt | tr -d '\r')"
# Every message of the README's error table, as the program shows it.
messages="$(sed -n 's/^| `\([^`]*\)` |.*/\1/p' "$here/../../README.md")"
[[ -n "$messages" ]] || fail "no messages found in README.md's error table"
while IFS= read -r message; do
  grep -qxF "$message" <<<"$readme" || fail "README.txt does not explain '$message'"
done <<<"$messages"
step "the zip holds imaview.exe and README.txt, which explains $(wc -l <<<"$messages") messages"

# --- the icons, read back out of what was built --------------------------------------------
# The icons of a PE file's icon group <name>, one "<width> <bit depth>" a line. Through a
# file: icotool does not find a PNG-compressed picture in a pipe.
icon_group() {
  wrestool -x --type=group_icon --name="$2" "$1" >"$group" 2>/dev/null || true
  icotool -l "$group" 2>/dev/null | sed -n 's/.*--width=\([0-9]*\).*--bit-depth=\([0-9]*\).*/\1 \2/p'
}
# The window's own icon does not change: one 32 x 32 image in 16 colours (4 bits).
[[ "$(icon_group "$shipped" MAINICON)" == "32 4" ]] ||
  fail "imaview.exe's MAINICON is not the one 32 x 32 16-colour image: $(icon_group "$shipped" MAINICON | tr '\n' ';')"
ico_sizes_px=(16 20 24 32 40 48 64 256)
expected_ico="$(printf '%s 32\n' "${ico_sizes_px[@]}")"
# Each size of <ico> once, 32-bit with alpha, and the 256 px one stored as PNG.
check_ico() {
  local ico="$1" listed count offset
  listed="$(icotool -l "$ico" | sed -n 's/.*--width=\([0-9]*\).*--bit-depth=\([0-9]*\).*/\1 \2/p' | sort -n)"
  [[ "$listed" == "$expected_ico" ]] || fail "$ico holds '$(tr '\n' ';' <<<"$listed")', not ${ico_sizes_px[*]} px in 32 bits"
  # The directory: 6 bytes, then 16 a picture, its data's offset in the last 4.
  count="$(od -An -tu2 -j4 -N2 "$ico" | tr -d ' ')"
  for ((i = 0; i < count; i++)); do
    [[ "$(od -An -tu1 -j$((6 + 16 * i)) -N1 "$ico" | tr -d ' ')" == 0 ]] || continue # 0 is 256 px
    offset="$(od -An -tu4 -j$((6 + 16 * i + 12)) -N4 "$ico" | tr -d ' ')"
    [[ "$(od -An -c -j"$offset" -N4 "$ico" | tr -d ' ')" == '211PNG' ]] || fail "$ico's 256 px picture is not PNG"
    return
  done
  fail "$ico has no 256 px picture"
}
check_ico "$build/imaview.ico"
# The installer's own icon is the same picture, at every size the ico has.
[[ "$(icon_group "$setup_file" 103 | sort -n)" == "$expected_ico" ]] ||
  fail "the installer's icon is not imaview.ico: $(icon_group "$setup_file" 103 | tr '\n' ';')"
step "MAINICON is the one 32 x 32 16-colour image; imaview.ico and the installer's icon hold ${ico_sizes_px[*]} px"

# --- a Wine prefix of the check's own, set up as the Windows tests set up theirs -------------
# tests/wine/wine-run.sh runs every Wine program with the prefix and the HOME Wine writes to in
# <work>; --stop ends the server and everything in the prefix.
wine_run="$here/../wine/wine-run.sh"
work="$build/package-check"
in_wine() { bash "$wine_run" "$work" "$@"; }
# A server a killed run left behind would outlive its deleted prefix.
if [[ -d "$work/prefix" ]]; then in_wine --stop; fi
rm -rf "$work"
mkdir -p "$work/portable"
prefix="$work/prefix"
home="$work/home"
openbox_pid=""
cleanup() {
  rm -f "$shipped" "$group"
  in_wine --stop
  if [[ -n "$openbox_pid" ]]; then
    kill "$openbox_pid" 2>/dev/null || true
    wait "$openbox_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT

openbox >"$work/openbox.log" 2>&1 &
openbox_pid=$!
for _ in $(seq 100); do
  wmctrl -m >/dev/null 2>&1 && break
  sleep 0.1
done
wmctrl -m >/dev/null 2>&1 || fail "openbox did not start"

# The prefix is made here, not by --start: that makes it without a display, and Wine's desktop
# process then has none either, so no window of the program would ever show. The server stays
# up for the whole check and ends by itself 30 s after its last client if the check is killed.
mkdir -p "$prefix"
WINEPREFIX="$prefix" wineserver -p30
in_wine wineboot --init >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; fail "wineboot failed"; }

link_info() { in_wine "$shell_link_info" "$@" 2>"$work/shell-link-info.log"; }
unix_path() { realpath -m "$(in_wine winepath -u "$1" 2>/dev/null | tr -d "\r")"; }

mapfile -t folders < <(link_info folders)
((${#folders[@]} == 3)) || fail "the Windows folders could not be read"
documents="${folders[0]}"
programs="${folders[1]}"
instdir="${folders[2]}\\imaview"
shortcut="$programs\\imaview.lnk"
documents_unix="$(unix_path "$documents")"
instdir_unix="$(unix_path "$instdir")"
shortcut_unix="$(unix_path "$shortcut")"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\imaview'

# Every file in the prefix (Documents is a link into HOME, listed apart), and the temp
# folder left out: the uninstaller's own copy runs from there.
snapshot() {
  find "$prefix/drive_c" "$home" \( -path '*/Temp/*' \) -prune -o -print | sort
}

# The pid of the Windows process in this prefix whose program is <windows path>.
windows_pid() {
  local pid
  for pid in $(pgrep -f 'imaview\.exe' || true); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$prefix" || continue
    [[ "$(tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | head -n1)" == "$1" ]] && { echo "$pid"; return; }
  done
}

# Runs <command...> in the background, waits for the window "Form1" of the process whose
# program is <windows path>, checks that its working folder is <unix folder>, then closes the
# window as a user would and expects the process to end, and the command with exit code 0.
# The process is followed by itself: `start` returns at once when it opens a shortcut.
shows_window() {
  local windows_path="$1" folder="$2"
  shift 2
  "$@" >"$work/run.log" 2>&1 &
  local runner=$! window="" pid=""
  for _ in $(seq 150); do
    window="$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n1)" || true
    [[ -n "$window" ]] && pid="$(windows_pid "$windows_path")"
    [[ -n "$pid" ]] && break
    sleep 0.2
  done
  [[ -n "$pid" ]] || { cat "$work/run.log" >&2; fail "no window of $windows_path appeared in 30 s"; }
  local cwd
  cwd="$(readlink "/proc/$pid/cwd")"
  [[ "$cwd" == "$(realpath "$folder")" ]] || fail "$windows_path runs in $cwd, not $folder"
  wmctrl -i -c "$window"
  for _ in $(seq 100); do
    [[ -e "/proc/$pid" ]] || break
    sleep 0.1
  done
  [[ ! -e "/proc/$pid" ]] || fail "$windows_path did not end when its window was closed"
  local status=0
  wait "$runner" || status=$?
  ((status == 0)) || { cat "$work/run.log" >&2; fail "$* ended with exit code $status"; }
}

# The 1.ima a user puts where the program starts. Its contents do not matter: nothing here
# presses the button.
write_sample_file() { head -c 131072 /dev/zero >"$1/1.ima"; }

# --- the zip's program starts from its own folder --------------------------------------------
unzip -q "$zip_file" -d "$work/portable"
write_sample_file "$work/portable"
portable_windows="$(in_wine winepath -w "$work/portable/imaview.exe" 2>/dev/null | tr -d '\r')"
(cd "$work/portable" && shows_window "$portable_windows" "$work/portable" in_wine "$portable_windows")
step "the zip's imaview.exe showed its window, started in its own folder"

# --- silent install ----------------------------------------------------------------------------
before="$(snapshot)"
in_wine "$setup_file" /S || fail "the installer /S ended with exit code $?"
cmp -s "$instdir_unix/imaview.exe" "$shipped" || fail "$instdir\\imaview.exe is not $program, stripped"
check_ico "$instdir_unix/imaview.ico"
added="$(comm -13 <(echo "$before") <(snapshot))"
expected="$(printf '%s\n' "$instdir_unix" "$instdir_unix/imaview.exe" "$instdir_unix/imaview.ico" \
  "$instdir_unix/uninstall.exe" "$shortcut_unix" | sort)"
[[ "$added" == "$expected" ]] || fail "the installer added:
$added
expected:
$expected"
[[ -z "$(comm -23 <(echo "$before") <(snapshot))" ]] || fail "the installer removed files"
step "the installer put imaview.exe, imaview.ico and uninstall.exe in $instdir and the shortcut, nothing else"

mapfile -t link < <(link_info "$shortcut")
((${#link[@]} == 3)) || fail "$shortcut cannot be read: $(cat "$work/shell-link-info.log")"
[[ "${link[0]:-}" == "$instdir\\imaview.exe" ]] || fail "the shortcut points at '${link[0]:-}', not $instdir\\imaview.exe"
[[ "${link[1]:-}" == "$documents" ]] || fail "the shortcut starts in '${link[1]:-}', not $documents"
[[ "${link[2]:-}" == "$instdir\\imaview.ico,0" ]] || fail "the shortcut's icon is '${link[2]:-}', not $instdir\\imaview.ico,0"
step "the shortcut points at $instdir\\imaview.exe, starts in $documents and shows imaview.ico"

entry="$(in_wine reg query "$uninstall_key" /reg:64 2>/dev/null | tr -d '\r')" || fail "no uninstall entry $uninstall_key"
value() { awk -v name="$1" '$1 == name { sub(/^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+/, ""); print }' <<<"$entry"; }
expect_value() {
  [[ "$(value "$1")" == "$2" ]] || fail "the uninstall entry's $1 is '$(value "$1")', not '$2'"
}
expect_value DisplayName imaview
expect_value DisplayVersion "$version"
expect_value DisplayIcon "$instdir\\imaview.ico"
expect_value Publisher "$publisher"
expect_value Comments "$summary"
expect_value UninstallString "\"$instdir\\uninstall.exe\""
expect_value QuietUninstallString "\"$instdir\\uninstall.exe\" /S"
step "the uninstall entry names imaview $version, $publisher, its icon and its uninstaller"

# --- the installed program, started through the shortcut, runs in Documents -------------------
write_sample_file "$documents_unix"
shows_window "$instdir\\imaview.exe" "$documents_unix" in_wine start "$shortcut"
step "the shortcut started $instdir\\imaview.exe in $documents and it showed its window"

# --- silent uninstall ---------------------------------------------------------------------------
# An uninstaller started in its own folder copies itself to the temp folder, starts the copy
# and returns at once. Doing that copy here and running it with _?= waits for the end.
# _?= must be the command line's last text, unquoted: Wine quotes any argument with a space
# in it, so the folder goes in as words.
cp "$instdir_unix/uninstall.exe" "$work/uninstall-copy.exe"
read -ra instdir_words <<<"_?=$instdir"
in_wine "$work/uninstall-copy.exe" /S "${instdir_words[@]}" || fail "the uninstaller /S ended with exit code $?"
# The 1.ima put in Documents is the user's, and stays.
expected="$(printf '%s\n' "$before" "$documents_unix/1.ima" | sort)"
[[ "$(snapshot)" == "$expected" ]] ||
  fail "after the uninstall the prefix differs from before the install:
$(diff <(echo "$expected") <(snapshot))"
if in_wine reg query "$uninstall_key" /reg:64 >/dev/null 2>&1; then fail "the uninstall entry is still there"; fi
step "the uninstaller removed the program, its folder, the shortcut and the uninstall entry"

# --- the entry's quiet uninstall as Windows runs it, with a file of the user's -----------------
# Once in CI (not seen in dozens of runs here) this install ended with exit code 1 right after
# the uninstall above. Until the cause is known, such a run shows what Wine had going and the
# folders, and installs once more: the check stays about the installer, not the timing.
status=0
in_wine "$setup_file" /S || status=$?
if ((status != 0)); then
  echo "windows-package-check: the second install ended with exit code $status; the processes, $instdir and Temp:" >&2
  ps -eo pid,etime,args | grep -i '\.exe' | grep -v grep >&2 || true
  find "$instdir_unix" "$prefix/drive_c/users" -path '*Temp*' 2>/dev/null | head -40 >&2 || true
  ls -la "$instdir_unix" >&2 2>&1 || true
  sleep 2
  in_wine "$setup_file" /S || fail "the second install ended with exit code $status, and again with $?"
  step "the second install ended with exit code $status at first, and worked when run again"
fi
echo "mine" >"$instdir_unix/notes.txt"
in_wine "$instdir_unix/uninstall.exe" /S >/dev/null 2>&1 || fail "the uninstaller /S ended with exit code $?"
# Its copy goes on alone; the entry goes last.
deadline=$((SECONDS + 30))
while in_wine reg query "$uninstall_key" /reg:64 >/dev/null 2>&1; do
  ((SECONDS < deadline)) || fail "the quiet uninstall did not finish in 30 s"
  sleep 0.2
done
left="$(find "$instdir_unix" "$shortcut_unix" 2>/dev/null | sort | tr "\n" " " || true)"
[[ "$left" == "$instdir_unix $instdir_unix/notes.txt " ]] ||
  fail "after the quiet uninstall, '$left' is left; only the user's notes.txt and its folder should be"
step "the quiet uninstall kept the user's file in $instdir and removed the rest"
step "passed"
