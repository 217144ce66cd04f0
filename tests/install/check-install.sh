#!/usr/bin/env bash
# Checks what `cmake --install` put under a prefix: every file is there, and the menu entry, the
# AppStream metadata and the manual page pass the real validators. Usage: check-install.sh PREFIX
set -euo pipefail
prefix=$1
id=hu.zenerosta.Zenerosta
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

files=(bin/zenerosta share/applications/$id.desktop share/metainfo/$id.metainfo.xml
    share/icons/hicolor/scalable/apps/$id.svg share/man/man1/zenerosta.1.gz
    share/doc/zenerosta/copyright)
for size in 16 22 24 32 48 64 128 256; do
    files+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${files[@]}"; do
    [ -s "$prefix/$file" ] || fail "missing $file"
done
[ -x "$prefix/bin/zenerosta" ] || fail "bin/zenerosta is not executable"
for size in 16 22 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -s "$png" ] && ! file -b "$png" | grep -q "PNG image data, $size x $size," &&
        fail "$png is not $size x $size: $(file -b "$png")"
done

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
report=$(appstreamcli validate --no-net --strict "$prefix/share/metainfo/$id.metainfo.xml" 2>&1) ||
    fail "appstreamcli: $report"
warnings=$(man --warnings -l "$prefix/share/man/man1/zenerosta.1.gz" 2>&1 >/dev/null) || true
[ -z "$warnings" ] || fail "man page: $warnings"

echo "$((failures == 0 ? 1 : 0)) passed, $((failures == 0 ? 0 : 1)) failed"
[ "$failures" -eq 0 ]
