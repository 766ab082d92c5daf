#!/usr/bin/env bash
# Rebuilds the contact sounds in assets/sounds/Contact/ from the recipes in
# tools/contact_sounds.cpp. Run from anywhere after changing a recipe; the
# output is deterministic, so unchanged recipes give unchanged files.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/assets/sounds/Contact"
bin="$(mktemp -d)/contact_sounds"
trap 'rm -rf "$(dirname "$bin")"' EXIT
"${CXX:-c++}" -std=c++20 -O2 -Wall -Wextra -o "$bin" "$root/tools/contact_sounds.cpp"
mkdir -p "$out"
"$bin" "$out"
