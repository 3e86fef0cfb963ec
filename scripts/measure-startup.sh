#!/usr/bin/env bash
# Start-up time of the game: from process start to the first frame shown in a window, and to a
# headless screenshot written. Each figure is the median of several fresh starts, each with a
# new save. The window is on a private Xvfb server started for each run (the default, as on a
# machine without a display; the game refuses SDL's offscreen driver for a window, as it shows
# nothing), or on the display already set with --x11.
#   scripts/measure-startup.sh [--xvfb | --x11] [runs] [build dir]
set -euo pipefail
mode=xvfb
case "${1:-}" in
  --xvfb) shift ;;
  --x11) mode=x11; shift ;;
  --offscreen)
    echo "a window on the offscreen driver shows nothing and the game refuses it: use --xvfb" >&2
    exit 2 ;;
esac
runs=${1:-7}
build=${2:-build/release}
game="$build/app/quayforge"
[ -x "$game" ] || { echo "no game binary at $game (build the release preset first)" >&2; exit 1; }
if [ "$mode" = xvfb ]; then
  command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (apt-get install xvfb)" >&2; exit 1; }
  window=(xvfb-run -a -s "-screen 0 1280x1024x24" "$game")
else
  [ -n "${DISPLAY:-}" ] || { echo "--x11 needs a display (DISPLAY is unset)" >&2; exit 1; }
  window=("$game")
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/window"
: >"$work/shot"
for ((i = 1; i <= runs; ++i)); do
  rm -f "$work/save.db"*
  line=$("${window[@]}" --log --skip-tutorial --save "$work/save.db" --seconds 1 2>&1 |
    grep 'First frame shown' || true)
  [ -n "$line" ] || { echo "run $i showed no frame" >&2; exit 1; }
  echo "window run $i: $line"
  echo "$line" | sed -E 's/.*shown ([0-9.]+) ms.*/\1/' >>"$work/window"
  rm -f "$work/save.db"*
  line=$("$game" --log --headless --skip-tutorial --save "$work/save.db" --seconds 1 \
    --screenshot "$work/shot.png" 2>&1 | grep 'Screenshot .* written' || true)
  [ -n "$line" ] || { echo "run $i wrote no screenshot" >&2; exit 1; }
  echo "$line" | sed -E 's/.*written, ([0-9.]+) ms.*/\1/' >>"$work/shot"
done
echo "first frame shown ($mode): median $(median <"$work/window") ms of $runs starts"
echo "headless screenshot written: median $(median <"$work/shot") ms of $runs starts"
