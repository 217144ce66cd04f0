#!/usr/bin/env bash
# Starts or stops a private PulseAudio server whose default output is a null sink, for the tests.
set -euo pipefail
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/zenerosta-runtime}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

case "${1:-}" in
start)
    pulseaudio --check 2>/dev/null && exit 0
    pulseaudio -D --exit-idle-time=-1 --disallow-exit -n \
        --load=module-native-protocol-unix --load=module-always-sink 2>/dev/null
    for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
    pactl load-module module-null-sink sink_name=zenerosta_null >/dev/null
    pactl set-default-sink zenerosta_null
    ;;
stop)
    pulseaudio --kill 2>/dev/null || true
    ;;
*)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
