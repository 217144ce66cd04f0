#!/usr/bin/env bash
# Runs every fuzzer of a fuzz build for a bounded time, over its regression files first.
# Fails on any crash, leak, hang or read beyond the data.
set -euo pipefail
build=${1:?fuzz build folder}
seconds=${FUZZ_SECONDS:-45}
status=0
for fuzzer in "$build"/fuzz/fuzz_*; do
    [ -x "$fuzzer" ] || continue
    name=$(basename "$fuzzer")
    corpus=$(mktemp -d)
    regressions="fuzz/regressions/$name"
    mkdir -p "$regressions"
    echo "fuzzing $name for ${seconds}s"
    if ! "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$corpus/" "$corpus" "$regressions" >"$corpus/log" 2>&1; then
        tail -n 30 "$corpus/log"
        echo "$name failed; the input is under $corpus" >&2
        status=1
    fi
done
exit $status
