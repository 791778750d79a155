#!/usr/bin/env bash
# Renders every screen a player meets, in the four languages, to PNG with the
# headless runner, so they can be looked at side by side in one folder:
#
#   scripts/gallery.sh [BUILD_DIR] [OUT_DIR]
#
# BUILD_DIR defaults to build/dev (it needs gorumtalvi-headless and gamedata),
# OUT_DIR to BUILD_DIR/gallery. LANGS and SCREENS (a regular expression)
# narrow the run, e.g. LANGS=kt SCREENS='^help' scripts/gallery.sh. Pictures are named LANG_SCREEN.png; the folder's
# index.txt lists each screen with what to check on it.
#
# Each language gets a scratch folder linking the data tree and a main save
# that holds the language (made by a first run that picks the language on the
# options page and saves from the quit menu). The stage and the quiz are shots
# of the recorded opening game (the quiz with the data tree's sample
# questions); the results come from a lap run without
# enemies that ends on the gate. WHOLE_GAME=1 also plays the whole recorded
# game (seconds on an optimised build) for the final stage clear, its results
# and the credits. The media viewer needs the sample media tree
# BUILD_DIR/sample_media; without it that shot is left out.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=$(cd "${1:-build/dev}" && pwd)
OUT=${2:-$BUILD/gallery}
RUNNER=$BUILD/gorumtalvi-headless
DATA=$BUILD/gamedata
FIXTURES=$ROOT/tests/fixtures/runner
[ -x "$RUNNER" ] || { echo "gallery: no runner at $RUNNER (build first)" >&2; exit 2; }
[ -d "$DATA/system" ] || { echo "gallery: no data tree at $DATA" >&2; exit 2; }
mkdir -p "$OUT"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# Clicks in game pixels (the runner's mouse lines).
click() { echo "$1 mouse $2 $3 down"; echo "$(($1 + 1)) mouse $2 $3 up"; }
press() { echo "$1 key $2 down"; echo "$(($1 + 3)) key $2 up"; }
# The title menu's cells, row by row: Start, Reset, Rebuild, Tutorial /
# Outfits, Records & Help, Options, Quit.
TITLE_X=(734 884 1035 1184 734 884 1035 1184)
TITLE_Y=(736 736 736 736 825 825 825 825)
title() { click "$1" "${TITLE_X[$2]}" "${TITLE_Y[$2]}"; }

# A scratch tree in DIR: the data's system folders linked, the player's folders empty.
new_tree() {
  mkdir -p "$1/system" "$1/save" "$1/bgm" "$1/img" "$1/questions"
  for entry in "$DATA"/system/*; do ln -s "$entry" "$1/system/"; done
}

# A scratch folder for one language, with a save that holds the language.
# The options list's language row has its arrows at (834, 405) and (884, 405).
make_scratch() {
  local lang=$1 dir=$WORK/$1
  new_tree "$dir"
  local steps
  case $lang in jp) steps="100:834" ;; en) steps="" ;; kt) steps="100:884" ;; ht) steps="100:884 130:884" ;; esac
  {
    title 100 6
    for s in $steps; do click $((${s%%:*} + 100)) "${s##*:}" 405; done
    click 300 660 244     # the arrow above the list leaves the options
    title 420 7
    click 480 810 772     # the quit menu's save
  } >"$dir.setup.txt"
  "$RUNNER" --dir "$dir" --ticks 600 --input "$dir.setup.txt" >/dev/null 2>&1 || true
  [ -f "$dir/save/save_rv8.dat" ] || { echo "gallery: no save made for $lang" >&2; exit 1; }
}

# shoot LANG NAME TICKS SCRIPT_FILE [more runner options]: the last tick's picture.
# SCREENS (a regular expression) limits the run to the screens it matches.
shoot() {
  local lang=$1 name=$2 ticks=$3 script=$4
  shift 4
  [[ $name =~ ${SCREENS:-.} ]] || return 0
  "$RUNNER" --dir "$WORK/$lang" --ticks $((ticks + 1)) --input "$script" --shot "$ticks=$OUT/${lang}_$name.png" \
    --seed 1 "$@" >/dev/null 2>"$WORK/$lang.err" || echo "gallery: $lang $name: $(tail -1 "$WORK/$lang.err")" >&2
}

# One script per screen: NAME TICK followed by its input lines.
write_scripts() {
  local s=$WORK/scripts
  mkdir -p "$s"
  : >"$s/title"
  { title 100 6; } >"$s/options"
  { title 100 6; for t in 200 215 230 245 260 275 290 305 320 335 350 365 380 395; do press $t DOWN; done; } >"$s/options_quiz"
  { title 100 6; for t in $(seq 200 15 740); do press "$t" DOWN; done; } >"$s/options_viewer"
  { title 100 6; click 200 734 365; } >"$s/keyconfig"
  { title 100 4; } >"$s/outfit"
  # two steps right to head 2 (300), one decide buys it, a second wears it
  { title 100 4; press 300 RIGHT; press 320 RIGHT; press 360 space; press 460 space; } >"$s/outfit_bought"
  { title 100 5; } >"$s/records"
  for page in 1 2 3 4; do
    { title 100 5; for k in $(seq 1 "$page"); do click $((180 + 40 * k)) 960 870; done; } >"$s/help$page"
  done
  { title 100 0; press 400 enter; } >"$s/pause"
  # the pause's third button (at 205, 42) opens the media controls and viewer
  { title 100 0; press 400 enter; click 520 205 42; } >"$s/viewer"
  { title 100 3; } >"$s/tutorial"
  # run right once around the world and stand on the gate holding Down: the
  # stage ends there and the results tally (played without enemies)
  { title 100 0; echo "250 key RIGHT down"; echo "2100 key RIGHT up"; echo "2200 key DOWN down"; echo "2600 key DOWN up"; } >"$s/results"
}
# one_file_tree LANG FILE DIR LINES: a scratch tree in DIR with the language's
# save and FILE of the data's questions alone; LINES starts with Start's click.
one_file_tree() {
  rm -rf "$3" && new_tree "$3" && cp "$WORK/$1/save/"* "$3/save/"
  cp "$DATA/questions/$2" "$3/questions/"
  title 100 0 >"$4"
}

# look TICK: runs the runner started as coproc RUN (--input -) up to TICK and
# reads what a player sees there: the scene S, the quiz state Q, the number
# entry state N and the keys K that answer the question right.
look() {
  echo "state $1" >&"${RUN[1]}"
  Q= N= K= S=
  while IFS= read -r line <&"${RUN[0]}"; do
    case $line in
      *'"gSceneNo":'*) S=${line//[^0-9]/} ;;
      *'"quizState":'*) Q=${line//[^0-9]/} ;;
      *'"gNumberEntryState":'*) N=${line//[^0-9]/} ;;
      *'"rightAnswerKeys":'*) K=${line#*: \"}; K=${K%%\"*} ;;
      '}') break ;;
    esac
  done
}

# The number row of a number question, in its five states, from the
# language's own number file alone: keyed in (no digit yet), one digit in,
# right (the last digit's key still held), failed (a wrong key: the penalty
# stop) and the full charge (the whole number shown; any key answers). A first
# run plays as it looks (the runner's --input -), keying each digit with its
# group's key; the shots come from a second run of the same lines.
number_row() {
  local lang=$1 file=$2 dir=$WORK/number_$1 lines=$WORK/number_$1.txt
  [[ number_row =~ ${SCREENS:-.} ]] || return 0
  one_file_tree "$lang" "$file" "$dir" "$lines"
  local Q N K S t=102 step=keying digit1=0 right=0 next=0 failed=0 full=0 keying=0 line
  coproc RUN { "$RUNNER" --dir "$dir" --input - --seed 1 --ticks 3000 2>/dev/null; }
  cat "$lines" >&"${RUN[1]}"
  key() { for l in "$2 key $1 down" "$3 key $1 up"; do echo "$l" >&"${RUN[1]}"; echo "$l" >>"$lines"; done; }
  while [ "$t" -lt 2900 ] && [ "$full" = 0 ]; do
    look "$t"
    if [ "$Q" = 11 ] && [ "${N:-0}" -ge 1 ]; then
      case $step in
        keying)  # a question of two digits or more: shot 30 ticks in, then its first
          # digit, then the others, the last one's key held for the right shot
          if [ "${#K}" -ge 2 ] && [ "$N" = 1 ]; then
            keying=$((t + 30)); key "${K:0:1}" $((t + 32)) $((t + 39)); digit1=$((t + 50)); t=$((t + 56))
            for ((i = 1; i < ${#K}; i++)); do key "${K:i:1}" "$t" $((t + 8)); right=$((t + 4)); t=$((t + 14)); done
            # looked at again from the tick the last key goes up (right + 4)
            t=$((right + 3)); step=failed
          else
            key "${K:0:1}" $((t + 10)) $((t + 17)); t=$((t + 17))   # answered, next
          fi ;;
        failed)  # the next question, from the first tick it is up: then the
          # first key that is not its first digit's
          next=$t
          for w in A S D F; do [ "$w" != "${K:0:1}" ] && break; done
          key "$w" $((t + 10)) $((t + 17)); failed=$((t + 40)); t=$((t + 17)); step=full ;;
        full)
          if [ "$N" = 2 ]; then full=$((t + 20)); fi ;;
      esac
    fi
    # one tick at a time while the next question is awaited, to find its first tick
    if [ "$step" = failed ]; then t=$((t + 1)); else t=$((t + 2)); fi
  done
  kill "$RUN_PID" 2>/dev/null; wait "$RUN_PID" 2>/dev/null || true
  if [ "$full" = 0 ]; then echo "gallery: $lang number row: no full charge reached" >&2; return 0; fi
  "$RUNNER" --dir "$dir" --input "$lines" --seed 1 --ticks $((full + 1)) \
    --shot "$keying=$OUT/${lang}_number_keying.png" --shot "$digit1=$OUT/${lang}_number_digit.png" \
    --shot "$right=$OUT/${lang}_number_right.png" --shot "$((next + 4))=$OUT/${lang}_number_next.png" \
    --shot "$failed=$OUT/${lang}_number_failed.png" \
    --shot "$full=$OUT/${lang}_number_full.png" >/dev/null 2>"$WORK/number.err" ||
    echo "gallery: $lang number row: $(tail -1 "$WORK/number.err")" >&2
}

# The quiz panel at 100 %: a number question of the language's number file
# answered right (each digit's key from the runner's rightAnswerKeys), then the
# figure stands until it is knocked out. The results show this stage's 1 of 1
# (100 %); a key leaves them for the title, which shows the run's.
panel_full() {
  local lang=$1 file=$2 dir=$WORK/panel_$1 lines=$WORK/panel_$1.txt
  [[ panel_100 =~ ${SCREENS:-.} ]] || return 0
  one_file_tree "$lang" "$file" "$dir" "$lines"
  local Q N K S t=102 answered=0 results=0 line
  coproc RUN { "$RUNNER" --dir "$dir" --input - --seed 1 --ticks 6000 2>/dev/null; }
  cat "$lines" >&"${RUN[1]}"
  while [ "$t" -lt 5800 ] && [ "$results" = 0 ]; do
    look "$t"
    if [ "$answered" = 0 ] && [ "$Q" = 11 ] && [ "$N" = 1 ] && [ -n "$K" ]; then
      t=$((t + 12))
      for ((i = 0; i < ${#K}; i++)); do
        for l in "$t key ${K:i:1} down" "$((t + 7)) key ${K:i:1} up"; do echo "$l" >&"${RUN[1]}"; echo "$l" >>"$lines"; done
        t=$((t + 14))
      done
      answered=1
    elif [ "$S" = 11 ]; then
      results=$t
    fi
    t=$((t + (answered ? 50 : 2)))
  done
  kill "$RUN_PID" 2>/dev/null; wait "$RUN_PID" 2>/dev/null || true
  if [ "$results" = 0 ]; then echo "gallery: $lang panel at 100 %: no results reached" >&2; return 0; fi
  press $((results + 700)) space >>"$lines"
  "$RUNNER" --dir "$dir" --input "$lines" --seed 1 --ticks $((results + 900)) \
    --shot "$((results + 200))=$OUT/${lang}_panel_100_results.png" \
    --shot "$((results + 880))=$OUT/${lang}_panel_100_title.png" >/dev/null 2>"$WORK/panel.err" ||
    echo "gallery: $lang panel at 100 %: $(tail -1 "$WORK/panel.err")" >&2
}

INDEX=$OUT/index.txt
echo "Gorumtalvi gallery: LANG_SCREEN.png, four languages (jp en kt ht); what to check per screen" >"$INDEX"
note() { printf '%-16s %s\n' "$1" "$2" >>"$INDEX"; }
note title "menu labels, best score, money, health and gauge labels readable over the town"
note options "every option label whole (no cut words), values readable, the arrow above says back"
note options_quiz "quiz settings labels whole and readable on the panel"
note options_viewer "viewer settings labels whole and readable on the panel"
note keyconfig "each slot's name inside its cell over its key name (Start, Item and Kick too), clear of the border; its marker left of the key name, Start's a light play sign on its dark cell; key and pad names readable; back cell"
note outfit "the arm, leg and held-item rows' prices large and whole in their cells (the other rows print theirs small, as the game draws them), back arrow"
note outfit_bought "head 2 bought and worn: its icon cream without a price and with the red worn mark, the banked money 300 lower, the figure in the new head"
note records "scores, dates and achievements readable on the dressing-room wall"
note help1 "the figure stands left of the words; title and lines whole; the goal with the way out (hold ↓ at the gate); the sliding kick told as Kick and ↓ together; turning round (walking never turns you), the dash kick, the low moves, the four pause icons and the Tutorial"
note help2 "the quiz page's lines whole: answering, the digit groups with the 25 example and the number row's legend and marks (pencil, green ring, red cross), the charge full in about 5 s (9 while the item fires) and filling in the pause too (answer while paused), the penalty stop and the arithmetic time limit under the options' own labels, where the questions come from, the sample files named by language as the quiz page names them, the score penalty the quiz settings make"
note help3 "the stage screen at half size: each figure with its number badge beside it, no badge over a figure; the legend's 14 entries whole between the two strips"
note help4 "the defence first (the item kept firing, turning to the troublemakers, answering fast), food (with the heal store full only power rises, +3), the item (pick up, put down, call back), the power special; how a stage ends (STAGE CLEAR!!, the home gate, the final boss, a knock-out) and what the results count, dolls and laps; every line whole, 16 px or larger"
note pause "pause rows readable over the dimmed stage"
note tutorial "the first card's text and its hint (Start with its key and pad button) readable; it says Start on a later card leaves the practice street"
note tutorial_kick "card 2 says to turn it with a low sliding kick: Kick (G / pad 5) and ↓ together, in words and with the kick icon + the ↓ icon, while the player kicks low; no key name cut at a line's end"
note tutorial_dash "card 4, the dash kick: run (tap → twice and keep it held), then tap Kick (G / pad 5) twice as fast as you can; a plain kick means the second Kick came too late; if the item falls, walk onto it and hold ↓; the name and its keys on one line"
note tutorial_answer "card 11: the key that finishes the answer held until the card turns; a full charge's number taken by any one key, else digit by digit with each group's key; the key list and the groups whole"
note tutorial_fight "card 14, the practice fight, short and large: dash kick it down, then walk up to its food, face it and slide into it; Chinese and Japanese lines broken between words"
note tutorial_combo "card 45, the combo: roll backward (tap away twice and keep it held), then at once ↑ and Kick (G / pad 5) together, all three held until the card turns, then let go; the name and its keys on one line, every line whole on the card"
note stage "HUD counters with their marks, captions and name labels over a busy street"
note quiz "a question of the sample question files up (the same one in every language): its pill and the four numbered answer pills below it whole and readable, none marked yet"
note results "nothing of the HUD under the board or its banner: the quiz panel's big count and its % whole left of the board, the coin counter under the score whole above it, the board ending above the clock panel; the title banner right of the first row's percentage, the bonus label left of it; each tallied row named beside its number"
note whole_game_clear "(WHOLE_GAME=1) the final stage-clear tally on its plate: STAGE CLEAR, BONUS, TIME and PAR readable, no name label over them"
note whole_game_results "(WHOLE_GAME=1) the final stage's results board"
note whole_game_credits_left "(WHOLE_GAME=1) credits, the left strip lifted: the hero, the bakery, the crowd and fireworks whole"
note whole_game_credits_right "(WHOLE_GAME=1) credits, the right strip lifted: the guide before the pub, the crowds whole"
note whole_game_credits_middle "(WHOLE_GAME=1) credits, the whole picture: names readable over the calm middle"
note whole_game_credits_logo "(WHOLE_GAME=1) credits, the logo at rest over the middle"
note tutorial_coin "card 32, the coin: it lies low by the fence behind the pickets for about 6 seconds, then a new one falls; stand still and watch one land, hold → half a second and at once hold ↓; missed, a tap toward it and ↓ again; every line whole on the card"
note tutorial_bank "card 33, the bank where the top arrow points → and reads about 1030: ← if it points → under 1030, ← under 280 or is gone, else →; the numbers and arrows not cut from their words"
note viewer "media viewer captions and controls (only with BUILD_DIR/sample_media)"
note number_keying "a number question from the language's number file: the row's mark a pencil (no key's number on it), under it the legend: each answer key's badge (1 yellow, 2 blue, 3 red, 4 green, as on the answer balloons) on a tab with its digits 1 2 3, 4 5 6, 7 8 9, 0"
note number_digit "its first digit keyed in with its group's key: the digit on the row, the pencil and the legend still up"
note number_right "its last digit's key held: the whole number on the row after a green ring; the legend gone"
note number_next "the next number question on its fifth tick, right after the right answer: its words, the pencil and an empty row (never the last answer's green ring or number)"
note panel_100_results "the results after the only question of the stage, a number, was answered right: the quiz panel's big 100 (as wide as two digits) stands clear of the Right and Asked words and counts, the header and the Penalty badge; the % after it"
note panel_100_title "the title after those results: the run's 100 in the same room, clear of the panel's words, counts and badge"
note number_failed "a wrong first key: the whole number after a red cross, the quiz stopped for the penalty; the legend gone"
note number_full "a question waited on until its charge is full: the whole number shown with the four buttons lit (any key answers it)"

write_scripts
for lang in ${LANGS:-jp en kt ht}; do
  make_scratch "$lang"
  s=$WORK/scripts
  shoot "$lang" title 160 "$s/title"
  shoot "$lang" options 260 "$s/options"
  shoot "$lang" options_quiz 480 "$s/options_quiz"
  shoot "$lang" options_viewer 860 "$s/options_viewer"
  shoot "$lang" keyconfig 320 "$s/keyconfig"
  shoot "$lang" outfit 260 "$s/outfit"
  shoot "$lang" outfit_bought 480 "$s/outfit_bought"
  shoot "$lang" records 260 "$s/records"
  for page in 1 2 3 4; do shoot "$lang" "help$page" 420 "$s/help$page"; done
  shoot "$lang" pause 480 "$s/pause"
  shoot "$lang" tutorial 400 "$s/tutorial"
  shoot "$lang" tutorial_kick 416 "$FIXTURES/tutorial_lesson.txt"
  shoot "$lang" tutorial_dash 560 "$FIXTURES/tutorial_lesson.txt"
  shoot "$lang" tutorial_answer 2300 "$FIXTURES/tutorial_lesson.txt"
  shoot "$lang" tutorial_fight 2560 "$FIXTURES/tutorial_lesson.txt"
  shoot "$lang" tutorial_combo 6800 "$FIXTURES/tutorial_lesson.txt"
  shoot "$lang" tutorial_coin 5540 "$FIXTURES/tutorial_lesson.txt"
  shoot "$lang" tutorial_bank 5620 "$FIXTURES/tutorial_lesson.txt"
  # The quiz with the data tree's sample questions (what a new player has),
  # at a moment when a question and its four answers are up; the stage shot
  # after it plays the recording as it was made, without questions.
  rm -rf "$WORK/$lang/questions" && ln -s "$DATA/questions" "$WORK/$lang/questions"
  shoot "$lang" quiz 1000 "$FIXTURES/game_opening.txt"
  rm "$WORK/$lang/questions" && mkdir "$WORK/$lang/questions"
  shoot "$lang" stage 2400 "$FIXTURES/game_opening.txt"
  shoot "$lang" results 2750 "$s/results" --no-enemies
  case $lang in jp) number=数の問題.txt ;; en) number=Number.txt ;; kt) number=数字题.txt ;; ht) number=數字題.txt ;; esac
  number_row "$lang" "$number"
  panel_full "$lang" "$number"
  if [ -d "$BUILD/sample_media" ]; then
    rm -rf "$WORK/$lang/img" "$WORK/$lang/bgm"
    ln -s "$BUILD/sample_media/img" "$WORK/$lang/img"
    ln -s "$BUILD/sample_media/bgm" "$WORK/$lang/bgm"
    shoot "$lang" viewer 700 "$s/viewer"
  fi
done

# The whole recorded game, on the save it was recorded with (the bot writes
# it; its language is the save's): the final stage's clear tally, the results
# and the credits. A first undrawn run traces the scenes, so the shots follow
# the recording: the clear tally before the results scene, the results board,
# then the credits after each of the closing picture's three strips is lifted
# and with the logo at rest.
if [ "${WHOLE_GAME:-0}" = 1 ] && [[ whole_game =~ ${SCREENS:-.} ]]; then
  dir=$WORK/whole
  new_tree "$dir"
  # the bot writes the save first; its one pass of play is not wanted
  "$BUILD/gorumtalvi-playbot" --dir "$dir" --seed 7 --wear-body-items 1 --held-item 0 --ticks 1 --search 0 \
    --out "$WORK/bot.txt" >/dev/null 2>&1 || true
  [ -f "$dir/save/save_rv8.dat" ] || { echo "gallery: the bot wrote no save for the whole game" >&2; exit 1; }
  cp -r "$dir/save" "$WORK/whole_save"
  "$RUNNER" --dir "$dir" --input "$FIXTURES/whole_game.txt" --seed 7 --trace "$WORK/whole.jsonl" >/dev/null 2>&1 || true
  rm -rf "$dir/save" && cp -r "$WORK/whole_save" "$dir/save"
  # the first pass of the last results scene, and of the credits
  results=$(awk -F'[:,]' '/"gSceneNo": 11,/ { if (!in11) first = $2; in11 = 1; next } { in11 = 0 } /"gSceneNo": 13,/ { exit } END { print first + 0 }' "$WORK/whole.jsonl")
  credits=$(awk -F'[:,]' '/"gSceneNo": 13,/ { print $2 + 0; exit }' "$WORK/whole.jsonl")
  if [ "${credits:-0}" -gt 0 ] && [ "${results:-0}" -gt 0 ]; then
    shots=()
    for s in "clear:$((results - 300))" "results:$((results + 400))" "credits_left:$((credits + 276))" \
             "credits_right:$((credits + 1296))" "credits_middle:$((credits + 1969))" "credits_logo:$((credits + 5701))"; do
      shots+=(--shot "${s##*:}=$OUT/whole_game_${s%%:*}.png")
    done
    "$RUNNER" --dir "$dir" --input "$FIXTURES/whole_game.txt" --seed 7 --ticks $((credits + 5702)) "${shots[@]}" \
      >/dev/null 2>"$WORK/whole.err" || echo "gallery: whole game: $(tail -1 "$WORK/whole.err")" >&2
  else
    echo "gallery: the whole game reached no results and credits" >&2
  fi
fi
[ -d "$BUILD/sample_media" ] || echo "gallery: no $BUILD/sample_media: the media viewer is left out" >&2
echo "gallery: $(ls "$OUT"/*.png | wc -l) pictures in $OUT (see index.txt)"
