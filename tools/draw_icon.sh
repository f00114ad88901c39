#!/usr/bin/env bash
# Draws the program's icon for the desktop menu into packaging/icons/hicolor/<N>x<N>/apps/zorada.png
# at the sizes desktop menus and panels use.
#
#   tools/draw_icon.sh            (from anywhere; writes <repository>/packaging/icons/)
#
# Needs ImageMagick's convert; when run as root on a Debian-like system it installs it when missing.
# The picture is drawn once large and scaled down to each size. The output depends only on this
# script and the ImageMagick version, so running it again rewrites the same bytes.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out="$root/packaging/icons/hicolor"
sizes=(16 22 24 32 48 64 128 256)

if ! command -v convert >/dev/null 2>&1; then
    if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
        echo "installing: imagemagick" >&2
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends imagemagick >&2
    else
        echo "missing: imagemagick (apt-get install imagemagick)" >&2
        exit 1
    fi
fi

tmp=$(mktemp -d "${TMPDIR:-/tmp}/draw_icon.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

# A sand table seen from above at an angle, on a tile in the toolbar's blue: the sand-coloured
# board with its front edges, and on it three company blocks whose heights rise from left to
# right, red, amber and green, each with a lighter top. Drawn on a 512 x 512 canvas.
tile="roundrectangle 24,24 488,488 96,96"
board_top="polygon 64,318 256,238 448,318 256,398"
board_left="polygon 64,318 256,398 256,436 64,356"
board_right="polygon 256,398 448,318 448,356 256,436"

# block <x of the front edge> <y of the foot> <height> <front colour> <side colour> <top colour>
block() {
    local x=$1 y=$2 h=$3 front=$4 side=$5 top=$6 w=34 d=20
    printf '%s ' \
        "fill $front polygon $((x - w)),$((y - d)) $x,$y $x,$((y - h)) $((x - w)),$((y - d - h))" \
        "fill $side polygon $x,$y $((x + w)),$((y - d)) $((x + w)),$((y - d - h)) $x,$((y - h))" \
        "fill $top polygon $((x - w)),$((y - d - h)) $x,$((y - h)) $((x + w)),$((y - d - h)) $x,$((y - 2 * d - h))"
}

convert -size 512x512 xc:none \
    \( -size 512x512 gradient:'#4f8fd8'-'#174374' \) \
    \( -size 512x512 xc:black -fill white -draw "$tile" \) \
    -delete 0 -alpha off -compose CopyOpacity -composite \
    -compose Over \
    -fill none -stroke '#d8eaff' -strokewidth 8 -draw "$tile" -stroke none \
    -fill '#b98f4a' -draw "$board_left" \
    -fill '#a47a38' -draw "$board_right" \
    -fill '#f0d59a' -draw "$board_top" \
    -draw "$(block 168 336 92 '#c9402f' '#a3301f' '#f07a66')" \
    -draw "$(block 256 370 150 '#e0a21c' '#b88010' '#ffd25c')" \
    -draw "$(block 344 336 212 '#3e9e5c' '#2d7a45' '#7fd69a')" \
    "$tmp/large.png"

for n in "${sizes[@]}"; do
    mkdir -p "$out/${n}x${n}/apps"
    convert "$tmp/large.png" -filter Lanczos -resize "${n}x${n}" -strip \
        -define png:exclude-chunks=date,time "$tmp/$n.png"
    mv "$tmp/$n.png" "$out/${n}x${n}/apps/zorada.png"
done
