# bench/display.sh: the text-display case of bench/run.sh (sourced by it; not run alone).
#
# logven-notepad against glogg (Debian's Qt log viewer) on result files of about 50 MB, 300 MB and
# 1.2 GB, made by logven-cli from the generated NIFTY logs with a keyword found in every post. Both
# programs run on a virtual screen of their own (Xvfb) and are watched from outside by
# logven-paintwait: the time from starting the program to the first picture of its window that shows
# text (dark pixels in the upper part of the text area), then the peak resident memory of the
# process (VmHWM) once it has shown the text and, for logven-notepad, found a word. Neither program
# knows it is measured.
#
# The find: in logven-notepad, "[END" is found from the top (the end line of the result list near the
# start of the file), then "次を検索" (F3) finds it again on the last line of the file: the figure is
# from the key press to the picture in which the scroll bar has moved to the end, and the rate is the
# bytes between the two matches over that time.

display_needs() {
  command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v glogg >/dev/null &&
    command -v xdpyinfo >/dev/null
}

# A virtual screen and a throw-away home for the programs' settings, for this case only.
display_screen_start() {
  local n
  for n in $(seq 170 199); do [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || break; done
  saved_env=("${DISPLAY-}" "$HOME" "${XDG_CONFIG_HOME-}" "${XDG_DATA_HOME-}" "${XDG_RUNTIME_DIR-}" "${QT_QPA_PLATFORM-}")
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$n"
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_DATA_HOME=$WORK/home/.local/share
  export XDG_RUNTIME_DIR=$WORK/run
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM
}

display_screen_stop() {
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null || true
  export DISPLAY=${saved_env[0]} HOME=${saved_env[1]} XDG_CONFIG_HOME=${saved_env[2]} XDG_DATA_HOME=${saved_env[3]}
  export XDG_RUNTIME_DIR=${saved_env[4]}
  [ -n "${saved_env[5]}" ] && export QT_QPA_PLATFORM=${saved_env[5]}
  return 0
}

# Ends a program that logven-paintwait started (its child, so not ours to wait for).
display_end() {
  local pid=$1
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 100); do [ -e "/proc/$pid" ] || return 0; sleep 0.05; done
  kill -9 "$pid" 2>/dev/null || true
}

# Waits until logven-paintwait, watching a region of window, sees it change after the keys are
# pressed; gives the seconds from the key press.
display_keys_until_change() { # window region keys...
  local window=$1 region=$2 ready=$WORK/ready out=$WORK/watch t0
  shift 2
  rm -f "$ready" "$out"
  "$PAINTWAIT" --window "$window" --changed --ready "$ready" --region "$region" --ink 30 --timeout 120 >"$out" &
  local watcher=$!
  while [ ! -e "$ready" ]; do sleep 0.005; done
  t0=$EPOCHREALTIME
  xdotool key "$@"
  wait "$watcher" || true
  awk -v a="$t0" -v b="$(cat "$out")" 'BEGIN { if (b + 0 > 0) printf "%.4f", b - a; else print "timeout" }'
}

# CPU time (user and system, in clock ticks) of a process so far.
display_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }

# Waits until a process has used no CPU for half a second (at most two minutes); prints the wall-clock
# time (EPOCHREALTIME) of the last look at which it was still working.
display_idle() { # pid
  local pid=$1 last now still=0 busy=$EPOCHREALTIME
  last=$(display_ticks "$pid")
  for _ in $(seq 2400); do
    sleep 0.05
    now=$(display_ticks "$pid")
    if [ "$now" = "$last" ]; then
      still=$((still + 1))
      [ "$still" -ge 10 ] && break
    else
      still=0
      busy=$EPOCHREALTIME
    fi
    last=$now
  done
  echo "$busy"
}

# Page Down 1000 times in a row from the top, once the program is idle (its lines counted): the CPU
# time it spent on them over the presses (milliseconds a page), and the seconds from the first press
# until it was idle again. Prints "ms_per_page seconds".
display_paging() { # pid window
  local pid=$1 window=$2 c0 c1 t0 t1
  display_idle "$pid" >/dev/null
  # Both windows the same size (glogg's own first size), so that a page is the same screen in both.
  xdotool windowsize --sync "$window" $DISPLAY_PAGE_SIZE
  display_idle "$pid" >/dev/null
  xdotool windowfocus --sync "$window"
  if [ "$(cat /proc/"$pid"/comm)" = glogg ]; then
    # The keys go to the view that has the focus: glogg's text view gets it by a click.
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 4)) click 1
  fi
  xdotool key ctrl+Home
  display_idle "$pid" >/dev/null
  c0=$(display_ticks "$pid")
  t0=$EPOCHREALTIME
  xdotool key --delay 1 --repeat 1000 Next  # without a delay the X server holds part of them back
  t1=$(display_idle "$pid")
  c1=$(display_ticks "$pid")
  awk -v c="$((c1 - c0))" -v hz="$(getconf CLK_TCK)" -v a="$t0" -v b="$t1" \
    'BEGIN { printf "%.3f %.3f", c / hz * 1000 / 1000, b - a }'
}

# The list of every line holding a word: logven-notepad's list under the text (its box for the words),
# glogg's search (its text box at the bottom). Seconds from the Return key until the program is idle
# again; the lines are counted by then (both fill their list in the background and stop working once
# the whole file is read).
display_filter() { # pid window program word
  local pid=$1 window=$2 program=$3 word=$4 t0 t1
  display_idle "$pid" >/dev/null
  xdotool windowfocus --sync "$window"
  if [ "$program" = "$NOTEPAD" ]; then
    xdotool key ctrl+shift+m  # the list opens with its box for the words in focus
  else
    # glogg has no key for its search box: a click into it (the text box between its two views,
    # at 78.5 % of the window's height whatever its size).
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --window "$window" $((WIDTH * 45 / 100)) $((HEIGHT * 785 / 1000)) click 1
  fi
  sleep 0.5
  xdotool type "$word"
  t0=$EPOCHREALTIME
  xdotool key Return
  t1=$(display_idle "$pid")
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", b - a }'
}

# One run of one program on one file: appends "seconds rss_kib status find_seconds ms_per_page
# paging_seconds filter_seconds" to LABEL.times.
display_measure() { # label program file
  local label=$1 program=$2 file=$3 line pid window seconds rss find="" paging="- -" filter="-"
  line=$("$PAINTWAIT" --title "$(basename "$file")" --timeout 600 -- "$program" "$file" 2>/dev/null) || true
  seconds=$(echo "$line" | awk '{ print $1 }')
  pid=$(echo "$line" | awk '{ print $2 }')
  window=$(echo "$line" | awk '{ print $3 }')
  if [ "$program" = "$NOTEPAD" ] && [ "$seconds" != timeout ]; then
    xdotool windowfocus --sync "$window"
    xdotool key ctrl+f
    sleep 0.5
    xdotool type '[END'
    display_keys_until_change "$window" 0.975,0.06,0.998,0.92 Return >/dev/null  # the list's end line
    sleep 0.3
    xdotool key Escape
    xdotool windowfocus --sync "$window"
    sleep 0.3
    find=$(display_keys_until_change "$window" 0.975,0.80,0.998,0.93 F3)  # the last line
  else
    sleep 1
  fi
  if [ "$seconds" != timeout ]; then
    paging=$(display_paging "$pid" "$window")
    filter=$(display_filter "$pid" "$window" "$program" "$DISPLAY_WORD")
  fi
  rss=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)
  display_end "$pid"
  echo "$seconds $rss 0 ${find:--} $paging $filter" >>"$WORK/$label.times"
  printf '.' >&2
}

col_median() { awk -v c="$2" '$c != "-" { print $c }' "$WORK/$1.times" | sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.4f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
col_spread() { awk -v c="$2" '$c != "-" { print $c }' "$WORK/$1.times" | sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%.3f–%.3f", lo, hi }'; }
find_median() { awk '{ print $4 }' "$WORK/$1.times" | sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.4f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
find_spread() { awk '{ print $4 }' "$WORK/$1.times" | sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%.3f–%.3f", lo, hi }'; }

case_display() {
  if ! display_needs; then
    say ""; say "### Text display: skipped (needs Xvfb, xdotool, x11-utils and glogg)"
    return
  fi
  local files=() name file i r every label program
  every=$(manifest "$DATA/nifty.manifest" every)
  # The results: one NIFTY file, the whole set, and a small log of their own.
  generate display-small nifty $((size_bytes / 24)) 1
  mkdir -p "$DATA/display"
  for name in small one all; do
    file=$DATA/display/result-$name.txt
    if [ ! -s "$file" ]; then
      case $name in
        small) "$CLI" search --keywords "$every" --output "$file" "$DATA/display-small-1.log" >/dev/null ;;
        one) "$CLI" search --keywords "$every" --output "$file" "$DATA/nifty-1.log" >/dev/null ;;
        all) "$CLI" search --keywords "$every" --output "$file" $nifty_files >/dev/null ;;
      esac
    fi
    files+=("$file")
  done
  DISPLAY_WORD=zaurus  # a rare ASCII word of the corpus
  DISPLAY_PAGE_SIZE="1140 884"  # the window size for Page Down, glogg's first size on this screen
  NOTEPAD=$BUILD/bin/logven-notepad
  PAINTWAIT=$BUILD/bin/logven-paintwait
  reset_case
  display_screen_start
  say ""
  say "### Text display: logven-notepad against glogg $(dpkg-query -W -f='${Version}' glogg 2>/dev/null) (load before: $(load))"
  say ""
  for r in $(seq 0 "$RUNS"); do
    for i in "${!files[@]}"; do
      for program in "$NOTEPAD" glogg; do
        label=$(basename "$program")-$i
        if [ "$r" -eq 0 ]; then
          display_measure warmup "$program" "${files[$i]}"
        else
          display_measure "$label" "$program" "${files[$i]}"
        fi
      done
    done
  done
  echo >&2
  display_screen_stop
  say "| result file | program | first screen with text, median s | range s | peak RSS MiB | find on the last line, median s | range s | rate GB/s |"
  say "|---|---|---|---|---|---|---|---|"
  for i in "${!files[@]}"; do
    file=${files[$i]}
    local bytes from mb
    bytes=$(stat -L -c %s "$file")
    from=$(LC_ALL=C grep -b -m1 -F '[END' "$file" | cut -d: -f1)
    mb=$(mib "$bytes")
    for program in logven-notepad glogg; do
      label=$program-$i
      if [ "$program" = logven-notepad ]; then
        local fm
        fm=$(find_median "$label")
        say "| $(basename "$file") ($mb MiB) | $program | $(median "$label") | $(spread "$label") | $(peak_mib "$label") | $fm | $(find_spread "$label") | $(awk -v b="$bytes" -v f="$from" -v t="$fm" 'BEGIN { if (t > 0) printf "%.2f", (b - f) / t / 1e9 }') |"
      else
        say "| $(basename "$file") ($mb MiB) | $program | $(median "$label") | $(spread "$label") | $(peak_mib "$label") | | | |"
      fi
    done
  done
  say ""
  say "First screen: from the start of the program to the first picture of its window with text in it, seen from outside (logven-paintwait, 2 ms between looks). glogg shows its window at once and its text, in most runs, once it has read the whole file (in some runs it paints the first lines while it is still reading: the low end of its range); logven-notepad shows text before it has counted the lines. Peak RSS: VmHWM of the process at the end of the run, after the find (logven-notepad), 1000 Page Down and the list of lines holding \"$DISPLAY_WORD\" (both). Find: from the F3 key press to the picture with the scroll bar at the end; the rate counts the bytes from the result list's end line to the last line."
  say ""
  say "| result file | program | Page Down: CPU ms a page, median | range | s until idle after 1000, median | lines holding \"$DISPLAY_WORD\" listed, median s | range s |"
  say "|---|---|---|---|---|---|---|"
  for i in "${!files[@]}"; do
    file=${files[$i]}
    for program in logven-notepad glogg; do
      label=$program-$i
      say "| $(basename "$file") | $program | $(col_median "$label" 5) | $(col_spread "$label" 5) | $(col_median "$label" 6) | $(col_median "$label" 7) | $(col_spread "$label" 7) |"
    done
  done
  say ""
  say "Page Down: both windows made $DISPLAY_PAGE_SIZE pixels (glogg's first size), then 1000 presses sent 1 ms apart (xdotool key --delay 1 --repeat 1000 Next) from the top, once the program was idle; the CPU time (user and system, /proc/PID/stat) it spent until it was idle again, over 1000, and the wall time from the first press to the last look at which it still worked (0.05 s between looks). Lines listed: logven-notepad's list under the text (ctrl+shift+m, the word typed in its box), glogg's search (its text box, Return); seconds from the Return key to the last look at which the program still worked. logven-notepad ignores ASCII letter case, glogg's search by default does not: the lists differ in length, not in the bytes read."
}
