#!/usr/bin/env bash
# Installs a build into a temporary prefix, or makes its Debian package in a temporary folder, and
# checks the result. Usage: check-build.sh install|deb BUILD_DIR
set -euo pipefail
here=$(dirname "$(realpath "$0")")
what=$1
build=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

case $what in
install)
    cmake --install "$build" --prefix "$work/prefix" >/dev/null
    "$here/check-install.sh" "$work/prefix"
    ;;
deb)
    cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" ||
        { cat "$work/cpack.log"; exit 1; }
    "$here/check-deb.sh" "$work"/zenerosta_*.deb
    ;;
*)
    echo "usage: $0 install|deb BUILD_DIR" >&2
    exit 2
    ;;
esac
