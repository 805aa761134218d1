#!/usr/bin/env bash
# The real imaview in one of today's compositors, as a person uses it, row by row. Run it in
# run-compositor.sh, which starts the compositor and says which it is.
# usage: imaview-rows.sh <imaview> <wl-virtual-input> [change]
# Rows: start; Space shows the picture; the error box (1.ima missing) and Return; resizes large,
# small and back while Return repeats; the scroll bar's menu by keys; close, exit code 0; no
# sanitizer report; every buffer the program sent is its destination times the scale exactly.
# With "change" the output goes from its first scale to 1 and then to 2 while the program runs,
# and the picture is checked at each. Pixels are read where the compositor gives screenshots
# (sway and labwc: grim; weston: weston-screenshooter); there the visible picture must equal the
# file's grey levels device pixel for device pixel.
# Each row prints "row <compositor> <scale> <row> PASS|FAIL|KNOWN|BLOCKED|SKIP: <what>". A row
# named in the known failures (IMAVIEW_COMPOSITOR_KNOWN_FAILURES, a file; "none" for no list;
# default: known-failures.txt beside this script) fails as KNOWN, which does not fail the run.
# Exits 1 when any other row fails.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
imaview="$(realpath "$1")"
vinput="$(realpath "$2")"
change="${3:-}"
comp="$IMAVIEW_COMPOSITOR"
scale="$IMAVIEW_SCALE"
run="$IMAVIEW_COMPOSITOR_RUN"
in_root="$IMAVIEW_IN_ROOT"
label="$scale"
[[ -n "$change" ]] && label="$scale-1-2"
# Bounds for a busy, sanitized machine: generous, left early once the condition holds.
wait_seconds="${IMAVIEW_ROW_SECONDS:-30}"
known_file="${IMAVIEW_COMPOSITOR_KNOWN_FAILURES:-$here/known-failures.txt}"

work="$(mktemp -d /tmp/imaview-rows.XXXXXX)"
log="$work/imaview.log"
pid=""
cleanup() {
  [[ -n "$pid" ]] && kill -KILL "$pid" 2>/dev/null
  [[ -n "${INPUT_PID:-}" ]] && kill "$INPUT_PID" 2>/dev/null
  [[ -n "${watch_pid:-}" ]] && kill "$watch_pid" 2>/dev/null
  wait 2>/dev/null
  if [[ -n "${IMAVIEW_ROWS_KEEP:-}" ]]; then
    rm -rf "${IMAVIEW_ROWS_KEEP:?}/$comp-$label" && mkdir -p "$IMAVIEW_ROWS_KEEP" &&
      cp -r "$work" "$IMAVIEW_ROWS_KEEP/$comp-$label" &&
      echo "kept the run in $IMAVIEW_ROWS_KEEP/$comp-$label" >&2
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# --- results --------------------------------------------------------------------------------
failed=0 passed=0 known=0
known_row() {
  [[ "$known_file" != none && -f "$known_file" ]] || return 1
  local c s r
  while read -r c s r _; do
    [[ -z "$c" || "$c" == \#* ]] && continue
    # shellcheck disable=SC2053  # the list's fields are globs
    [[ "$comp" == $c && "$label" == $s && "$1" == $r ]] && return 0
  done <"$known_file"
  return 1
}
row() {  # row <name> <PASS|FAIL|SKIP|BLOCKED> <what>
  local result="$2"
  if [[ "$result" == FAIL ]] && known_row "$1"; then result=KNOWN; fi
  case "$result" in
    PASS) ((++passed)) ;;
    FAIL) ((++failed)) ;;
    KNOWN) ((++known)) ;;
  esac
  [[ "$2" == PASS ]] && known_row "$1" && result="PASS (listed among the known failures)"
  echo "row $comp $label $1 $result: $3"
}

# --- the program and its log ----------------------------------------------------------------
# Grey (x, y) = (3x + 5y) mod 256 in bits 4-11; bits 0-3 and 12-15 carry noise the viewer must
# drop. expected.ppm is the picture it must show.
perl -e '
  open(my $ima, ">:raw", "$ARGV[0]") or die; open(my $ppm, ">:raw", "$ARGV[1]") or die;
  print $ppm "P6\n256 256\n255\n";
  for my $y (0..255) { for my $x (0..255) {
    my $grey = (3 * $x + 5 * $y) % 256;
    print $ima pack("n", (($x ^ $y) & 0xF) << 12 | $grey << 4 | ($x + $y) & 0xF);
    print $ppm pack("C3", $grey, $grey, $grey);
  } }' "$work/1.ima" "$work/expected.ppm"

alive() { [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; }
lines() { wc -l <"$log"; }
# since <line> <regex>: whether the log after line <line> has a line matching <regex>.
since() { tail -n "+$(($1 + 1))" "$log" | grep -qE -- "$2"; }
# until_true <command...>: runs it until it succeeds, while the program lives, for at most
# wait_seconds.
until_true() {
  local deadline=$(($(date +%s) + wait_seconds))
  until "$@"; do
    alive || return 2
    (($(date +%s) < deadline)) || return 1
    sleep 0.05
  done
}
wait_log() { until_true since "$1" "$2"; }
# Why the program is gone, for a row's message.
gone() {
  if alive; then echo "$1"; return; fi
  wait "$pid" 2>/dev/null
  local status=$?
  pid=""
  if ((status > 128)); then
    echo "$1; the program died of signal $((status - 128))$(grep -m1 -oE 'ERROR: [A-Za-z]+Sanitizer: [^ ]+( on [^ ]+)?' "$log" | sed 's/^/: /')"
  else
    echo "$1; the program ended with $status$(grep -m1 -oE 'ERROR: [A-Za-z]+Sanitizer: [^ ]+( on [^ ]+)?|^imaview: .*' "$log" | sed 's/^/: /')"
  fi
}

# --- input ----------------------------------------------------------------------------------
# One keyboard (and pointer) on the seat for the whole run: wlroots' virtual devices, or
# mutter's remote-desktop session. In weston's case they go to the headless sway it is nested in.
input=()
case "$comp" in
  sway | labwc) input=(env WAYLAND_DISPLAY="$WAYLAND_DISPLAY" "$vinput") ;;
  weston) input=(env WAYLAND_DISPLAY="$IMAVIEW_INPUT_DISPLAY" "$vinput") ;;
  kwin) input=(env WAYLAND_DISPLAY="$WAYLAND_DISPLAY" "$vinput") ;;
  mutter) input=("$in_root" python3 "$IMAVIEW_COMPOSITOR_INSIDE/mutter-input.py") ;;
esac
has_input=""
if ((${#input[@]})); then
  coproc INPUT { exec "${input[@]}" 2>"$work/input.log"; }
  read -r -t "$wait_seconds" reply <&"${INPUT[0]}"
  if [[ "${reply:-}" == ready ]]; then
    has_input=1
  else
    echo "no input devices: $(cat "$work/input.log")" >&2
  fi
fi
send() {  # send <command>: to the input devices; false unless they carried it out
  [[ -n "$has_input" ]] || return 1
  echo "$*" >&"${INPUT[1]}" || return 1
  local reply=""
  read -r -t "$wait_seconds" reply <&"${INPUT[0]}"
  [[ "$reply" == ok ]] || { echo "input: $* -> ${reply:-no answer}" >&2; return 1; }
}
key() { send key "$1" tap; }
combo() {  # combo <modifier> <key>
  send key "$1" down && send key "$2" tap && send key "$1" up
}

# --- what each compositor offers ------------------------------------------------------------
output_width=1920 output_height=1080
cur_scale="$scale"
logical() { perl -e 'printf "%d", $ARGV[0] / $ARGV[1]' "$1" "$cur_scale"; }
# weston's output lies inside its window on sway's: where the picture is on both screens tells
# by how much (device pixels, both at the same scale).
weston_offset=""
weston_calibrate() {
  [[ -n "$weston_offset" ]] && return
  picture_shown || return 1
  local at="$px $py"
  "$in_root" env WAYLAND_DISPLAY="$IMAVIEW_COMPOSITOR_INSIDE/${IMAVIEW_INPUT_DISPLAY##*/}" \
    grim -t ppm - >"$work/sway.ppm" 2>"$work/grim.log" || return 1
  local parent
  parent="$(perl "$here/find-picture.pl" "$work/sway.ppm" "$work/expected.ppm")" || return 1
  weston_offset="$(perl -e '@a = split " ", $ARGV[0]; @b = split " ", $ARGV[1];
    print $b[0] - $a[0], " ", $b[1] - $a[1]' "$at" "$parent")"
}
pointer_to() {  # pointer_to <x> <y> in logical pixels of the output
  case "$comp" in
    sway | labwc)
      send move "$1" "$2" "$(logical $output_width)" "$(logical $output_height)" ;;
    weston)
      weston_calibrate || return 1
      local x y
      read -r x y <<<"$weston_offset"
      send move "$(perl -e 'printf "%d", $ARGV[0] + $ARGV[1] / $ARGV[2]' "$1" "$x" "$cur_scale")" \
        "$(perl -e 'printf "%d", $ARGV[0] + $ARGV[1] / $ARGV[2]' "$2" "$y" "$cur_scale")" \
        "$(logical $output_width)" "$(logical $output_height)" ;;
    kwin) send move "$1" "$2" "$(logical $output_width)" "$(logical $output_height)" ;;
    mutter) send nudge -10000 -10000 && send nudge "$1" "$2" ;;
    *) return 1 ;;
  esac
}
# Where the pointer is on the window's surface (logical "x y"), by the last wl_pointer event
# after line <mark>; nothing when it is not on it.
main_surface() {
  grep -m1 -oE 'get_xdg_surface\(new id xdg_surface@[0-9]+, wl_surface@[0-9]+' "$log" | grep -oE '[0-9]+$'
}
pointer_local() {
  tail -n "+$(($1 + 1))" "$log" | perl -ne '
    BEGIN { $s = shift @ARGV }
    if (/wl_pointer\@\d+\.enter\(\d+, wl_surface\@(\d+), ([-\d.]+), ([-\d.]+)\)/) {
      $in = $1 == $s; ($x, $y) = ($2, $3);
    } elsif (/wl_pointer\@\d+\.leave/) { $in = 0 }
    elsif (/wl_pointer\@\d+\.motion\(\d+, ([-\d.]+), ([-\d.]+)\)/) { ($x, $y) = ($1, $2) }
    END { print "$x $y\n" if $in }' "$(main_surface)"
}
# point_at <x> <y>: the pointer onto the window surface's logical point, where the compositor
# does not say where windows are (mutter, KWin): it goes to the middle of the screen, where
# the window is, and on by what the surface reports. (mutter's moves are relative: each goes
# from the screen's corner.) A move to where the pointer already is brings no event: the last
# one tells then.
near() {  # near <"x y"> <x> <y>: within a pixel
  [[ -n "$1" ]] && perl -e '@a = split " ", $ARGV[0];
    exit !(abs($a[0] - $ARGV[1]) < 1 && abs($a[1] - $ARGV[2]) < 1)' "$1" "$2" "$3"
}
point_at() {
  local gx gy mark at dx dy
  gx="$(logical $((output_width / 2)))" gy="$(logical $((output_height / 2)))"
  mark=$(lines)
  pointer_to "$gx" "$gy" || return 1
  for _ in $(seq 8); do
    for _ in $(seq 40); do since "$mark" 'wl_pointer@[0-9]+\.(enter|motion)' && break; sleep 0.05; done
    at="$(pointer_local 0)"
    [[ -n "$at" ]] || return 1
    # Within a pixel: at fractional scales the window lies between logical pixels.
    read -r dx dy < <(perl -e '@a = split " ", $ARGV[0];
      printf "%d %d\n", map { abs($_) < 1 ? 0 : $_ < 0 ? $_ - 0.5 : $_ + 0.5 }
        $ARGV[1] - $a[0], $ARGV[2] - $a[1]' "$at" "$1" "$2")
    ((dx == 0 && dy == 0)) && return 0
    mark=$(lines)
    gx=$((gx + dx)) gy=$((gy + dy))
    pointer_to "$gx" "$gy" || return 1
  done
  return 1
}
screenshot() {  # screenshot <file.ppm>
  case "$comp" in
    sway | labwc) "$in_root" grim -t ppm - >"$1" 2>"$work/grim.log" ;;
    weston)
      rm -f "$run"/wayland-screenshot-*.png
      "$in_root" weston-screenshooter >"$work/screenshooter.log" 2>&1 &&
        convert "$(ls "$run"/wayland-screenshot-*.png | head -n1)" -depth 8 "ppm:$1" ;;
    *) return 1 ;;
  esac
}
has_screenshots() { [[ "$comp" == sway || "$comp" == labwc || "$comp" == weston ]]; }
kwin_script() {  # kwin_script <javascript>: runs it in KWin
  local name="imaview-test-$RANDOM" id
  "$in_root" tee "$IMAVIEW_COMPOSITOR_INSIDE/$name.js" >/dev/null <<<"$1"
  id="$("$in_root" gdbus call --session --dest org.kde.KWin --object-path /Scripting \
    --method org.kde.kwin.Scripting.loadScript "$IMAVIEW_COMPOSITOR_INSIDE/$name.js" "$name" |
    grep -oE '[0-9]+')" || return 1
  "$in_root" gdbus call --session --dest org.kde.KWin --object-path "/Scripting/Script$id" \
    --method org.kde.kwin.Script.run >/dev/null || return 1
  "$in_root" gdbus call --session --dest org.kde.KWin --object-path /Scripting \
    --method org.kde.kwin.Scripting.unloadScript "$name" >/dev/null
}
kwin_form() {  # kwin_form <javascript on w>: on the program's main window
  kwin_script "for (const w of workspace.windowList())
    if (w.resourceClass == 'imaview' && w.caption == 'Form1') { $1 }"
}
set_scale() {
  case "$comp" in
    sway) "$in_root" swaymsg output HEADLESS-1 scale "$1" >/dev/null ;;
    labwc) "$in_root" wlr-randr --output HEADLESS-1 --scale "$1" ;;
    mutter) "$in_root" gdctl set --logical-monitor --primary --monitor Meta-0 --scale "$1" ;;
    kwin) "$in_root" env QT_QPA_PLATFORM=wayland kscreen-doctor "output.Virtual-0.scale.$1" >/dev/null ;;
    *) return 1 ;;
  esac
  cur_scale="$1"
}
resize() {  # resize large|small|back
  case "$comp" in
    sway)
      local size
      case "$1" in large) size="1200 900" ;; small) size="300 250" ;; back) size="347 256" ;; esac
      "$in_root" swaymsg "[app_id=imaview title=Form1] floating enable, resize set $size" >/dev/null ;;
    labwc)
      case "$1" in large) combo Super_L F1 ;; small) combo Super_L F2 ;; back) combo Super_L F3 ;; esac ;;
    mutter)
      case "$1" in large) combo Super_L Up ;; small) return 3 ;; back) combo Super_L Down ;; esac ;;
    kwin)
      local size
      case "$1" in large) size="1200, 900" ;; small) size="300, 250" ;; back) size="347, 256" ;; esac
      kwin_form "const g = w.frameGeometry;
        w.frameGeometry = {x: g.x, y: g.y, width: ${size%,*}, height: ${size#*, }};" ;;
    weston)
      case "$1" in large | back) send key Super_L down && send key Shift_L down && key m &&
        send key Shift_L up && send key Super_L up ;; small) return 3 ;; esac ;;
    *) return 1 ;;
  esac
}
close_window() {
  case "$comp" in
    sway) "$in_root" swaymsg "[app_id=imaview title=Form1] kill" >/dev/null ;;
    labwc) combo Super_L F4 ;;
    mutter) combo Alt_L F4 ;;
    kwin) kwin_form "w.closeWindow();" ;;
    weston) weston_close ;;
    *) return 1 ;;
  esac
}
# weston has no key that closes a window: a click on libdecor's close button, at the right end
# of the title bar above the window's surface (its window geometry, in the program's log). The
# surface's place comes from the picture's, which lies where the press repainted the box.
weston_close() {
  [[ "$cur_scale" == 1 ]] || return 1
  local box title width
  box="$(press_box "$press_mark")" && [[ -n "$box" ]] || return 1
  picture_shown 0 any || return 1
  title="$(grep -oE "xdg_surface@$(main_xdg_surface)\.set_window_geometry\(-?[0-9]+, -?[0-9]+" "$log" |
    tail -n1 | grep -oE -- '-?[0-9]+$')"
  ((title < 0)) || return 1  # no title bar above the surface
  # The surface's width: its last buffer's.
  width="$(perl -ne '
    BEGIN { $s = shift @ARGV }
    $w{$1} = $2 if /create_buffer\(new id wl_buffer\@(\d+), -?\d+, (\d+),/;
    $last = $w{$2} if /-> wl_surface\@(\d+)\.attach\(wl_buffer\@(\d+)/ && $1 == $s;
    END { print "$last\n" }' "$(main_surface)" "$log")"
  [[ -n "$width" ]] || return 1
  read -r bx by _ <<<"$box"
  local x=$((px - bx + width - 10)) y=$((py - by + title / 2))
  ((x < $(head -c 20 "$work/screen.ppm" | tr -s ' \n' ' ' | cut -d' ' -f2))) || return 1
  pointer_to "$x" "$y" && send button left click
}
main_buffer_sizes() {  # the window surface's first and last buffer after line <mark>: "WxH WxH"
  perl -ne '
    BEGIN { ($s, $from) = splice @ARGV, 0, 2 }
    $size{$1} = "$2x$3" if /create_buffer\(new id wl_buffer\@(\d+), -?\d+, (\d+), (\d+),/;
    if ($. > $from && /-> wl_surface\@(\d+)\.attach\(wl_buffer\@(\d+)/ && $1 == $s) {
      $first //= $size{$2}; $last = $size{$2};
    }
    END { print "$first $last\n" }' "$(main_surface)" "$1" "$log"
}
main_xdg_surface() {
  grep -m1 -oE 'get_xdg_surface\(new id xdg_surface@[0-9]+' "$log" | grep -oE '[0-9]+$'
}

# --- rows -----------------------------------------------------------------------------------
# The visible part of the picture on the screen: "X Y W H" in device pixels, from sample
# (FX, FY), when it is there exactly and at least 100 x 100.
picture_shown() {  # picture_shown [FX FY]
  screenshot "$work/screen.ppm" || return 1
  local found
  found="$(perl "$here/find-picture.pl" "$work/screen.ppm" "$work/expected.ppm" "$@")" || return 1
  read -r px py pw ph <<<"$found"
  ((pw >= 100 && ph >= 100))
}
# picture_row <row>: the picture on the screen, or what the compositor lets the test see of it.
picture_row() {
  local name="$1" mark="$2"
  if has_screenshots; then
    if until_true picture_shown; then
      row "$name" PASS "the visible ${pw} x ${ph} device pixels at ($px, $py) equal the file's grey levels"
    else
      local why="no part of the screen shows the picture sample for sample"
      [[ -s "$work/screen.ppm" ]] && cp "$work/screen.ppm" "$work/$name-failed.ppm"
      row "$name" FAIL "$(gone "$why")"
    fi
  else
    # No screen to read: the press read the file and a frame followed.
    if until_true opened $((opens_before + 1)) &&
      wait_log "$mark" '-> wl_surface@[0-9]+\.commit'; then
      row "$name" PASS "the press read 1.ima and a frame followed (no screenshots here)"
    else
      row "$name" FAIL "$(gone "no read of 1.ima or no frame after the press")"
    fi
  fi
}
# The program's reads of 1.ima so far, and whether there have been at least <n>.
opens() { grep -c '^1\.ima$' "$work/opens.log"; }
count_opens() { opens_before="$(opens)"; }
opened() { (($(opens) >= $1)); }

inotifywait -m -e open --format %f "$work" >"$work/opens.log" 2>"$work/inotify.log" &
watch_pid=$!
for _ in $(seq 600); do grep -q 'Watches established' "$work/inotify.log" && break; sleep 0.05; done
# Start: the app id and a first frame.
mark=0
: >"$log"
(cd "$work" && WAYLAND_DEBUG=client exec "$imaview") 2>>"$log" &
pid=$!
if wait_log 0 'xdg_toplevel@[0-9]+\.set_app_id\("imaview"\)' &&
  wait_log 0 '-> wl_surface@[0-9]+\.attach\(wl_buffer'; then
  row start PASS "the window is up with a frame"
else
  row start FAIL "$(gone "no window with a frame within $wait_seconds s")"
fi

# The pointer out of the way: it is drawn into the screenshots (in weston's case, sway's
# corner is outside weston's window).
case "$comp" in
  sway | labwc | weston)
    send move $(($(logical $output_width) - 1)) $(($(logical $output_height) - 1)) \
      "$(logical $output_width)" "$(logical $output_height)" ;;
esac

blocked() { row "$1" BLOCKED "the program is gone"; }
no_input() { row "$1" SKIP "no input reaches $comp's clients here"; }

# Space shows the picture: Button1 has the focus.
if ! alive; then blocked picture
elif [[ -z "$has_input" ]]; then no_input picture
else
  # The keyboard's focus first: a key inside wl_keyboard.enter is rightly dropped.
  wait_log 0 'wl_keyboard@[0-9]+\.enter' || true
  count_opens; mark=$(lines); press_mark=$mark
  key space
  picture_row picture "$mark"
fi

if [[ -n "$change" ]]; then
  for next in 1 2; do
    if ! alive; then blocked "scale-$next"; continue; fi
    mark=$(lines)
    if ! set_scale "$next"; then row "scale-$next" FAIL "$comp did not take scale $next"; continue; fi
    # The program hears of it, then draws again.
    if [[ "$next" == 1 ]]; then s120=120; else s120=240; fi
    wait_log "$mark" "preferred_scale\\($s120\\)|wl_output@[0-9]+\\.scale\\($next\\)" &&
      wait_log "$mark" '-> wl_surface@[0-9]+\.commit'
    if has_screenshots || [[ -z "$has_input" ]]; then
      if has_screenshots; then picture_row "scale-$next" "$mark"
      elif alive; then row "scale-$next" PASS "a frame after the change"
      else row "scale-$next" FAIL "$(gone "after the change")"; fi
    else
      count_opens; mark=$(lines); key space; picture_row "scale-$next" "$mark"
    fi
  done
fi

# The error box: 1.ima missing, Space, the box, Return closes it.
if ! alive; then blocked error-box
elif [[ -z "$has_input" ]]; then no_input error-box
else
  mv "$work/1.ima" "$work/1.ima.away"
  mark=$(lines)
  key space
  box=""
  if wait_log "$mark" 'xdg_toplevel@[0-9]+\.set_title\("imaview"\)'; then
    box="$(tail -n "+$((mark + 1))" "$log" |
      grep -oE 'xdg_toplevel@[0-9]+\.set_title\("imaview"\)' | head -n1 | grep -oE '@[0-9]+')"
  fi
  if [[ -z "$box" ]]; then
    row error-box FAIL "$(gone "no box titled imaview after Space with 1.ima missing")"
  else
    # Its keyboard focus, then Return on its OK button.
    wait_log "$mark" 'wl_keyboard@[0-9]+\.enter'
    closed_mark=$(lines)
    key Return
    if wait_log "$closed_mark" "-> xdg_toplevel$box\\.destroy"; then
      row error-box PASS "the box came and Return closed it"
    else
      row error-box FAIL "$(gone "the box stayed up after Return")"
    fi
  fi
  mv "$work/1.ima.away" "$work/1.ima"
fi

# Resizes while Return repeats (Button1 has the focus again: each repeat reads the file).
if ! alive; then blocked resize-repeat
elif [[ -z "$has_input" ]]; then no_input resize-repeat
else
  count_opens
  resize_mark=$(lines)
  send key Return down
  until_true opened $((opens_before + 2))
  repeating=$?
  steps="" why=""
  for _ in 1 2 3; do
    for size in large small back; do
      alive || break 2
      mark=$(lines)
      resize "$size"
      case $? in
        0) ;;
        3) continue ;;  # the compositor has no such size for a test
        *) why="$comp did not take the $size size"; break 2 ;;
      esac
      wait_log "$mark" 'xdg_toplevel@[0-9]+\.configure\(' || { why="no configure after the $size size"; break 2; }
      # The program takes it before the next (weston toggles on what it has taken).
      wait_log "$mark" '-> xdg_surface@[0-9]+\.ack_configure' || { why="no answer to the $size size"; break 2; }
      wait_log "$mark" '-> wl_surface@[0-9]+\.commit' || { why="no frame at the $size size"; break 2; }
      steps+="${size:0:1}"
    done
  done
  send key Return up
  # A maximize toggled back (weston, mutter) restores the first size.
  if [[ -z "$why" ]] && alive && [[ "$comp" == weston || "$comp" == mutter ]]; then
    read -r first_size last_size < <(main_buffer_sizes "$resize_mark")
    [[ "$first_size" == "$last_size" ]] ||
      why="the window did not come back to its size: ${first_size/x/ x } before, ${last_size/x/ x } after"
  fi
  if [[ -z "$why" ]] && alive && has_screenshots; then
    until_true picture_shown || why="the picture is not exact after the resizes"
  fi
  if ((repeating != 0)); then why="${why:+$why; }Return did not repeat"; fi
  if [[ -z "$why" ]] && alive; then
    row resize-repeat PASS "sizes $steps while Return repeated ($(($(opens) - opens_before)) reads)"
  else
    row resize-repeat FAIL "$(gone "${why:-the program is gone}")"
  fi
fi

# The vertical scroll bar's menu: a right click opens it, Down Down Down Return picks Bottom,
# and a second one goes with Escape. The bar is found on the screen, or where none can be read,
# at the right edge of the box the press repainted.
press_box() {  # the largest area of the window the first frame after line <mark> repainted
  tail -n "+$(($1 + 1))" "$log" | perl -ne '
    BEGIN { $s = shift @ARGV }
    if (/-> wl_surface\@(\d+)\.damage_buffer\((\d+), (\d+), (\d+), (\d+)\)/ && $1 == $s &&
        $4 * $5 > $best) { $best = $4 * $5; $box = "$2 $3 $4 $5" }
    last if /-> wl_surface\@(\d+)\.commit/ && $1 == $s && $box;
    END { print "$box\n" if $box }' "$(main_surface)"
}
menu_open() {  # menu_open <x> <y>: a right click there (see point); the popup's id once it is up
  # The button goes up once the menu is there, as after a slow click: its release must not
  # choose an item, since the pointer has not moved onto one.
  local mark
  mark=$(lines)
  point "$1" "$2" && send button right down || return 1
  wait_log "$mark" 'xdg_surface@[0-9]+\.get_popup' || return 1
  popup="$(tail -n "+$((mark + 1))" "$log" | grep -oE 'get_popup\(new id xdg_popup@[0-9]+' |
    head -n1 | grep -oE '@[0-9]+')"
  wait_log "$mark" "xdg_popup$popup\\.configure" && wait_log "$mark" '-> wl_surface@[0-9]+\.commit' || return 1
  mark=$(lines)
  send button right up || return 1
  wait_log "$mark" 'wl_pointer@[0-9]+\.button\([0-9]+, [0-9]+, 273, 0\)' || return 1
  for _ in $(seq 20); do
    if since "$mark" "-> xdg_popup$popup\\.destroy"; then
      menu_why="the release of the click that opened the menu chose an item ($(head -n "$mark" "$log" |
        grep -oE "wl_pointer@[0-9]+\.enter\([0-9]+, wl_surface@[0-9]+, [-0-9.]+, [-0-9.]+" | tail -n1 |
        sed 's/.*, \([-0-9.]*\), \([-0-9.]*\)$/the pointer entered the menu at \1, \2/'))"
      return 1
    fi
    sleep 0.05
  done
}
menu_row() {
  local bar_x bar_y visible_h="" why="" box
  if [[ "$comp" == weston && "$cur_scale" != 1 ]]; then
    # Nested weston's screenshot at 2 matches the picture only in part (its top 135 rows), which
    # the test cannot yet account for: no bar to aim at.
    row menu SKIP "the test does not find the scroll bar on nested weston's screen at scale $cur_scale"
    return
  fi
  if has_screenshots; then
    picture_shown || { row menu FAIL "$(gone "no exact picture to find the scroll bar by")"; return; }
    ((ph >= 256)) && { row menu SKIP "the whole picture shows: no scroll bars at this scale"; return; }
    local screen_w screen_h
    read -r _ screen_w screen_h _ < <(head -c 20 "$work/screen.ppm" | tr -s ' \n' ' ')
    if ((px + pw >= screen_w || py + ph >= screen_h)); then
      row menu SKIP "$comp placed the window across the screen's edge, over the scroll bar"
      return
    fi
    # The bar lies right of the visible part; the screen's logical pixels.
    bar_x="$(perl -e 'printf "%d", ($ARGV[0] + $ARGV[1]) / $ARGV[2] + 4' "$px" "$pw" "$cur_scale")"
    bar_y="$(perl -e 'printf "%d", ($ARGV[0] + $ARGV[1] / 2) / $ARGV[2]' "$py" "$ph" "$cur_scale")"
    visible_h="$ph"
    point() { pointer_to "$@"; }
  elif [[ "$comp" == mutter ]]; then
    # Its remote-desktop pointer moves only relative to where it is, and did not land where
    # asked reliably enough for a test.
    row menu SKIP "the test cannot place mutter's pointer on the scroll bar reliably"
    return
  else
    box="$(press_box "$press_mark")"
    [[ -n "$box" ]] || { row menu FAIL "no repaint of the box after the press"; return; }
    read -r bx by bw bh <<<"$box"
    ((bh >= 256)) && { row menu SKIP "the whole picture shows: no scroll bars at this scale"; return; }
    # At the repainted area's right edge: the press repaints the box with its bars, or, where
    # the bars were there before, only the part of the picture they leave; so the bar lies just
    # inside that edge, or else just outside. The window surface's logical pixels.
    bar_x="$(perl -e 'printf "%d", ($ARGV[0] + $ARGV[1]) / $ARGV[2] - 4' "$bx" "$bw" "$cur_scale")"
    bar_x_outside="$(perl -e 'printf "%d", ($ARGV[0] + $ARGV[1]) / $ARGV[2] + 4' "$bx" "$bw" "$cur_scale")"
    bar_y="$(perl -e 'printf "%d", ($ARGV[0] + $ARGV[1] / 3) / $ARGV[2]' "$by" "$bh" "$cur_scale")"
    # Only where the pointer can be placed: the window's own events tell. It stays there for
    # both menus.
    if ! point_at "$bar_x" "$bar_y" || ! sleep 0.5 || ! near "$(pointer_local 0)" "$bar_x" "$bar_y"; then
      row menu SKIP "the test could not place $comp's pointer on the scroll bar"
      return
    fi
    placed="$bar_x $bar_y"
    point() { [[ "$1 $2" == "$placed" ]] || { point_at "$@" && placed="$1 $2"; }; }
  fi
  menu_why="" popup="" opened=""
  if [[ -n "${bar_x_outside:-}" ]]; then
    if wait_seconds=5 menu_open "$bar_x" "$bar_y"; then
      opened=1
    elif [[ -z "$menu_why" && -z "$popup" ]]; then
      send button right up
      bar_x="$bar_x_outside"
    fi
  fi
  if [[ -z "$opened" ]] && ! menu_open "$bar_x" "$bar_y"; then
    why="${menu_why:-no menu after a right click on the scroll bar}"
  else
    local mark
    mark=$(lines)
    key Down && key Down && key Down && key Return
    if ! wait_log "$mark" "-> xdg_popup$popup\\.destroy"; then
      why="the menu stayed open after Down Down Down Return"
      # Out of the way for the rows after: a click outside dismisses it.
      point 2 2 && send button left click
    elif [[ -n "$visible_h" ]] && ! until_true picture_shown 0 $((256 - visible_h)); then
      why="Bottom did not scroll the picture to its last row"

    elif [[ -z "$visible_h" ]] && ! wait_log "$mark" '-> wl_surface@[0-9]+\.commit'; then
      why="no repaint after Bottom"
    elif ! menu_open "$bar_x" "$bar_y"; then
      why="${menu_why:-no second menu}"
    else
      mark=$(lines)
      key Escape
      wait_log "$mark" "-> xdg_popup$popup\\.destroy" || why="Escape left the menu open"
    fi
  fi
  if [[ -n "$why" ]]; then
    row menu FAIL "$(gone "$why")"
  elif [[ -n "$visible_h" ]]; then
    row menu PASS "Down Down Down Return chose Bottom, Escape closed the second"
  else
    row menu PASS "Down Down Down Return chose an item and the box was drawn again (no screenshots here), Escape closed the second"
  fi
}
if ! alive; then blocked menu
elif [[ -z "$has_input" ]]; then no_input menu
else menu_row
fi

# Close: the compositor asks the window to close; the program ends with 0.
if ! alive; then blocked close
elif ! close_window; then
  row close SKIP "the test found no way to close the window on $comp (weston: libdecor's close button, at scale 1 and on the screen)"
elif until_true false; [[ $? == 2 ]]; then
  wait "$pid"
  status=$?
  pid=""
  if ((status == 0)); then row close PASS "exit code 0"; else row close FAIL "exit code $status"; fi
else
  row close FAIL "still running $wait_seconds s after the close"
fi

# No sanitizer report anywhere in the run.
if report="$(grep -m1 -E 'ERROR: [A-Za-z]+Sanitizer|runtime error:|SUMMARY: [A-Za-z]+Sanitizer' "$log")"; then
  row sanitizer FAIL "$report"
else
  row sanitizer PASS "no report"
fi

# Every buffer is its destination times the scale exactly.
if buffers="$(perl "$here/check-buffers.pl" "$log")"; then
  row buffers PASS "$(grep -c '^ok' <<<"$buffers") kinds of commit, all exact"
else
  row buffers FAIL "$(grep -m3 MISMATCH <<<"$buffers" | sed 's/^MISMATCH //' | paste -sd';')"
fi

echo "rows $comp $label: $passed passed, $failed failed, $known known"
((failed == 0))
