#!/usr/bin/env bash
# The bounded fuzz run: the loader fuzzer for SECONDS (default 60) from the seeds in corpus/.
# New inputs go to a scratch corpus, so the seeds stay as they are; a crashing input is kept
# next to the fuzzer as crash-<hash>. Ends with the run's execution figures.
set -euo pipefail
fuzzer="$1"
seconds="${2:-60}"
seeds="$(cd "$(dirname "$0")" && pwd)/corpus"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"

# Files up to a little past one full picture reach every size class of the loader.
"$fuzzer" -max_total_time="$seconds" -max_len=140000 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$(dirname "$fuzzer")/" "$work/corpus" "$seeds" 2>&1 | tee "$work/log"

execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")"
rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/log")"
echo "fuzz: ${execs} executions in ${seconds} s, ${rate} per second"
