#!/usr/bin/env bash
# The preview picture of every campaign level, for its card in the main menu:
# the level as the game draws it once its opening flight has come back, with
# no interface over it, shrunk to twice the card's picture frame (368 x 208).
# Writes assets/sprites/campaign/previews/LEVEL.png (committed, so the game never
# needs this tool). Run after changing a level's layout, with the game built:
#   tools/make_level_previews.sh [BUILD_DIR]
# Needs ImageMagick's convert.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
game=$build/plinthar
[ -x "$game" ] || { echo "no game at $game: build it first" >&2; exit 1; }
out=$root/assets/sprites/campaign/previews
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

levels=$(sed -n 's/.*"mapSceneName": *"\([A-Za-z0-9_]*\)".*/\1/p' "$root/assets/data/campaign_levels.json")
for level in $levels; do
  cat > "$work/$level.plt" <<EOF
# offscreen
scene $level
step 8
invoke Campaign TutorialWindow CloseTutorial
frames 2
ui hide CampaignUI
ui hide HUD
ui hide Dialogues
ui hide Tutorials
ui hide TutorialWindowUI
frames 2
screenshot $work/$level.png
EOF
  # A scratch home, so the run leaves the player's progress and settings alone.
  HOME=$work/home "$game" --offscreen --seed 1 --script "$work/$level.plt" > "$work/$level.log" 2>&1 ||
    { cat "$work/$level.log" >&2; exit 1; }
  convert "$work/$level.png" -resize '368x208!' -strip -colors 96 -define png:compression-level=9 "$out/$level.png"
  echo "$out/$level.png"
done
