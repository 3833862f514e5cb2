#!/usr/bin/env bash
# Runs the fuzz targets built in BUILD for SECONDS each, side by side, and fails when any of
# them finds a crash, a hang, a leak or an allocation beyond the memory limit.
#   fuzz/run.sh BUILD SECONDS [target ...]      (targets without the "fuzz-" prefix)
# Corpora grow in BUILD/fuzz-corpus/<target>, seeded on every run from the shipped files; what
# a target finds goes to BUILD/fuzz-artifacts/<target>/, its output to BUILD/fuzz-logs/.
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
build="${1:?usage: fuzz/run.sh BUILD SECONDS [target ...]}"
seconds="${2:?usage: fuzz/run.sh BUILD SECONDS [target ...]}"
shift 2
build="$(cd "$build" && pwd)"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(design-tables saved-tables date-time templates tiled-map level-file automation save-files input-replay)
fi

# The shipped files each target starts from.
seeds_of() {
  case "$1" in
    design-tables|saved-tables) find "$root/Resources/Data" -name '*.json' ;;
    date-time) find "$here/seeds/date-time" -type f ;;
    templates) find "$root/Resources/Templates" -name '*.json' ;;
    tiled-map|level-file) find "$root/Resources/Levels" -name '*.tmj' ;;
    automation) find "$root/tests/scenarios" -name '*.json' ;;
    save-files) find "$here/seeds/save-files" "$root/Resources/Data" -maxdepth 1 -name '*.json' ;;
    input-replay) find "$here/seeds/input-replay" -type f ;;
  esac
}

# A dictionary: JSON's own tokens, then every short quoted name the seeds use (member names,
# component types, Tiled's keys, step kinds), so the fuzzer speaks each format's words.
write_dictionary() {
  local target="$1" out="$2"
  cp "$here/json.dict" "$out"
  seeds_of "$target" | while read -r f; do grep -oE '"[A-Za-z0-9_ .+-]{1,40}"' "$f"; done | sort -u |
    sed -e 's/"/\\"/g' -e 's/.*/"&"/' >> "$out"
}

mkdir -p "$build/fuzz-logs"
declare -A pids
for t in "${targets[@]}"; do
  binary="$build/fuzz/fuzz-$t"
  if [ ! -x "$binary" ]; then
    echo "fuzz: no target $binary (build the fuzzers target first)" >&2
    exit 2
  fi
  corpus="$build/fuzz-corpus/$t"
  seeds="$build/fuzz-seeds/$t"
  artifacts="$build/fuzz-artifacts/$t"
  rm -rf "$seeds"
  mkdir -p "$corpus" "$seeds" "$artifacts"
  seeds_of "$t" | while read -r f; do cp "$f" "$seeds/$(echo "${f#"$root"/}" | tr '/ ' '__')"; done
  write_dictionary "$t" "$build/fuzz-seeds/$t.dict"
  # The inputs kept before any mutation are the seeds themselves; -timeout catches hangs,
  # -rss_limit_mb (also the limit of one allocation) catches sizes no loader should accept.
  ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0" UBSAN_OPTIONS="print_stacktrace=1" \
    "$binary" "$corpus" "$seeds" -dict="$build/fuzz-seeds/$t.dict" -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" > "$build/fuzz-logs/$t.log" 2>&1 &
  pids[$t]=$!
done

failed=()
for t in "${targets[@]}"; do
  if wait "${pids[$t]}"; then
    runs="$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$build/fuzz-logs/$t.log" | grep -oE '[0-9]+$')"
    echo "fuzz-$t: clean (${runs:-?} runs in $seconds s)"
  else
    failed+=("$t")
    echo "fuzz-$t: FAILED, see $build/fuzz-logs/$t.log; inputs in $build/fuzz-artifacts/$t/"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|fuzz: broken)|runtime error|Test unit written' "$build/fuzz-logs/$t.log" | head -8 | sed 's/^/    /'
  fi
done
[ ${#failed[@]} -eq 0 ]
