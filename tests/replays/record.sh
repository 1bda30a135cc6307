#!/usr/bin/env bash
# Records the replay corpus again: every mode, the tutorial, the menus and both
# languages, from a fresh save and from a played one. Run it on purpose when a
# change of the game's behaviour is meant, and commit the new recordings with
# that change, saying so. Usage: tests/replays/record.sh PATH/TO/yarrowfell
set -euo pipefail

PROGRAM=${1:?usage: tests/replays/record.sh PATH/TO/yarrowfell}
HERE=$(cd "$(dirname "$0")" && pwd)
# Button sizes come from the pictures, so taps need the real assets.
export YF_ASSET_DIR=${YF_ASSET_DIR:-$(dirname "$PROGRAM")/../assets}
if [ ! -d "$YF_ASSET_DIR/img" ]; then
  echo "record.sh: no assets in $YF_ASSET_DIR (build the assets target or set YF_ASSET_DIR)" >&2
  exit 2
fi
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# A played save: a long endless run and a stage 1 run by the autoplayer give
# kills, records and unlocked characters.
"$PROGRAM" --headless --save "$WORK/veteran.db" --scene endless --autoplay --frames 60000 \
  --seed 11 >/dev/null 2>&1
"$PROGRAM" --headless --save "$WORK/veteran.db" --scene stage1 --autoplay --frames 8000 \
  --seed 12 >/dev/null 2>&1

# Touch scripts for the menus (design points, y up; FRAME began|moved|ended X Y).
tap() { echo "$1 began $2 $3"; echo "$(($1 + 1)) ended $2 $3"; }
{ tap 60 36 104; } >"$WORK/title-stage1.txt"
{ tap 60 100 168; } >"$WORK/title-start.txt"
{ tap 60 164 168; } >"$WORK/title-right.txt"
{ tap 60 52 48; tap 120 166 211; tap 150 34 161; tap 180 100 256; tap 210 146 117;
  tap 240 180 84; tap 270 34 53; tap 330 18 282; } >"$WORK/option-settings.txt"
{ tap 60 52 48; tap 120 100 256; tap 180 18 282; tap 260 36 104; } >"$WORK/option-reverse.txt"
{ tap 60 52 48; tap 100 34 211; tap 140 180 282; } >"$WORK/option-tutorial.txt"
{ tap 60 18 282; tap 150 150 50; tap 240 18 282; tap 330 50 50; } >"$WORK/exit.txt"
{ tap 60 180 282; echo "150 began 100 100"; echo "160 moved 100 160"; echo "170 moved 100 240";
  echo "171 ended 100 240"; tap 300 18 282; } >"$WORK/locklist.txt"

# name lang seed frames save scene input autoplay
ENTRIES=(
  "first-screen-en en 101 1800 fresh - - yes"
  "first-screen-ja ja 102 1800 fresh - - yes"
  "tutorial-en en 103 1200 fresh tutorial - yes"
  "battle-en en 104 1200 fresh battle - yes"
  "battle-ja ja 105 1200 fresh battle - yes"
  "endless-en en 7 1800 fresh endless - yes"
  "endless-ja ja 108 1800 fresh endless - yes"
  "endless-wide-seed-en en 1099511627783 1200 fresh endless - yes"
  "stage1-en en 2026 1800 fresh stage1 - yes"
  "stage1-ja ja 110 1800 fresh stage1 - yes"
  "stage2-en en 111 1800 fresh stage2 - yes"
  "stage2-ja ja 112 1800 fresh stage2 - yes"
  "stage3-en en 113 1800 fresh stage3 - yes"
  "stage3-ja ja 114 1800 fresh stage3 - yes"
  "bossrush-en en 115 1800 fresh bossrush - yes"
  "bossrush-ja ja 116 1800 fresh bossrush - yes"
  "quest-en en 117 1800 fresh quest - yes"
  "quest-ja ja 118 1800 fresh quest - yes"
  "title-stage1-en en 119 1500 fresh title title-stage1.txt yes"
  "title-endless-ja ja 120 1500 fresh title title-start.txt yes"
  "veteran-title-quest-en en 121 1500 veteran title title-right.txt yes"
  "veteran-title-stage1-ja ja 137 1500 veteran title title-stage1.txt yes"
  "option-en en 122 600 fresh title option-settings.txt no"
  "option-tutorial-ja ja 123 1200 fresh title option-tutorial.txt yes"
  "exit-en en 124 600 fresh title exit.txt no"
  "locklist-ja ja 125 600 fresh title locklist.txt no"
  "veteran-title-en en 126 600 veteran - - no"
  "veteran-bossrush-en en 127 2400 veteran bossrush - yes"
  "veteran-bossrush-ja ja 128 2400 veteran bossrush - yes"
  "veteran-endless-ja ja 129 1800 veteran endless - yes"
  "veteran-stage2-en en 130 1800 veteran stage2 - yes"
  "veteran-stage3-ja ja 131 1800 veteran stage3 - yes"
  "veteran-quest-ja ja 132 1800 veteran quest - yes"
  "veteran-battle-en en 133 1200 veteran battle - yes"
  "veteran-reverse-sling-en en 134 1800 veteran title option-reverse.txt yes"
  "veteran-locklist-en en 135 600 veteran title locklist.txt no"
  "veteran-exit-ja ja 136 600 veteran title exit.txt no"
)

rm -f "$HERE"/*.rec
for entry in "${ENTRIES[@]}"; do
  read -r name lang seed frames save scene input autoplay <<<"$entry"
  args=(--headless --lang "$lang" --seed "$seed" --frames "$frames" --record "$HERE/$name.rec")
  if [ "$save" = veteran ]; then
    cp "$WORK/veteran.db" "$WORK/run.db"
    args+=(--save "$WORK/run.db")
  fi
  [ "$scene" != - ] && args+=(--scene "$scene")
  [ "$input" != - ] && args+=(--input "$WORK/$input")
  [ "$autoplay" = yes ] && args+=(--autoplay)
  "$PROGRAM" "${args[@]}" >"$WORK/out.txt" 2>&1 || { cat "$WORK/out.txt"; exit 1; }
  echo "$name: $(grep '^hash:' "$WORK/out.txt" | cut -d' ' -f2) $(grep '^scene:' "$WORK/out.txt")"
done
