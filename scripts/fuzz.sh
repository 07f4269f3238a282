#!/usr/bin/env bash
# scripts/fuzz.sh [SECONDS] [TARGET...]: builds the libFuzzer targets with clang (ASan + UBSan) in
# build-fuzz and runs each for SECONDS (default 20) over the corpus kept in fuzz/corpus/<target>/.
# New inputs go to build-fuzz/corpus/<target>/, never into the repository; a crash leaves its input
# in build-fuzz/artifacts/<target>/ and fails the script.
#   LOGVEN_FUZZ_MERGE=1  afterwards merges what was found into a minimal fuzz/corpus/<target>/
#   LOGVEN_FUZZ_LONG="fuzz_search=300 ..."  targets that run longer than SECONDS, each with its own time
#   LOGVEN_JOBS=N        build jobs (default: processors)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LOGVEN_FUZZ_BUILD:-$root/build-fuzz}
seconds=${1:-20}
shift || true
jobs=${LOGVEN_JOBS:-$(nproc)}
clang=${LOGVEN_CLANG:-clang-14}
if [ ! -f "$build/CMakeCache.txt" ]; then
  # The libraries are instrumented too, so the fuzzer sees the coverage inside them.
  (cd "$root" && cmake --preset fuzz -B "$build" -DCMAKE_C_COMPILER="$clang" -DCMAKE_CXX_COMPILER="${clang/clang/clang++}" >/dev/null)
else
  cmake "$build" >/dev/null
fi
cmake --build "$build" --target logven_fuzz -j "$jobs"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in "$root"/fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
failed=0
summary=()
for t in "${targets[@]}"; do
  exe="$build/bin/$t"
  seeds="$root/fuzz/corpus/$t"
  work="$build/corpus/$t"
  artifacts="$build/artifacts/$t/"
  mkdir -p "$work" "$artifacts"
  log="$build/$t.log"
  status=0
  time_t=$seconds
  for long in ${LOGVEN_FUZZ_LONG:-}; do
    [ "${long%%=*}" = "$t" ] && time_t=${long#*=}
  done
  # Each target runs in a scratch TMPDIR of its own that is removed afterwards.
  scratch=$(mktemp -d)
  TMPDIR=$scratch "$exe" -max_total_time="$time_t" -timeout=20 -rss_limit_mb=2560 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$artifacts" "$work" "$seeds" >"$log" 2>&1 || status=$?
  rm -rf "$scratch"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2 || true)
  if [ $status -ne 0 ]; then
    failed=1
    summary+=("$t: FAILED (status $status) after ${runs:-?} runs, see $log and $artifacts")
    grep -m5 -E 'ERROR|check failed|runtime error' "$log" >&2 || true
  else
    summary+=("$t: ${runs:-?} runs in ${time_t} s, coverage ${cov:-?}, corpus $(ls "$work" | wc -l) inputs")
  fi
  if [ "${LOGVEN_FUZZ_MERGE:-0}" = 1 ] && [ $status -eq 0 ]; then
    merged=$(mktemp -d)
    "$exe" -merge=1 -max_len=4096 "$merged" "$seeds" "$work" >>"$log" 2>&1
    rm -f "$seeds"/*
    cp "$merged"/* "$seeds"/
    rm -rf "$merged"
  fi
done
printf '%s\n' "${summary[@]}"
exit $failed
