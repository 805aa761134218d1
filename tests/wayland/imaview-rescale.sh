#!/usr/bin/env bash
# imaview in sway (run it in run-in-sway.sh --input ...) while the output's scale changes under
# it, 2 -> 1, 3 -> 1 and back, and while it is resized back and forth as a floating window: it
# keeps running, draws within its buffers (an ASan build stops at a write past one), and the
# picture stays one sample on one device pixel, checked with grim. Ends it with swaymsg kill.
# usage: imaview-rescale.sh <imaview>
set -euo pipefail
imaview="$(realpath "$1")"
work="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
pid=""
fail() {
  echo "imaview-rescale: $*" >&2
  echo "--- imaview's standard error:" >&2
  cat "$work/stderr" >&2 || true
  exit 1
}
poll() {
  local tries=50
  until "$@" >/dev/null 2>&1; do
    ((--tries > 0)) || return 1
    sleep 0.2
  done
}

# Grey (x, y) = (3x + 5y) mod 256 in bits 4-11, noise in the rest, as the end-to-end run has it.
perl -e '
  open(my $ima, ">:raw", "$ARGV[0]") or die;
  for my $y (0..255) { for my $x (0..255) {
    my $grey = (3 * $x + 5 * $y) % 256;
    print $ima pack("n", (($x ^ $y) & 0xF) << 12 | $grey << 4 | ($x + $y) & 0xF);
  } }' "$work/1.ima"

# Whether the screen shows the picture's top-left 120 x 100 samples, one to a device pixel.
picture_shown() {
  grim -t ppm "$work/screen.ppm" || return 1
  perl -e '
    open(my $f, "<:raw", $ARGV[0]) or die; local $/; my $d = <$f>;
    $d =~ s/^P6\s+(\d+)\s+(\d+)\s+255\s//s or die; my ($w, $h) = ($1, $2);
    my $want = sub { my $g = (3 * $_[0] + 5 * $_[1]) % 256; pack("C3", $g, $g, $g) };
    my @rows = map { my $y = $_; join("", map { $want->($_, $y) } 0 .. 119) } 0 .. 99;
    for my $y (0 .. $h - 100) {
      for my $x (0 .. $w - 120) {
        next if substr($d, 3 * ($y * $w + $x), 360) ne $rows[0];
        my $all = 1;
        for my $r (1 .. 99) {
          if (substr($d, 3 * (($y + $r) * $w + $x), 360) ne $rows[$r]) { $all = 0; last; }
        }
        exit 0 if $all;
      }
    }
    exit 1' "$work/screen.ppm"
}
# At scale 3 sway tiles the window 341 1/3 logical pixels wide on the 1024-pixel output and
# stretches its 1023-pixel buffer to fit: no client is exact there, and only the drawing counts.
scaled() {
  swaymsg output '*' scale "$1" >/dev/null
  if (($1 == 3)); then
    sleep 1
    kill -0 "$pid" 2>/dev/null || fail "imaview ended at scale $1"
    echo "scale $1: drawn"
    return
  fi
  poll picture_shown || fail "not one sample per device pixel after scale $1"
  echo "scale $1: the picture is exact"
}

swaymsg seat seat0 cursor set 100000 100000 >/dev/null
(cd "$work" && exec "$imaview" 2>"$work/stderr") &
pid=$!
poll sh -c 'swaymsg -t get_tree | grep -q "\"app_id\": \"imaview\""' || fail "no window"
sleep 0.5
wtype -k space
poll picture_shown || fail "the picture is not shown one sample per device pixel"
echo "the picture is exact at the start"
scaled 1
scaled 3
scaled 1
scaled 2

# Floating, resized large and small back to back: sway sends the configures together.
swaymsg '[app_id="imaview"] floating enable' >/dev/null
resizes=()
for _ in 1 2 3 4 5 6; do resizes+=("resize set 1200 900," "resize set 300 250,"); done
swaymsg "[app_id=\"imaview\"] ${resizes[*]} resize set 400 300" >/dev/null
scaled 1
kill -0 "$pid" 2>/dev/null || fail "imaview ended during the resizes"

swaymsg '[app_id="imaview"] kill' >/dev/null
status=0
wait "$pid" || status=$?
pid=""
((status == 0)) || fail "imaview ended with $status"
echo "imaview ended with 0"
