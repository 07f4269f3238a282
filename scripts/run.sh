#!/usr/bin/env bash
# scripts/run.sh: builds the program and starts it. Without the window program yet, it runs the
# command line on the bundled sample logs and shows what it found.
# The build is a release build without debugging information and without the tests: these are the
# programs that the installer copies into the user's folder. (The test build, scripts/test.sh,
# keeps its own.)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LOGVEN_BUILD:-$root/build}
"$root/scripts/build.sh" release "$build"
bin=$build/bin
if [ -x "$bin/LOGVEN" ]; then
  status=0
  "$bin/LOGVEN" "$@" || status=$?
  # The first start is the installer: once it ends, say where the program now is.
  key='HKCU\Software\VELKO RODA32\LOGVEN'
  stored() { "$bin/logven-reg" query "$key" /v "$1" 2>/dev/null | sed -n 's/^    .*    REG_SZ    //p'; }
  folder=$(stored EXEPATH || true)
  group=$(stored Group || true)
  if [ -n "$folder" ] && [ -x "$folder/LOGVEN" ]; then
    echo
    echo "ログベン is installed in $folder."
    if [ -n "$group" ]; then
      echo "Start it from the applications menu (group \"$group\", item \"ログベン\"), or with:"
    else
      echo "Start it from the applications menu (item \"ログベン\"), or with:"
    fi
    printf "    '%s'\n" "$folder/LOGVEN"
  else
    echo
    echo "ログベン is not installed. Run scripts/run.sh again to open the installer."
  fi
  exit "$status"
fi
out=$(mktemp -d)/LOGVEN\$\$.TXT
echo "== logven-cli search --keywords 'ログ,search' samples/nifty.log"
"$bin/logven-cli" search --keywords 'ログ,search' --output "$out" "$root"/samples/nifty.log || true
echo "== result file $out (Shift-JIS, shown as UTF-8)"
iconv -f CP932 -t UTF-8 "$out" || cat "$out"
