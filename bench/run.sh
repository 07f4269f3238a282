#!/usr/bin/env bash
# bench/run.sh: logven-cli against ripgrep, ugrep and GNU grep on generated Shift-JIS forum logs, and
# the text display logven-notepad against glogg on the result files (bench/display.sh).
#
# Every figure comes from this run: each case runs its commands interleaved (one of each, then the
# next round), after one warm-up round that fills the page cache and is not counted, and prints
# medians, ratios and peak resident memory. Each result is checked against the corpus manifest, so a
# fast but wrong search shows up as a failed check, not as a win.
#
# Settings (environment):
#   SIZE=1G         size of the NIFTY set (4 files); BM, その他 and 2Line get SIZE/4 each, the
#                   single-file memory case 2*SIZE. SIZE=100M for a quick run while developing.
#   RUNS=5          counted rounds per case (the median of these is reported)
#   SEED=1          corpus seed
#   WORDS="what:word1,word2[:TYPED1,TYPED2] ..."   the word pairs of the ASCII case, one table each: the
#                   words planted (small letters and digits) and, when given, the keywords as typed (in
#                   mixed case); the first pair is planted in every set. The default depends on SEED:
#                   letters only, with digits, in mixed case, of two or three bytes, one mix per seed.
#   CASES="limits ascii parallel japanese and layouts tree memory every window display encodings archives"
#                   which cases to run
#   BUILD=build-bench-release   build folder (Release) for logven-cli and logven-benchgen
#   LOGVEN_CLI=path, LOGVEN_BENCHGEN=path   use these programs instead of building them
#   KEEP_BIG=1      keep the 2*SIZE single file after the memory case (it is deleted otherwise)
#   RESULTS=path    where the tables go; default bench/RESULTS.md for a full 1G run, else the data folder
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
SIZE=${SIZE:-1G}
RUNS=${RUNS:-5}
SEED=${SEED:-1}
all_cases="limits ascii parallel japanese and layouts tree memory every window display encodings archives"
CASES=${CASES:-$all_cases}
BUILD=${BUILD:-$root/build-bench-release}
case "$BUILD" in /*) ;; *) BUILD=$root/$BUILD ;; esac
if [ -z "${WORDS:-}" ]; then
  if [ "$SEED" = 1 ]; then
    WORDS="letters:zaurus,libretto digits:mc4300,hp200lx mixed:wince,palmos:WinCE,PalmOS short:ky,gzy"
  else
    WORDS="letters:newton,copland digits:ws30,x1turbo mixed:beos,nextstep:BeOS,NeXTSTEP short:yz,gky"
  fi
fi
first_pair=${WORDS%% *}
first_pair=${first_pair#*:}
main_words=${first_pair%%:*}
command_line="SIZE=$SIZE RUNS=$RUNS SEED=$SEED CASES=\"$CASES\" WORDS=\"$WORDS\" bench/run.sh"

die() { echo "bench: $*" >&2; exit 1; }

to_bytes() { # 1G, 100M, 512K or a plain number of bytes (binary units, as logven-benchgen reads them)
  local n=${1%[KkMmGg]} unit=${1##*[0-9.]}
  case "$unit" in
    K|k) echo $((n << 10)) ;; M|m) echo $((n << 20)) ;; G|g) echo $((n << 30)) ;;
    "") echo "$n" ;; *) die "bad size $1" ;;
  esac
}
mib() { awk -v b="$1" 'BEGIN { printf "%.0f", b / 1048576 }'; }

# --- peers --------------------------------------------------------------------------------------
install_peers() {
  local missing=() p
  local wanted=(ripgrep ugrep grep hyperfine time)
  case " $CASES " in *" archives "*) wanted+=(zip unzip jlha-utils) ;; esac
  case " $CASES " in *" display "*) wanted+=(glogg xvfb xdotool x11-utils) ;; esac
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "bench: installing ${missing[*]}" >&2
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  DEBIAN_FRONTEND=noninteractive $sudo apt-get update -q >/dev/null
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
}

# --- programs -------------------------------------------------------------------------------------
build_programs() {
  local targets=()
  [ -n "${LOGVEN_BENCHGEN:-}" ] || targets+=(logven-benchgen)
  [ -n "${LOGVEN_CLI:-}" ] || targets+=(logven-cli)
  case " $CASES " in *" display "*) targets+=(logven-notepad logven-paintwait) ;; esac
  if [ ${#targets[@]} -gt 0 ]; then
    "$root/scripts/install-deps.sh"
    if [ ! -f "$BUILD/CMakeCache.txt" ]; then
      (cd "$root" && cmake --preset bench-release -B "$BUILD" >/dev/null)
    fi
    cmake --build "$BUILD" --target "${targets[@]}" -j "$(nproc)" >/dev/null
  fi
  case " $CASES " in
    *" window "*) cmake --build "$BUILD" --target mainwin_result_list_bench -j "$(nproc)" >/dev/null ;;
  esac
  case " $CASES " in
    *" limits "*) cmake --build "$BUILD" --target logven-limits -j "$(nproc)" >/dev/null ;;
  esac
  BENCHGEN=${LOGVEN_BENCHGEN:-$BUILD/bin/logven-benchgen}
  CLI=${LOGVEN_CLI:-$BUILD/bin/logven-cli}
  [ -x "$CLI" ] || die "no logven-cli at $CLI"
}

# --- data -----------------------------------------------------------------------------------------
size_bytes=$(to_bytes "$SIZE")
quarter=$((size_bytes / 4))
DATA=$root/bench/data/$SIZE-s$SEED

need_space() { # bytes
  local avail
  avail=$(df -B1 --output=avail "$root/bench" | tail -1)
  [ "$avail" -gt $(($1 + (1 << 30))) ] || die "not enough disk: need $(mib "$1") MiB and 1 GiB spare, have $(mib "$avail") MiB"
}

generate() { # name layout bytes files [words]
  local prefix=$DATA/$1 words=${5:-$main_words}
  if [ -f "$prefix.manifest" ]; then
    [ "$(manifest "$prefix.manifest" word1),$(manifest "$prefix.manifest" word2)" = "$words" ] ||
      die "$prefix.manifest plants other words than $words: remove the set to make it again"
    return
  fi
  need_space "$3"
  echo "bench: generating $1 ($2, $(mib "$3") MiB in $4 file(s), words $words)" >&2
  "$BENCHGEN" --out "$prefix" --layout "$2" --size "$3" --files "$4" --seed "$SEED" --words "$words"
}

files_of() { local f=() i; for ((i = 1; i <= $2; i++)); do f+=("$DATA/$1-$i.log"); done; echo "${f[@]}"; }

manifest() { # file key
  awk -F= -v k="$2" '$1 == k { print $2 }' "$1"
}

# --- measuring ------------------------------------------------------------------------------------
WORK=""
cleanup() { [ -n "$WORK" ] && rm -rf "$WORK"; }
trap cleanup EXIT

# measure LABEL CMD...: one timed run; appends "seconds rss_kib status found" to $WORK/LABEL.times,
# where found is what the run reported (checked against the manifest for every run, not just one).
measure() {
  local label=$1; shift
  local t0 t1 status=0
  t0=$EPOCHREALTIME
  /usr/bin/time -f '%M' -o "$WORK/$label.rss" "$@" >"$WORK/$label.out" 2>"$WORK/$label.err" || status=$?
  t1=$EPOCHREALTIME
  # A wrapped command that fails makes time(1) print a status line before the figure: keep the figure.
  echo "$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.4f", b - a }') $(tail -1 "$WORK/$label.rss") $status $(found_of "$label")" \
    >>"$WORK/$label.times"
  printf '.' >&2
}

# Case definitions: parallel arrays of labels and command lines (eval'd, so quote with care).
labels=(); commands=()
add() { labels+=("$1"); commands+=("$2"); }

# run_case: warm-up round, then RUNS counted rounds, each command once per round in turn.
run_case() {
  local r i
  for ((r = 0; r <= RUNS; r++)); do
    for i in "${!labels[@]}"; do
      if [ "$r" -eq 0 ]; then
        eval "${commands[$i]}" >/dev/null 2>&1 || true
      else
        eval "measure ${labels[$i]} ${commands[$i]}"
      fi
    done
  done
  echo >&2
}

median() { awk '{ print $1 }' "$WORK/$1.times" | sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.4f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
spread() { awk '{ print $1 }' "$WORK/$1.times" | sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%.3f–%.3f", lo, hi }'; }
peak_mib() { awk '$2 > m { m = $2 } END { printf "%.1f", m / 1024 }' "$WORK/$1.times"; }
statuses() { awk '{ print $3 }' "$WORK/$1.times" | sort -u | tr '\n' ' ' | sed 's/ $//'; }
founds() { awk '{ print ($4 == "" ? "none" : $4) }' "$WORK/$1.times" | sort -u | tr '\n' ' ' | sed 's/ $//'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# What a run found: logven-cli's total from its end line, a grep's line count summed over files.
logven_total() { tail -1 "$WORK/$1.out" | sed -n 's/.* - \([0-9][0-9]*\)\]$/\1/p'; }
grep_total() { awk -F: '{ s += $NF } END { print s + 0 }' "$WORK/$1.out"; }

# --- report ---------------------------------------------------------------------------------------
report=""
say() { report+="$*"$'\n'; echo "$*"; }

# table_rows REF_LABEL: one row for every command of the case; the ratio is the row's median over the
# reference's. A row is wrong when any of its runs found other than expected or exited with 2 or more.
table_rows() {
  local ref=$1 ref_med i label med found expect mark
  ref_med=$(median "$ref")
  case_ok=1
  say "| command | median s | range s | time / first row | peak RSS MiB | found | expected | exit |"
  say "|---|---|---|---|---|---|---|---|"
  for i in "${!labels[@]}"; do
    label=${labels[$i]}
    med=$(median "$label")
    found=$(founds "$label")
    expect=${expected[$label]:-}
    mark=""
    if [ -n "$expect" ]; then
      if [ "$found" = "$expect" ]; then mark=" ✓"; else mark=" ✗ MISMATCH"; fi
    fi
    if awk '$3 > 1 { bad = 1 } END { exit !bad }' "$WORK/$label.times"; then
      mark+=" ✗ FAILED RUN"
    fi
    case "$mark" in *✗*) [ "${kind[$label]}" = logven ] && case_ok=0 ;; esac
    say "| \`${shown[$label]}\` | $med | $(spread "$label") | $(ratio "$med" "$ref_med") | $(peak_mib "$label") | $found | $expect$mark | $(statuses "$label") |"
  done
}

declare -A expected shown kind
case_ok=1
found_of() {
  case "${kind[$1]}" in logven) logven_total "$1" ;; grep) grep_total "$1" ;; *) echo "-" ;; esac
}

# Each case starts with no timings: labels repeat between cases (logven in ascii and japanese).
reset_case() { labels=(); commands=(); expected=(); shown=(); kind=(); rm -f "$WORK"/*.times; }

# define LABEL KIND EXPECTED SHOWN COMMAND
define() {
  add "$1" "$5"
  kind[$1]=$2; expected[$1]=$3; shown[$1]=$4
}

load() { uptime | sed 's/.*load average: //'; }

# A target counts only when logven-cli's results in the case were right.
target_line() { # description value limit
  local ok
  ok=$(awk -v v="$2" -v l="$3" 'BEGIN { print (v <= l) ? "met" : "MISSED" }')
  [ "$case_ok" = 1 ] || ok="not met: logven-cli's results were wrong"
  say "- $1: $2 (target ≤ $3) — $ok"
}

# --- cases ----------------------------------------------------------------------------------------
nifty_files=""
# One table per word pair of WORDS, each on a set of its own that plants the pair (the first pair's is
# the NIFTY set of the other cases).
case_ascii() {
  local entry what rest planted typed w1 w2 set m files l r u c
  for entry in $WORDS; do
    what=${entry%%:*}; rest=${entry#*:}; planted=${rest%%:*}; typed=${rest#*:}
    [ "$typed" = "$rest" ] && typed=$planted
    w1=${typed%%,*}; w2=${typed#*,}
    set=nifty
    if [ "$planted" != "$main_words" ]; then
      set=words-${planted/,/-}
      generate "$set" nifty "$size_bytes" 4 "$planted"
    fi
    m=$DATA/$set.manifest; files=$(files_of "$set" 4)
    reset_case
    define logven logven "$(manifest "$m" reported.or)" "logven-cli search --keywords $w1,$w2" \
      "\"$CLI\" search --keywords '$w1,$w2' --output \"$WORK/result.txt\" $files"
    define rg grep "$(manifest "$m" lines.ascii)" "rg -i -F -c -e $w1 -e $w2" "rg -i -F -c -e '$w1' -e '$w2' $files"
    define ugrep grep "$(manifest "$m" lines.ascii)" "ugrep -i -F -c -e $w1 -e $w2" "ugrep -i -F -c -e '$w1' -e '$w2' $files"
    if [ "$set" = nifty ]; then
      define grep grep "$(manifest "$m" lines.ascii)" "LC_ALL=C grep -i -F -c -e $w1 -e $w2" "env LC_ALL=C grep -i -F -c -e '$w1' -e '$w2' $files"
    fi
    # (a redirection in the command itself would go to measure: cat runs in a shell of its own)
    define cat plain "" "cat FILES > /dev/null" "sh -c 'cat $files > /dev/null'"
    say ""; say "### Two ASCII keywords ($what: $w1, $w2), OR, NIFTY, $(mib "$(manifest "$m" bytes)") MiB in 4 files (load before: $(load))"
    say ""
    run_case
    table_rows logven
    say ""
    if [ "$set" = nifty ]; then
      say "Counts: logven-cli reports posts (a post is found once however many lines hold a word, and a word that starts on the second byte of a Shift-JIS character is no match); the greps count lines byte-wise, decoys and lines above the first post included."
    fi
    l=$(median logven); r=$(median rg); u=$(median ugrep); c=$(median cat)
    target_line "logven-cli / faster of ugrep and ripgrep" "$(ratio "$l" "$(awk -v a="$r" -v b="$u" 'BEGIN { print (a < b) ? a : b }')")" 0.6
    target_line "logven-cli / cat FILES > /dev/null" "$(ratio "$l" "$c")" 1.0
    if [ "$set" = nifty ]; then say "- logven-cli / GNU grep: $(ratio "$l" "$(median grep)")"; fi
    limits_line "$l"
  done
}

# The page cache's limits on this machine (bench/limits/Limits.cpp): one pass over the NIFTY set
# with read(), with mmap, and a memchr over as many bytes already in the cache.
limit_read=""; limit_map=""; limit_map_nul=""; limit_memchr=""
case_limits() {
  local out="$WORK/limits.out" r way one many
  say ""; say "### The limits: one pass over the NIFTY set in the page cache, $(nproc) cores (load before: $(load))"
  say ""
  say "| pass | one thread, median s | a thread per core, median s |"
  say "|---|---|---|"
  : >"$out"
  for ((r = 1; r <= RUNS; r++)); do
    "$BUILD/bin/logven-limits" $nifty_files >>"$out"
    printf '.' >&2
  done
  echo >&2
  for way in read read+nul mmap mmap+nul memchr; do
    one=$(awk -v w="$way" '$1 == w { print $2 }' "$out" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
    many=$(awk -v w="$way" '$1 == w { print $3 }' "$out" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
    say "| $way | $one | $many |"
    case $way in read) limit_read=$many ;; mmap) limit_map=$many ;; mmap+nul) limit_map_nul=$many ;; memchr) limit_memchr=$many ;; esac
  done
  say ""
  say "read: read() into a 1 MiB buffer; +nul: and a memchr for a NUL byte over what was read (the least a search does); mmap: mapped whole, one byte of each page touched; mmap+nul: mapped 4 MiB at a time and memchr'd; memchr: a memchr over a buffer already in the cache, as many bytes as the set holds. Medians of $RUNS runs, one after another."
}

# limits_line SECONDS: how close a run over the NIFTY set comes to the limits, once they are measured.
limits_line() {
  [ -n "$limit_map_nul" ] || return 0
  say "- against the limits (a thread per core): $(ratio "$1" "$limit_map_nul") × mmap+nul ($limit_map_nul s), $(ratio "$1" "$limit_read") × read ($limit_read s), $(ratio "$1" "$limit_map") × mmap ($limit_map s), $(ratio "$1" "$limit_memchr") × memchr ($limit_memchr s)"
}

case_japanese() {
  local m=$DATA/nifty.manifest jp
  jp=$(manifest "$m" japanese)
  reset_case
  define logven logven "$(manifest "$m" reported.japanese)" "logven-cli search --keywords $jp" \
    "\"$CLI\" search --keywords '$jp' --output \"$WORK/result.txt\" $nifty_files"
  define rg_sjis grep "$(manifest "$m" lines.japanese)" "rg -E sjis -F -c -e $jp" "rg -E sjis -F -c -e '$jp' $nifty_files"
  say ""; say "### One Japanese keyword, NIFTY, same files (load before: $(load))"
  say ""
  run_case
  table_rows logven
  say ""
  target_line "logven-cli / rg -E sjis" "$(ratio "$(median logven)" "$(median rg_sjis)")" 0.1
  target_line "peak RSS MiB" "$(peak_mib logven)" 64
  limits_line "$(median logven)"
}

case_and() {
  local m=$DATA/nifty.manifest w1 w2
  w1=$(manifest "$m" word1); w2=$(manifest "$m" word2)
  reset_case
  define logven_or logven "$(manifest "$m" reported.or)" "logven-cli search --keywords $w1,$w2" \
    "\"$CLI\" search --keywords '$w1,$w2' --output \"$WORK/result.txt\" $nifty_files"
  define logven_and logven "$(manifest "$m" reported.and)" "logven-cli search --and --keywords $w1,$w2" \
    "\"$CLI\" search --and --keywords '$w1,$w2' --output \"$WORK/result.txt\" $nifty_files"
  say ""; say "### AND mode against OR mode, NIFTY, same files (load before: $(load))"
  say ""
  run_case
  table_rows logven_or
  say ""
  target_line "AND / OR" "$(ratio "$(median logven_and)" "$(median logven_or)")" 1.2
}

case_layouts() {
  local w1 w2 name m
  w1=$(manifest "$DATA/nifty.manifest" word1); w2=$(manifest "$DATA/nifty.manifest" word2)
  reset_case
  for name in nifty bm other twoline; do
    m=$DATA/$name-1.manifest
    [ "$name" = nifty ] || m=$DATA/$name.manifest
    define "$name" logven "$(manifest "$m" reported.or)" "logven-cli search --host $name (${name}-1.log)" \
      "\"$CLI\" search --host $(host_of "$name") --keywords '$w1,$w2' --output \"$WORK/result.txt\" \"$DATA/$name-1.log\""
  done
  say ""; say "### Layouts, two ASCII keywords, OR, one file of about $(mib "$quarter") MiB each (load before: $(load))"
  say ""
  run_case
  table_rows nifty
  say ""
  for name in bm other twoline; do
    target_line "$name / NIFTY" "$(ratio "$(median "$name")" "$(median nifty)")" 1.2
  done
}
host_of() { case "$1" in nifty) echo Nifty ;; bm) echo Bm ;; other) echo Other ;; twoline) echo TwoLine ;; esac; }

case_tree() {
  local m=$DATA/nifty.manifest w1 rno number exact
  w1=$(manifest "$m" word1); rno=$(manifest "$m" tree.rno); number=$(manifest "$m" tree.number)
  exact=$(manifest "$m" tree.exact)
  reset_case
  define keyword logven "$(manifest "$m" reported.word1)" "logven-cli search --keywords $w1" \
    "\"$CLI\" search --keywords '$w1' --output \"$WORK/result.txt\" $nifty_files"
  define tree logven "$([ "$exact" = 1 ] && manifest "$m" tree.size)" "logven-cli search --host NiftyTree --keywords '$rno;$number'" \
    "\"$CLI\" search --host NiftyTree --separator ';' --keywords '$rno;$number' --output \"$WORK/result.txt\" $nifty_files"
  say ""; say "### Thread-tree search over $(manifest "$m" posts) posts against one keyword search, same files (load before: $(load))"
  say ""
  run_case
  table_rows keyword
  say ""
  target_line "thread tree / keyword search" "$(ratio "$(median tree)" "$(median keyword)")" 2.0
}

case_memory() {
  local m=$DATA/nifty.manifest w1 w2 big_prefix=$DATA/big
  w1=$(manifest "$m" word1); w2=$(manifest "$m" word2)
  generate big nifty $((size_bytes * 2)) 1
  local bm=$big_prefix.manifest saved_runs=$RUNS
  RUNS=${MEM_RUNS:-2}
  reset_case
  define big_logven logven "$(manifest "$bm" reported.or)" "logven-cli search --keywords $w1,$w2 (one $(mib "$(manifest "$bm" bytes)") MiB file)" \
    "\"$CLI\" search --keywords '$w1,$w2' --output \"$WORK/result.txt\" \"$big_prefix-1.log\""
  define big_rg grep "$(manifest "$bm" lines.ascii)" "rg -i -F -c -e $w1 -e $w2 (same file)" \
    "rg -i -F -c -e '$w1' -e '$w2' \"$big_prefix-1.log\""
  define big_ugrep grep "$(manifest "$bm" lines.ascii)" "ugrep -i -F -c -e $w1 -e $w2 (same file)" \
    "ugrep -i -F -c -e '$w1' -e '$w2' \"$big_prefix-1.log\""
  say ""; say "### Memory: one file of $(mib "$(manifest "$bm" bytes)") MiB (load before: $(load))"
  say ""
  run_case
  table_rows big_logven
  say ""
  big_rss=$(peak_mib big_logven)
  local big_ok=$case_ok
  [ "${KEEP_BIG:-0}" = 1 ] || rm -f "$big_prefix"-*.log "$big_prefix"*.manifest

  case_ok=$big_ok
  target_line "peak RSS MiB, single big file" "$big_rss" 64
  RUNS=$saved_runs
}


# Both cores: the files searched at once (the default) against one after another, and the peers.
case_parallel() {
  local m=$DATA/nifty.manifest w1 w2
  w1=$(manifest "$m" word1); w2=$(manifest "$m" word2)
  reset_case
  define par logven "$(manifest "$m" reported.or)" "logven-cli search --keywords $w1,$w2 (files at once)" \
    "\"$CLI\" search --keywords '$w1,$w2' --output \"$WORK/result.txt\" $nifty_files"
  define one logven "$(manifest "$m" reported.or)" "logven-cli search --threads 1 --keywords $w1,$w2" \
    "\"$CLI\" search --threads 1 --keywords '$w1,$w2' --output \"$WORK/result.txt\" $nifty_files"
  define rg grep "$(manifest "$m" lines.ascii)" "rg -i -F -c -e $w1 -e $w2" "rg -i -F -c -e '$w1' -e '$w2' $nifty_files"
  define ugrep grep "$(manifest "$m" lines.ascii)" "ugrep -i -F -c -e $w1 -e $w2" "ugrep -i -F -c -e '$w1' -e '$w2' $nifty_files"
  say ""; say "### Both cores: two ASCII keywords, OR, NIFTY, $(mib "$(manifest "$m" bytes)") MiB in 4 files (load before: $(load))"
  say ""
  run_case
  table_rows par
  say ""
  local p r u
  p=$(median par); r=$(median rg); u=$(median ugrep)
  target_line "logven-cli / faster of ugrep and ripgrep" "$(ratio "$p" "$(awk -v a="$r" -v b="$u" 'BEGIN { print (a < b) ? a : b }')")" 0.6
  say "- files at once / one after another: $(ratio "$p" "$(median one)")"
  target_line "peak RSS MiB, files at once" "$(peak_mib par)" 64
}

# Heavy results: a keyword in every post against cat writing the same files to one file.
case_every() {
  local m=$DATA/nifty.manifest every
  every=$(manifest "$m" every)
  need_space $((size_bytes * 3))
  reset_case
  define every logven "$(manifest "$m" reported.every)" "logven-cli search --keywords $every (in every post)" \
    "\"$CLI\" search --keywords '$every' --output \"$WORK/result.txt\" $nifty_files"
  define cat plain "" "cat FILES > OUT" "cat $nifty_files > \"$WORK/cat.out\""
  say ""; say "### Heavy results: a keyword found in every post against cat, NIFTY set (load before: $(load))"
  say ""
  run_case
  table_rows every
  local result_size=0
  [ -f "$WORK/result.txt" ] && result_size=$(stat -c %s "$WORK/result.txt")
  rm -f "$WORK/result.txt" "$WORK/cat.out"
  say ""
  say "Result file: $(mib "$result_size") MiB for $(mib "$(manifest "$m" bytes)") MiB of input."
  target_line "every post / cat" "$(ratio "$(median every)" "$(median cat)")" 2.0
  target_line "peak RSS MiB, keyword in every post" "$(peak_mib every)" 64
  limits_line "$(median every)"
}

# The window: a search reporting WINDOW_POSTS posts (default 10,000,000 in 1000 files) from the main
# window (offscreen) against the engine alone on the same files, result file included
# (bench/window/ResultListBench.cpp): the time, the first rows, the peak memory and the close.
case_window() {
  local exe=$BUILD/bin/mainwin_result_list_bench r ratios=() rss=() closes=() files=${WINDOW_FILES:-1000}
  local per_file=${WINDOW_POSTS_PER_FILE:-10000}
  need_space $((files * per_file * 400))
  say ""; say "### The window: $((files * per_file)) posts in $files files, from the main window against the engine alone (load before: $(load))"
  say ""
  say "| round | from the window ms | engine alone ms | window / engine | processor time window / engine | first rows ms | peak RSS MiB | closing ms | load |"
  say "|---|---|---|---|---|---|---|---|---|"
  for ((r = 1; r <= RUNS; r++)); do
    QT_QPA_PLATFORM=offscreen "$exe" "$files" "$per_file" >"$WORK/window.out" 2>/dev/null
    local w e f m c p
    w=$(sed -n 's/^search from the window: \([0-9]*\) ms.*/\1/p' "$WORK/window.out")
    e=$(sed -n 's/^the engine alone.*: \([0-9]*\) ms.*/\1/p' "$WORK/window.out")
    f=$(sed -n 's/^first rows in the list after \([0-9-]*\) ms.*/\1/p' "$WORK/window.out")
    m=$(sed -n 's/.*peak RSS \([0-9]*\) MiB.*/\1/p' "$WORK/window.out")
    c=$(sed -n 's/^closing the window: \([0-9]*\) ms.*/\1/p' "$WORK/window.out")
    p=$(sed -n 's/^processor time (user+sys), window \/ engine: \([0-9.]*\).*/\1/p' "$WORK/window.out")
    ratios+=("$(ratio "$w" "$e")"); rss+=("$m"); closes+=("$c")
    say "| $r | $w | $e | ${ratios[-1]} | $p | $f | $m | $c | $(load) |"
    printf '.' >&2
  done
  echo >&2
  case_ok=1
  say ""
  say "Rows in the list: $(sed -n 's/.*rows in the list \([0-9]*\).*/\1/p' "$WORK/window.out"). Peak RSS: the whole process (the engine's run before the window's included)."
  local mid=$(((RUNS + 1) / 2))
  target_line "window / engine, median of $RUNS rounds" "$(printf '%s\n' "${ratios[@]}" | sort -g | sed -n "${mid}p")" 1.3
  target_line "peak RSS MiB, largest of $RUNS rounds" "$(printf '%s\n' "${rss[@]}" | sort -g | tail -1)" 150
  target_line "closing the window, s, median of $RUNS rounds" "$(awk -v m="$(printf '%s\n' "${closes[@]}" | sort -g | sed -n "${mid}p")" 'BEGIN { printf "%.3f", m / 1000 }')" 0.2
}

# The same set converted to UTF-8 and EUC-JP (iconv): searched in their own bytes, the same posts.
converted_set() { # iconv-name tag: the converted copies of the NIFTY files, made once
  local i f=()
  for ((i = 1; i <= 4; i++)); do
    local out=$DATA/nifty-$2-$i.log
    if [ ! -f "$out" ]; then
      need_space "$quarter"
      iconv -f CP932 -t "$1" "$DATA/nifty-$i.log" >"$out.part" && mv "$out.part" "$out"
    fi
    f+=("$out")
  done
  echo "${f[@]}"
}

case_encodings() {
  local m=$DATA/nifty.manifest w1 w2 jp utf8_files euc_files tag
  w1=$(manifest "$m" word1); w2=$(manifest "$m" word2); jp=$(manifest "$m" japanese)
  echo "bench: converting the NIFTY set to UTF-8 and EUC-JP" >&2
  utf8_files=$(converted_set UTF-8 utf8)
  euc_files=$(converted_set EUC-JP-MS euc)  # eucJP-ms: the JIS X 0208 forms of code page 932's characters
  reset_case
  for tag in sjis utf8 euc; do
    local files=$nifty_files
    [ "$tag" = utf8 ] && files=$utf8_files
    [ "$tag" = euc ] && files=$euc_files
    define "${tag}_ascii" logven "$(manifest "$m" reported.or)" "logven-cli search --keywords $w1,$w2 ($tag)" \
      "\"$CLI\" search --keywords '$w1,$w2' --output \"$WORK/$tag-ascii.txt\" $files"
    define "${tag}_jp" logven "$(manifest "$m" reported.japanese)" "logven-cli search --keywords $jp ($tag)" \
      "\"$CLI\" search --keywords '$jp' --output \"$WORK/$tag-jp.txt\" $files"
  done
  say ""; say "### Encodings: the NIFTY set in Shift-JIS, UTF-8 and EUC-JP, $(mib "$(manifest "$m" bytes)") MiB in 4 files each (load before: $(load))"
  say ""
  run_case
  table_rows sjis_ascii
  say ""
  # The same posts: the result files agree but for the header line (the time) and the file names.
  local kind_ same
  for kind_ in ascii jp; do
    for tag in utf8 euc; do
      same=no
      cmp -s <(tail -n +2 "$WORK/sjis-$kind_.txt" | sed 's/nifty-[0-9]\.log/F/') \
        <(tail -n +2 "$WORK/$tag-$kind_.txt" | sed "s/nifty-$tag-[0-9]\.log/F/") && same=yes
      say "- result file of the $tag set ($kind_ keywords) equal to the Shift-JIS set's, file names aside: $same"
    done
  done
  rm -f "$WORK"/sjis-*.txt "$WORK"/utf8-*.txt "$WORK"/euc-*.txt
  target_line "UTF-8 / Shift-JIS, ASCII keywords" "$(ratio "$(median utf8_ascii)" "$(median sjis_ascii)")" 1.3
  target_line "UTF-8 / Shift-JIS, Japanese keyword" "$(ratio "$(median utf8_jp)" "$(median sjis_jp)")" 1.3
  target_line "EUC-JP / Shift-JIS, ASCII keywords" "$(ratio "$(median euc_ascii)" "$(median sjis_ascii)")" 1.5
  target_line "EUC-JP / Shift-JIS, Japanese keyword" "$(ratio "$(median euc_jp)" "$(median sjis_jp)")" 1.5
}

# The set in one ZIP (deflate) and one LZH (lh5), searched member by member, against the archiver
# alone writing every member to /dev/null.
case_archives() {
  local m=$DATA/nifty.manifest w1 w2 zipf=$DATA/nifty.zip lzhf=$DATA/nifty.lzh
  w1=$(manifest "$m" word1); w2=$(manifest "$m" word2)
  if [ ! -f "$zipf" ]; then
    echo "bench: making nifty.zip" >&2
    (cd "$DATA" && zip -q -1 nifty.zip.part nifty-[1-4].log && mv nifty.zip.part nifty.zip)
  fi
  if [ ! -f "$lzhf" ]; then
    echo "bench: making nifty.lzh (lh5)" >&2
    (cd "$DATA" && rm -f part.lzh && lha aqo5 part.lzh nifty-[1-4].log >/dev/null && mv part.lzh nifty.lzh)
  fi
  reset_case
  define zip_logven logven "$(manifest "$m" reported.or)" "logven-cli search --keywords $w1,$w2 nifty.zip" \
    "\"$CLI\" search --keywords '$w1,$w2' --output \"$WORK/result.txt\" \"$zipf\""
  define unzip plain "" "unzip -p nifty.zip > /dev/null" "unzip -p \"$zipf\" > /dev/null"
  define lzh_logven logven "$(manifest "$m" reported.or)" "logven-cli search --keywords $w1,$w2 nifty.lzh" \
    "\"$CLI\" search --keywords '$w1,$w2' --output \"$WORK/result.txt\" \"$lzhf\""
  define lha plain "" "lha pq nifty.lzh > /dev/null" "lha pq \"$lzhf\" > /dev/null"
  say ""; say "### Archives: the NIFTY set in one ZIP ($(mib "$(stat -c %s "$zipf")") MiB) and one LZH, lh5 ($(mib "$(stat -c %s "$lzhf")") MiB) (load before: $(load))"
  say ""
  run_case
  table_rows zip_logven
  say ""
  target_line "ZIP: logven-cli / unzip -p" "$(ratio "$(median zip_logven)" "$(median unzip)")" 1.2
  target_line "LZH: logven-cli / lha p" "$(ratio "$(median lzh_logven)" "$(median lha)")" 1.2
  target_line "peak RSS MiB, ZIP" "$(peak_mib zip_logven)" 64
  target_line "peak RSS MiB, LZH" "$(peak_mib lzh_logven)" 64
}

source "$root/bench/display.sh"

# --- main -----------------------------------------------------------------------------------------
install_peers
build_programs
mkdir -p "$DATA"
WORK=$(mktemp -d "$root/bench/data/run.XXXXXX")
generate nifty nifty "$size_bytes" 4
for layout in bm other twoline; do
  case " $CASES " in *" layouts "*) generate "$layout" "$layout" "$quarter" 1 ;; esac
done
nifty_files=$(files_of nifty 4)

say "## $(date -u '+%Y-%m-%d %H:%M UTC') — SIZE=$SIZE, $RUNS counted runs per command (medians), warm cache"
say ""
say "Command: \`$command_line\`"
say ""
say "Machine: $(nproc) cores, $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo), $(free -g | awk '/Mem:/ { print $2 }') GiB; load before the run: $(load)."
engine_state=$(git -C "$root" status --porcelain -- engine cli archive shiftjis 2>/dev/null | wc -l)
say "Source: commit $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)$([ "$engine_state" -gt 0 ] && echo ", with $engine_state uncommitted change(s) in engine/, cli/, archive/ and shiftjis/")."
say "Peers: $(rg --version | head -1); $(ugrep --version | head -1 | cut -d' ' -f1-2); $(grep --version | head -1); logven-cli: $("$CLI" --version 2>/dev/null | head -1)."

for c in $CASES; do
  "case_$c"
done
say ""
say "Load after the run: $(load)."

results=${RESULTS:-}
if [ -z "$results" ]; then
  if [ "$SIZE" = 1G ] && [ "$CASES" = "$all_cases" ]; then
    results=$root/bench/RESULTS.md
  else
    results=$DATA/RESULTS.md
  fi
fi
{
  echo "# Benchmark results"
  echo
  echo "Made by bench/run.sh; every figure below comes from the run it describes. See bench/README.md."
  echo
  printf '%s' "$report"
} >"$results"
echo "bench: tables written to $results" >&2
