#!/usr/bin/env bash
# scripts/run.sh: builds the program and starts it. Without the window program yet, it runs the
# command line on the bundled sample logs and shows what it found.
# The build is a release build without debugging information: these are the programs that the
# installer copies into the user's folder. (The test build, scripts/test.sh, keeps its own.)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LOGVEN_BUILD:-$root/build}
"$root/scripts/build.sh" release "$build"
bin=$build/bin
if [ -x "$bin/LOGVEN" ]; then
  exec "$bin/LOGVEN" "$@"
fi
out=$(mktemp -d)/LOGVEN\$\$.TXT
echo "== logven-cli search --keywords 'ログ,search' samples/nifty.log"
"$bin/logven-cli" search --keywords 'ログ,search' --output "$out" "$root"/samples/nifty.log || true
echo "== result file $out (Shift-JIS, shown as UTF-8)"
iconv -f CP932 -t UTF-8 "$out" || cat "$out"
