#!/usr/bin/env bash
# Runs every fuzzer of a fuzz build for a bounded time, over its regression files and its seed
# corpus of real tags first (fuzz/corpus/<name>; a *_save fuzzer shares the corpus of its reader).
# Fails on any crash, leak, hang or read beyond the data.
set -euo pipefail
build=${1:?fuzz build folder}
seconds=${FUZZ_SECONDS:-45}
status=0
scratch=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch=/dev/shm
for fuzzer in "$build"/fuzz/fuzz_*; do
    [ -x "$fuzzer" ] || continue
    name=$(basename "$fuzzer")
    corpus=$(mktemp -d)
    regressions="fuzz/regressions/$name"
    mkdir -p "$regressions"
    seeds=()
    [ -d "fuzz/corpus/${name%_save}" ] && seeds=("fuzz/corpus/${name%_save}")
    echo "fuzzing $name for ${seconds}s"
    # Saves flush their files: on a memory file system that costs nothing.
    if ! TMPDIR="$scratch" "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$corpus/" "$corpus" "$regressions" "${seeds[@]}" >"$corpus/log" 2>&1; then
        tail -n 30 "$corpus/log"
        echo "$name failed; the input is under $corpus" >&2
        status=1
    else
        rm -rf "$corpus"
    fi
done
exit $status
