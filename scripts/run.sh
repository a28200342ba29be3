#!/usr/bin/env bash
# Installs what is needed, builds the release build and starts the program.
# The registration campaign closed on 31 May 2012 and the program refuses to run
# after that day by design, so by default it is started with the clock set inside
# the campaign (15 February 2012) through libfaketime; --real-date starts it on
# today's real date.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
fake_date="2012-02-15 10:00:00"
use_fake=1
for arg in "$@"; do
  case "$arg" in
    --real-date) use_fake=0 ;;
    *) echo "usage: $0 [--real-date]" >&2; exit 2 ;;
  esac
done
bash "$root/scripts/install-deps.sh"
source "$root/scripts/release-config.sh"
cmake -S "$root" -B "$root/build/release" "${release_cmake_args[@]}" -DORMIS_BUILD_TESTS=OFF
cmake --build "$root/build/release" --target ormis-registration
program="$root/build/release/ormis-registration"
launcher=()
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "run: no display found; starting the program on a virtual X server (xvfb-run)"
  launcher=(xvfb-run -a)
fi
if ((use_fake)); then
  echo "run: starting with the clock set to $fake_date (libfaketime; the campaign ran until 31 May 2012)."
  echo "run: pass --real-date to start on today's real date."
  export FAKETIME_DONT_FAKE_MONOTONIC=1
  exec "${launcher[@]}" faketime -f "@$fake_date" "$program"
fi
exec "${launcher[@]}" "$program"
