#!/usr/bin/env bash
# Runs every benchmark of an optimised build: bench/run.sh <build folder>.
# Generated data goes to $BENCH_DATA (default /tmp), never into the repository.
set -euo pipefail
build=${1:?optimised build folder}
data=${BENCH_DATA:-/tmp}

"$build/bench/lists/bench_lists" "$data/zenerosta-bench-lists"
