#!/usr/bin/env bash
# Builds a fuzzing harness of fuzz/ with clang and libFuzzer (plus AddressSanitizer
# and UndefinedBehaviorSanitizer) in build-fuzz/, then runs it.
#
#   scripts/fuzz.sh NAME [RUNS] [WORKERS]
#
# NAME is templates, prefs, script, saves, items or mods; RUNS the number of inputs to try in all
# (default 1000000), run by WORKERS processes at once (default 4). Findings
# land in build-fuzz/findings/NAME/, the growing corpus in build-fuzz/corpus/NAME/
# (seeded from the game's own files). Set BUILD_DIR to build elsewhere and
# FUZZ_ARGS to pass more libFuzzer options. Not part of `make test`.
set -euo pipefail

name=${1:?usage: scripts/fuzz.sh templates|prefs|script|saves|items|mods [RUNS] [WORKERS]}
runs=${2:-1000000}
workers=${3:-4}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-fuzz}

# clang and its fuzzer runtime, on top of what the normal build needs.
bash "$root/scripts/install-deps.sh"
need=()
for p in clang-14 libclang-rt-14-dev libclang-common-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  SUDO=; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  echo "fuzz: installing ${need[*]}"
  $SUDO apt-get update -q && $SUDO apt-get install -y -q --no-install-recommends "${need[@]}"
fi

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DPLINTHAR_FUZZ=ON -DPLINTHAR_TESTS=OFF -DPLINTHAR_BENCH=OFF
fi
cmake --build "$build" --target "fuzz_$name" -j "${JOBS:-6}"

corpus=$build/corpus/$name
findings=$build/findings/$name
mkdir -p "$corpus" "$findings"
case $name in
  templates) seeds=$root/assets/templates ;;
  prefs)     seeds=$root/fuzz/seeds/prefs ;;
  script)    seeds=$root/tests/scenarios ;;
  saves)     seeds=$root/fuzz/seeds/saves ;;
  items)     seeds=$root/fuzz/seeds/items ;;
  mods)      seeds=$root/fuzz/seeds/mods ;;
  *) echo "fuzz: no harness named $name" >&2; exit 2 ;;
esac
if [ -z "$(ls -A "$corpus")" ]; then
  find "$seeds" -type f \( -name '*.json' -o -name '*.plt' -o -name '*.save' -o -name '*.item' -o -name '*.ModData' \) -exec sh -c 'cp "$1" "$2/$(basename "$1" | tr / _)"' _ {} "$corpus" \;
fi

export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
cd "$findings"
echo "fuzz: $name, $runs runs over $workers worker processes"
start=$(date +%s)
status=0
# Fork mode: the workers share one corpus, a crash is kept and the run goes on.
"$build/fuzz/fuzz_$name" -fork="$workers" -ignore_crashes=1 -runs="$runs" -rss_limit_mb=4096 \
  -max_len=65536 -timeout=30 -artifact_prefix="$findings/" ${FUZZ_ARGS:-} "$corpus" 2>&1 | tee "$findings/fuzz.log" || status=$?
end=$(date +%s)
total=$(grep -o '^#[0-9]*' "$findings/fuzz.log" | tail -1 | tr -d '#')
secs=$((end - start)); [ $secs -gt 0 ] || secs=1
echo "fuzz: $name ran ${total:-0} inputs in ${secs}s ($(( ${total:-0} / secs )) a second)"
if ls "$findings"/crash-* "$findings"/leak-* "$findings"/timeout-* "$findings"/oom-* >/dev/null 2>&1; then
  echo "fuzz: findings in $findings:"; ls "$findings" | grep -E '^(crash|leak|timeout|oom)-'
  exit 1
fi
exit $status
