#!/usr/bin/env bash
# bench/profile.sh [CASE...]: where logven-cli spends its time, by instruction counts (callgrind), on a
# generated NIFTY set of PROFILE_SIZE (default 32M) in 2 files. Cases: ascii japanese and every tree.
# Prints the top functions of each case; the callgrind files stay in bench/data/profile-*/ for
# callgrind_annotate or kcachegrind.
#   BUILD=build-bench-profile (RelWithDebInfo, so functions have names), LOGVEN_CLI, LOGVEN_BENCHGEN as in run.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
PROFILE_SIZE=${PROFILE_SIZE:-32M}
SEED=${SEED:-1}
BUILD=${BUILD:-$root/build-bench-profile}
cases=${*:-ascii japanese and every tree}

command -v valgrind >/dev/null || {
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  DEBIAN_FRONTEND=noninteractive ${sudo:-} apt-get update -q >/dev/null
  DEBIAN_FRONTEND=noninteractive ${sudo:-} apt-get install -y -q --no-install-recommends valgrind >/dev/null
}
targets=()
[ -n "${LOGVEN_BENCHGEN:-}" ] || targets+=(logven-benchgen)
[ -n "${LOGVEN_CLI:-}" ] || targets+=(logven-cli)
if [ ${#targets[@]} -gt 0 ]; then
  "$root/scripts/install-deps.sh"
  [ -f "$BUILD/CMakeCache.txt" ] || (cd "$root" && cmake --preset bench-profile -B "$BUILD" >/dev/null)
  cmake --build "$BUILD" --target "${targets[@]}" -j "$(nproc)" >/dev/null
fi
BENCHGEN=${LOGVEN_BENCHGEN:-$BUILD/bin/logven-benchgen}
CLI=${LOGVEN_CLI:-$BUILD/bin/logven-cli}

data=$root/bench/data/profile-$PROFILE_SIZE-s$SEED
mkdir -p "$data"
[ -f "$data/nifty.manifest" ] || "$BENCHGEN" --out "$data/nifty" --layout nifty --size "$PROFILE_SIZE" --files 2 --seed "$SEED"
get() { awk -F= -v k="$1" '$1 == k { print $2 }' "$data/nifty.manifest"; }
files=("$data/nifty-1.log" "$data/nifty-2.log")

for c in $cases; do
  case "$c" in
    ascii) args=(--keywords "$(get word1),$(get word2)") ;;
    japanese) args=(--keywords "$(get japanese)") ;;
    and) args=(--and --keywords "$(get word1),$(get word2)") ;;
    every) args=(--keywords "$(get every)") ;;
    tree) args=(--host NiftyTree --keywords "$(get tree.rno),$(get tree.number)") ;;
    *) echo "profile: unknown case $c" >&2; exit 2 ;;
  esac
  out=$data/callgrind.$c.out
  echo "== $c: logven-cli search ${args[*]} ($PROFILE_SIZE in 2 files)"
  valgrind --tool=callgrind --callgrind-out-file="$out" "$CLI" search "${args[@]}" --output "$data/result.txt" "${files[@]}" \
    >"$data/stdout.$c" 2>"$data/valgrind.$c.log" || true
  grep -E 'Collected|refs' "$data/valgrind.$c.log" | tail -1
  tail -1 "$data/stdout.$c"
  callgrind_annotate --inclusive=no "$out" 2>/dev/null | sed -n '/^Ir/,$p' | sed -n '1,18p'
  echo
done
rm -f "$data/result.txt"
