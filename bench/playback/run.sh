#!/usr/bin/env bash
# The program's CPU use while it plays a song, against gst-launch-1.0 playing the same song, both
# into the test sound server's null sink (started here, and stopped again, when it is not running).
set -euo pipefail
build=$(realpath "${1:?usage: $0 BUILD_FOLDER}")
cd "$(dirname "$0")/../.."
export XDG_RUNTIME_DIR=/tmp/zenerosta-runtime
export PULSE_SERVER=unix:$XDG_RUNTIME_DIR/pulse/native
song_folder=$(mktemp -d)
started=
cleanup() {
    rm -rf "$song_folder"
    if [ -n "$started" ]; then scripts/test-sound-server.sh stop; fi
}
trap cleanup EXIT
if ! pactl info >/dev/null 2>&1; then
    scripts/test-sound-server.sh start
    started=1
fi
song=$song_folder/song.mp3
ffmpeg -nostdin -loglevel error -f lavfi -i "sine=frequency=440:duration=120" -ac 2 -b:a 192k "$song"
QT_QPA_PLATFORM=offscreen "$build/bench/playback/bench_playback" "$song" "${PLAYBACK_SECONDS:-15}" 3
