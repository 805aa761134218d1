#!/usr/bin/perl
# find-picture.pl SCREEN.ppm EXPECTED.ppm [FX FY]: where the screen shows the expected picture
# device pixel for device pixel, from its sample (FX, FY) on (0 0 by default; FY "any" tries
# every row, for a picture scrolled by an unknown amount). Prints
# "X Y W H": the screen's pixel (X, Y) shows sample (FX, FY), and the W x H part from there
# equals the picture exactly, the largest such part found. Exits 1 when no run of 16 samples
# of row FY is on the screen unchanged (a resampled picture has none).
use strict;
use warnings;

sub load {
  open(my $f, "<:raw", $_[0]) or die "cannot open $_[0]";
  local $/;
  my $d = <$f>;
  $d =~ s/^P6\s+(\d+)\s+(\d+)\s+255\s//s or die "$_[0] is not an 8-bit binary PPM";
  return ($1, $2, $d);
}
my ($sw, $sh, $screen) = load($ARGV[0]);
my ($pw, $ph, $picture) = load($ARGV[1]);
my ($fx, $rows) = ($ARGV[2] // 0, $ARGV[3] // 0);
my $run = 16;
my @best = ();
ROW: for my $fy ($rows eq "any" ? (0 .. $ph - 1) : ($rows)) {
my $needle = substr($picture, 3 * ($fy * $pw + $fx), 3 * $run);
my $at = -1;
while (($at = index($screen, $needle, $at + 1)) >= 0) {
  next if $at % 3;
  my ($x, $y) = (($at / 3) % $sw, int($at / 3 / $sw));
  next if $x + $run > $sw;
  my $w = $run;
  $w++ while $x + $w < $sw && $fx + $w < $pw &&
    substr($screen, 3 * ($y * $sw + $x + $w), 3) eq substr($picture, 3 * ($fy * $pw + $fx + $w), 3);
  my $h = 1;
  $h++ while $y + $h < $sh && $fy + $h < $ph &&
    substr($screen, 3 * (($y + $h) * $sw + $x), 3 * $w) eq
    substr($picture, 3 * (($fy + $h) * $pw + $fx), 3 * $w);
  @best = ($x, $y, $w, $h) if !@best || $w * $h > $best[2] * $best[3];
  # Any row: the first large part is the picture.
  last ROW if $rows eq "any" && $best[2] * $best[3] >= 100 * 100;
}
}
exit 1 unless @best;
print "@best\n";
