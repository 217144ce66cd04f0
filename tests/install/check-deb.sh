#!/usr/bin/env bash
# Checks a built zenerosta .deb without installing it: its control data, then its files as
# check-install.sh checks an installed tree. Usage: check-deb.sh PACKAGE.deb
set -euo pipefail
deb=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

[ "$(dpkg-deb -f "$deb" Package)" = zenerosta ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Section)" = sound ] || fail "section"
depends=$(dpkg-deb -f "$deb" Depends)
# The first four are written by hand (loaded at run time); the rest prove that dpkg-shlibdeps ran.
for package in gstreamer1.0-plugins-base gstreamer1.0-plugins-good qt6-qpa-plugins libavformat59 \
    libqt6widgets6 libgstreamer1.0-0 libpulse0; do
    [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] ||
        fail "Depends lacks $package: $depends"
done

dpkg-deb -x "$deb" "$work/root"
"$(dirname "$0")/check-install.sh" "$work/root/usr" || fail "the installed files"

echo "$((failures == 0 ? 1 : 0)) passed, $((failures == 0 ? 0 : 1)) failed"
[ "$failures" -eq 0 ]
