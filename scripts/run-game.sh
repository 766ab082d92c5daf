#!/usr/bin/env bash
# Starts the game. Without a display it says so and plays the demo script
# off-screen instead, writing screenshots and telling where they are.
set -euo pipefail
build=${1:-build}
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/plinthar"
fi
out="$build/demo-out"
mkdir -p "$out"
echo "No display found (DISPLAY and WAYLAND_DISPLAY are empty): playing the demo off-screen."
PLINTHAR_OUT_DIR="$out" "$build/plinthar" --offscreen --seed 1 --data-dir "$build/demo-data" \
  --script scripts/demo.plt
echo "Demo screenshots and world dump written to: $(cd "$out" && pwd)"
ls "$out"
