#!/usr/bin/env bash
# Start-up to a painted window and memory at idle, against Audacious, both on one virtual X server
# with no window manager and on the test sound server (started here, and stopped again, when it is
# not running), each with settings of its own in a fresh home.
set -euo pipefail
build=$(realpath "${1:?usage: $0 BUILD_FOLDER}")
cd "$(dirname "$0")/../.."
. bench/common.sh
home=$scratch
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    xdpyinfo -display "$display" >/dev/null 2>&1 && break
    sleep 0.1
done
# A session bus as a desktop has, for what either program offers on it.
session=()
if command -v dbus-run-session >/dev/null; then session=(dbus-run-session --); fi
HOME=$home XDG_CONFIG_HOME=$home/.config DISPLAY=$display "${session[@]}" \
    "$build/bench/app/bench_startup" "${STARTUP_ROUNDS:-15}" "$build/zenerosta" /usr/bin/audacious
