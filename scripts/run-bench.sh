#!/usr/bin/env bash
# Runs every benchmark binary in the build folder, one after another.
set -euo pipefail
build=${1:-build}
cmake --build "$build" --target plinthar_bench_all
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b"
done
