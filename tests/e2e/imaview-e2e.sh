#!/usr/bin/env bash
# End to end: the real imaview in its own X server under a window manager.
# Press the button, compare what is on screen with the fixture's greys, make a
# missing file show its box, close the window and expect exit code 0.
# usage: imaview-e2e.sh <path to imaview> [runner...]
# The runner, when given, starts the program: the Windows build's Wine wrapper, for example.
# IMAVIEW_E2E_DPI=144 runs it on a screen of 144 dpi, where the form's font and controls are
# scaled and its stored size is not.
set -euo pipefail
dpi="${IMAVIEW_E2E_DPI:-96}"

here="$(dirname "$(realpath "$0")")"
imaview="$(realpath "$1")"
shift
runner=("$@")
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  import -window root "$work/failure.png" 2>/dev/null && cp "$work/failure.png" /tmp/imaview-e2e-failure.png &&
    echo "screen saved to /tmp/imaview-e2e-failure.png" >&2
  exit 1
}

# Runs "$@" every 0.2 s until it succeeds; gives up after about 60 s.
poll() {
  local tries=300
  until "$@" >/dev/null 2>&1; do
    ((--tries > 0)) || return 1
    sleep 0.2
  done
}

# --- X server and window manager -------------------------------------------------------
# -displayfd: the server picks a free display and names it once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi "$dpi" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
poll test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
poll sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
  fail "openbox did not start: $(cat "$work/openbox.log")"

# --- fixture ---------------------------------------------------------------------------
# Grey (x, y) = (3x + 5y) mod 256, stored in bits 4-11; bits 0-3 and 12-15 carry noise the
# viewer must drop. Also writes the expected picture as a binary PPM.
perl -e '
  open(my $ima, ">:raw", "$ARGV[0]") or die; open(my $ppm, ">:raw", "$ARGV[1]") or die;
  print $ppm "P6\n256 256\n255\n";
  for my $y (0..255) { for my $x (0..255) {
    my $grey = (3 * $x + 5 * $y) % 256;
    print $ima pack("n", (($x ^ $y) & 0xF) << 12 | $grey << 4 | ($x + $y) & 0xF);
    print $ppm pack("C3", $grey, $grey, $grey);
  } }' "$work/1.ima" "$work/expected.ppm"

# --- start ------------------------------------------------------------------------------
# A finished child still answers kill -0 until reaped, so its exit code comes back through a file.
(
  cd "$work"
  "${runner[@]}" "$imaview" &
  echo $! >"$work/imaview.pid"
  status=0
  wait $! || status=$?
  echo "$status" >"$work/imaview.status"
) >"$work/imaview.log" 2>&1 &
poll test -s "$work/imaview.pid" || fail "imaview did not start"
pids+=("$(cat "$work/imaview.pid")")

form="$(timeout 60 xdotool search --sync --onlyvisible --name '^Form1$' | head -n1)" ||
  fail "the main window did not appear"

# Absolute position of the form's client area, where its controls are laid out.
geometry() {
  local info
  info="$(xwininfo -id "$form")"
  wx="$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")"
  wy="$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")"
}
geometry

# The top-left W x H of the picture lies at (X, Y) of the form's client area.
picture_at() {
  geometry
  import -window root -crop "${3}x${4}+$((wx + $1))+$((wy + $2))" +repage -depth 8 "$work/part.ppm"
  perl -e '
    sub load { open(my $f, "<:raw", $_[0]) or die; local $/; my $d = <$f>;
               $d =~ s/^P6\s+(\d+)\s+(\d+)\s+255\s//s or die "not a PPM"; return ($1, $2, $d); }
    my ($w, $h, $part) = load($ARGV[0]);
    my ($fixtureW, undef, $fixture) = load($ARGV[1]);
    for my $y (0 .. $h - 1) {
      exit 1 if substr($part, 3 * $y * $w, 3 * $w) ne substr($fixture, 3 * $y * $fixtureW, 3 * $w);
    }' "$work/part.ppm" "$work/expected.ppm"
}
# Layout of Unit1.dfm: ScrollBox1 at (24, 16) with a 2-pixel client edge, Button1 at
# (216, 24) sized 75 x 25. At 144 dpi the text height goes from 13 to 20 pixels and the controls
# with it: ScrollBox1 lies at (37, 25), 285 x 223, and Button1 at (332, 37), beyond the form's
# client width, under its own vertical bar; Space presses it, since it has the focus.
if [[ $dpi == 144 ]]; then
  box_x=37 box_y=25
  press() { xdotool windowactivate --sync "$form" key space; }
else
  box_x=24 box_y=16
  press() { xdotool mousemove $((wx + 216 + 37)) $((wy + 24 + 12)) click 1; }
fi
picture_x=$((wx + box_x + 2))
picture_y=$((wy + box_y + 2))

press

# The visible part of the picture is (181 - s) x (141 - s) for scroll bars s pixels thick;
# the largest window onto the picture that equals the fixture pixel for pixel is that part. At
# 144 dpi the form's own bars cover the box's bottom: its top-left 200 x 150 must match.
picture_shown() {
  if [[ $dpi == 144 ]]; then
    picture_at $((box_x + 2)) $((box_y + 2)) 200 150 && echo "visible part 200 x 150 equals the fixture"
    return
  fi
  import -window root -crop "181x141+${picture_x}+${picture_y}" +repage -depth 8 "$work/screen.ppm"
  local part
  part="$(perl "$here/../support/visible-part.pl" "$work/screen.ppm" "$work/expected.ppm")" || return 1
  echo "visible part $part equals the fixture"
}
poll picture_shown || fail "the picture on screen differs from the fixture"
shown="$(picture_shown)"
echo "$shown"
# The scroll bars' thickness is the platform's: 16 pixels here, 17 under Wine.
bar=$((181 - $(sed -n 's/visible part \([0-9]*\) x.*/\1/p' <<<"$shown")))

# --- a missing file ---------------------------------------------------------------------
rm "$work/1.ima"
press
# The box titled imaview; on Windows the application's own window has that title too, but
# it has no size (Wine maps it 1 x 1).
message_box() {
  local id
  for id in $(xdotool search --onlyvisible --name '^imaview$'); do
    [[ "$(xwininfo -id "$id" | sed -n 's/.*Width: *//p')" -gt 1 ]] && echo "$id" && return 0
  done
  return 1
}
poll message_box || fail "no message box titled imaview appeared"
box="$(message_box)"
echo "message box titled imaview shown"
# Its title bar offers closing only: the window manager allows no resizing or maximising, and
# the Motif hints (flags, functions, decorations) ask for moving and closing, and a title bar
# with its menu and no minimise or maximise button. Openbox keeps its theme's buttons anyway.
box_actions() { xprop -id "$box" _NET_WM_ALLOWED_ACTIONS _MOTIF_WM_HINTS; }
box_close_only() {
  local actions
  actions="$(box_actions)"
  grep -q _NET_WM_ACTION_CLOSE <<<"$actions" &&
    ! grep -Eq '_NET_WM_ACTION_(MAXIMIZE|RESIZE)' <<<"$actions" &&
    grep -q '_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x24, 0x1a,' <<<"$actions"
}
poll box_close_only || fail "the box offers more than closing: $(box_actions)"
echo "the box offers closing only"
xdotool windowactivate --sync "$box" key Return
box_gone() { ! message_box; }
poll box_gone || fail "Return did not close the message box"
echo "Return closed the box"
poll picture_shown || fail "the old picture did not stay"

# --- the window manager resizes and maximises the frame ----------------------------------
# At 96 dpi, where the form's layout is the stored one.
if [[ $dpi == 96 ]]; then
size_is() {
  local info
  info="$(xwininfo -id "$form")"
  [[ "$(sed -n 's/.*Width: *//p' <<<"$info")x$(sed -n 's/.*Height: *//p' <<<"$info")" == "$1" ]]
}
# 0xRRGGBB of the form's client pixel (X, Y).
pixel_at() {
  geometry
  import -window root -crop "1x1+$((wx + $1))+$((wy + $2))" +repage -depth 8 rgb:- | od -An -tx1 | tr -d ' \n'
}
# The button face, from the form's own background left of the scroll box.
face="$(pixel_at 4 4)"
face_at() { [[ "$(pixel_at "$1" "$2")" == "$face" ]]; }
# Some dark pixel, the arrow's glyph (black here, dark grey under Wine), in the S x S square
# at (X, Y) of the client area.
glyph_at() {
  geometry
  import -window root -crop "${3}x${3}+$((wx + $1))+$((wy + $2))" +repage -depth 8 rgb:- |
    perl -e 'local $/; my @p = unpack("C*", <STDIN>);
      for (my $i = 0; $i + 2 < @p; $i += 3) { exit 0 if $p[$i] < 128 && $p[$i + 1] < 128 && $p[$i + 2] < 128 }
      exit 1'
}

# Smaller than the controls' extent (291 x 161): the form shows both of its own bars over its
# right and bottom edges.
wmctrl -i -r "$form" -e 0,-1,-1,250,150
poll size_is 250x150 || fail "the window manager could not resize the window to 250 x 150"
echo "resized to 250 x 150 by the window manager"
# The scroll box's visible part loses its rows below the form's client height.
visible=$((181 - bar))
poll picture_at 26 18 $visible $((150 - bar - 18)) || fail "the picture moved when the window was made smaller"
# The black glyphs of the bars' far arrows.
glyph_at $((250 - bar)) $((150 - 2 * bar)) $bar || fail "no vertical scroll bar on the form"
glyph_at $((250 - 2 * bar)) $((150 - bar)) $bar || fail "no horizontal scroll bar on the form"
# The form's down arrow scrolls its controls up by 8 pixels.
xdotool mousemove $((wx + 250 - bar / 2)) $((wy + 150 - bar - bar / 2)) click 1
poll picture_at 26 10 $visible $((150 - bar - 10)) || fail "the form's down arrow did not scroll it by 8 pixels"
echo "the form shows its scroll bars and scrolls with them"

wmctrl -i -r "$form" -b add,maximized_vert,maximized_horz
maximised() { geometry; [[ $wx -le 10 ]] && ! size_is 250x150 && face_at 600 400; }
poll maximised || fail "the window manager could not maximise the window"
echo "maximised by the window manager"
# The controls are back at their stored places and no bar is left.
poll picture_at 26 18 $visible $((141 - bar)) || fail "the picture is not at its place in the maximised window"
geometry
info="$(xwininfo -id "$form")"
mw="$(sed -n 's/.*Width: *//p' <<<"$info")"
mh="$(sed -n 's/.*Height: *//p' <<<"$info")"
face_at $((mw - 8)) $((mh / 2)) || fail "a vertical bar is left in the maximised window"
face_at $((mw / 2)) $((mh - 8)) || fail "a horizontal bar is left in the maximised window"

wmctrl -i -r "$form" -b remove,maximized_vert,maximized_horz
poll size_is 250x150 || fail "restoring did not bring back 250 x 150"
echo "restored to 250 x 150"
fi

# --- closing ------------------------------------------------------------------------------
xdotool windowactivate --sync "$form" key alt+F4
poll test -s "$work/imaview.status" || fail "closing the window did not end the program"
status="$(cat "$work/imaview.status")"
[[ $status -eq 0 ]] || fail "imaview ended with exit code $status: $(cat "$work/imaview.log")"
echo "closing the window ended imaview with exit code 0"
echo "e2e: all checks passed"
