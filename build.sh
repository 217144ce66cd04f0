#!/usr/bin/env bash
# Zenerosta's one entry point on Debian 12:
#   ./build.sh run    install what is missing, build the program alone, start it
#   ./build.sh test   install what is missing, check the formatting, build with ASan+UBSan and
#                     optimised (warnings are errors), run every test in both and the fuzzers
#   ./build.sh bench  install what is missing, build optimised, run the benchmarks
#   ./build.sh deb    install what is missing, build optimised, make the Debian package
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
    dpkg-dev
)
test_packages=(
    ffmpeg sox lame python3-mutagen eyed3 id3v2 xvfb xauth clang-format
    desktop-file-utils appstream man-db file
    libxcb1-dev x11-utils
)
# The media-player (MPRIS) tests run on a private session bus.
test_packages+=(dbus-daemon dbus-bin)
# The peer that the start-up benchmark measures the program against, and its session bus.
bench_packages=(audacious dbus-daemon)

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

configure() { # dir, build type, extra cmake options...
    local dir=$1 type=$2
    shift 2
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
}

configure_and_build() { # dir, build type, extra cmake options...
    configure "$@"
    cmake --build "$1"
}

check_format() {
    find src tests bench fuzz tools \( -name '*.cpp' -o -name '*.h' \) -print0 |
        xargs -0 clang-format --dry-run -Werror
}

# Commands of the test run that go on in the background, by name, each with its output in
# $logs/<name>.log; they are ended if the run is cut short.
declare -A background=()
start_background() { # name, command...
    local name=$1
    shift
    "$@" >"$logs/$name.log" 2>&1 &
    background[$name]=$!
}

wait_background() { # name
    local pid=${background[$1]}
    unset "background[$1]"
    wait "$pid"
}

stop_test_services() {
    local pid
    for pid in "${background[@]}"; do kill "$pid" 2>/dev/null || true; done
    if [ -n "${sound_server:-}" ]; then scripts/test-sound-server.sh stop; fi
    rm -rf "$logs"
}

run_suite() { # build folder
    echo "Tests in $1"
    QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
        ctest --test-dir "$1" --no-tests=error --output-on-failure -j2
}

run() {
    install_missing "${packages[@]}"
    if [ ! -f build/build.ninja ]; then
        echo "First build: the program alone, about one to two minutes on two idle cores (later builds only what changed)."
    fi
    # Only the program: the tests, benchmarks and tools are for the test and bench commands.
    configure_and_build build RelWithDebInfo -DZENEROSTA_BUILD_TESTS=OFF
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "No display to show the window on; start it under a virtual one: xvfb-run -a $here/build/zenerosta"
        exit 1
    fi
    exec ./build/zenerosta
}

# The suite runs in the sanitizer build and in an optimised one like the user's: a fault such as a
# dangling pointer into freed memory may show in only one of them. The optimised build takes, at
# low priority, what the rest leaves of the CPU: the sanitizer build first, then the fuzzers (one
# core each in turn) and the sanitizer build's suite, which mostly waits for playback and the
# window system. The sound server serves one suite at a time.
test_all() {
    install_missing "${packages[@]}" "${test_packages[@]}"
    check_format
    configure build-asan Debug -DZENEROSTA_SANITIZE=ON -DZENEROSTA_WERROR=ON
    # The user's build type without debug information: leaving it out changes no generated code
    # and saves a quarter of the compile.
    configure build-opt RelWithDebInfo -DZENEROSTA_WERROR=ON \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG"
    configure build-fuzz Debug -DZENEROSTA_FUZZ=ON -DZENEROSTA_WERROR=ON \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
    logs=$(mktemp -d)
    trap stop_test_services EXIT
    start_background build-opt nice ninja -C build-opt
    cmake --build build-fuzz
    # The benchmarks and the screenshot tool are built (and so checked) in the optimised build.
    cmake --build build-asan --target src/all tests/all
    start_background fuzzers scripts/run-fuzzers.sh build-fuzz
    scripts/test-sound-server.sh start
    sound_server=started
    local status=0
    run_suite build-asan || status=1
    if wait_background build-opt; then
        run_suite build-opt || status=1
    else
        cat "$logs/build-opt.log"
        status=1
    fi
    wait_background fuzzers || status=1
    cat "$logs/fuzzers.log"
    return $status
}

deb() {
    install_missing "${packages[@]}"
    configure build-release Release
    cmake --build build-release --target zenerosta
    (cd build-release && cpack)
}

bench() {
    install_missing "${packages[@]}" "${test_packages[@]}" "${bench_packages[@]}"
    configure_and_build build-release Release
    bench/run.sh build-release
}

case "${1:-}" in
run) run ;;
test) test_all ;;
bench) bench ;;
deb) deb ;;
*)
    echo "usage: $0 run|test|bench|deb" >&2
    exit 2
    ;;
esac
