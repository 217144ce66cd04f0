#!/usr/bin/env bash
"${1:-build-release}"/bench/copy/bench_copy
