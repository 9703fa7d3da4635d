#!/bin/bash
# Renders the start-up pictures, the application icon and the rating stars from their SVG
# sources in assets/pictures/, each at 1x and 2x:
#
#   logo.png     600x600   maker's logo, 24-bit RGB on white   (+ logo@2x.png)
#   title.png    600x600   title picture, 24-bit RGB on white  (+ title@2x.png)
#   appicon.png  256x256   application icon, RGBA              (+ appicon@2x.png)
#   star0..5.png 500x100   K gold stars, then 5 - K outlined  (+ starK@2x.png, from starsK.svg)
#
# and, for the desktop's icon theme, the application icon once more at the sizes the
# installation puts beside its SVG: dist/icons/appicon-SIZE.png, RGBA, SIZE = 48, 64, 128, 256.
#
# The 2x files are rendered from the same drawing at twice the size, not
# scaled up from the 1x ones. Running it again just rewrites the same PNGs.
#
# Needs: rsvg-convert (librsvg2-bin), ImageMagick's convert, the fonts
# DejaVu Sans (fonts-dejavu-core) and Liberation Sans (fonts-liberation).
# optipng (optipng) is used to shrink the files when it is there.
# The build only uses the PNGs that are committed; it never runs this.
#
# Usage: tools/make_pictures.sh

set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
DIR="$ROOT/assets/pictures"

for tool in rsvg-convert convert fc-match; do
    if ! command -v "$tool" >/dev/null; then
        echo "make_pictures: $tool is missing" >&2
        exit 1
    fi
done

# A missing font would silently fall back to another one and change the
# lettering, so insist on the ones the drawings were made with.
for font in "DejaVu Sans:bold" "Liberation Sans"; do
    family=$(fc-match -f '%{family}' "$font")
    case "$family" in
        "${font%%:*}"*) ;;
        *)
            echo "make_pictures: font ${font%%:*} is missing (fc-match gives $family)" >&2
            exit 1
            ;;
    esac
done

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

shrink() {
    # Lossless; keeps the colour type (RGB stays RGB, RGBA stays RGBA).
    if command -v optipng >/dev/null; then
        optipng -quiet -o5 -strip all -nb -nc -np "$1"
    fi
}

# strip KIND SOURCE NAME WIDTH HEIGHT: SOURCE.svg into NAME.png at WIDTH x HEIGHT
# and NAME@2x.png at twice that; a "splash" is opaque 24-bit RGB on white, an
# "icon" keeps its transparency.
strip() {
    local kind=$1 source=$2 name=$3 width=$4 height=$5 scale out
    for scale in 1 2; do
        out="$DIR/$name.png"
        [ "$scale" = 2 ] && out="$DIR/$name@2x.png"
        rsvg-convert -w $((width * scale)) -h $((height * scale)) \
            -o "$TMP/$name.png" "$DIR/$source.svg"
        if [ "$kind" = splash ]; then
            convert "$TMP/$name.png" -background '#FFFFFF' -alpha remove -alpha off \
                -strip -define png:color-type=2 -define png:bit-depth=8 "PNG24:$out"
        else
            convert "$TMP/$name.png" -strip -define png:color-type=6 \
                -define png:bit-depth=8 "PNG32:$out"
        fi
        shrink "$out"
        echo "$out"
    done
}

# picture KIND NAME SIZE: NAME.svg into square NAME.png and NAME@2x.png.
picture() {
    strip "$1" "$2" "$2" "$3" "$3"
}

picture splash logo 600
picture splash title 600
picture icon appicon 256

# Each size is rendered from the drawing itself, so the small ones stay sharp.
mkdir -p "$ROOT/dist/icons"
for size in 48 64 128 256; do
    out="$ROOT/dist/icons/appicon-$size.png"
    rsvg-convert -w "$size" -h "$size" -o "$TMP/appicon-$size.png" "$DIR/appicon.svg"
    convert "$TMP/appicon-$size.png" -strip -define png:color-type=6 -define png:bit-depth=8 \
        "PNG32:$out"
    shrink "$out"
    echo "$out"
done

# The rating screen's star strips: starK.png (K = 0..5) is 500x100, opaque
# 24-bit RGB on white, five stars of which the first K are gold (+ starK@2x.png
# at 1000x200). Each is drawn from assets/pictures/starsK.svg.

for stars in 0 1 2 3 4 5; do
    strip splash "stars$stars" "star$stars" 500 100
done
