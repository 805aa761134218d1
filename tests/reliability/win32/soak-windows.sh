#!/usr/bin/env bash
# The Windows program's soak, under Wine: the real imaview.exe in a Wine prefix and X server of
# its own, pressed through its window with real keys (xdotool, through XTest), far more often
# than Wine's GDI handle table (65,536 entries) could hold one leaked object per click.
#   soak-windows.sh BUILD-WINDOWS [GOOD-CLICKS]
# GOOD-CLICKS (70,000 by default) presses find 1.ima; after every 50 of them one more finds
# none and its error box is closed with Return. A good press counts once the program has
# opened the file for it (inotify sees the open), a failed one once its box is up: a press the
# input queue loses counts for nothing and is sent again. At the end the visible part of the
# picture on the screen is the file's, pixel for pixel, one more press shows a new file, and
# the private bytes grew by less than 1 MiB from click 1,000 on. GetGuiResources' GDI and USER
# object counts stay flat on Windows; Wine answers 0, and the soak says so.
set -euo pipefail
build="$(realpath "$1")"
clicks="${2:-70000}"
box_every=50
# Memory is compared from this click on, when the program has settled (earlier in a short
# trial run).
settled_click=$((clicks / 2 < 1000 ? clicks / 2 : 1000))
max_growth_bytes=$((1024 * 1024))
# A press that has not opened the file within this many seconds was lost.
press_timeout_s=5

here="$(dirname "$(realpath "$0")")"
wine_run=(bash "$here/../../wine/wine-run.sh" "$build/soak/wine")
work="$build/soak/run"
rm -rf "$work"
mkdir -p "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  "${wine_run[@]}" --stop || true
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  import -window root "$work/failure.png" 2>/dev/null &&
    echo "screen saved to $work/failure.png" >&2
  exit 1
}

# Runs "$2..." every 10 ms or so until it succeeds; gives up after $1 tries.
poll() {
  local tries=$1
  shift
  until "$@" >/dev/null 2>&1; do
    ((--tries > 0)) || return 1
    sleep 0.01
  done
}

echo "starting Wine in $build/soak/wine"
"${wine_run[@]}" --start
export DISPLAY=":$(cat "$build/soak/wine/xvfb.display")"
# A window manager, as on a desktop: it gives the focus, and withdraws a closed box at once
# (without one, Wine waits 2 s for that).
HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
poll 1000 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
  fail "openbox did not start: $(cat "$work/openbox.log")"

# --- fixtures ------------------------------------------------------------------------------
# Two pictures, each with noise in the bits the viewer drops, and their greys as binary PPMs.
fixture() {
  perl -e '
    my ($a, $b) = ($ARGV[2], $ARGV[3]);
    open(my $ima, ">:raw", $ARGV[0]) or die; open(my $ppm, ">:raw", $ARGV[1]) or die;
    print $ppm "P6\n256 256\n255\n";
    for my $y (0..255) { for my $x (0..255) {
      my $grey = ($a * $x + $b * $y) % 256;
      print $ima pack("n", (($x ^ $y) & 0xF) << 12 | $grey << 4 | ($x + $y) & 0xF);
      print $ppm pack("C3", $grey, $grey, $grey);
    } }' "$@"
}
fixture "$work/1.ima" "$work/expected.ppm" 3 5
fixture "$work/next.ima" "$work/next.ppm" 7 2

# --- the program ---------------------------------------------------------------------------
(cd "$work" && exec "${wine_run[@]}" --test "$build/ui/imaview.exe") >"$work/imaview.log" 2>&1 &
pids+=($!)
form="$(timeout 120 xdotool search --sync --onlyvisible --name '^Form1$' | head -n1)" ||
  fail "the main window did not appear"
# Windows titled imaview before any box: the application's own (Wine maps it 1 x 1).
mapfile -t not_boxes < <(xdotool search --onlyvisible --name '^imaview$' || true)

info="$(xwininfo -id "$form")"
wx="$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")"
wy="$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")"
xdotool windowfocus --sync "$form"

# One xdotool for every key, fed line by line.
exec {keys}> >(exec xdotool -)
pids+=($!)
# The program's opens of 1.ima, one line each.
coproc opens { exec inotifywait -m -q -e open --format '%f' "$work"; }
pids+=("$opens_PID")
sleep 0.5  # inotifywait sets its watch

# Counts a lost key, and gives up after many.
lost=0
lost_one() {
  ((++lost))
  ((lost < 100)) || fail "100 keys were lost"
}

# Presses Space until the program opens 1.ima for it.
press_good() {
  local name
  while true; do
    echo "key --delay 0 space" >&"$keys"
    while read -r -t "$press_timeout_s" name <&"${opens[0]}"; do
      [[ $name == 1.ima ]] && return 0
    done
    lost_one
  done
}

# The error box, a window titled imaview that was not there at the start.
box_id() {
  local id
  for id in $(xdotool search --onlyvisible --name '^imaview$'); do
    [[ " ${not_boxes[*]} " == *" $id "* ]] || { echo "$id"; return 0; }
  done
  return 1
}
no_box() { ! box_id; }
form_focused() { [[ "$(xdotool getwindowfocus)" == "$form" ]]; }

# One press without 1.ima: its box comes up and Return closes it.
press_missing() {
  mv "$work/1.ima" "$work/away.ima"
  until echo "key --delay 0 space" >&"$keys" && poll 500 box_id; do lost_one; done
  until echo "key --delay 0 Return" >&"$keys" && poll 500 no_box; do lost_one; done
  # A key sent before the window manager gives the form the focus back would go nowhere.
  poll 1000 form_focused || fail "the form did not get the focus back after the box"
  mv "$work/away.ima" "$work/1.ima"
}

# Milliseconds since the epoch.
now_ms() {
  local micro=${EPOCHREALTIME/./}
  echo $((micro / 1000))
}

figures() {
  "${wine_run[@]}" --test "$build/tests/reliability/imaview-soak-figures.exe" imaview.exe |
    tr -d '\r'
}
figure() { sed -n "s/.*$1=\([0-9]*\).*/\1/p" <<<"$2"; }

# The visible part of the picture, 181 - s by 141 - s for bars s pixels thick, equals PPM.
picture_shown() {
  import -window root -crop "181x141+$((wx + 26))+$((wy + 18))" +repage -depth 8 "$work/screen.ppm"
  perl "$here/../../support/visible-part.pl" "$work/screen.ppm" "$1"
}

# --- the soak ------------------------------------------------------------------------------
echo "soak: $clicks good presses, a missing file after every $box_every"
start=$(now_ms)
boxes=0
for ((click = 1; click <= clicks; ++click)); do
  press_good
  if ((click % box_every == 0)); then
    press_missing
    ((++boxes))
  fi
  if ((click == settled_click)); then
    settled="$(figures)" || fail "cannot read the program's figures"
    echo "at click $click: $settled"
  fi
  if ((click % 10000 == 0)); then
    echo "$click good presses, $boxes boxes, $lost lost, $((($(now_ms) - start) / 1000)) s"
  fi
done
# Every press before the last one was handled once the box after it closed; wait for the
# last one's picture.
poll 1000 picture_shown "$work/expected.ppm" || fail "the last picture on screen is not the file's"
elapsed=$(($(now_ms) - start))
shown="$(picture_shown "$work/expected.ppm")"
final="$(figures)" || fail "cannot read the program's figures"
echo "at the end: $final"

# --- one more press, with a new file --------------------------------------------------------
cp "$work/next.ima" "$work/1.ima.new"
mv "$work/1.ima.new" "$work/1.ima"
press_good
poll 1000 picture_shown "$work/next.ppm" ||
  fail "the press after the soak did not show the new file"
# One open per press: more would have counted presses that never came. A lost press that came
# after all would leave one more.
extra=0
while read -r -t 1 name <&"${opens[0]}"; do
  if [[ $name == 1.ima ]]; then ((++extra)); fi
done
((extra <= lost)) || fail "1.ima was opened $extra times more than presses were counted"

# --- figures -------------------------------------------------------------------------------
growth=$(($(figure private_bytes "$final") - $(figure private_bytes "$settled")))
gdi=("$(figure gdi_objects "$settled")" "$(figure gdi_objects "$final")")
user=("$(figure user_objects "$settled")" "$(figure user_objects "$final")")
echo "soak: $clicks good presses and $boxes error boxes in $((elapsed / 1000)) s" \
  "($(((clicks + boxes) * 1000 / elapsed)) presses/s), $lost keys lost and sent again"
echo "soak: the last picture on screen equals the file's ($shown visible); one more press works"
echo "soak: private bytes grew by $((growth / 1024)) KiB from click $settled_click to the end"
((growth < max_growth_bytes)) || fail "private bytes grew by $growth bytes, 1 MiB or more"
if ((gdi[0] == 0 && user[0] == 0)); then
  echo "soak: GetGuiResources answers 0 (Wine): GDI and USER object counts not checked"
else
  echo "soak: GDI objects ${gdi[0]} -> ${gdi[1]}, USER objects ${user[0]} -> ${user[1]}"
  ((gdi[1] == gdi[0] && user[1] == user[0])) || fail "the GDI or USER object count grew"
fi
echo "soak: passed"
