#!/usr/bin/env bash
# scripts/tsan.sh [BUILD_DIR]: builds the engine and its tests with ThreadSanitizer (g++) in their own
# build folder and runs the engine suites under it, so that the files searched at once on worker
# threads are checked for data races. Any report fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-tsan}
jobs=${LOGVEN_JOBS:-$(nproc)}
start=$(date +%s)
if [ ! -f "$build/CMakeCache.txt" ]; then
  (cd "$root" && cmake --preset tsan -B "$build" >/dev/null)
else
  cmake "$build" >/dev/null
fi
tests=(engine_text_tests engine_request_tests engine_result_tests engine_run_tests engine_differential_tests
  engine_encoding_tests)
cmake --build "$build" --target "${tests[@]}" -j "$jobs"
built=$(date +%s)
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
cd "$build"
status=0
ctest --output-on-failure -j "$jobs" -R '^engine_' || status=$?
end=$(date +%s)
echo "tsan.sh: build $((built - start)) s, tests $((end - built)) s, status $status"
exit $status
