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
#                     game cross-built with mingw-w64 over libraries built from
#                     Debian's sources (tools/deps/build-deps.sh), with the data
#                     the Linux build's tools make
#   ./build.sh web    build build-web/Kelm-<version>-web/ and its zip: the game
#                     compiled to WebAssembly with Debian's Emscripten over
#                     libraries built from Debian's sources, our own page, and
#                     the data the Linux build's tools make
#   ./build.sh kit    build the author's kit build-kit/kelm-kit-<version>-linux-x64.tar.gz:
#                     the engines for Linux, Windows and the browser with the
#                     compiler, players, kelm-pack and the template, which
#                     packs a game for all three without a compiler
#
# KELM_STORY_DIR=FOLDER builds the game of another story folder (the demo,
# story/demo, by default): `KELM_STORY_DIR=~/mystory ./build.sh deb` packs
# it under the package name, title and description of its game.txt.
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

# The Debian package, built in a folder of its own that is laid out as
# Debian's games are (the program in /usr/games, its data in
# /usr/share/games/kelm), so build/ keeps its own install prefix.
deb_packages=(file dpkg-dev lintian)
deb() {
  install_missing "${packages[@]}" "${deb_packages[@]}"
  cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_INSTALL_BINDIR=games -DKELM_STORY_DIR="$(story_dir)" \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
  # The data folder bears the package's name, which only the story folder's
  # game.txt knows: the game folder is compiled first.
  cmake --build build-deb -j"$(nproc)" --target kelm_story
  local name
  name=$(story_identity build-deb package)
  cmake -S . -B build-deb -DKELM_INSTALL_DATADIR="share/games/$name" -DCMAKE_INSTALL_DOCDIR="share/doc/$name" >/dev/null
  # Only what is installed is built: cpack would otherwise build every test first.
  cmake --build build-deb --target kelm kelm_docs -j"$(nproc)"
  rm -f build-deb/*.deb
  # CPack's archiver converts file names through the locale, and the music's
  # names are Japanese: under the POSIX locale it cannot even find them.
  (cd build-deb && LC_ALL=C.UTF-8 cpack -G DEB >/dev/null)
  mkdir -p build
  local package
  package=$(cd build-deb && ls "${name}"_*.deb)
  cp "build-deb/$package" "build/$package"
  echo "build/$package"
}

# The story folder the game is built from, absolute: KELM_STORY_DIR, or the demo.
story_dir() {
  realpath "${KELM_STORY_DIR:-$root/story/demo}"
}

# What a build's game calls itself, as kelm-storyc wrote its game folder's
# game.txt: story_identity BUILD_DIR title|package|summary. BUILD_DIR must
# have built the target kelm_story (every build of the game does).
story_identity() {
  cmake -DGAME_DIR="$1/game" -DKEY="$2" -P "$root/cmake/game_identity.cmake"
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

build_windows() {
  # Tools' messages and sorting the same whatever the caller's locale.
  export LC_ALL=C.UTF-8
  install_missing
  install_missing "${windows_packages[@]}"
  # The data comes from the Linux build's own tools.
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELM_STORY_DIR="$(story_dir)" >/dev/null
  cmake --build build -j"$(nproc)" --target game_data kelm-play
  local prefix
  prefix=$(tools/deps/build-deps.sh windows | tail -1)
  cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DKELM_DEPS_PREFIX="$prefix" -DKELM_LINUX_GAME_DIR="$root/build/game" >/dev/null
  cmake --build build-windows -j"$(nproc)"
  cmake --build build-windows --target windows_zip
  local exe bad
  for exe in build-windows/game/kelm.exe build-windows/game/kelm-play.exe; do
    bad=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' |
          tr '[:upper:]' '[:lower:]' | grep -Ev "$windows_dlls" || true)
    if [ -n "$bad" ]; then
      echo "$exe needs DLLs Windows does not have:" $bad >&2
      exit 1
    fi
  done
  echo "Built $(ls "build-windows/$(story_identity build title)"-*-windows-x64.zip)"
}

build_web() {
  export LC_ALL=C.UTF-8
  # Debian's Emscripten finds its JavaScript modules (acorn) through the
  # system's node path, which a node not from Debian does not search.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  install_missing
  install_missing "${web_packages[@]}"
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELM_STORY_DIR="$(story_dir)" >/dev/null
  # The page's check compares it with the Linux player's shots.
  cmake --build build -j"$(nproc)" --target game_data kelm-play
  local prefix
  prefix=$(tools/deps/build-deps.sh web | tail -1)
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DKELM_DEPS_PREFIX="$prefix" \
    -DKELM_LINUX_GAME_DIR="$root/build/game" >/dev/null
  cmake --build build-web -j"$(nproc)"
  echo "Built $(ls -d build-web/Kelm-*-web) and $(ls build-web/Kelm-*-web.zip)"
}

# The author's kit: the engines for the three systems built once, with the
# compiler, players and kelm-pack, the template, the built-in pictures and
# sounds and the authoring guide, in build-kit/kelm-kit-VERSION-linux-x64.tar.gz.
# Its Linux programs are configured for Debian's layout of a game
# (/usr/games/NAME, its data in /usr/share/games/NAME), which kelm-pack gives.
build_kit() {
  export LC_ALL=C.UTF-8
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  install_missing "${packages[@]}" "${deb_packages[@]}"
  install_missing "${windows_packages[@]}" "${web_packages[@]}"
  cmake -S . -B build-kit -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_INSTALL_BINDIR=games -DKELM_INSTALL_DATADIR=share/games/kelm >/dev/null
  cmake --build build-kit -j"$(nproc)" --target kit_tree
  local windows_prefix web_prefix
  windows_prefix=$(tools/deps/build-deps.sh windows | tail -1)
  web_prefix=$(tools/deps/build-deps.sh web | tail -1)
  cmake -S . -B build-kit-windows -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DKELM_DEPS_PREFIX="$windows_prefix" -DKELM_LINUX_GAME_DIR="$root/build-kit/game" >/dev/null
  cmake --build build-kit-windows -j"$(nproc)" --target kelm kelm-play
  emcmake cmake -S . -B build-kit-web -DCMAKE_BUILD_TYPE=Release -DKELM_DEPS_PREFIX="$web_prefix" \
    -DKELM_LINUX_GAME_DIR="$root/build-kit/game" -DKELM_WEB_ENGINE_ONLY=ON >/dev/null
  cmake --build build-kit-web -j"$(nproc)" --target kelm
  local version name stage
  version=$(sed -n 's/^project(kelm VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)
  name=kelm-kit-$version-linux-x64
  stage=build-kit/stage/$name
  rm -rf build-kit/stage
  mkdir -p "$stage"
  # The build's kit with its links followed: the kit holds every file.
  cp -rL build-kit/kit/. "$stage/"
  mkdir -p "$stage/engines/windows/licences" "$stage/engines/web/licences" "$stage/doc"
  x86_64-w64-mingw32-strip -o "$stage/engines/windows/kelm.exe" build-kit-windows/game/kelm.exe
  x86_64-w64-mingw32-strip -o "$stage/bin/kelm-play.exe" build-kit-windows/game/kelm-play.exe
  cp "$windows_prefix"/licences/* "$stage/engines/windows/licences/"
  # kelm.exe carries the compiler's C++ runtime and mingw-w64's thread
  # library in it: their terms go with it.
  cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/engines/windows/licences/gcc-runtime.txt"
  cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/engines/windows/licences/mingw-w64-runtime.txt"
  cp build-kit-web/engine/kelm.js build-kit-web/engine/kelm.wasm "$stage/engines/web/"
  cp install/web/index.html install/web/kelm-offline.js install/web/kelm.webmanifest install/web/title_files.txt \
    "$stage/engines/web/"
  cp "$web_prefix"/licences/* "$stage/engines/web/licences/"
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
