#!/usr/bin/env bash
# Synthesises the game's sound effects and tunes with sox and encodes them to MP3 with lame.
# usage: make_sounds.sh OUT_DIR [JOBS]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out=${1:?usage: make_sounds.sh OUT_DIR [JOBS]}
jobs=${2:-$(nproc)}

for tool in sox lame; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "make_sounds: '$tool' not found; install sox and lame (Debian: apt-get install sox lame)" >&2
        exit 1
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export out work

# -R: sox's noise and dither are random unless told otherwise; the sounds must be reproducible.
export SOX="sox -R -V1"
export RATE=44100

trim() { local s=$1; s=${s#"${s%%[![:space:]]*}"}; echo "${s%"${s##*[![:space:]]}"}"; }
export -f trim

encode() {  # WAV NAME
    mkdir -p "$(dirname "$out/$2")"
    lame --quiet --noreplaygain -b 96 "$1" "$out/$2"
}
export -f encode

# One effect line: NAME | LEVEL | POST | PART | PART ...
# A PART is "[N:] effects" run on N silent input channels (default 1) that must end in one channel.
effect() {
    local line=$1 fields name level post tmp i part ch inputs=()
    IFS='|' read -r -a fields <<<"$line"
    name=$(trim "${fields[0]}")
    level=$(trim "${fields[1]}")
    post=$(trim "${fields[2]}")
    tmp="$work/$(echo "$name" | tr '/' '_')"
    for ((i = 3; i < ${#fields[@]}; ++i)); do
        part=$(trim "${fields[i]}")
        ch=1
        if [[ $part =~ ^([0-9]+):(.*)$ ]]; then
            ch=${BASH_REMATCH[1]}
            part=${BASH_REMATCH[2]}
        fi
        # shellcheck disable=SC2086 # the part is a list of sox arguments
        $SOX -r "$RATE" -c "$ch" -n -b 16 -c 1 "$tmp.$i.wav" $part
        inputs+=(-v 1 "$tmp.$i.wav")
    done
    # A lone part is not mixed: sox -m wants two inputs at least.
    ((${#inputs[@]} > 3)) && inputs=(-m "${inputs[@]}")
    # shellcheck disable=SC2086
    $SOX "${inputs[@]}" -b 16 "$tmp.wav" $post gain -n "$level"
    encode "$tmp.wav" "$name"
}
export -f effect

# Runs every "[group]" of effects.txt in turn, its lines in parallel.
run_effects() {
    local group="" lines=()
    flush() {
        if ((${#lines[@]})); then
            echo "make_sounds: ${group} (${#lines[@]} files)"
            # Status 255 makes xargs stop at the first sound that fails.
            printf '%s\n' "${lines[@]}" | xargs -d '\n' -P "$jobs" -n 1 bash -c \
                'set -euo pipefail; effect "$0" || { echo "make_sounds: could not make: $0" >&2; exit 255; }'
        fi
        lines=()
    }
    while IFS= read -r line || [[ -n $line ]]; do
        line=$(trim "$line")
        if [[ -z $line || $line == \#* ]]; then
            continue
        fi
        if [[ $line =~ ^\[(.*)\]$ ]]; then
            flush
            group=${BASH_REMATCH[1]}
            continue
        fi
        lines+=("$line")
    done <"$here/effects.txt"
    flush
}

run_effects
"$here/make_tunes.sh" "$here/tunes.txt"
