# The configuration of the build users run. Sourced by scripts/run.sh, which builds it without
# tests, and by scripts/test.sh, which builds the same configuration with its tests in a folder
# of its own and runs them.
# shellcheck disable=SC2034
release_cmake_args=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DORMIS_BUILD_BENCH=OFF)
