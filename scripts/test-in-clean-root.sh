#!/usr/bin/env bash
# Installs a .deb into a fresh minimal Debian 12 root and checks that the program's libraries and
# the GStreamer plugins it needs came with it. Needs root, debootstrap and the Debian mirror; about
# two minutes; not part of the test command for that. Usage: test-in-clean-root.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
root=$(mktemp -d /tmp/zenerosta-root.XXXXXX)
chmod 755 "$root" # apt downloads as the _apt user
cleanup() {
    umount -R "$root/dev" 2>/dev/null || true
    umount "$root/proc" 2>/dev/null || true
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT

debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >/dev/null
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"
cp "$deb" "$root/tmp/package.deb"
ffmpeg -loglevel error -f lavfi -i sine=frequency=440:duration=1 -ar 44100 "$root/tmp/sample.mp3"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }

in_root apt-get update -qq
in_root apt-get install -y -qq --no-install-recommends /tmp/package.deb >/dev/null
in_root sh -c '! ldd /usr/bin/zenerosta | grep "not found"'
in_root zenerosta --version
# Playing needs nothing but what the package depends on; gst-launch only drives it.
in_root apt-get install -y -qq --no-install-recommends gstreamer1.0-tools >/dev/null
in_root gst-launch-1.0 -q playbin uri=file:///tmp/sample.mp3 audio-sink=fakesink
in_root test -f /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqxcb.so
echo "1 passed, 0 failed"
