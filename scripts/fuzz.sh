#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang's libFuzzer in build/fuzz and runs each on its
# seed corpus for a fixed number of executions with a fixed seed, so that a run can be
# repeated exactly. Fails as soon as a target crashes, hangs, runs out of memory or breaks one
# of the rules it checks; the input that did it is kept as build/fuzz/artifacts/<target>-...
# (add it to fuzz/corpus/<target>/ as crash-<what> with a unit test once it is mended).
#   scripts/fuzz.sh [scale]   scale multiplies every target's executions (default 1)
# The seeds in fuzz/corpus/ are only read: what a run finds goes to a folder of its own that is
# removed at the end.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
scale="${1:-1}"
seed=20120531

# Executions per target: together a few minutes on two cores. The slower targets (every
# execution of the masked editor sends up to 200 keys) get fewer.
declare -A runs=(
  [catalogue_format]=400000
  [catalogue_loader]=120000
  [command_line]=100000
  [mask_edit]=6000
  [report_expressions]=100000
  [report_template]=50000
  [typed_value_rules]=600000
  [wild_match]=400000
)

build="$root/build/fuzz"
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DORMIS_FUZZ=ON -DORMIS_BUILD_TESTS=OFF -DORMIS_BUILD_BENCH=OFF
cmake --build "$build" -j "$(nproc)" --target fuzzers

# Leaks inside the system libraries that Qt loads (fonts) are not ours, as in the tests.
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1"
# Qt seeds its hashes at random; fixed, a run with the same seed follows the same inputs.
export QT_HASH_SEED=0
found="$(mktemp -d)"
trap 'rm -rf "$found"' EXIT
passed=0
artifacts="$build/artifacts"
mkdir -p "$artifacts"
for source in "$root"/fuzz/*_fuzz.cpp; do
  name="$(basename "$source" _fuzz.cpp)"
  [[ -n "${runs[$name]:-}" ]] || { echo "fuzz: no execution count for $name" >&2; exit 1; }
  count=$((runs[$name] * scale))
  args=(-runs="$count" -seed="$seed" -timeout=30 -rss_limit_mb=2048 -max_len=4096
        -artifact_prefix="$artifacts/$name-" -print_final_stats=1)
  [[ -f "$root/fuzz/$name.dict" ]] && args+=(-dict="$root/fuzz/$name.dict")
  mkdir -p "$found/$name"
  echo "fuzz: $name, $count executions, seed $seed"
  # The first folder takes what the run finds; the seeds are only read.
  log="$found/$name.log"
  status=0
  "$build/fuzz/${name}_fuzz" "${args[@]}" "$found/$name" "$root/fuzz/corpus/$name" >"$log" 2>&1 ||
    status=$?
  grep -E '^stat::(number_of_executed_units|peak_rss_mb)|^Done ' "$log" || true
  if [[ "$status" -ne 0 ]]; then
    tail -n 80 "$log" >&2
    echo "fuzz: $name failed" >&2
    echo "fuzz: $passed passed, 1 failed"
    exit 1
  fi
  passed=$((passed + 1))
done
# Every target ran its executions without a fault.
echo "fuzz: $passed passed, 0 failed"
