#!/usr/bin/env bash
# window_netplay.sh ORVO ORVO_SERVICES ORVO_HOST
# Two game windows play each other from their play buttons: each window's smoke run (boot online, the menus,
# play, the whole match, the post-match screen) searches in one queue of orvo-services, which pairs them. A
# scripted person plays the first window's footballer on its keyboard and mouse until his side has scored.
# Once on the dedicated orvo-host the services start for them, once hosted by one of the two windows' games.
# Each time both windows see his goal, the host's own result names the score both saw, and each player's
# record holds the match afterwards.
set -u
ORVO="$1"; SERVICES="$2"; HOST="$3"
WORK="$(mktemp -d)"; trap 'kill $(jobs -p) 2>/dev/null; wait 2>/dev/null; rm -rf "$WORK"' EXIT
fail() {
  echo "FAIL: $*"
  for f in "$WORK"/*.out; do echo "== $f"; grep -v "^\s*$" "$f" | grep -v "Localization" | tail -n 60; done
  exit 1
}
source "$(dirname "$0")/../../../tools/start_services.sh"
export GAMESERVER_SECRET=window-netplay-secret
# Long enough for the scripted person to try several times on a dedicated host, whose shots travel the link.
LENGTH=70

# Starts a window's smoke run as player NAME against the services at URL, with any further options; its
# output is NAME.out. The smoke run bounds its own waits (the match's end within 300 s), so each window ends.
# The windows are smaller than the game's own, so two of them drawing on the processor leave a loaded machine
# the time to run both matches' frames.
window() {
  local name="$1" url="$2"; shift 2
  ORVO_HOME="$WORK/$name-home" ORVO_ENV_URL="$url/" "$ORVO" -runSmokeTests --online --size 960x540 "$@" \
    >"$WORK/$name.out" 2>&1
}
# The window's run succeeded and its player's record holds the match; SAW is the score it saw at the end.
window_check() {
  grep -q "buildStatus text='Smoke Tests succeeded'" "$WORK/$1.out" || fail "$1: the window's run failed"
  grep -q "The player's record holds the match: 1 matches" "$WORK/$1.out" || fail "$1: the record lacks the match"
  SAW=$(grep -o "The match ended [0-9]* - [0-9]* (Finish" "$WORK/$1.out" | grep -o "[0-9]* - [0-9]*")
}
# Plays one match between two windows, NAME-a (the scripted person's) and NAME-b, against the services
# started with the switches given; both must end well and have seen the same score, with his goal in it.
# Sets SAW_A.
two_windows() {
  local name="$1"; shift
  start_services "$SERVICES" "$WORK/$name-services.out" --content "$ORVO_CONTENT" --data "$WORK/$name-data" \
    --solo-after-polls 1000 "$@" || fail "$name: the services did not start"
  local services=$SERVICES_PID
  window "$name-a" "$SERVICES_URL" --scripted-person & local first=$!
  window "$name-b" "$SERVICES_URL" & local second=$!
  wait $first || fail "$name: the first window's run ended with status $?"
  wait $second || fail "$name: the second window's run ended with status $?"
  window_check "$name-a"
  SAW_A=$SAW
  window_check "$name-b"
  local saw_b=$SAW
  [ -n "$SAW_A" ] && [ "$SAW_A" = "$saw_b" ] || fail "$name: the windows saw '$SAW_A' and '$saw_b'"
  # His keys and mouse reached the match (the match's input raised his shots), and his side scored.
  grep "The scripted person:" "$WORK/$name-a.out" | sed 's/.*\] //'
  grep -q "The scripted person's side scored" "$WORK/$name-a.out" && [ "$SAW_A" != "0 - 0" ] ||
    fail "$name: no goal in the match the scripted person played ($SAW_A)"
  # The host's frames or the link gave way under load: named, so a failure shows where the time went.
  grep -h "frames stalled" "$WORK/$name-a.out" "$WORK/$name-b.out" | sed "s/.*\] /$name: /" | sort | uniq -c
  kill $services 2>/dev/null; wait $services 2>/dev/null
}

# 1. On a dedicated host the services start for the two windows: both joined it, and its own result names the
#    score both saw, and it reported it.
two_windows dedicated --game-server "$HOST" --match-seconds $LENGTH
JOINS=$(cat "$WORK"/dedicated-a.out "$WORK"/dedicated-b.out | grep -c "Joined \".*\" as")
HOSTS=$(cat "$WORK"/dedicated-a.out "$WORK"/dedicated-b.out | grep -c "Session \".*\" started as Host")
[ "$JOINS" = 2 ] && [ "$HOSTS" = 0 ] || fail "dedicated: $JOINS windows joined the host and $HOSTS hosted"
for _ in $(seq 50); do grep -q "The game server of match .* ended" "$WORK/dedicated-services.out" && break; sleep 0.2; done
grep -q "The game server of match .* ended with status 0" "$WORK/dedicated-services.out" ||
  fail "dedicated: the game server did not end well"
HOST_SAW=$(grep -o "score [0-9]* - [0-9]*" "$WORK/dedicated-services.out" | head -1 | grep -o "[0-9]* - [0-9]*")
[ "$HOST_SAW" = "$SAW_A" ] || fail "dedicated: the host's result is '$HOST_SAW', the windows saw '$SAW_A'"
echo "dedicated: both windows and the host: $SAW_A"

# 2. Started without a game server, the services pair the two windows for a match one window's game hosts:
#    the hosting window's result is the host's own record, and the other window's equals it.
two_windows hosted
HOSTS=$(cat "$WORK"/hosted-a.out "$WORK"/hosted-b.out | grep -c "Session \".*\" started as Host")
JOINS=$(cat "$WORK"/hosted-a.out "$WORK"/hosted-b.out | grep -c "Joined \".*\" as")
[ "$HOSTS" = 1 ] && [ "$JOINS" = 1 ] || fail "hosted: $HOSTS windows hosted and $JOINS joined"
echo "hosted: both windows (the host's record and the joined one's): $SAW_A"
echo "PASS"
