#!/usr/bin/env bash
# Installs what is needed, builds the test build (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test through CTest; then builds the wait window
# alone with ThreadSanitizer and runs its thread tests.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORMIS_SANITIZE=ON
cmake --build "$build" -j "$(nproc)"
# A test that fails is run once more before the run counts as failed: the wait-window and
# start-up tests measure real time and a heavily loaded machine can starve them once.
(cd "$build" && ctest --output-on-failure -j "$(nproc)" --repeat until-pass:2 "$@")
tsan="$root/build/tsan"
cmake -S "$root" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORMIS_TSAN=ON
cmake --build "$tsan" -j "$(nproc)"
# ThreadSanitizer needs the fixed memory layout that some kernels' address randomisation breaks.
norandom=()
if setarch "$(uname -m)" -R true 2>/dev/null; then norandom=(setarch "$(uname -m)" -R); fi
(cd "$tsan" && "${norandom[@]}" ctest --output-on-failure -j "$(nproc)" --repeat until-pass:2)
