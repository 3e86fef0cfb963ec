#!/usr/bin/env bash
# Installs a build into a scratch prefix and plays it from another folder: the binary must find
# its data files relative to itself, and the desktop entry and icon must be in place.
set -euo pipefail
build=${1:?usage: check-install.sh BUILD_DIR}
prefix=$(mktemp -d /tmp/quayforge-install-XXXXXX)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/quayforge share/quayforge/economy/ecotable.json share/quayforge/fonts/QfRounded-Bold.ttf \
         share/applications/quayforge.desktop share/icons/hicolor/scalable/apps/quayforge.svg; do
  [ -e "$prefix/$f" ] || { echo "check-install: $f was not installed"; exit 1; }
done
cd /
"$prefix/bin/quayforge" --headless --skip-tutorial --seconds 30 --save "$prefix/save.db" 2>/dev/null \
  | grep -qE "[1-9][0-9]* parts built" || { echo "check-install: the installed game did not play"; exit 1; }
echo "check-install: installed under $prefix and played from /"
