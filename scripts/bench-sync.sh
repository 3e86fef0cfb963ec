#!/usr/bin/env bash
# The cloud-save load: simulated players (bench/sync/SyncLoad.cpp) against quayforge-sync on
# SQLite, on PostgreSQL, and on two servers sharing that PostgreSQL, one level of players after
# another. Everything runs on this machine in a temporary folder, removed afterwards.
#
#   scripts/bench-sync.sh [BUILD]   (default build/release; make bench-sync builds it first)
#   LEVELS=30000,60000 SECONDS_PER_LEVEL=20 THREADS=16 CONFIGS=sqlite,pg1,pg2 scripts/bench-sync.sh
set -euo pipefail

build=${1:-build/release}
levels=${LEVELS:-30000,60000,120000,240000,360000,480000}
seconds=${SECONDS_PER_LEVEL:-20}
threads=${THREADS:-16}
configs=",${CONFIGS:-sqlite,pg1,pg2},"
server="$build/server/quayforge-sync"
load="$build/bench/sync/sync_load"
for b in "$server" "$load"; do
  [ -x "$b" ] || { echo "bench-sync: $b is missing (make release)" >&2; exit 1; }
done
pgbin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)

tmp=$(mktemp -d)
pids=()
as_pg=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$tmp"
  as_pg=(runuser -u nobody --)
fi
pg_running=0
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  if [ "$pg_running" -eq 1 ]; then
    "${as_pg[@]}" "$pgbin/pg_ctl" -D "$tmp/pg" -m fast -w stop >/dev/null || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT

# Starts a server with the given store options and sets `port` to its port. Not run in a
# subshell, so the server's pid is kept for stopping it.
start_server() {
  local n=${#pids[@]}
  "$server" --port 0 --threads "$threads" --accounts-per-hour 1000000000 "$@" \
    >"$tmp/server$n.out" 2>"$tmp/server$n.log" &
  pids+=($!)
  for _ in $(seq 100); do
    if grep -q 'listening on' "$tmp/server$n.out" 2>/dev/null; then
      port=$(sed -n 's/.*listening on [^:]*:\([0-9]*\),.*/\1/p' "$tmp/server$n.out")
      return
    fi
    sleep 0.1
  done
  echo "bench-sync: the server did not start:" >&2
  cat "$tmp/server$n.log" >&2
  exit 1
}

stop_servers() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  # The servers' own time for each upload, from read to answer, per level (sync_load's health
  # checks mark where a level begins): what the server costs, apart from waiting to be run.
  echo "   server side (upload read to answer sent, all servers):"
  python3 - "$tmp"/server*.log <<'PY'
import sys
levels = {}
for name in sys.argv[1:]:
    level = 0
    for line in open(name):
        if " GET /v1/health " in line:
            level += 1
        elif " PUT /v1/save 200 " in line:
            levels.setdefault(level, []).append(float(line.split()[4]))
for level in sorted(levels):
    v = sorted(levels[level])
    pick = lambda q: v[min(len(v) - 1, int(q * len(v)))]
    print(f"   level {level}: {len(v)} uploads, p50 {pick(0.5):.2f} ms, p99 {pick(0.99):.2f} ms,"
          f" max {v[-1]:.2f} ms")
PY
  rm -f "$tmp"/server*.log "$tmp"/server*.out
  pids=()
}

echo "== machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
if [[ $configs == *,sqlite,* ]]; then
  echo "== SQLite, one server ($threads threads)"
  mkdir "$tmp/sqlite"
  start_server --data "$tmp/sqlite"
  "$load" --server "127.0.0.1:$port" --levels "$levels" --seconds "$seconds" --stop-above 1000
  stop_servers
fi
[[ $configs == *,pg* ]] || exit 0

if [ -z "$pgbin" ]; then
  echo "bench-sync: PostgreSQL is not installed (scripts/install-deps.sh); its runs are skipped"
  exit 0
fi
"${as_pg[@]}" "$pgbin/initdb" -D "$tmp/pg" -A trust -U qf >/dev/null
"${as_pg[@]}" "$pgbin/pg_ctl" -D "$tmp/pg" -l "$tmp/pg.log" \
  -o "-p 5432 -k $tmp -c listen_addresses='' -c max_connections=200" -w start >/dev/null
pg_running=1
url="host=$tmp port=5432 user=qf dbname=postgres"

if [[ $configs == *,pg1,* ]]; then
  echo "== PostgreSQL, one server ($threads threads, as many connections)"
  start_server --database "$url"
  "$load" --server "127.0.0.1:$port" --levels "$levels" --seconds "$seconds" --stop-above 1000
  stop_servers
  "${as_pg[@]}" "$pgbin/psql" -q -h "$tmp" -p 5432 -U qf -d postgres \
    -c "DROP TABLE accounts, tokens, pairings, attempts" >/dev/null
fi

if [[ $configs == *,pg2,* ]]; then
  echo "== PostgreSQL, two servers on the one database (players split between them)"
  start_server --database "$url"
  port1=$port
  start_server --database "$url"
  port2=$port
  "$load" --server "127.0.0.1:$port1" --server "127.0.0.1:$port2" --levels "$levels" \
    --seconds "$seconds" --stop-above 1000
  stop_servers
fi
echo "== machine after: load average $(cut -d' ' -f1-3 /proc/loadavg)"
