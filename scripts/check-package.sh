#!/usr/bin/env bash
# Makes the Debian package of a built release build (cpack -G DEB) and checks it:
#   - its contents and control fields (dpkg-deb): program, desktop entry, icons, AppStream
#     metainfo, copyright and licence; section, version, maintainer, the dependencies on Qt,
#     qpdf, zint, the X libraries and fonts-wine, the recommended xdg-utils;
#   - the desktop entry (desktop-file-validate) and the metainfo (appstreamcli validate --no-net);
#   - that apt would install it on this machine (apt-get install --simulate);
#   - the command line of the program unpacked into a temporary root, without a display:
#     --version and --help (exit 0, their texts) and an unknown option (exit 2, the usage).
# Usage: scripts/check-package.sh <release build folder>. Called by scripts/test.sh.
set -euo pipefail
if (($# != 1)); then
  echo "usage: $0 <release build folder>" >&2
  exit 2
fi
build="$(cd "$1" && pwd)"
app_id="$(sed -n 's/^ORMIS_APP_ID:INTERNAL=//p' "$build/CMakeCache.txt")"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
program=ormis-registration
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT

fail() {
  echo "check-package: $*" >&2
  exit 1
}

echo "check-package: building the package in $build"
rm -f "$build/${program}"_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build/${program}"_*.deb)
if ((${#debs[@]} != 1)) || [[ ! -f "${debs[0]}" ]]; then
  fail "expected one package, found: ${debs[*]}"
fi
deb="${debs[0]}"
[[ "$(basename "$deb")" == "${program}_${version}_$(dpkg --print-architecture).deb" ]] ||
  fail "unexpected file name $(basename "$deb")"

contents="$(dpkg-deb --contents "$deb" | awk '{print $NF}')"
for path in \
  "./usr/bin/$program" \
  "./usr/share/applications/$app_id.desktop" \
  "./usr/share/metainfo/$app_id.metainfo.xml" \
  "./usr/share/icons/hicolor/48x48/apps/$app_id.png" \
  "./usr/share/icons/hicolor/256x256/apps/$app_id.png" \
  "./usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
  "./usr/share/doc/$program/copyright" \
  "./usr/share/doc/$program/OFL-1.1-Liberation.txt"; do
  grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done

field() { dpkg-deb --field "$deb" "$1"; }
[[ "$(field Package)" == "$program" ]] || fail "Package: $(field Package)"
[[ "$(field Version)" == "$version" ]] || fail "Version: $(field Version)"
[[ "$(field Section)" == education ]] || fail "Section: $(field Section)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
[[ -n "$(field Description)" ]] || fail "no Description"
depends="$(field Depends)"
for dependency in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 'libqpdf[0-9]+' \
  'libzint[0-9.]+' libxcb1 libxcb-shape0 libx11-6 fonts-wine; do
  grep -qE "(^|, )$dependency( |,|$)" <<<"$depends" || fail "Depends lacks $dependency: $depends"
done
grep -qE "(^|, )xdg-utils( |,|$)" <<<"$(field Recommends)" || fail "Recommends: $(field Recommends)"

dpkg-deb -x "$deb" "$unpacked"
for size in 48 256; do
  file -b "$unpacked/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png" |
    grep -q "^PNG image data, $size x $size," || fail "the $size px icon is not a $size px PNG"
done
entry="$unpacked/usr/share/applications/$app_id.desktop"
metainfo="$unpacked/usr/share/metainfo/$app_id.metainfo.xml"
desktop-file-validate "$entry"
appstreamcli validate --no-net --strict "$metainfo"
# The window's class names the entry; the demonstration action starts inside the campaign.
for line in "Icon=$app_id" "StartupWMClass=$app_id" "Categories=Education;" \
  "Name[uk]=Демонстрація (15.02.2012)" "Exec=$program --date 15.02.2012"; do
  grep -qxF "$line" "$entry" || fail "the desktop entry lacks the line $line"
done
grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not name the desktop entry"
apt-get install --simulate -q "$deb" >/dev/null

# The unpacked program answers its command line before it needs a display.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY "$unpacked/usr/bin/$program" "$@"
}
expect() { # expected exit code, expected text (a grep pattern), arguments...
  local code="$1" pattern="$2" output status=0
  shift 2
  output="$(run "$@" 2>&1)" || status=$?
  ((status == code)) || fail "$program $* ended with $status, not $code: $output"
  grep -qE -e "$pattern" <<<"$output" || fail "$program $* printed: $output"
}
expect 0 "^$program $version\$" --version
expect 0 "^Використання: $program \[параметри\]" --help
expect 0 "--date <ДД\.ММ\.РРРР>" --help
expect 2 "^$program: невідомий параметр «no-such-option»" --no-such-option
expect 2 "^Використання: $program" --no-such-option
echo "check-package: $(basename "$deb") passed"
