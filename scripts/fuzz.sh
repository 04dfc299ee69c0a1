#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz"), replays each committed seed corpus, then fuzzes
# every target for a while, up to four at a time. Fails when an input crashes, hangs or runs out
# of memory, and says where its reproducer was saved.
#
#   scripts/fuzz.sh                  replay, then 60 s per target
#   scripts/fuzz.sh --long           replay, then an hour per target
#   scripts/fuzz.sh --seconds 300 sheet bmfont
#                                    five minutes each for two of the targets
#
# Options: --seconds N, --jobs N (targets fuzzed at once, 1-8), --replay-only.
# What each target reads: fuzz/README.md.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
all_targets=(level layout effect particle sheet bmfont store)
seconds=60
jobs=4
replay_only=0
targets=()

usage() {
  sed -n '2,12p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
}

while [ $# -gt 0 ]; do
  case "$1" in
    --long) seconds=3600 ;;
    --seconds)
      [ $# -ge 2 ] && [[ "$2" =~ ^[1-9][0-9]*$ ]] ||
        { echo "fuzz.sh: --seconds needs a whole number of seconds above 0" >&2; exit 2; }
      seconds="$2"; shift ;;
    --jobs)
      [ $# -ge 2 ] && [[ "$2" =~ ^[1-8]$ ]] ||
        { echo "fuzz.sh: --jobs needs a number from 1 to 8 (the machine is shared)" >&2; exit 2; }
      jobs="$2"; shift ;;
    --replay-only) replay_only=1 ;;
    -h|--help) usage; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1; see scripts/fuzz.sh --help" >&2; exit 2 ;;
    *)
      if [[ " ${all_targets[*]} " != *" $1 "* ]]; then
        echo "fuzz.sh: no target \"$1\"; the targets are: ${all_targets[*]}" >&2
        exit 2
      fi
      targets+=("$1") ;;
  esac
  shift
done
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")

build="$root/build/fuzz"
runs="$build/runs"
crashes="$build/crashes"
# Each target keeps its scratch files in here; in memory when /dev/shm is there.
scratch_parent=/dev/shm
[ -d "$scratch_parent" ] && [ -w "$scratch_parent" ] || scratch_parent="${TMPDIR:-/tmp}"
export QZ_FUZZ_SCRATCH
QZ_FUZZ_SCRATCH="$(mktemp -d "$scratch_parent/quenzel-fuzz-run-XXXXXX")"

running_pids=()
cleanup() {
  for pid in "${running_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  rm -rf "$QZ_FUZZ_SCRATCH"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"

mkdir -p "$runs" "$crashes"
echo "fuzz: building the fuzz preset (clang 14, ASan + UBSan) in build/fuzz"
cmake --preset fuzz >"$runs/configure.log" 2>&1 ||
  { cat "$runs/configure.log" >&2; echo "fuzz: configuring the fuzz preset failed (above)" >&2; exit 1; }
cmake --build --preset fuzz -j 8 >"$runs/build.log" 2>&1 ||
  { tail -n 40 "$runs/build.log" >&2; echo "fuzz: the build failed; the full log is $runs/build.log" >&2; exit 1; }

# The dictionary of a target: the syntax of its format, then its own keys.
dictionary_of() {
  local t="$1" out="$runs/$1.dict"
  case "$t" in
    level|layout|effect) cat "$root/fuzz/dict/json.dict" "$root/fuzz/dict/$t.dict" >"$out" ;;
    particle|sheet) cat "$root/fuzz/dict/plist.dict" "$root/fuzz/dict/$t.dict" >"$out" ;;
    *) cp "$root/fuzz/dict/$t.dict" "$out" ;;
  esac
  echo "$out"
}

# The last status line libFuzzer wrote: "#runs ... cov: N ft: N corp: N/size ... exec/s: N".
status_of() {
  grep -aE '^#[0-9]+' "$1" 2>/dev/null | tail -n 1 || true
}
field() {
  sed -nE "s|.* $1: ([^ ]+).*|\\1|p" <<<"$2"
}
# One of the figures -print_final_stats=1 leaves at the end of a log.
final_stat() {
  sed -nE "s/^stat::$1: *([0-9]+).*/\\1/p" "$2" | tail -n 1
}

# Prints where the failing input went and the sanitizer's summary; returns 1.
report_failure() {
  local t="$1" log="$2" what="$3"
  local unit
  unit="$(sed -nE 's/.*Test unit written to (.*)$/\1/p' "$log" | tail -n 1)"
  echo "fuzz: FAILED $t ($what)" >&2
  grep -aE '^(==[0-9]+==ERROR|SUMMARY|.*runtime error:|    #[0-9] )' "$log" | head -n 14 | sed 's/^/    /' >&2 || true
  if [ -n "$unit" ]; then
    echo "fuzz: the input is saved as $unit; run $build/fuzz/${t}_fuzz $unit to see it again" >&2
  fi
  echo "fuzz: the whole report is $log" >&2
  return 1
}

failed=0

echo "fuzz: replaying the seed corpora under fuzz/corpus/"
for t in "${targets[@]}"; do
  log="$runs/$t.replay.log"
  count="$(find "$root/fuzz/corpus/$t" -type f | wc -l)"
  mkdir -p "$crashes/$t"
  if "$build/fuzz/${t}_fuzz" "$root/fuzz/corpus/$t" -runs=0 -close_fd_mask=3 \
      -artifact_prefix="$crashes/$t/" >"$log" 2>&1; then
    echo "fuzz: replay $t: $count inputs, cov $(field cov "$(status_of "$log")"), ok"
  else
    report_failure "$t" "$log" "a seed input crashes" || failed=1
  fi
done
if [ "$failed" -ne 0 ] || [ "$replay_only" -eq 1 ]; then
  exit "$failed"
fi

# One target: its working corpus (new inputs found accumulate there, run after run) seeded with
# the committed corpus; crash reproducers go to build/fuzz/crashes/.
start_target() {
  local t="$1"
  mkdir -p "$runs/$t"
  "$build/fuzz/${t}_fuzz" "$runs/$t" "$root/fuzz/corpus/$t" \
    -dict="$(dictionary_of "$t")" -max_total_time="$seconds" -timeout=25 \
    -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$crashes/$t/" \
    >"$runs/$t.log" 2>&1 &
  running_targets+=("$t")
  running_pids+=($!)
  started_at["$t"]=$SECONDS
}

declare -A started_at result
running_targets=()
queue=("${targets[@]}")
echo "fuzz: fuzzing ${#targets[@]} targets for $seconds s each, $jobs at a time; logs in build/fuzz/runs/"
last_progress=$SECONDS
while [ ${#queue[@]} -gt 0 ] || [ ${#running_pids[@]} -gt 0 ]; do
  while [ ${#queue[@]} -gt 0 ] && [ ${#running_pids[@]} -lt "$jobs" ]; do
    start_target "${queue[0]}"
    queue=("${queue[@]:1}")
  done
  sleep 1
  still_targets=()
  still_pids=()
  for i in "${!running_pids[@]}"; do
    t="${running_targets[$i]}" pid="${running_pids[$i]}"
    if kill -0 "$pid" 2>/dev/null; then
      still_targets+=("$t")
      still_pids+=("$pid")
      continue
    fi
    rc=0
    wait "$pid" || rc=$?
    result["$t"]=$rc
    if [ "$rc" -eq 0 ]; then
      echo "fuzz: $t done"
    else
      report_failure "$t" "$runs/$t.log" "exit code $rc" || failed=1
    fi
  done
  running_targets=("${still_targets[@]}")
  running_pids=("${still_pids[@]}")
  if [ $((SECONDS - last_progress)) -ge 10 ] && [ ${#running_pids[@]} -gt 0 ]; then
    last_progress=$SECONDS
    for t in "${running_targets[@]}"; do
      line="$(status_of "$runs/$t.log")"
      echo "fuzz: $t $((SECONDS - started_at[$t]))/$seconds s: cov $(field cov "$line")," \
        "exec/s $(field exec/s "$line"), corpus $(field corp "$line")"
    done
  fi
done

echo
printf '%-9s %10s %7s %8s %9s %8s  %s\n' target runs cov features exec/s "rss MB" result
for t in "${targets[@]}"; do
  log="$runs/$t.log"
  line="$(status_of "$log")"
  printf '%-9s %10s %7s %8s %9s %8s  %s\n' "$t" "$(final_stat number_of_executed_units "$log")" \
    "$(field cov "$line")" "$(field ft "$line")" "$(final_stat average_exec_per_sec "$log")" \
    "$(final_stat peak_rss_mb "$log")" "$([ "${result[$t]}" -eq 0 ] && echo ok || echo FAILED)"
done
exit "$failed"
