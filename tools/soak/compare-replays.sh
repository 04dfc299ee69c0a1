#!/usr/bin/env bash
# Plays the same games on several builds of quenzel-sim and checks that the board's state hash
# is the same after every move: a build whose compiler or optimisation level changes the game
# shows at the first move after which it differs.
#
#   compare-replays.sh LEVEL_FILE "LEVEL:SEED ..." SIM SIM...
#
# The first SIM's greedy bot chooses each game's moves once; every SIM then replays them.
# A SIM that does not exist is left out with a note. Exit code 0 when all agree, 1 when they
# differ or a replay fails, 2 for bad arguments, 77 when fewer than two builds exist.
set -euo pipefail

usage() {
    echo "usage: $0 LEVEL_FILE \"LEVEL:SEED ...\" SIM SIM..." >&2
    exit 2
}

[[ $# -ge 3 ]] || usage
levels=$1
games=$2
shift 2
[[ -f $levels ]] || { echo "compare-replays: no level file $levels; give the path of levels.json" >&2; exit 2; }

sims=()
for sim in "$@"; do
    if [[ -x $sim ]]; then
        sims+=("$sim")
    else
        echo "compare-replays: $sim is not built; left out of the comparison" >&2
    fi
done
if [[ ${#sims[@]} -lt 2 ]]; then
    echo "compare-replays: fewer than two builds of quenzel-sim to compare; build the other presets first" >&2
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One line per replay line: the event and its hash, or the refused move.
hashes() {
    sed -E -e 's/^\{"event":"(settled|end)".*"hash":"([0-9a-f]+)".*/\1 \2/' \
        -e 's/^\{"event":"refused","move":"([^"]*)"\}$/refused \1/'
}

# Runs one build; on failure shows its error and the command to repeat it.
run() {
    local out=$1
    shift
    if ! "$@" >"$out" 2>"$out.err"; then
        echo "compare-replays: this failed (its error follows): $*" >&2
        cat "$out.err" >&2
        exit 1
    fi
}

compared=0
for game in $games; do
    level=${game%%:*}
    seed=${game##*:}
    if [[ ! $level =~ ^[0-9]+$ || ! $seed =~ ^[0-9]+$ ]]; then
        echo "compare-replays: \"$game\" is not LEVEL:SEED, as in 42:1" >&2
        exit 2
    fi
    run "$work/moves" "${sims[0]}" record --levels "$levels" --level "$level" --seed "$seed"
    moves=$(cat "$work/moves")
    replay=(replay --levels "$levels" --level "$level" --seed "$seed" --moves "$moves")
    run "$work/reference" "${sims[0]}" "${replay[@]}"
    hashes <"$work/reference" >"$work/reference.hashes"
    for sim in "${sims[@]:1}"; do
        run "$work/other" "$sim" "${replay[@]}"
        hashes <"$work/other" >"$work/other.hashes"
        if ! cmp -s "$work/reference.hashes" "$work/other.hashes"; then
            line=$(cmp "$work/reference.hashes" "$work/other.hashes" | sed -E 's/.* line ([0-9]+).*/\1/' || true)
            echo "compare-replays: level $level, seed $seed: $sim and ${sims[0]} part at replay line ${line:-?} (line 1 is the board at the start, then one per move):" >&2
            diff "$work/reference.hashes" "$work/other.hashes" | head -6 >&2 || true
            echo "  see both with: quenzel-sim replay --levels $levels --level $level --seed $seed --moves \"$moves\"" >&2
            exit 1
        fi
    done
    compared=$((compared + 1))
    echo "compare-replays: level $level, seed $seed: $(wc -l <"$work/reference.hashes") states alike in ${#sims[@]} builds"
done
echo "compare-replays: $compared games, the same state hash after every move in: ${sims[*]}"
