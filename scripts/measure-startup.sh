#!/usr/bin/env bash
# Start-up time of the game: from process start to the first frame shown in a window (SDL's
# offscreen driver, or an X display with --x11, e.g. under xvfb-run -a), and to a headless
# screenshot written. Each figure is the median of several fresh starts, each with a new save.
#   scripts/measure-startup.sh [--x11] [runs] [build dir]
set -euo pipefail
driver=offscreen
if [ "${1:-}" = "--x11" ]; then
  driver=x11
  shift
fi
runs=${1:-7}
build=${2:-build/release}
game="$build/app/quayforge"
[ -x "$game" ] || { echo "no game binary at $game (build the release preset first)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/window"
: >"$work/shot"
for ((i = 1; i <= runs; ++i)); do
  rm -f "$work/save.db"*
  line=$(SDL_VIDEODRIVER=$driver "$game" --skip-tutorial --save "$work/save.db" --seconds 1 2>&1 |
    grep 'First frame shown' || true)
  [ -n "$line" ] || { echo "run $i showed no frame" >&2; exit 1; }
  echo "window run $i: $line"
  echo "$line" | sed -E 's/.*shown ([0-9.]+) ms.*/\1/' >>"$work/window"
  rm -f "$work/save.db"*
  line=$("$game" --headless --skip-tutorial --save "$work/save.db" --seconds 1 \
    --screenshot "$work/shot.png" 2>&1 | grep 'Screenshot .* written' || true)
  [ -n "$line" ] || { echo "run $i wrote no screenshot" >&2; exit 1; }
  echo "$line" | sed -E 's/.*written, ([0-9.]+) ms.*/\1/' >>"$work/shot"
done
echo "first frame shown ($driver): median $(median <"$work/window") ms of $runs starts"
echo "headless screenshot written: median $(median <"$work/shot") ms of $runs starts"
