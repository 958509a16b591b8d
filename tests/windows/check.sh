#!/usr/bin/env bash
# tests/windows/check.sh ZIP: the Windows build under Wine, after
# ./build.sh windows, which prints the zip it made:
#  1. kelm-play.exe plays the recorded routes, menus and panels with state
#     lines and shots byte-identical to the Linux kelm-play;
#  2. the cross-built tests pass (files, saves, story and field files);
#  3. the zip's README.txt (CR LF, the terms), stripped programs, the
#     icon's four sizes in kelm.exe;
#  4. kelm-play.exe's saves: in %APPDATA%\Kelm, an old one carried over, a
#     save that fails and a damaged file said in the debug text;
#  5. kelm.exe from the unpacked zip, in a real window under Xvfb;
#  6. that window at 200 % display scaling, and Alt+Enter and F11.
set -euo pipefail
zip_arg=$(realpath "${1:?usage: tests/windows/check.sh ZIP (the zip ./build.sh windows printed)}")
cd "$(dirname "$0")/../.."
root=$(pwd)
out=$root/build-windows/checks
rm -rf "$out"
mkdir -p "$out"
# A Wine prefix of the build's own, made once; Wine's debug lines off.
export WINEPREFIX=${WINEPREFIX:-$root/build-windows/wine}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -d "$WINEPREFIX" ] || wineboot -i >/dev/null 2>&1 || true

echo "== the recorded routes, Linux and Windows"
# The Windows player keeps its saves in the prefix's %APPDATA%\Kelm, where an
# earlier play may have left some; the Linux player's game folder has none.
rm -rf "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Kelm
# Each fails when a player ends with a status other than 0 or leaves out a shot.
python3 tools/dev/record_play.py tests/storyc/routes build/game "$out/linux"
python3 tools/dev/record_play.py tests/storyc/routes build-windows/game "$out/windows" "wine kelm-play.exe"
# The .err files hold each run's stderr: Wine's own lines may join ours
# there, so only their last line, the exit status, is compared.
for side in linux windows; do
  for err in "$out/$side"/*.err; do tail -n 1 "$err" >"${err%.err}.status"; done
done
if ! diff -r -x '*.play' -x '*.err' "$out/linux" "$out/windows"; then
  echo "FAIL: the Windows player's state lines, shots or exit statuses differ from Linux's" >&2
  exit 1
fi
shots=$(find "$out/linux" -name '*.png' | wc -l)
if [ "$shots" -eq 0 ] || [ "$(find "$out/windows" -name '*.png' | wc -l)" -ne "$shots" ]; then
  echo "FAIL: $shots shots on Linux, $(find "$out/windows" -name '*.png' | wc -l) on Windows" >&2
  exit 1
fi
echo "ok: $(ls "$out/linux"/*.state | wc -l) plays, $shots shots, the same bytes"

echo "== the Windows tests under Wine"
(cd build-windows && ctest --no-tests=error --output-on-failure)

# The zip ./build.sh windows printed: a reused build-windows may hold others.
zip=$zip_arg
[ -f "$zip" ] || { echo "FAIL: no $zip: ./build.sh windows makes it" >&2; exit 1; }

echo "== the zip: README.txt, stripped programs, the icon's sizes"
python3 tests/windows/zip_check.py "$zip" build-windows/game/kelm-play.exe

echo "== the saves, with kelm-play.exe"
python3 tests/windows/save_check.py build-windows/game "$out/saves"

echo "== the real window under Xvfb"
python3 tests/windows/window_check.py "$zip" build/game "$out/window"

echo "== the window at 200 % scaling, Alt+Enter and F11"
python3 tests/windows/window_size_check.py "$zip" "$out/window_size"
