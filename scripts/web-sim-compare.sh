#!/usr/bin/env bash
# Plays the same levels, seeds and moves with the desktop simulator and the web one (under node)
# and fails on any difference: recorded games' replay hashes and bots' results, byte for byte.
# usage: web-sim-compare.sh DESKTOP_SIM WEB_SIM_JS
set -euo pipefail

desktop=${1:?usage: web-sim-compare.sh DESKTOP_SIM WEB_SIM_JS}
web=${2:?usage: web-sim-compare.sh DESKTOP_SIM WEB_SIM_JS}
levels=Resources/levels/levels.json
for program in "$desktop" "$web"; do
  if [ ! -f "$program" ]; then
    echo "web-sim-compare: $program is missing; build it first (make build web-sim)" >&2
    exit 2
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The speed differs by build; everything else must not.
without_speed() { sed 's/,"moves_per_second":[0-9.e+-]*//'; }

level_list=(1 4 9 17 31 60 90 120)
count=${#level_list[@]}
index=0
for level in "${level_list[@]}"; do
  index=$((index + 1))
  echo "web-sim-compare: level $level ($index of $count)"
  moves=$("$desktop" record --levels "$levels" --level "$level" --seed 5 --bot greedy 2>/dev/null | tail -1)
  for side in desktop web; do
    if [ $side = desktop ]; then run=("$desktop"); else run=(node "$web"); fi
    {
      "${run[@]}" replay --levels "$levels" --level "$level" --seed 5 --moves "$moves"
      for bot in greedy random; do
        "${run[@]}" play --levels "$levels" --level "$level" --seed 11 --runs 6 --bot $bot \
          --json 2>/dev/null | without_speed
      done
    } > "$work/$side-$level.txt"
  done
  if ! cmp -s "$work/desktop-$level.txt" "$work/web-$level.txt"; then
    echo "web-sim-compare: level $level plays differently on the web:" >&2
    diff "$work/desktop-$level.txt" "$work/web-$level.txt" | cut -c1-200 | head -20 >&2
    exit 1
  fi
done
echo "web-sim-compare: $count levels replay and play alike on the desktop and the web"
