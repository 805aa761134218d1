#!/usr/bin/perl
# visible-part.pl SCREEN.ppm FIXTURE.ppm: the picture a scroll box shows, cropped from the screen
# at the box's client corner (181 x 141), against the fixture's top left corner. Prints "W x H",
# the part that equals the fixture with scroll bars s pixels thick (8 to 24, the platform's),
# and exits 0; exits 1 when no thickness fits.
use strict;
use warnings;

sub load {
  open(my $f, "<:raw", $_[0]) or die "cannot open $_[0]";
  local $/;
  my $d = <$f>;
  $d =~ s/^P6\s+(\d+)\s+(\d+)\s+255\s//s or die "$_[0] is not a PPM";
  return ($1, $d);
}
my ($screenW, $screen) = load($ARGV[0]);
my ($fixtureW, $fixture) = load($ARGV[1]);
for my $s (8 .. 24) {
  my ($w, $h) = (181 - $s, 141 - $s);
  my $same = 1;
  for my $y (0 .. $h - 1) {
    if (substr($screen, 3 * $y * $screenW, 3 * $w) ne substr($fixture, 3 * $y * $fixtureW, 3 * $w)) {
      $same = 0;
      last;
    }
  }
  if ($same) { print "$w x $h\n"; exit 0; }
}
exit 1;
