#!/usr/bin/env bash
# Installs what is needed, builds the release build and starts the program.
# The registration campaign closed on 31 May 2012 and the program refuses to run
# after that day by design, so by default it is started with the program's own
# --date 15.02.2012 (as if today were 15 February 2012, inside the campaign);
# --real-date starts it on today's real date.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
demo_date="15.02.2012"
use_demo_date=1
for arg in "$@"; do
  case "$arg" in
    --real-date) use_demo_date=0 ;;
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
if ((use_demo_date)); then
  echo "run: starting with --date $demo_date: the program takes that day for today (the campaign ran until 31 May 2012)."
  echo "run: pass --real-date to start on today's real date."
  exec "${launcher[@]}" "$program" --date "$demo_date"
fi
exec "${launcher[@]}" "$program"
