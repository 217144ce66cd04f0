#!/usr/bin/env bash
# Zenerosta's one entry point on Debian 12:
#   ./build.sh run    install what is missing, build, start the program
#   ./build.sh test   install what is missing, build with ASan+UBSan, run every test and fuzzer
#   ./build.sh bench  install what is missing, build optimised, run the benchmarks
set -euo pipefail
cd "$(dirname "$0")"
here=$(pwd)

packages=(
    build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libgstreamer1.0-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-tools
    libavformat-dev libavcodec-dev libavutil-dev
    libpulse-dev pulseaudio pulseaudio-utils
    fonts-dejavu-core fonts-liberation2 adwaita-icon-theme
)
test_packages=(ffmpeg sox lame python3-mutagen eyed3 id3v2 xvfb xauth)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

configure_and_build() { # dir, build type, extra cmake options...
    local dir=$1 type=$2
    shift 2
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
    cmake --build "$dir"
}

run() {
    install_missing "${packages[@]}"
    configure_and_build build RelWithDebInfo
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "No display to show the window on; start it under a virtual one: xvfb-run -a $here/build/zenerosta"
        exit 1
    fi
    exec ./build/zenerosta
}

test_all() {
    install_missing "${packages[@]}" "${test_packages[@]}"
    configure_and_build build-asan Debug -DZENEROSTA_SANITIZE=ON
    configure_and_build build-fuzz Debug -DZENEROSTA_FUZZ=ON \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
    scripts/test-sound-server.sh start
    trap 'scripts/test-sound-server.sh stop' EXIT
    local status=0
    scripts/run-fuzzers.sh build-fuzz || status=1
    # ctest's summary closes the run.
    QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
        ctest --test-dir build-asan --no-tests=error --output-on-failure -j2 || status=1
    return $status
}

bench() {
    install_missing "${packages[@]}" "${test_packages[@]}"
    configure_and_build build-release Release
    bench/run.sh build-release
}

case "${1:-}" in
run) run ;;
test) test_all ;;
bench) bench ;;
*)
    echo "usage: $0 run|test|bench" >&2
    exit 2
    ;;
esac
