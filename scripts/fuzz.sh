#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer) and runs
# each over its corpus in fuzz/corpus. New inputs go to build/fuzz/new-inputs, so the repository's
# corpora change only by hand; a crash is written to build/fuzz/findings and fails the run.
#   scripts/fuzz.sh SECONDS   run each target for SECONDS (make fuzz: FUZZ_SECONDS, default 300)
set -euo pipefail
seconds=${1:-300}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target FuzzSaveLoader FuzzEcotable -j "${JOBS:-$(nproc)}" >/dev/null
status=0
for pair in FuzzSaveLoader:save_loader FuzzEcotable:ecotable; do
  target=${pair%%:*}
  corpus=${pair##*:}
  inputs=build/fuzz/new-inputs/$corpus
  findings=build/fuzz/findings/$corpus
  mkdir -p "$inputs" "$findings"
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
      "build/fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$findings/" "$inputs" "fuzz/corpus/$corpus" \
      > "build/fuzz/$target.log" 2>&1; then
    echo "fuzz: $target found a fault, see build/fuzz/$target.log and $findings"
    status=1
  else
    echo "fuzz: $target ran ${seconds}s: $(grep -E '^stat::number_of_executed_units' "build/fuzz/$target.log" | awk '{print $2}') inputs, no fault"
  fi
done
exit $status
