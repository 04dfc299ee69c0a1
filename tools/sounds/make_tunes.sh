#!/usr/bin/env bash
# Renders the looping tunes of a tune file (format in README.md); called by make_sounds.sh, which
# exports SOX, RATE, out, work and encode.
set -euo pipefail

tunes=${1:?usage: make_tunes.sh TUNE_FILE}

name="" bpm=0 bars=0 level=0 post="" voices=() vlen="" inst="" veff="" notes=()

die() {
    echo "make_tunes: $tunes: $name: $*" >&2
    exit 1
}

finish_voice() {
    [[ -n $inst ]] || return 0
    local specs=() delays=() eighths=0 tok pitch count file
    for tok in "${notes[@]}"; do
        [[ $tok == "," ]] && continue
        [[ $tok == *"*"* ]] || die "note '$tok' has no '*length' in eighths"
        pitch=${tok%\**}
        count=${tok##*\*}
        if [[ $pitch != "-" ]]; then
            specs+=("$inst")
            [[ $pitch == x ]] || specs+=("$pitch")
            delays+=("$((eighths * RATE * 30 / bpm))s")
        fi
        eighths=$((eighths + count))
    done
    ((eighths == bars * 8)) || die "a $inst voice lasts $eighths eighths instead of $((bars * 8))"
    file="$work/tune.$(basename "$name").$((${#voices[@]} / 3)).wav"
    # shellcheck disable=SC2086 # the voice's effects are a list of sox arguments
    $SOX -r "$RATE" -c "${#delays[@]}" -n -b 16 -c 1 "$file" \
        synth "$vlen" "${specs[@]}" delay "${delays[@]}" remix - $veff
    voices+=(-v 1 "$file")
    inst="" notes=()
}

# The tail that rings past the loop's end is laid over its start, so the loop has no seam.
finish_tune() {
    finish_voice
    [[ -n $name ]] || return 0
    local base="$work/tune.$(basename "$name")" length=$((bars * 8 * RATE * 30 / bpm))
    # shellcheck disable=SC2086 # post is a list of sox arguments
    $SOX -m "${voices[@]}" -b 16 "$base.full.wav" $post
    $SOX "$base.full.wav" "$base.head.wav" trim 0 "${length}s"
    $SOX "$base.full.wav" "$base.tail.wav" trim "${length}s"
    $SOX -m -v 1 "$base.head.wav" -v 1 "$base.tail.wav" -b 16 "$base.wav" \
        trim 0 "${length}s" gain -n "$level"
    encode "$base.wav" "$name"
    name="" voices=() post=""
}

render() {  # the lines of one tune
    local kw rest
    while read -r kw rest; do
        case $kw in
            "" | \#*) ;;
            tune) read -r name bpm bars level <<<"$rest" ;;
            post) post=$rest ;;
            voice)
                finish_voice
                read -r vlen inst veff <<<"$rest"
                ;;
            *) read -r -a more <<<"$kw $rest" && notes+=("${more[@]}") ;;
        esac
    done
    finish_tune
}

# Each tune is rendered on its own, all at once.
count=$(grep -c '^tune ' "$tunes")
echo "make_sounds: tunes ($count files)"
pids=()
while IFS= read -r start; do
    awk -v start="$start" 'NR >= start && (NR == start || !/^tune /) { print } NR > start && /^tune / { exit }' \
        "$tunes" | render &
    pids+=($!)
done < <(grep -n '^tune ' "$tunes" | cut -d: -f1)
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
exit $status
