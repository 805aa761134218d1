#!/usr/bin/perl
# check-buffers.pl LOG: reads a client's WAYLAND_DEBUG=client log and checks every buffer it
# committed on a window or popup surface (libdecor's frame parts and the cursor are not ours):
# the buffer must be its destination times the scale exactly, with no rounding anywhere.
#   wp_viewport destination (fractional scale): buffer x 120 = destination x preferred_scale,
#                                               or a whole multiple before the first one
#   wl_surface.set_buffer_scale n:              buffer = n x a whole logical size
# Prints one line for each different commit ("ok|MISMATCH surface ... buffer WxH ..."), and
# "scale S" for the last scale a window surface was drawn at. Exits 1 on any mismatch.
use strict;
use warnings;

my (%buffer, %viewport, %fractional, %scale120, %ours, %dest, %bufscale, %attached, %seen);
my ($bad, $last) = (0, "");
while (my $line = <>) {
  if ($line =~ /-> wl_shm_pool\@\d+\.create_buffer\(new id wl_buffer\@(\d+), -?\d+, (\d+), (\d+),/) {
    $buffer{$1} = [$2, $3];
  } elsif ($line =~ /-> wp_viewporter\@\d+\.get_viewport\(new id wp_viewport\@(\d+), wl_surface\@(\d+)\)/) {
    $viewport{$1} = $2;
  } elsif ($line =~ /-> wp_fractional_scale_manager_v1\@\d+\.get_fractional_scale\(new id wp_fractional_scale_v1\@(\d+), wl_surface\@(\d+)\)/) {
    $fractional{$1} = $2;
  } elsif ($line =~ /wp_fractional_scale_v1\@(\d+)\.preferred_scale\((\d+)\)/ && $line !~ /->/) {
    $scale120{$fractional{$1}} = $2 if defined $fractional{$1};
  } elsif ($line =~ /-> xdg_wm_base\@\d+\.get_xdg_surface\(new id xdg_surface\@\d+, wl_surface\@(\d+)\)/) {
    $ours{$1} = 1;
  } elsif ($line =~ /-> wp_viewport\@(\d+)\.set_destination\((-?\d+), (-?\d+)\)/) {
    $dest{$viewport{$1}} = [$2, $3] if defined $viewport{$1};
  } elsif ($line =~ /-> wl_surface\@(\d+)\.set_buffer_scale\((\d+)\)/) {
    $bufscale{$1} = $2;
  } elsif ($line =~ /-> wl_surface\@(\d+)\.attach\(wl_buffer\@(\d+),/) {
    $attached{$1} = $2;
  } elsif ($line =~ /-> wl_surface\@(\d+)\.destroy\(\)/) {
    delete $ours{$1};
    delete $dest{$1};
    delete $bufscale{$1};
    delete $scale120{$1};
  } elsif ($line =~ /-> wl_surface\@(\d+)\.commit\(\)/) {
    my $s = $1;
    my $b = delete $attached{$s};
    next unless defined $b && $ours{$s} && $buffer{$b};
    my ($bw, $bh) = @{$buffer{$b}};
    my ($what, $fine, $scale);
    if ($dest{$s} && $dest{$s}[0] > 0) {
      my ($dw, $dh) = @{$dest{$s}};
      if (defined $scale120{$s}) {
        my $s120 = $scale120{$s};
        $scale = $s120 / 120;
        $fine = $bw * 120 == $dw * $s120 && $bh * 120 == $dh * $s120;
        $what = sprintf("buffer %dx%d destination %dx%d at scale %s (%s x %s device pixels)",
                        $bw, $bh, $dw, $dh, $scale, $dw * $scale, $dh * $scale);
      } else {
        # Before the compositor named a scale: any one whole factor.
        $scale = $bw / $dw;
        $fine = $bw % $dw == 0 && $bh == $dh * $scale;
        $what = sprintf("buffer %dx%d destination %dx%d before a preferred scale", $bw, $bh, $dw, $dh);
      }
    } else {
      $scale = $bufscale{$s} // 1;
      $fine = $bw % $scale == 0 && $bh % $scale == 0;
      $what = sprintf("buffer %dx%d buffer scale %d", $bw, $bh, $scale);
    }
    $last = $scale;
    my $said = ($fine ? "ok" : "MISMATCH") . " surface $s $what";
    next if $seen{$said}++;
    print "$said\n";
    $bad = 1 unless $fine;
  }
}
print "scale $last\n" if $last ne "";
exit $bad;
