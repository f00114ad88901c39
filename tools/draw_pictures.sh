#!/usr/bin/env bash
# Draws the pictures and the hand cursor of the program folder into install/Img/.
#
#   tools/draw_pictures.sh            (from anywhere; writes <repository>/install/Img/)
#
# Needs ImageMagick's convert and the font fonts-wqy-zenhei; when run as root on a Debian-like
# system it installs whatever of the two is missing. The output depends only on this script, the
# ImageMagick version and the font, so running it again rewrites the same bytes.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out="$root/install/Img"

find_font() {
    local f
    f=$(fc-match -f '%{file}' 'WenQuanYi Zen Hei' 2>/dev/null || true)
    case "$f" in *wqy-zenhei*) printf '%s' "$f" ;; esac
}

missing=()
command -v convert >/dev/null 2>&1 || missing+=(imagemagick)
{ command -v fc-match >/dev/null 2>&1 && [ -n "$(find_font)" ]; } || missing+=(fonts-wqy-zenhei)
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
        echo "installing: ${missing[*]}" >&2
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" fontconfig >&2
    else
        echo "missing: ${missing[*]} (apt-get install ${missing[*]})" >&2
        exit 1
    fi
fi
font=$(find_font)
[ -n "$font" ] || { echo "font WenQuanYi Zen Hei not found" >&2; exit 1; }

mkdir -p "$out"
cd "$out"

# Every picture goes through a temporary name and is renamed at the end, so an interrupted run
# never leaves a half-written file behind.
tmp=$(mktemp -d "${TMPDIR:-/tmp}/draw_pictures.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

im() { convert "$@"; }

# Anti-aliased edges of a transparent picture are blended into the colour it will mostly stand on
# and made opaque, because GIF knows only fully transparent or fully opaque pixels.
#   flatten_edges <in.png> <matte colour> <out>
flatten_edges() {
    im "$1" \
        \( +clone -background "$2" -alpha remove -alpha off \) \
        \( -clone 0 -alpha extract -threshold 0 \) \
        -delete 0 -alpha off -compose CopyOpacity -composite \
        -dither None -strip "$3"
}

# ---------------------------------------------------------------------------------------------
# Toolbar entries: 96 x 72, glyph in the upper part, caption below.
# Glyphs are drawn as masks: white is the shape, black cuts holes into it.

glyph_mask=(
    # 0 首页: a house with a door
    "fill white polygon 48,7 27,26 33,26 33,42 63,42 63,26 69,26
     fill black rectangle 44,31 52,42"
    # 1 订单管理: a clipboard with lines
    "fill white roundrectangle 34,10 62,42 3,3
     fill black rectangle 41,6 55,14
     fill white roundrectangle 43,7 53,13 2,2
     fill black rectangle 39,19 57,20 rectangle 39,25 57,26 rectangle 39,31 57,32 rectangle 39,37 50,38"
    # 2 广告录入: a megaphone with sound waves
    "fill white polygon 31,20 39,20 58,10 58,40 39,30 31,30
     polygon 36,30 43,30 46,41 40,41
     fill none stroke white stroke-width 1.8
     path 'M 63,19 Q 66.5,25 63,31'
     path 'M 68,15 Q 74,25 68,35'"
    # 3 订单分配: one order split among three companies
    "fill white rectangle 41,7 55,16
     fill none stroke white stroke-width 2
     line 48,16 48,27 line 34,22 62,22 line 34,22 34,27 line 62,22 62,27
     stroke none fill white rectangle 28,28 40,40 rectangle 42,28 54,40 rectangle 56,28 68,40"
    # 4 报表申报: a report sheet
    "fill white rectangle 31,9 65,42
     fill black rectangle 33,15 63,16 rectangle 33,22 63,23 rectangle 33,29 63,30 rectangle 33,36 63,37
     rectangle 42,17 43,40 rectangle 53,17 54,40"
    # 5 年度经营结果: rising bars on a base line
    "fill white rectangle 29,41 67,43
     rectangle 32,32 38,40 rectangle 41,25 47,40 rectangle 50,18 56,40 rectangle 59,9 65,40"
    # 6 数据分析: a pie chart with one slice drawn out
    "fill white circle 46,27 46,11
     fill black path 'M 46,27 L 46,9 A 18,18 0 0,1 64,27 Z'
     fill white path 'M 49,24 L 49,9 A 15,15 0 0,1 64,24 Z'"
)
# Accent strokes drawn over the glyph (may be empty).
glyph_accent=(
    ""
    ""
    ""
    ""
    "stroke-width 2.2 fill none polyline 40,26 46,32 57,19"
    "stroke-width 2 fill none polyline 31,27 42,20 51,14 62,6"
    "fill-opacity 1 stroke none path 'M 49,24 L 49,9 A 15,15 0 0,1 64,24 Z'"
)
captions=("首页" "订单管理" "广告录入" "订单分配" "报表申报" "年度经营结果" "数据分析")

bar_matte='#174374'      # toolbar blue behind the entries
hl_frame="roundrectangle 2,2 93,69 9,9"

entry() {  # entry <index> <highlighted 0|1> <file>
    local i=$1 hl=$2 file=$3 fg cap acc
    if [ "$hl" = 1 ]; then
        fg='#ffffff'; cap='#ffe27a'; acc='#ffc94a'
        im -size 96x72 gradient:'#64a2e6'-'#2d66ad' \
            \( -size 96x72 xc:black -fill white -draw "$hl_frame" \) \
            -alpha off -compose CopyOpacity -composite \
            -compose Over -fill none -stroke '#d8eaff' -strokewidth 1.5 -draw "$hl_frame" \
            "$tmp/base.png"
    else
        fg='#dce8f8'; cap='#ffffff'; acc='#8fc1f5'
        im -size 96x72 xc:none "$tmp/base.png"
    fi
    im "$tmp/base.png" \
        \( -size 96x72 "xc:$fg" \
           \( -size 96x72 xc:black -draw "${glyph_mask[$i]}" \) \
           -alpha off -compose CopyOpacity -composite \) \
        -compose Over -composite \
        -fill "$acc" -stroke "$acc" -draw "${glyph_accent[$i]:-point -9,-9}" \
        -stroke none -fill "$cap" -font "$font" -pointsize 13 -gravity north \
        -annotate +0+52 "${captions[$i]}" +gravity \
        "$tmp/entry.png"
    flatten_edges "$tmp/entry.png" "$bar_matte" "$tmp/$file"
}

for i in 0 1 2 3 4 5 6; do
    entry "$i" 0 "$i-1.gif"
    entry "$i" 1 "$i.gif"
done

# ---------------------------------------------------------------------------------------------
# Bars and backgrounds.

# Toolbar background: dark blue, a light edge at the bottom.
im -size 1032x80 gradient:'#22609f'-'#0b284a' \
    -fill '#4c88cc' -draw 'line 0,79 1031,79' -dither None -strip "$tmp/top.gif"

# Bottom bar behind the status line.
im -size 1032x28 gradient:'#d8e0ea'-'#9aabbf' \
    -fill '#7b8da4' -draw 'line 0,0 1031,0' -strip -quality 88 "$tmp/foot.jpg"

# Home page: light blue gradient, a soft band at the top, faint rings at the lower right.
im -size 1032x600 gradient:'#f8fbfe'-'#e2ebf5' \
    \( -size 1032x90 gradient:'#dce8f5'-'#f8fbfe' \) -geometry +0+0 -composite \
    -fill none -stroke '#d5e2f0' -strokewidth 2 \
    -draw 'circle 930,560 930,400 circle 930,560 930,440 circle 930,560 930,480' \
    -stroke '#c9d9ea' -strokewidth 1 -draw 'line 24,88 1008,88' \
    -dither None -strip "$tmp/zjb.gif"

# Login window background: light gradient, the edition and name faint at the top left.
im -size 420x260 gradient:'#eef4fb'-'#c9dbef' \
    \( -size 420x6 gradient:'#3b78bf'-'#1f4f8a' \) -geometry +0+0 -composite \
    -font "$font" -pointsize 26 -fill '#c2d5ec' -annotate +18+44 '手工版 zorada' \
    -fill none -stroke '#d9e6f4' -strokewidth 2 -draw 'circle 380,240 380,160 circle 380,240 380,190' \
    -strip -quality 90 "$tmp/zj.jpg"

# ---------------------------------------------------------------------------------------------
# Buttons.

page_matte='#eef3f9'
button_frame="roundrectangle 1,1 138,38 8,8"
book="polygon 13,12 23,10 23,29 13,31 polygon 25,10 35,12 35,31 25,29"

button() {  # button <top> <bottom> <border> <text colour> <glyph colour> <file>
    im -size 140x40 gradient:"$1"-"$2" \
        \( -size 140x40 xc:black -fill white -draw "$button_frame" \) \
        -alpha off -compose CopyOpacity -composite -compose Over \
        -fill none -stroke "$3" -strokewidth 1.2 -draw "$button_frame" \
        -stroke none -fill "$5" -draw "$book" \
        -fill "$4" -font "$font" -pointsize 17 -annotate +46+27 '操作手册' \
        "$tmp/button.png"
    flatten_edges "$tmp/button.png" "$page_matte" "$tmp/$6"
}
button '#f6f9fd' '#d2e0f0' '#7f9fc6' '#1c3e6d' '#2f6db5' button0.gif
button '#fff6dc' '#ffd27a' '#cf9226' '#6b3a00' '#d77a00' button1.gif

# Upload picture.
upload_frame="roundrectangle 1,1 98,30 6,6"
im -size 100x32 gradient:'#5596dc'-'#2b62a6' \
    \( -size 100x32 xc:black -fill white -draw "$upload_frame" \) \
    -alpha off -compose CopyOpacity -composite -compose Over \
    -fill none -stroke '#1f4f8a' -strokewidth 1 -draw "$upload_frame" \
    -stroke none -fill white -draw 'polygon 17,7 10,15 14.5,15 14.5,24 19.5,24 19.5,15 24,15' \
    -font "$font" -pointsize 14 -annotate +32+21 '上传文件' \
    "$tmp/upload.png"
flatten_edges "$tmp/upload.png" "$page_matte" "$tmp/upload.gif"

# ---------------------------------------------------------------------------------------------
# 16 x 16 document icons of the home page file list.

page="polygon 2.5,0.5 10.5,0.5 14.5,4.5 14.5,15.5 2.5,15.5"
fold="polygon 10.5,0.5 10.5,4.5 14.5,4.5"

im -size 16x16 xc:none \
    -fill white -stroke '#5d7fae' -strokewidth 1 -draw "$page" -fill '#c9d8ec' -draw "$fold" \
    -stroke none -fill '#2b579a' -draw 'rectangle 0,3 10,12' \
    -fill none -stroke white -strokewidth 1.1 -draw 'polyline 1.5,4.5 3.3,11 5,6.5 6.7,11 8.5,4.5' \
    -fill none -stroke '#9db3d3' -strokewidth 1 -draw 'line 10.5,8.5 12.5,8.5 line 10.5,11.5 12.5,11.5' \
    "$tmp/word.png"
flatten_edges "$tmp/word.png" "$page_matte" "$tmp/word.gif"

im -size 16x16 xc:none \
    -fill '#2f9e47' -stroke '#1c6c2d' -strokewidth 1 -draw 'circle 7.5,7.5 7.5,0.5' \
    -stroke none -fill white -draw 'polygon 5.5,4 5.5,11 11.5,7.5' \
    "$tmp/run.png"
flatten_edges "$tmp/run.png" "$page_matte" "$tmp/run.gif"

im -size 16x16 xc:none \
    -fill '#f5f5f5' -stroke '#7c7c7c' -strokewidth 1 -draw "$page" -fill '#d6d6d6' -draw "$fold" \
    -fill none -stroke '#a3a3a3' -draw 'line 4.5,6.5 12.5,6.5 line 4.5,9 12.5,9 line 4.5,11.5 10.5,11.5' \
    "$tmp/oth.png"
flatten_edges "$tmp/oth.png" "$page_matte" "$tmp/oth.gif"

# ---------------------------------------------------------------------------------------------
# Hand cursor: drawn four times larger and scaled down for smooth edges, written as a Windows
# cursor (type 2) with its hot spot on the tip of the index finger.

hot_x=12
hot_y=1
hand_path="M 10,18 L 10,3 C 10,0.6 14,0.6 14,3 L 14,11.5 C 14,10 18,10 18,11.5 L 18,12.5
C 18,11 22,11 22,12.5 L 22,14 C 22,12.5 25.5,12.5 25.5,14.5 L 25.5,22 C 25.5,25 24.5,27 23.5,29
L 12,29 C 11,27 9.5,25.5 7.5,23 L 3.6,17.8 C 2.6,16.2 4.6,14.2 6.6,15.6 L 10,18 Z"
im -size 128x128 xc:none \
    -draw "affine 4,0,0,4,0,0 fill white stroke black stroke-width 1.1 path '$hand_path'" \
    -draw "affine 4,0,0,4,0,0 fill none stroke black stroke-width 0.9 line 14,12 14,17 line 18,13 18,17 line 22,14.5 22,18" \
    -filter Triangle -resize 32x32 -define colorspace:auto-grayscale=false -type TrueColorAlpha \
    "$tmp/hand.png"
im "$tmp/hand.png" -strip "cur:$tmp/hand.cur"
# ImageMagick writes the icon directory of an icon (type 1); a cursor is type 2 and keeps its
# hot spot where an icon keeps planes and bit count.
patch_le16() {  # patch_le16 <file> <offset> <value>
    printf '%b' "\\x$(printf %02x $(($3 & 255)))\\x$(printf %02x $(($3 >> 8)))" |
        dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}
patch_le16 "$tmp/hand.cur" 2 2
patch_le16 "$tmp/hand.cur" 10 "$hot_x"
patch_le16 "$tmp/hand.cur" 12 "$hot_y"
# The cursor must read back as a 32 x 32 picture.
size=$(convert "$tmp/hand.cur" png:- | identify -format '%wx%h' -)
[ "$size" = 32x32 ] || { echo "hand.cur does not read back (got '$size')" >&2; exit 1; }

# ---------------------------------------------------------------------------------------------

files=()
for i in 0 1 2 3 4 5 6; do files+=("$i-1.gif" "$i.gif"); done
files+=(top.gif foot.jpg zjb.gif zj.jpg button0.gif button1.gif upload.gif
        word.gif run.gif oth.gif hand.cur)
for f in "${files[@]}"; do
    mv -f "$tmp/$f" "$out/$f"
done

total=$(cat "${files[@]}" | wc -c)
echo "wrote ${#files[@]} files to $out ($total bytes)"
