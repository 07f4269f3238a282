#!/bin/bash
# The processor time (user + system, perf's task-clock) of logven-cli over the NIFTY set in Shift-JIS,
# UTF-8 and EUC-JP, the three runs interleaved N times, with the median of each: on a machine shared
# with other work the wall time of a run of a tenth of a second varies by a factor of three, its
# processor time by a few percent. Reads the set and its converted copies that bench/run.sh's
# encodings case leaves under bench/data/SIZE-sSEED, with the logven-cli it built.
#   SIZE=256M N=11 KW=zaurus,libretto bench/encodings-cpu.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
data=$root/bench/data/${SIZE:-1G}-s${SEED:-1}
cli=${CLI:-$root/build-bench-release/bin/logven-cli}
kw=${KW:-zaurus,libretto}
n=${N:-11}
declare -A times
cd "$data"
for _ in $(seq "$n"); do
  for tag in sjis utf8 euc; do
    files="nifty-1.log nifty-2.log nifty-3.log nifty-4.log"
    [ "$tag" != sjis ] && files="nifty-$tag-1.log nifty-$tag-2.log nifty-$tag-3.log nifty-$tag-4.log"
    # shellcheck disable=SC2086
    ms=$(perf stat -x, -e task-clock "$cli" search --keywords "$kw" --output /dev/null $files 2>&1 >/dev/null |
      awk -F, '/task-clock/{printf "%d", $1}')
    times[$tag]="${times[$tag]:-} $ms"
  done
done
median() { tr ' ' '\n' | grep . | sort -n | awk '{a[NR]=$1} END{print a[int((NR+1)/2)]}'; }
sjis=$(echo "${times[sjis]}" | median)
for tag in sjis utf8 euc; do
  m=$(echo "${times[$tag]}" | median)
  printf '%s\t%s ms\t%.2f\truns:%s\n' "$tag" "$m" "$(echo "$m / $sjis" | bc -l)" "${times[$tag]}"
done
