#!/bin/sh
# Takes every picture of this folder at 1280x720 and 1920x1080, headless, from a fresh data folder
# each time: run from the repository's top, after building.
set -e
top=$(pwd)
game="$top/build/stormvale --headless --seed 1 --now 2027-01-05T10:00:00"
scripts="$top/docs/screenshots/shell/scripts"
out="$top/docs/screenshots/shell"
for size in 1280x720 1920x1080; do
    work=$(mktemp -d)
    cd "$work"
    $game --window $size --data-dir "$work/new" --scene Story --script "$scripts/story.json" >/dev/null
    $game --window $size --data-dir "$work/new" --scene Splash --script "$scripts/title.json" >/dev/null
    $game --window $size --data-dir "$work/new" --scene Sandbox --script "$scripts/seed_new.json" >/dev/null
    $game --window $size --data-dir "$work/new" --scene Home --script "$scripts/home_new.json" >/dev/null
    $game --window $size --data-dir "$work/progress" --scene Sandbox --script "$scripts/seed_progress.json" >/dev/null
    $game --window $size --data-dir "$work/progress" --script "$scripts/home_progress.json" >/dev/null
    for dialog in pause revive victory defeat; do
        $game --window $size --data-dir "$work/$dialog" --scene Sandbox --script "$scripts/$dialog.json" \
            --screenshot "$work/$dialog.png" >/dev/null
    done
    for picture in *.png; do mv "$picture" "$out/${picture%.png}_$size.png"; done
    cd "$top"
    rm -rf "$work"
done
