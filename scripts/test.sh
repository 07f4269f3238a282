#!/usr/bin/env bash
# scripts/test.sh: builds everything from scratch-safe state and runs every test suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LOGVEN_TEST_BUILD:-$root/build-test}
"$root/scripts/build.sh" test "$build"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
