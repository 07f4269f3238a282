#!/usr/bin/env bash
# scripts/sanitize.sh [BUILD_DIR]: builds the whole test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer in its own build folder and runs every suite under them.
# Any sanitizer report fails the run; only leaks inside Qt's and the system's own libraries are
# suppressed (tests/robustness/lsan.supp says which and why).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-sanitize}
jobs=${LOGVEN_JOBS:-$(nproc)}
start=$(date +%s)
if [ ! -f "$build/CMakeCache.txt" ]; then
  (cd "$root" && cmake --preset sanitize -B "$build")
else
  # Files of the shared tree come and go between runs: configure again so no stale list survives.
  cmake "$build" >/dev/null
fi
cmake --build "$build" -j "$jobs"
built=$(date +%s)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/robustness/lsan.supp:print_suppressions=0}
cd "$build"
status=0
ctest --output-on-failure -j "$jobs" || status=$?
end=$(date +%s)
echo "sanitize.sh: build $((built - start)) s, tests $((end - built)) s, status $status"
exit $status
