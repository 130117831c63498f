#!/usr/bin/env bash
# Pictures of every window and dialog: for each shipped design, at scale 1
# and 1.5 and at 1400x900 and 1024x600, drawn offscreen into
# screenshots/<design>_<scale>_<width>x<height>/<window>.png.
#   scripts/screenshots.sh [OUTPUT_FOLDER]
# Builds the picture driver (build/bin/fensterbilder) first when needed.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-screenshots}
[ -d build ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target fensterbilder >/dev/null
for des in share/taviro/*.des; do
  design=$(basename "$des" .des)
  for scale in 1 1.5; do
    for size in 1400x900 1024x600; do
      w=${size%x*}; h=${size#*x}
      dir="$out/${design}_${scale}_${size}"
      # The window sizes are logical pixels: at scale 1.5 the same screen
      # holds two thirds of them.
      lw=$(awk -v v="$w" -v s="$scale" 'BEGIN { printf "%d", v / s }')
      lh=$(awk -v v="$h" -v s="$scale" 'BEGIN { printf "%d", v / s }')
      QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$scale LC_ALL=C.UTF-8 \
        build/bin/fensterbilder "$dir" "$design" "$lw" "$lh" 2>/dev/null
      echo "$dir"
    done
  done
done
