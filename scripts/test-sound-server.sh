#!/usr/bin/env bash
# Starts or stops the private PulseAudio server that the tests use (tests/CMakeLists.txt points
# them at the same folder); its default output is a null sink. A server of the user's own is
# never touched.
set -euo pipefail
export XDG_RUNTIME_DIR=/tmp/zenerosta-runtime
export PULSE_SERVER=unix:$XDG_RUNTIME_DIR/pulse/native
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

start() {
    if ! pactl info >/dev/null 2>&1; then
        # As root pulseaudio warns that it is meant for users, and runs.
        pulseaudio -D --exit-idle-time=-1 --disallow-exit -n \
            --load=module-native-protocol-unix --load=module-always-sink 2>/dev/null
        for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
    fi
    if ! pactl info >/dev/null 2>&1; then
        echo "$0: the sound server did not start" >&2
        exit 1
    fi
    pactl list short sinks | grep -q zenerosta_null ||
        pactl load-module module-null-sink sink_name=zenerosta_null >/dev/null
    pactl set-default-sink zenerosta_null
}

case "${1:-}" in
start) start ;;
stop) pulseaudio --kill 2>/dev/null || true ;;
*)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
