#!/usr/bin/env bash
# The program's CPU use and wake-ups while it plays a song, against gst-launch-1.0 playing the same
# song, both into the test sound server's null sink (started here, and stopped again, when it is
# not running), and with nothing playing. The program draws on a private Xvfb whose CPU time is
# counted in; without Xvfb it runs offscreen.
set -euo pipefail
build=$(realpath "${1:?usage: $0 BUILD_FOLDER}")
cd "$(dirname "$0")/../.."
. bench/common.sh
song_folder=$scratch
song=$song_folder/song.mp3
ffmpeg -nostdin -loglevel error -f lavfi -i "sine=frequency=440:duration=120" -ac 2 -b:a 192k "$song"
if command -v Xvfb >/dev/null; then
    n=90
    while [ -e /tmp/.X$n-lock ]; do n=$((n + 1)); done
    display=:$n
    Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    export DISPLAY=$display QT_QPA_PLATFORM=xcb XVFB_PID=$xvfb
    # A peer's first start writes its settings; keep them out of the user's home.
    export XDG_CONFIG_HOME=$song_folder/config
else
    export QT_QPA_PLATFORM=offscreen
fi
"$build/bench/playback/bench_playback" "$song" "${PLAYBACK_SECONDS:-15}" "${PLAYBACK_ROUNDS:-3}"
