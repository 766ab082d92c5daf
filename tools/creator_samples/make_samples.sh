#!/usr/bin/env bash
# Sample pictures for trying the item and entity creators, in the house style:
# props drawn here as SVG, and a green-skinned person made from the human's own
# body-part drawings (at half their size, so that 100 pixels make a unit as the
# creator assumes for a new picture). Writes PNGs into assets/creator_samples/ (committed, so the
# game and its tests never need this tool). Needs rsvg-convert.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/tools/creator_samples
out=$root/assets/creator_samples
mkdir -p "$out" "$out/person"
for svg in "$here"/*.svg; do
  rsvg-convert "$svg" -o "$out/$(basename "${svg%.svg}").png"
done
# The person: the human's nine pictures with green skin and a purple suit.
human=$root/assets/sprites/people/Human
for part in Head UpperBody MiddleBody LowerBody Arm Hand Leg Knee Foot; do
  sed -e 's/#e9b48e/#8fcf6a/g; s/#c98e6a/#6aa84f/g; s/#3f7fc4/#8a4fb8/g; s/#2f5f96/#6a3a90/g; s/#3b3f55/#4a2f5e/g; s/#2a2d3e/#3a2448/g; s/#5b3b22/#2f5d24/g' \
    "$human/$part.svg" | rsvg-convert --zoom=0.5 -o "$out/person/$part.png"
done
