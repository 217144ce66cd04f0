#!/usr/bin/env bash
# --help and --version answer without a display, before any window system is asked for; an unknown
# option is refused. Usage: check-cli.sh PROGRAM
set -uo pipefail
program=$1
failures=0
passed=0

check() { # expected exit code, text the output must hold, arguments...
    local code=$1 text=$2
    shift 2
    local output status
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" 2>&1)
    status=$?
    if [ "$status" -eq "$code" ] && [[ $output == *"$text"* ]]; then
        passed=$((passed + 1))
    else
        echo "FAIL: zenerosta $* gave exit $status (wanted $code) and:"
        echo "$output"
        failures=$((failures + 1))
    fi
}

check 0 "Usage: " --help
check 0 "Usage: " -h
check 0 "--version" --help-all
check 0 "Zenerosta 1.0" --version
check 0 "Zenerosta 1.0" -v
# Qt's own options come before ours and must not spoil the early answer.
check 0 "Usage: " -platform offscreen --help
check 0 "Zenerosta 1.0" /music --version
check 1 "Unknown option 'bogus'" -platform offscreen --bogus

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
