#!/usr/bin/env bash
# Renders the icon's PNG sizes from its two drawings (needs rsvg-convert from librsvg2-bin). The
# PNGs are kept in the tree, so a build needs no SVG renderer; run this after changing a drawing.
# Below 32 pixels the full drawing blurs into a blob, so those sizes come from a simpler one drawn
# on a 16-pixel grid.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
    source=hu.zenerosta.Zenerosta.svg
    [ "$size" -lt 32 ] && source=hu.zenerosta.Zenerosta-16.svg
    mkdir -p "${size}x${size}"
    rsvg-convert -w "$size" -h "$size" "$source" -o "${size}x${size}/hu.zenerosta.Zenerosta.png"
done
