# Sourced by the benchmarks that play or start the program, from the repository's top folder: the
# test sound server (started here, and stopped again at exit, only when it is not running), a
# scratch folder and an Xvfb the script may start into $xvfb, both gone at exit.
export XDG_RUNTIME_DIR=/tmp/zenerosta-runtime
export PULSE_SERVER=unix:$XDG_RUNTIME_DIR/pulse/native
scratch=$(mktemp -d)
started_sound_server=
xvfb=
cleanup() {
    if [ -n "$xvfb" ]; then kill "$xvfb"; fi
    rm -rf "$scratch"
    if [ -n "$started_sound_server" ]; then scripts/test-sound-server.sh stop; fi
}
trap cleanup EXIT
if ! pactl info >/dev/null 2>&1; then
    scripts/test-sound-server.sh start
    started_sound_server=1
fi
