#!/usr/bin/env bash
# kit_check.sh KIT.tar.gz DEMO.deb: the author's kit as an author gets it.
# In a clean folder, with the kit alone on PATH (no repository, no build
# folder), the template is packed for the three systems, and then:
#   - the kit's Linux programs need no library outside the packages the kit
#     names (ldd against runtime-packages.txt);
#   - the .deb is lintian-clean and unpacks beside a second packed game and
#     the demo's package into one tree, no file in common, each program
#     finding its own data there;
#   - the zip's exe carries the game's icon at 16, 32, 48 and 256 pixels and
#     its name, opens a window of the game's caption under Wine, and
#     kelm-play.exe plays the template's walkthroughs in its folder to each
#     ending, their `expect` lines holding;
#   - the page, in headless Chromium, is titled after the game and shows its
#     title screen.
set -euo pipefail
kit_tar=$(realpath "$1")
demo_deb=$(realpath "$2")
checks=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
tar xf "$kit_tar"
kit=$(echo "$work"/kelm-kit-*)
export PATH="$kit/bin:/usr/local/bin:/usr/bin:/bin"
export LC_ALL=C.UTF-8 SDL_AUDIODRIVER=dummy

echo "== the kit's Linux programs against the packages it names"
# Each library a program names itself comes from a package the kit lists
# (what those load in turn, their packages bring); none is missing.
status=0
for program in "$kit"/bin/kelm-storyc "$kit"/bin/kelm-preview "$kit"/bin/kelm-play "$kit"/engines/linux/kelm; do
  if ldd "$program" | grep "not found" >&2; then
    echo "$(basename "$program"): a library above is missing" >&2
    status=1
  fi
  for needed in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    # The loader is listed by its path alone, without "=>".
    library=$(ldd "$program" | awk -v n="$needed" '$1 == n { print $3 } $1 ~ ("/" n "$") { print $1 }')
    package=$(dpkg -S "$library" 2>/dev/null | head -n 1 | cut -d: -f1 || true)
    [ -z "$package" ] && package=$(dpkg -S "$(realpath "$library")" 2>/dev/null | head -n 1 | cut -d: -f1 || true)
    if [ -z "$package" ] || ! grep -qx "$package" "$kit/runtime-packages.txt"; then
      echo "$(basename "$program") needs $needed (${package:-no package}), which the kit does not name" >&2
      status=1
    fi
  done
done
[ "$status" -eq 0 ]
echo "each program's libraries come from: $(tr '\n' ' ' <"$kit/runtime-packages.txt")"

cp -r "$kit/share/template" story
cp -r "$kit/share/template" other
sed -i 's/^package: .*/package: other-mystery/; s/^title: .*/title: Other Mystery/' other/game.txt
echo "== three packs of the template, one core"
start=$(date +%s.%N)
taskset -c 0 kelm-pack all story packs >/dev/null
end=$(date +%s.%N)
awk -v a="$start" -v b="$end" 'BEGIN { printf "kelm-pack all on one core: %.1f s\n", b - a }'
kelm-pack deb other packs >/dev/null

echo "== lintian"
lintian --fail-on error,warning packs/my-mystery_*.deb

echo "== beside the demo and another game"
debs=(packs/my-mystery_*.deb packs/other-mystery_*.deb "$demo_deb")
for deb in "${debs[@]}"; do dpkg-deb -c "$deb" | grep -v '^d' | awk '{print $6}'; done | sort | uniq -d >common
if [ -s common ]; then
  echo "the packages have files in common:" >&2
  cat common >&2
  exit 1
fi
for deb in "${debs[@]}"; do dpkg-deb -x "$deb" tree; done
for game in my-mystery other-mystery kelm; do
  status=0
  HOME=$work xvfb-run -a timeout 5 "tree/usr/games/$game" || status=$?
  [ "$status" -eq 124 ] || { echo "tree/usr/games/$game exited with $status: it did not find its data" >&2; exit 1; }
done

echo "== Windows: the exe's resources"
unzip -q packs/"My Mystery"-*-windows-x64.zip -d windows
folder="windows/My Mystery"
wrestool -x -t14 "$folder/my-mystery.exe" >game.ico
for size in 16 32 48 256; do
  icotool -l game.ico | grep -q -- "--width=$size --height=$size" ||
    { echo "my-mystery.exe has no $size-pixel icon" >&2; exit 1; }
done
wrestool -x -R -t16 "$folder/my-mystery.exe" | iconv -f UTF-16LE -t UTF-8 | tr -d '\0' | grep -q "ProductNameMy Mystery" ||
  { echo "my-mystery.exe's version details do not name My Mystery" >&2; exit 1; }

echo "== Windows: the walkthroughs under Wine"
# No Mono or Gecko installer on a fresh prefix: the game needs neither.
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot -i >/dev/null 2>&1 || true
wineserver -w
kelm-storyc --walkthrough plays story game >/dev/null
cp "$kit/bin/kelm-play.exe" "$folder/"
for play in plays/*.play; do
  (cd "$folder" && wine kelm-play.exe - <"$work/$play" >"$work/out" 2>&1) ||
    { tail -n 3 out >&2; echo "$play: the Windows pack did not reach this ending" >&2; exit 1; }
  echo "$(basename "$play"): reached its ending under Wine"
done
rm "$folder/kelm-play.exe"
# Wine's desktop, started for the headless plays without a display, would
# have no screen for the window: the window's run starts its own.
wineserver -w
(cd "$folder" && xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
  wine my-mystery.exe & game=$!
  found=1
  for i in $(seq 120); do
    if xdotool search --name "^My Mystery\$" >/dev/null 2>&1; then found=0; break; fi
    sleep 0.25
  done
  wineserver -k 2>/dev/null; wait $game 2>/dev/null; exit $found') ||
  { echo "no window of my-mystery.exe is captioned 'My Mystery'" >&2; exit 1; }
echo "my-mystery.exe opened its window"

echo "== the page"
/usr/bin/python3 "$checks/page_check.py" packs/"My Mystery"-*-web "My Mystery" en
