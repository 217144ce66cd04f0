#!/usr/bin/env bash
# Runs every benchmark of an optimised build (./build.sh bench); one line per benchmark below.
set -euo pipefail
build=${1:?optimised build folder}

"$build"/bench/tags/bench_tags
"$build"/bench/lists/bench_lists "${BENCH_DATA:-/tmp}/zenerosta-bench-lists"
QT_QPA_PLATFORM=offscreen "$build"/bench/windows/bench_infoform
"$build"/bench/copy/bench_copy "${BENCH_DATA:-/tmp}"
"$(dirname "$0")"/playback/run.sh "$build"
"$(dirname "$0")"/app/run.sh "$build"
