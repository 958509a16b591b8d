#!/usr/bin/env bash
# Prints the folder-level include graph of the game's code: one line per
# "from -> to (count)" pair, folders only, own folder left out. Arrows that
# point up (towards app/) are what keeps a newcomer from reading the tree
# top-down, so the lead folders come first.
#   tools/dev/include_graph.sh            folders
#   tools/dev/include_graph.sh --files    file -> file, for finding circles
set -euo pipefail
cd "$(dirname "$0")/../.."
folders=(app scene game story save platform)
mode=${1:-}
for from in "${folders[@]}"; do
  grep -rHo '#include "[^"]*"' "$from" --include='*.cpp' --include='*.h' |
    sed 's/:#include "/ /; s/"$//' |
    while read -r file target; do
      if [ "$mode" = --files ]; then
        echo "$file -> $target"
      else
        to=${target%%/*}
        if [ "$to" != "$from" ]; then echo "$from -> $to"; fi
      fi
    done
done | sort | uniq -c | awk '{c=$1; $1=""; sub(/^ /,""); print $0 " (" c ")"}'
