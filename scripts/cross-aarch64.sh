#!/usr/bin/env bash
# scripts/cross-aarch64.sh [BUILD_DIR]: cross-compiles the engine, logven-cli, the engine tests and
# the Shift-JIS conversion's table of cases for 64-bit ARM (aarch64) with Debian's
# g++-aarch64-linux-gnu, GoogleTest compiled from Debian's source package for the target, and runs
# those tests and one logven-cli search under qemu-user. There is
# no Qt for the target: logven-cli converts text with the C library's converter there, whose code page
# 932 module comes from Debian's libc6 for arm64, fetched with a private apt state into the build
# folder (the machine's own package setup is not changed). logven-cli is built there without archives
# (LOGVEN_ARCHIVES off): the logs in every encoding are searched, the archive suites stay on the host.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-aarch64}
jobs=${LOGVEN_JOBS:-$(nproc)}

packages=(g++-aarch64-linux-gnu qemu-user googletest cmake ninja-build)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  DEBIAN_FRONTEND=noninteractive $sudo apt-get update -q >/dev/null
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
fi

start=$(date +%s)
if [ ! -f "$build/CMakeCache.txt" ]; then
  (cd "$root" && cmake --preset aarch64 -B "$build" >/dev/null)
else
  cmake "$build" >/dev/null
fi
tests=(text_rules_test shiftjis_iconv_test engine_text_tests engine_request_tests engine_result_tests engine_run_tests engine_differential_tests
       engine_encoding_tests)
cmake --build "$build" --target logven-cli "${tests[@]}" -j "$jobs"
built=$(date +%s)

readelf -h "$build/bin/logven-cli" | grep -q AArch64 || { echo "cross-aarch64: logven-cli is not an aarch64 program" >&2; exit 1; }
# The C library's converters for the target (the cross libc ships none).
gconv=$build/sysroot/usr/lib/aarch64-linux-gnu/gconv
if [ ! -f "$gconv/CP932.so" ]; then
  apt_dir=$build/apt
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial"
  apt_opts=(-q -o APT::Architecture=arm64 -o "APT::Architectures::=arm64" -o "Dir::State::Lists=$apt_dir/lists"
            -o "Dir::Cache=$apt_dir" -o Debug::NoLocking=1)
  apt-get "${apt_opts[@]}" update >/dev/null
  (cd "$apt_dir" && apt-get "${apt_opts[@]}" download libc6:arm64 >/dev/null 2>&1)
  dpkg -x "$apt_dir"/libc6_*_arm64.deb "$build/sysroot"
fi
export GCONV_PATH=$gconv

cd "$build"
status=0
ctest --output-on-failure -j "$jobs" -R '^(engine_|shiftjis_|text_)' || status=$?
# The command line on the target: the worked example of the NIFTY sample.
out=$(qemu-aarch64 -L /usr/aarch64-linux-gnu "$build/bin/logven-cli" search --keywords search "$root/samples/nifty.log") || true
echo "$out" | tail -1
echo "$out" | tail -1 | grep -q '^\[END - ' || status=1
end=$(date +%s)
echo "cross-aarch64.sh: build $((built - start)) s, tests $((end - built)) s, status $status"
exit $status
