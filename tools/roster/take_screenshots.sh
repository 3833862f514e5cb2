#!/bin/sh
# One picture per enemy kind and hazard of the bestiary, at 1280x720: the bot walks the level
# in Normal (seed 1) and the script shoots each arena as its way starts and each hazard as the
# player comes up to it. Run from the repository's root after a build.
set -e
BIN=${BIN:-build/stormvale}
DATA=$(mktemp -d)
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
  "$BIN" --headless --data-dir "$DATA" --seed 1 --autoplay --scene Bestiary \
  --script tools/roster/roster_screenshots.json --max-seconds 900
rm -rf "$DATA"
