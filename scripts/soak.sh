#!/usr/bin/env bash
# The long soak: bots play thousands of games and nothing may be reported.
#   asan      every campaign level, 20 seeds, greedy and random bots, ASan + UBSan with leak
#             checks (one process per level and bot, so LeakSanitizer sees every game)
#   memcheck  200 games in one process under valgrind memcheck
#   memory    10,000 games in one process; the resident memory must stay flat
#   hashes    the same replays give the same state hash after every move under GCC and Clang at
#             -O0 and -O2 (the builds are made one after the other from the working tree: a
#             change to the game in between would show as a difference too)
#
#   scripts/soak.sh [--jobs N] [PART...]      (all parts when none is named)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=8
parts=()
while [[ $# -gt 0 ]]; do
    case $1 in
        --jobs)
            [[ $# -ge 2 && $2 =~ ^[1-9][0-9]*$ ]] || { echo "soak: --jobs needs a whole number above 0" >&2; exit 2; }
            jobs=$2
            shift 2
            ;;
        asan | memcheck | memory | hashes)
            parts+=("$1")
            shift
            ;;
        *)
            echo "soak: unknown argument \"$1\"; name parts from asan, memcheck, memory and hashes, or give --jobs N" >&2
            exit 2
            ;;
    esac
done
[[ ${#parts[@]} -gt 0 ]] || parts=(asan memcheck memory hashes)

levels=Resources/levels/levels.json
logs=build/soak
mkdir -p "$logs"
sim() { echo "build/$1/tools/sim/quenzel-sim"; }
level_count=$(jq '.levels | length' "$levels") || { echo "soak: cannot count the levels of $levels; is it the level file?" >&2; exit 2; }
summary=()

# The simulator with the pictures and sounds its games load. One more try after a failure: the
# default and asan folders are shared, and two builds in one folder at once trip each other.
build() {
    local preset=$1
    local log=$logs/build-$preset.log
    echo "soak: building quenzel-sim ($preset) ..."
    for attempt in 1 2; do
        if { cmake --preset "$preset" && cmake --build "build/$preset" -j "$jobs" --target quenzel-sim quenzel_assets quenzel_sounds; } >"$log" 2>&1; then
            return
        fi
        [[ $attempt == 2 ]] || echo "soak: the $preset build failed; trying once more"
    done
    echo "soak: the $preset build failed twice; see $log" >&2
    tail -20 "$log" >&2
    exit 1
}

part_asan() {
    build asan
    local out=$logs/asan
    rm -rf "$out"
    mkdir -p "$out"
    local runs=$((level_count * 2))
    echo "soak asan: $level_count levels x 20 seeds x 2 bots, $jobs at a time (logs in $out)"
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    SOAK_SIM=$(sim asan) SOAK_LEVELS=$levels SOAK_OUT=$out
    export SOAK_SIM SOAK_LEVELS SOAK_OUT
    # One process per level and bot; its log ends in .ok or .failed when it is over.
    # shellcheck disable=SC2016 # the inner shell expands them
    for level in $(seq 1 "$level_count"); do
        printf '%s greedy\n%s random\n' "$level" "$level"
    done | xargs -P "$jobs" -L 1 bash -c '
        log=$SOAK_OUT/level-$0-$1.log
        if "$SOAK_SIM" play --levels "$SOAK_LEVELS" --level "$0" --seed 1 --runs 20 --bot "$1" --jobs 1 >"$log" 2>&1; then
            mv "$log" "$log.ok"
        else
            mv "$log" "$log.failed"
        fi' &
    local pool=$!
    local over=0
    while [[ $over -lt $runs ]] && kill -0 "$pool" 2>/dev/null; do
        sleep 1
        over=$(find "$out" -name '*.ok' -o -name '*.failed' | wc -l)
        printf '\rsoak asan: %d of %d level runs over' "$over" "$runs"
    done
    wait "$pool" || true
    echo
    local failed=0
    for log in $(find "$out" -name '*.failed' | sort -V); do
        failed=$((failed + 1))
        local name=${log##*/level-}
        name=${name%.log.failed}
        echo "soak asan: level ${name%-*} with the ${name#*-} bot reported (all of it in $log):" >&2
        grep -m 8 -E 'ERROR|runtime error|SUMMARY|#[0-9] ' "$log" >&2 || tail -8 "$log" >&2
        echo "  again: $(sim asan) play --levels $levels --level ${name%-*} --seed 1 --runs 20 --bot ${name#*-} --jobs 1" >&2
    done
    if [[ $failed -gt 0 || $(find "$out" -name '*.ok' | wc -l) -ne $runs ]]; then
        echo "soak asan: $failed of $runs level runs reported; fix what the reports above show" >&2
        exit 1
    fi
    summary+=("asan: $((runs * 20)) games ($level_count levels x 20 seeds x greedy and random) under ASan + UBSan with leak checks, no report")
}

part_memcheck() {
    build default
    local log=$logs/memcheck.log
    echo "soak memcheck: 200 games under valgrind (log in $log)"
    if ! valgrind --error-exitcode=1 --leak-check=full --suppressions=tools/soak/valgrind.supp \
        "$(sim default)" soak --levels "$levels" --games 200 --sample-every 20 2>"$log" | sed 's/^/  /'; then
        echo "soak memcheck: valgrind found errors; the report is in $log:" >&2
        grep -E '^==[0-9]+== (Invalid|Conditional|Use of|[0-9,]+ bytes in|ERROR SUMMARY)' "$log" | head -20 >&2
        exit 1
    fi
    summary+=("memcheck: 200 games, $(grep -o 'ERROR SUMMARY: [0-9]* errors' "$log")")
}

part_memory() {
    build default
    local log=$logs/memory.log
    echo "soak memory: 10,000 games in one process (log in $log)"
    if ! "$(sim default)" soak --levels "$levels" --games 10000 --sample-every 500 2>&1 | tee "$log" | sed 's/^/  /'; then
        echo "soak memory: the memory grew; see $log" >&2
        exit 1
    fi
    summary+=("memory: $(tail -1 "$log" | sed 's/^quenzel-sim soak: //')")
}

part_hashes() {
    local presets=(soak-gcc-O0 soak-gcc-O2 soak-clang-O0 soak-clang-O2)
    for preset in "${presets[@]}"; do
        build "$preset"
    done
    local games=""
    local count=0
    for level in 1 $(seq 5 10 115) 120; do
        games+="$level:1 $level:2 "
        count=$((count + 2))
    done
    local sims=()
    for preset in "${presets[@]}"; do
        sims+=("$(sim "$preset")")
    done
    echo "soak hashes: $count replays in ${#sims[@]} builds"
    local log=$logs/hashes.log
    if ! tools/soak/compare-replays.sh "$levels" "$games" "${sims[@]}" 2>&1 | tee "$log" | sed 's/^/  /'; then
        echo "soak hashes: the builds part; see $log" >&2
        exit 1
    fi
    summary+=("hashes: $(tail -1 "$log" | sed 's/^compare-replays: //')")
}

for part in "${parts[@]}"; do
    "part_$part"
done
echo "soak: done, nothing reported"
for line in "${summary[@]}"; do
    echo "  $line"
done
