#!/bin/sh
# A road played by hand in the viewer, under a display of its own (run it
# under xvfb-run): xdotool moves the real pointer and presses the real keys,
# the viewer turns them into script lines. Checked: the live transcript holds
# the road's events in order, the record replays through the sandbox to the
# same transcript, and a screenshot of the window shows the balloon's bar
# where the transcript puts the pick.
#
#   viewer_road.sh VIEWER SANDBOX EXAMPLES WORKDIR balloon|levels
#
# Every step waits for the transcript line it causes (never for a time), so
# that a loaded machine only makes it slower.
set -u
VIEWER=$1 SANDBOX=$2 EXAMPLES=$3 WORK=$4 ROAD=$5
rm -rf "$WORK" && mkdir -p "$WORK" && cd "$WORK" || exit 1
SCENE=$EXAMPLES/$ROAD/scene.json
fail() { echo "viewer_road $ROAD: $*" >&2; [ -n "${P:-}" ] && kill "$P" 2>/dev/null; cat err.txt >&2; exit 1; }

"$VIEWER" "$SCENE" --record record.zelscript --out shots > live.transcript 2> err.txt &
P=$!
W=
for i in $(seq 1 300); do
  W=$(xdotool search --name zelasm_viewer 2>/dev/null | head -1)
  [ -n "$W" ] && break
  sleep 0.1
done
[ -n "$W" ] || fail "no window"
xdotool windowfocus --sync "$W" || fail "cannot focus the window"

# await PATTERN [FILE]: until a line of the live transcript (or of FILE, the
# record) matches, 60 s at most.
await() {
  for i in $(seq 1 600); do
    grep -q -E "$1" "${2:-live.transcript}" && return 0
    kill -0 "$P" 2>/dev/null || fail "the viewer ended before: $1"
    sleep 0.1
  done
  fail "no line $1"
}
# The window's pixels are the viewer's with y down: the viewer's y is 599 - row.
to() { xdotool mousemove --window "$W" "$1" "$2"; }
click() { to "$1" "$2"; xdotool click 1; }

if [ "$ROAD" = balloon ]; then
  to 300 339;     await "^mouse move 300 260" record.zelscript
  xdotool key b   # the viewer's own key: it reaches no host, nothing to await
  click 300 339;  await "pick 300 260 Root/Bracket"
  to 329 310;     await "event B1 ButtonEnter Fix"
  xdotool click 1; await "event B1 ButtonClick Fix"
  # The checked button is green in the bar above and right of the pick.
  xwd -id "$W" -silent > checked.xwd || fail "no screenshot"
  click 382 310;  await "ComboPreselect Mode Rigid"
  to 382 362;     await "ComboPreselect Mode Flexible"
  to 600 100;     await "event B1 ComboAutohide Mode"
  click 382 310;  await "^open B1 Mode" record.zelscript
  click 382 362;  await "event B1 ComboSelect Mode Flexible"
  click 408 310;  await "event B1 GenericButtonClick 1 close"
  expected="pick 300 260 Root/Bracket|event B1 ButtonClick Fix|event B1 ComboPreselect Mode Flexible|event B1 ComboAutohide Mode|event B1 ComboSelect Mode Flexible|event B1 GenericButtonClick 1 close"
else
  to 300 339;     await "^mouse move 300 260" record.zelscript
  xdotool key l
  click 300 339;  await "^[0-9]+ entry 2 "
  to 378 396;     await "level PRESELECTION 2 "
  xdotool click 1; await "level SELECTION 2 "
  expected="level ACTIVATED|entry 1 |entry 2 |level PRESELECTION 2 |level SELECTION 2 "
fi
xdotool key ctrl+q
wait "$P"; status=$?
[ "$status" = 0 ] || fail "the viewer ended with $status"

# The road's lines, in order (their times are the wall clock's: not checked).
at=0
IFS='|'
for line in $expected; do
  n=$(grep -n -E "$line" live.transcript | head -1 | cut -d: -f1)
  [ -n "$n" ] || fail "no line $line"
  [ "$n" -gt "$at" ] || fail "$line comes before the line before it"
  at=$n
done
unset IFS

"$SANDBOX" "$SCENE" record.zelscript --out replay --expect live.transcript > replay.transcript 2> replay.err ||
  { cat replay.err >&2; fail "the record does not replay to the live transcript"; }

if [ "$ROAD" = balloon ]; then
  # Probed: inside the Fix tile (left of its letters), checked green
  # (46, 140, 87); inside the Hide tile, the tiles' blue (84, 110, 158).
  probe() { convert xwd:checked.xwd -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:; }
  near() { awk -v a="$1" -v b="$2" 'BEGIN { split(a, x, " "); split(b, y, " ");
    for (i = 1; i <= 3; i++) if (x[i] - y[i] > 30 || y[i] - x[i] > 30) exit 1 }'; }
  fix=$(probe 320 318); hide=$(probe 347 318)
  near "$fix" "46 140 87" || fail "the Fix tile at (320, 318) is $fix, not green"
  near "$hide" "84 110 158" || fail "the Hide tile at (347, 318) is $hide, not the tiles' blue"
fi
echo "viewer_road $ROAD: passed"
