#!/usr/bin/env bash
# Builds the libraries the game links (SDL2, zlib, libpng, libogg, libvorbis)
# as static libraries for another system, from Debian's own source
# packages of the same versions the Linux build uses, so every build of the
# game plays on the same library code.
#
#   tools/deps/build-deps.sh TARGET      TARGET: windows or web
#
# Prints the prefix that holds include/ and lib/ on its last line. The prefix
# lives outside the clone, in ${KELM_DEPS_CACHE:-~/.cache/kelm-deps}, keyed by
# the target, the packages' versions and the recipe below, and reused when
# present. The sources are fetched with an apt state of our own: the
# machine's apt configuration is never read for sources nor changed.
set -euo pipefail

target=${1:-}
root=$(cd "$(dirname "$0")/../.." && pwd)
cache=${KELM_DEPS_CACHE:-$HOME/.cache/kelm-deps}
jobs=${KELM_DEPS_JOBS:-2}

# Source package, and the Linux build's binary package that gives its version.
sources=(libsdl2 zlib libpng1.6 libogg libvorbis)
declare -A dev_package=(
  [libsdl2]=libsdl2-dev [zlib]=zlib1g-dev [libpng1.6]=libpng-dev
  [libogg]=libogg-dev [libvorbis]=libvorbis-dev
)

die() { echo "build-deps: $*" >&2; exit 1; }

case "$target" in
  windows)
    host=x86_64-w64-mingw32
    command -v $host-gcc-posix >/dev/null ||
      die "$host-gcc-posix is missing (Debian package g++-mingw-w64-x86-64-posix)"
    toolchain="$root/cmake/mingw-w64.cmake"
    ;;
  web)
    # Emscripten's own ports download at build time; these are Debian's.
    command -v emcc >/dev/null || die "emcc is missing (Debian packages emscripten and node-acorn)"
    toolchain=$(dirname "$(readlink -f "$(command -v emcc)")")/cmake/Modules/Platform/Emscripten.cmake
    [ -f "$toolchain" ] || toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
    [ -f "$toolchain" ] || die "no Emscripten.cmake beside emcc"
    # Only the game links these; libspng is the Linux tools' alone.
    sources=(libsdl2 zlib libpng1.6 libogg libvorbis)
    ;;
  *) die "usage: $0 windows|web" ;;
esac

# A private apt state: its own source list, lists and cache. Only deb-src
# lines, for the suites the machine itself installs from.
apt_dir="$cache/apt"
apt_opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o APT::Sandbox::User=root
  -o Debug::NoLocking=1
)
# Two builds at once (the Windows and the browser ones, say) share this
# state, and apt writes its lists in place: the first to need it holds it
# until its sources are fetched, and the other waits.
mkdir -p "$cache"
exec 9>"$cache/apt.lock"
apt_updated=0 apt_held=0
apt_release() { flock -u 9; apt_held=0; }
apt_update() {  # takes the apt state for this script until apt_release
  [ $apt_held -eq 1 ] || { flock 9; apt_held=1; }
  [ $apt_updated -eq 1 ] && return
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  cat >"$apt_dir/sources.list" <<EOF
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security bookworm-security main
EOF
  apt-get "${apt_opts[@]}" -qq update >&2 || die "apt-get update of the private source list failed"
  apt_updated=1
}

# The version of each source package: the one the Linux build has installed,
# or else the newest the private source list offers.
declare -A version
for src in "${sources[@]}"; do
  v=$(dpkg-query -W -f='${source:Version}' "${dev_package[$src]}" 2>/dev/null || true)
  if [ -z "$v" ]; then
    apt_update
    v=$(apt-cache "${apt_opts[@]}" showsrc "$src" | sed -n 's/^Version: //p' | sort -V | tail -1)
    [ -n "$v" ] || die "no source package $src"
  fi
  version[$src]=$v
done
apt_release

key="$target"
for src in "${sources[@]}"; do key+="_$src-${version[$src]}"; done
# Raise the recipe when a change here or in the toolchain changes what is built.
recipe=1
key+="_recipe-$recipe"
key=${key//:/.}
prefix="$cache/$target-$(echo "$key" | sha256sum | cut -c1-12)"

# The same libraries built twice at once would remove each other's: the
# second waits, then finds them built.
exec 8>"$prefix.lock"
flock 8
if [ -f "$prefix/DONE" ]; then
  echo "build-deps: the $target libraries are built already, in $prefix" >&2
  echo "$prefix"
  exit 0
fi

echo "build-deps: building for $target into $prefix" >&2
# The sources stay after a failed build, so the next try need not fetch them.
work="$cache/work-${prefix##*/}"
rm -rf "$prefix"
mkdir -p "$prefix" "$work"
find "$work" -mindepth 2 -maxdepth 2 -name 'build-*' -exec rm -rf {} +

apt_update
for src in "${sources[@]}"; do
  # The archive keeps only the newest updates of a release, and a mirror may
  # lack one: a Debian revision that cannot be fetched is replaced by another
  # of the same upstream version, newest first, which differs from it by
  # Debian's fixes alone.
  upstream=${version[$src]%-*}
  candidates=$( (echo "${version[$src]}"
                 apt-cache "${apt_opts[@]}" showsrc "$src" | sed -n 's/^Version: //p' |
                   grep -F "$upstream-" | sort -urV) | awk '!seen[$0]++')
  fetched=""
  for v in $candidates; do
    if [ -f "$work/${src}_${v#*:}.dsc" ]; then
      fetched=$v
      break
    fi
    if (cd "$work" && apt-get "${apt_opts[@]}" -qq source "$src=$v" >&2 2>"$work/fetch.log"); then
      fetched=$v
      break
    fi
  done
  [ -n "$fetched" ] || { cat "$work/fetch.log" >&2; die "no source of $src $upstream could be fetched"; }
  [ "$fetched" = "${version[$src]}" ] ||
    echo "build-deps: $src ${version[$src]} could not be fetched; using $fetched" >&2
  version[$src]=$fetched
done
apt_release

source_dir() {  # the unpacked tree of source package $1
  local upstream=${version[$1]#*:}
  upstream=${upstream%-*}
  local d
  d=$(find "$work" -maxdepth 1 -type d -name "$1-${upstream}*" | head -1)
  [ -n "$d" ] || die "no unpacked source for $1"
  echo "$d"
}

cmake_build() {  # SOURCE_DIR [cmake options...]
  local src=$1; shift
  local b="$src/build-$target"
  cmake -S "$src" -B "$b" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DKELM_DEPS_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON "$@" >"$b.log" 2>&1 ||
    { tail -30 "$b.log" >&2; die "configuring $(basename "$src") failed (log: $b.log)"; }
  cmake --build "$b" -j"$jobs" >>"$b.log" 2>&1 ||
    { tail -30 "$b.log" >&2; die "building $(basename "$src") failed"; }
  cmake --install "$b" >>"$b.log" 2>&1 || die "installing $(basename "$src") failed"
}

zlib_src=$(source_dir zlib)
mkdir -p "$prefix/include" "$prefix/lib"
if [ "$target" = web ]; then
  # zlib's CMake script insists on its shared library, which Emscripten
  # cannot make; its own configure script builds the static one alone.
  (cd "$zlib_src" && emconfigure ./configure --static --prefix="$prefix" &&
     emmake make -j"$jobs" libz.a) >"$work/zlib.log" 2>&1 ||
    { tail -30 "$work/zlib.log" >&2; die "building zlib failed"; }
  cp "$zlib_src/zlib.h" "$zlib_src/zconf.h" "$prefix/include/"
  cp "$zlib_src/libz.a" "$prefix/lib/"
else
  # Debian's zlib source leaves out the Windows resource files its DLL needs,
  # so only the static library is built, under the name the others look for.
  cmake -S "$zlib_src" -B "$zlib_src/build-$target" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_POSITION_INDEPENDENT_CODE=ON >"$work/zlib.log" 2>&1 &&
    cmake --build "$zlib_src/build-$target" --target zlibstatic -j"$jobs" >>"$work/zlib.log" 2>&1 ||
    { tail -30 "$work/zlib.log" >&2; die "building zlib failed"; }
  cp "$zlib_src/zlib.h" "$zlib_src/build-$target/zconf.h" "$prefix/include/"
  cp "$zlib_src/build-$target/libzlibstatic.a" "$prefix/lib/libz.a"
fi
zlib_opts=(-DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a")

cmake_build "$(source_dir libpng1.6)" "${zlib_opts[@]}" \
  -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON
ogg_opts=()
if [ "$target" = web ]; then
  # libogg's script measures its integer types by reading them out of a
  # compiled object, which Emscripten's WebAssembly objects do not give up;
  # WebAssembly's sizes are fixed, so they are given outright.
  for t in INT16:2 UINT16:2 INT32:4 UINT32:4 INT64:8 SHORT:2 INT:4 LONG:4 LONG_LONG:8; do
    ogg_opts+=(-DHAVE_${t%:*}_SIZE=TRUE -D${t%:*}_SIZE=${t#*:})
  done
fi
cmake_build "$(source_dir libogg)" -DINSTALL_DOCS=OFF "${ogg_opts[@]}"
cmake_build "$(source_dir libvorbis)" -DOGG_INCLUDE_DIR="$prefix/include" -DOGG_LIBRARY="$prefix/lib/libogg.a"
if [ "$target" = web ]; then
  # SDL keeps a configuration of its own for Emscripten (SDL_config_emscripten.h),
  # without threads: a page with threads needs cross-origin isolation headers
  # its host must send. So its sources are compiled as they are, as
  # Emscripten's own port of SDL does, without the CMake script's two hundred
  # checks, and by Emscripten's clang with the flags emcc would give it:
  # emcc's own start-up costs more than most of these files. -sUSE_SDL=0
  # keeps Emscripten's own SDL 1 headers out of the way.
  sdl_src=$(source_dir libsdl2)
  sdl_obj="$sdl_src/build-web"
  mkdir -p "$sdl_obj" "$prefix/include/SDL2"
  sdl_cc="$(em-config LLVM_ROOT)/clang"
  v=$(em-config CLANG_ADD_VERSION 2>/dev/null || true)
  [ -n "$v" ] && sdl_cc+="-$v"
  cat >"$sdl_obj/cc.sh" <<EOF
#!/bin/sh
exec "$sdl_cc" $(emcc --cflags -sUSE_SDL=0) -O2 -I../include -c "\$1" -o "$sdl_obj/\$(echo "\$1" | tr / _).o"
EOF
  chmod +x "$sdl_obj/cc.sh"
  (cd "$sdl_src/src" && ls *.c atomic/*.c audio/*.c audio/{emscripten,dummy,disk}/*.c cpuinfo/*.c \
      dynapi/*.c events/*.c file/*.c filesystem/emscripten/*.c haptic/*.c haptic/dummy/*.c \
      hidapi/SDL_hidapi.c joystick/*.c joystick/emscripten/*.c loadso/dlopen/*.c \
      locale/*.c locale/emscripten/*.c misc/*.c misc/emscripten/*.c power/*.c power/emscripten/*.c \
      render/*.c render/software/*.c render/opengles2/*.c sensor/*.c sensor/dummy/*.c stdlib/*.c \
      thread/*.c thread/generic/*.c timer/*.c timer/unix/*.c video/*.c video/emscripten/*.c \
      video/yuv2rgb/*.c) >"$sdl_obj/sources"
  (cd "$sdl_src/src" && xargs -P"$jobs" -n1 "$sdl_obj/cc.sh" <"$sdl_obj/sources") >"$sdl_obj.log" 2>&1 ||
    { tail -30 "$sdl_obj.log" >&2; die "building libsdl2 failed (log: $sdl_obj.log)"; }
  emar rcs "$prefix/lib/libSDL2.a" "$sdl_obj"/*.o
  cp "$sdl_src"/include/*.h "$prefix/include/SDL2/"
else
  cmake_build "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_STATIC_PIC=ON
fi

# The licences travel with the game.
mkdir -p "$prefix/licences"
for src in "${sources[@]}"; do
  cp "$(source_dir "$src")/debian/copyright" "$prefix/licences/$src.txt"
done
for src in "${sources[@]}"; do echo "$src ${version[$src]}"; done >"$prefix/versions.txt"
touch "$prefix/DONE"
rm -rf "$work"
echo "$prefix"
