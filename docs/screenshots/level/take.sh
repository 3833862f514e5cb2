#!/bin/sh
# Remakes the level pictures from the repository root: sh docs/screenshots/level/take.sh
set -e
out=docs/screenshots/level
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
for size in 1280x720 1920x1080; do
  data=$(mktemp -d)
  build/stormvale --headless --data-dir "$data" --window $size --level 1 --seed 1 --autoplay \
    --script "$out/scripts/level1_$size.json"
  rm -rf "$data"; data=$(mktemp -d)
  build/stormvale --headless --data-dir "$data" --window $size --level 1 --seed 1 --grenades 3 \
    --script "$out/scripts/explosion_$size.json"
  rm -rf "$data"; data=$(mktemp -d)
  build/stormvale --headless --data-dir "$data" --window $size --level 0 --seed 1 \
    --script "$out/scripts/stage0_$size.json"
  rm -rf "$data"
done
