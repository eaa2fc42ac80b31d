#!/bin/sh
# Renders the committed PNG sizes of the icon from training-poster.svg; run it again after changing the drawing.
# Needs rsvg-convert (Debian package librsvg2-bin), which the build itself does not.
set -e
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
    rsvg-convert -w $size -h $size training-poster.svg -o training-poster-$size.png
done
