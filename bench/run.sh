#!/usr/bin/env bash
QT_QPA_PLATFORM=offscreen "${1:-build-release}/bench/windows/bench_infoform"
