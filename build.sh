#!/usr/bin/env bash
# Kelm's one set-up script for a fresh Debian 12 machine (run as root, or as a
# user with sudo). It installs what is missing, builds, produces the game
# data, and then either opens the game or runs every test.
#
#   ./build.sh run    build, then play in build/game
#   ./build.sh test   build, then run every test: the normal build, the same
#                     tests under AddressSanitizer and UndefinedBehaviorSanitizer,
#                     and the story-file and picture fuzzers for a few seconds each,
#                     and the tests of the mixer's audio thread under ThreadSanitizer
#   ./build.sh deb    build the Debian package build/kelm_VERSION_amd64.deb
#   ./build.sh windows  build build-windows/Kelm-<version>-windows-x64.zip: the
#                     engine cross-built with mingw-w64 over libraries built from
#                     Debian's sources (tools/deps/build-deps.sh), with the data
#                     the Linux build's tools make
#   ./build.sh web    build build-web/Kelm-<version>-web/ and its zip: the engine
#                     compiled to WebAssembly with Debian's Emscripten over
#                     libraries built from Debian's sources, our own page, and
#                     the data the Linux build's tools make
#   ./build.sh kit    build the author's kit build-kit/kelm-kit-<version>-linux-x64.tar.gz:
#                     the engines for Linux, Windows and the browser with the
#                     compiler, players, kelm-pack and the template, which
#                     packs a game for all three without a compiler
#
# deb, windows and web pack the game with the build's own kelm-pack, as an
# author packs one with the kit; each prints what it made on its last line.
# KELM_STORY_DIR=FOLDER builds the game of another story folder (the demo,
# story/demo, by default): `KELM_STORY_DIR=~/mystory ./build.sh deb` packs
# it under the names its game.txt gives (build/my-mystery_1.0.0_amd64.deb).
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libvorbis-dev libpng-dev libfreetype-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk
  xvfb libx11-dev
  clang libclang-rt-14-dev
  appstream icoutils
  libgraphviz-dev
)

# Cross-building for Windows, and running what was built under Wine.
windows_packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine64 xvfb xdotool zip unzip dpkg-dev python3 debian-archive-keyring
  icoutils
)

# Compiling for the browser, and checking the page in a headless Chromium.
web_packages=(
  emscripten node-acorn binaryen dpkg-dev python3 debian-archive-keyring zip
  chromium chromium-driver python3-selenium python3-pil
)

install_missing() {  # [packages...], the Linux build's by default
  local missing=()
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${packages[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

# The Linux programs, configured as Debian lays out a game (the program in
# /usr/games, its data in /usr/share/games/NAME), in build-deb/ (build/ keeps
# its own install prefix), and laid out as the author's kit in build-deb/kit:
# the demo's package is packed by the kit's kelm-pack, as an author's game is.
deb_packages=(file dpkg-dev lintian)
debian_build() {
  cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_INSTALL_BINDIR=games -DKELM_INSTALL_DATADIR=share/games/kelm -DKELM_STORY_DIR="$(story_dir)" >/dev/null
  cmake --build build-deb -j"$(nproc)" --target kit_tree
}

deb() {
  install_missing "${packages[@]}" "${deb_packages[@]}"
  debian_build
  pack build-deb deb build
}

# pack BUILD_DIR SYSTEM OUT: the story folder packed for SYSTEM by the kit
# laid out in BUILD_DIR/kit, into OUT; kelm-pack prints what it made, the
# last line is the pack (the web's zip). The packages' dates are the last
# commit's, so the same sources pack to the same bytes.
pack() {
  if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || date +%s)
    export SOURCE_DATE_EPOCH
  fi
  "$1/kit/bin/kelm-pack" "$2" "$(story_dir)" "$3"
}

# The story folder the game is built from, absolute: KELM_STORY_DIR, or the demo.
story_dir() {
  realpath "${KELM_STORY_DIR:-$root/story/demo}"
}

# The Linux build's game folder and players, which the Windows and browser
# checks compare with, and its kit (build/kit), which packs their games.
linux_build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELM_STORY_DIR="$(story_dir)" >/dev/null
  cmake --build build -j"$(nproc)" --target game_data kelm-play kit_tree
}

build() {  # build DIR [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc)"
}

# The mixer is the game's code that another thread runs (SDL's audio
# thread pulls its sound while the game starts and stops plays): only the
# binaries of its tests are built with ThreadSanitizer, so CI spends a few
# minutes on it rather than a third build.
# It runs on the left of a pipe, where errexit does not hold: each step
# stops it, so a failed build cannot leave an older binary of a reused
# build-tsan to be tested.
thread_tests() {
  cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELM_TSAN=ON >/dev/null || return 1
  cmake --build build-tsan -j"$(nproc)" --target platform_audio_test platform_audio_device_test || return 1
  (cd build-tsan && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    ctest --no-tests=error --output-on-failure -j"$(nproc)" -L '^platform_audio(_device)?_test$')
}

# The DLLs every Windows since 7 has; anything else would have to be
# shipped beside kelm.exe, and a player could lack it.
windows_dlls='^(kernel32|user32|gdi32|winmm|imm32|ole32|oleaut32|version|advapi32|setupapi|shell32|dinput8|msvcrt|ws2_32|cfgmgr32|hid)\.dll$'

# The Windows engine and headless player, cross-built with mingw-w64 in
# build-windows/ (with the Windows tests, which play build/game), and laid
# out as the kit's engines/windows/ in KIT/engines/windows: windows_engine KIT.
windows_engine() {
  local kit=$1 prefix exe bad
  prefix=$(tools/deps/build-deps.sh windows | tail -1)
  cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DKELM_DEPS_PREFIX="$prefix" -DKELM_LINUX_GAME_DIR="$root/build/game" >/dev/null
  cmake --build build-windows -j"$(nproc)"
  for exe in build-windows/game/kelm.exe build-windows/game/kelm-play.exe; do
    bad=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' |
          tr '[:upper:]' '[:lower:]' | grep -Ev "$windows_dlls" || true)
    if [ -n "$bad" ]; then
      echo "$exe needs DLLs Windows does not have:" $bad >&2
      exit 1
    fi
  done
  rm -rf "$kit/engines/windows"
  mkdir -p "$kit/engines/windows/licences"
  x86_64-w64-mingw32-strip -o "$kit/engines/windows/kelm.exe" build-windows/game/kelm.exe
  cp "$prefix"/licences/* "$kit/engines/windows/licences/"
  # kelm.exe carries the compiler's C++ runtime and mingw-w64's thread
  # library in it: their terms go with it.
  cp /usr/share/doc/gcc-mingw-w64-base/copyright "$kit/engines/windows/licences/gcc-runtime.txt"
  cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$kit/engines/windows/licences/mingw-w64-runtime.txt"
}

build_windows() {
  # Tools' messages and sorting the same whatever the caller's locale.
  export LC_ALL=C.UTF-8
  install_missing
  install_missing "${windows_packages[@]}"
  linux_build
  windows_engine build/kit
  pack build windows build-windows
}

# The browser engine, compiled with Debian's Emscripten in build-web/ and laid
# out with our own page as the kit's engines/web/ in KIT: web_engine KIT.
web_engine() {
  local kit=$1 prefix
  prefix=$(tools/deps/build-deps.sh web | tail -1)
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DKELM_DEPS_PREFIX="$prefix" >/dev/null
  cmake --build build-web -j"$(nproc)"
  rm -rf "$kit/engines/web"
  mkdir -p "$kit/engines/web/licences"
  cp build-web/engine/kelm.js build-web/engine/kelm.wasm "$kit/engines/web/"
  cp install/web/index.html install/web/kelm-offline.js install/web/kelm.webmanifest install/web/title_files.txt \
    "$kit/engines/web/"
  cp "$prefix"/licences/* "$kit/engines/web/licences/"
}

build_web() {
  export LC_ALL=C.UTF-8
  # Debian's Emscripten finds its JavaScript modules (acorn) through the
  # system's node path, which a node not from Debian does not search.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  install_missing
  install_missing "${web_packages[@]}"
  # The page's check compares it with the Linux player's shots.
  linux_build
  web_engine build/kit
  pack build web build-web
}

# The author's kit: the engines for the three systems built once, with the
# compiler, players and kelm-pack, the template, the built-in pictures and
# sounds and the authoring guide, in build-kit/kelm-kit-VERSION-linux-x64.tar.gz.
# Its Linux programs are the Debian package's (build-deb), its Windows and
# browser engines those `windows` and `web` pack with: the same builds.
build_kit() {
  export LC_ALL=C.UTF-8
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  install_missing "${packages[@]}" "${deb_packages[@]}"
  install_missing "${windows_packages[@]}" "${web_packages[@]}"
  debian_build
  # The Windows tests' game folder, which configuring build-windows wants.
  linux_build
  windows_engine build-deb/kit
  web_engine build-deb/kit
  local version name stage
  version=$(sed -n 's/^project(kelm VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)
  name=kelm-kit-$version-linux-x64
  stage=build-kit/stage/$name
  rm -rf build-kit/stage
  mkdir -p "$stage/doc"
  # The build's kit with its links followed: the kit holds every file.
  cp -rL build-deb/kit/. "$stage/"
  x86_64-w64-mingw32-strip -o "$stage/bin/kelm-play.exe" build-windows/game/kelm-play.exe
  cp docs/authoring.md "$stage/doc/"
  tools/pack/kit_runtime.sh "$stage"
  tar -C build-kit/stage -czf "build-kit/$name.tar.gz" --owner=0 --group=0 --sort=name "$name"
  echo "build-kit/$name.tar.gz"
}

case "${1:-}" in
  run)
    install_missing "${packages[@]}"
    # The game and the check of its media only: the tests and benchmarks
    # are ./build.sh test's.
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELM_STORY_DIR="$(story_dir)" >/dev/null
    cmake --build build -j"$(nproc)" --target kelm kelm-play media_check
    cd build/game
    exec ./kelm
    ;;
  test)
    install_missing "${packages[@]}"
    plain_tests="platform_files_test platform_text_test story_test save_test save_crash_test game_test"
    build build
    build build-asan -DKELM_SANITIZE=ON
    # The core over the plain platform (the C++ standard library, no system
    # calls of its own): what a port to another system starts from.
    cmake -S . -B build-plain -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELM_OS=plain >/dev/null
    cmake --build build-plain -j"$(nproc)" --target game_data $plain_tests
    # The story-file readers and the picture decoder under libFuzzer, a few seconds each.
    tests/fuzz/run.sh build-fuzz 5
    # Every test, then the same tests with AddressSanitizer and
    # UndefinedBehaviorSanitizer: any report fails the test that made it.
    status=0
    (cd build && ctest --no-tests=error --output-on-failure -j"$(nproc)") 2>&1 | tee build/ctest.log || status=1
    (cd build-asan && \
      ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
      LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0 \
      UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --no-tests=error --output-on-failure -j"$(nproc)") 2>&1 | tee build-asan/ctest.log || status=1
    (cd build-plain && ctest --no-tests=error --output-on-failure -j"$(nproc)" -L "^(${plain_tests// /|})\$") 2>&1 |
      tee build-plain/ctest.log || status=1
    thread_tests 2>&1 | tee build-tsan.log || status=1
    echo
    echo "== plain platform:"; grep -E 'tests passed|tests failed|Total Test time' build-plain/ctest.log || status=1
    echo "== normal build:"; grep -E 'tests passed|tests failed|Total Test time' build/ctest.log || status=1
    echo "== ASan/UBSan build:"; grep -E 'tests passed|tests failed|Total Test time' build-asan/ctest.log || status=1
    echo "== ThreadSanitizer, the mixer and the audio thread:"; grep -E 'tests passed|tests failed|Total Test time' build-tsan.log || status=1
    exit $status
    ;;
  deb)
    deb
    ;;
  windows)
    build_windows
    ;;
  web)
    build_web
    ;;
  kit)
    build_kit
    ;;
  *)
    echo "usage: $0 run|test|deb|windows|web|kit" >&2
    exit 2
    ;;
esac
