#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the headless screenshots need.
# Idempotent: refreshes the package lists only when something is missing.
#
#   install-deps.sh        the desktop game, its tests and benchmarks
#   install-deps.sh web    also the browser build (emscripten) and the browser test (Chromium
#                          and playwright-core, the latter into this repository's node_modules)
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libepoxy-dev libglm-dev libstb-dev libsqlite3-dev nlohmann-json3-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libegl1 libegl-mesa0 libgl1-mesa-dri libgles2 xvfb xauth python3
  clang clang-format
  python3-matplotlib
  libcpp-httplib-dev libssl-dev libpq-dev postgresql
)

web=0
for arg in "$@"; do
  case "$arg" in
    web) web=1 ;;
    *) echo "install-deps: unknown group '$arg' (known: web)" >&2; exit 2 ;;
  esac
done

if [ "$web" -eq 1 ]; then
  packages+=(emscripten chromium gzip python3)
  # Node runs both emscripten's tools and the browser test. A machine that already has a node
  # with npm keeps it: Debian's npm conflicts with the Node packages some images carry.
  if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
    packages+=(nodejs npm)
  fi
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser driver, at the version the lockfile pins, into the repository; never global.
if [ "$web" -eq 1 ] && [ ! -f "$repo/node_modules/playwright-core/package.json" ]; then
  echo "install-deps: installing playwright-core into node_modules"
  (cd "$repo" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
fi
