#!/usr/bin/env bash
# Writes the catalogue icon of every prop sprite: assets/sprites/icons/NAME.svg
# from assets/sprites/props/NAME.svg, and of every device sprite that is an item
# of its own (assets/sprites/devices/NAME.svg with a template NAME). The icon is a 128 x 128 picture with the
# item fitted into its middle (long thin items lie diagonally so they still read
# at cell size) and its outlines redrawn at the icon's own line weight, so a
# small apple and a long beam get the same 3.5 px ink line.
#
# Outline widths live in each sprite's <style> block (classes .k and .d); this
# is what lets the icon rescale them. Run after adding or changing a prop
# sprite, then commit the icons with it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mkdir -p "$root/assets/sprites/icons"
for src in "$root"/assets/sprites/props/*.svg "$root"/assets/sprites/devices/*.svg; do
  name="$(basename "$src" .svg)"
  case "$src" in
    */devices/*) [ -f "$root/assets/templates/devices/$name.json" ] || continue ;;
  esac
  perl -0777 -e '
    my ($src) = @ARGV;
    open my $f, "<", $src or die "$src: $!";
    my $svg = <$f>;
    my ($w) = $svg =~ /<svg[^>]*\bwidth="([\d.]+)"/ or die "$src: no width";
    my ($h) = $svg =~ /<svg[^>]*\bheight="([\d.]+)"/ or die "$src: no height";
    my ($inner) = $svg =~ /<svg[^>]*>(.*)<\/svg>/s or die "$src: no svg element";
    $inner =~ s/^\s*<!--.*?-->\s*\n//s;
    my $box = 104;                     # the item fits a 104 px square inside the 128 px icon
    my $angle = $w / $h > 8 ? -35 : 0; # long thin items lie diagonally
    my $a = abs($angle) * 3.14159265 / 180;
    my $bw = $w * cos($a) + $h * sin($a);
    my $bh = $w * sin($a) + $h * cos($a);
    my $s = $box / ($bw > $bh ? $bw : $bh);
    $s = 3.2 if $s > 3.2;              # tiny fruit does not blow up past 3.2 times
    my $line = 1.2 / $s;               # outlines about 3.5 px at icon size
    $inner =~ s{(<style>.*?</style>)}{ my $st = $1; $st =~ s/stroke-width:([\d.]+)/"stroke-width:" . sprintf("%.2f", $1 * $line)/ge; $st }se;
    printf "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" viewBox=\"0 0 128 128\">\n";
    printf "  <!-- Catalogue icon, made from the sprite by tools/make_icons.sh. -->\n";
    printf "  <g transform=\"translate(64 64) rotate(%g) scale(%.4f) translate(%g %g)\">\n", $angle, $s, -$w / 2, -$h / 2;
    print $inner;
    print "  </g>\n</svg>\n";
  ' "$src" > "$root/assets/sprites/icons/$name.svg"
done
