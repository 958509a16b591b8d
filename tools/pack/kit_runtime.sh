#!/bin/sh
# kit_runtime.sh KIT_FOLDER: writes the kit's runtime-packages.txt (the
# Debian packages its Linux programs need, one a line, as dpkg-shlibdeps
# finds them, with python3 for kelm-pack) and its README.txt, which gives
# them in one apt-get line.
set -eu
kit=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/debian"
printf 'Source: kelm\n\nPackage: kelm\nArchitecture: any\n' >"$work/debian/control"
programs=""
for p in "$kit"/bin/kelm-storyc "$kit"/bin/kelm-preview "$kit"/bin/kelm-play "$kit"/engines/linux/kelm; do
  programs="$programs -e$(realpath "$p")"
done
# shellcheck disable=SC2086
(cd "$work" && dpkg-shlibdeps -O $programs 2>/dev/null) | sed -n 's/^shlibs:Depends=//p' |
  tr ',' '\n' | sed 's/^ *//; s/ .*//; /^$/d' | { cat; echo python3; } | sort -u >"$kit/runtime-packages.txt"
version=$(basename "$(realpath "$kit")" | sed 's/^kelm-kit-//; s/-linux-x64$//')
cat >"$kit/README.txt" <<TEXT
Kelm's author's kit $version

A game written as a story folder, packed for Linux (.deb), Windows (a zip)
and the browser (a page) with the engines in this kit: no compiler, no
build. On Debian 12, the programs need these packages:

  sudo apt-get install $(tr '\n' ' ' <"$kit/runtime-packages.txt")

Then, from this folder:

  export PATH="\$PWD/bin:\$PATH"
  cp -r share/template ~/my-game      # a story folder to start from
  kelm-preview ~/my-game              # play it while you write
  kelm-pack all ~/my-game ~/packs     # the .deb, the Windows zip and the page

doc/authoring.md tells how a story folder is written and packed.

bin/              kelm-storyc, kelm-preview, kelm-play, kelm-pack, and
                  kelm-play.exe for checking a Windows pack under Wine
engines/          the game's engine for Linux, Windows and the browser
share/template/   the template story folder
share/builtin/    the built-in pictures, sounds, fonts and tables
TEXT
