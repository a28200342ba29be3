#!/usr/bin/env bash
# Installs what is needed and runs every check; the command fails as soon as one fails:
#   1. the include order of the source folders (scripts/check_includes.py);
#   2. the test build (AddressSanitizer and UndefinedBehaviorSanitizer) and every test;
#   3. the build users run (the type and flags of scripts/run.sh, with the tests, in
#      build/release-test) and every test;
#   4. the Debian package of that build and its checks (scripts/check-package.sh);
#   5. one document run of that build under Valgrind memcheck;
#   6. the wait window alone with ThreadSanitizer and its thread tests;
#   7. the fuzz targets (clang's libFuzzer) on their seeds, a fixed number of executions each
#      with a fixed seed (scripts/fuzz.sh).
# Arguments are passed to the ctest runs of 2 and 3 (e.g. -R <name>).
# The tests run with freed memory overwritten (see tests/CMakeLists.txt), so that a read of
# freed bytes inside a library the sanitizers do not instrument shows as wrong text.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
source "$root/scripts/release-config.sh"
jobs="$(nproc)"

python3 "$root/scripts/check_includes.py" "$root/src"

build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORMIS_SANITIZE=ON
cmake --build "$build" -j "$jobs"
(cd "$build" && ctest --output-on-failure -j "$jobs" "$@")

release="$root/build/release-test"
cmake -S "$root" -B "$release" "${release_cmake_args[@]}" -DORMIS_BUILD_TESTS=ON
cmake --build "$release" -j "$jobs"
(cd "$release" && ctest --output-on-failure -j "$jobs" "$@")
bash "$root/scripts/check-package.sh" "$release"

# Valgrind also sees reads inside Qt, fontconfig, FreeType and qpdf, which the sanitizers do
# not instrument. Qt's regular-expression JIT writes code that memcheck cannot follow.
memcheck_out="$(mktemp -d)"
trap 'rm -rf "$memcheck_out"' EXIT
echo "test: render_documents under Valgrind memcheck"
QT_ENABLE_REGEXP_JIT=0 valgrind --tool=memcheck --error-exitcode=99 \
  "$release/tools/render_documents/render_documents" \
  "$root/tests/fixtures/documents/card_graduate.json" "$memcheck_out"

tsan="$root/build/tsan"
cmake -S "$root" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORMIS_TSAN=ON
cmake --build "$tsan" -j "$jobs"
# ThreadSanitizer needs the fixed memory layout that some kernels' address randomisation breaks.
norandom=()
if setarch "$(uname -m)" -R true 2>/dev/null; then norandom=(setarch "$(uname -m)" -R); fi
(cd "$tsan" && "${norandom[@]}" ctest --output-on-failure -j "$jobs")

bash "$root/scripts/fuzz.sh"
