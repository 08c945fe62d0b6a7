#!/usr/bin/env bash
# window_netplay.sh ORVO ORVO_SERVICES ORVO_HOST ORVO_LAB
# A match against a person from the play button of the game's window: the game's smoke run (boot online, the
# menus, play, the whole match, the post-match screen) and a scripted second player (orvo-lab netplay)
# search in one queue of orvo-services and play each other, once on the dedicated orvo-host the services
# start for them and once hosted by the window's game. Both see the same goals as the host, and each
# player's record holds the match afterwards.
set -u
ORVO="$1"; SERVICES="$2"; HOST="$3"; LAB="$4"
WORK="$(mktemp -d)"; trap 'kill $(jobs -p) 2>/dev/null; wait 2>/dev/null; rm -rf "$WORK"' EXIT
fail() {
  echo "FAIL: $*"
  for f in "$WORK"/*.out; do echo "== $f"; grep -v "^\s*$" "$f" | tail -n 80; done
  exit 1
}
source "$(dirname "$0")/../../../tools/start_services.sh"
export GAMESERVER_SECRET=window-netplay-secret
LENGTH=40

# Plays one match: NAME, then the services' own switches. The outputs are NAME-*.out.
play() {
  local name="$1"; shift
  start_services "$SERVICES" "$WORK/$name-services.out" --content "$ORVO_CONTENT" --data "$WORK/$name-data" \
    --solo-after-polls 1000 "$@" || fail "$name: the services did not start"
  local services=$SERVICES_PID url=$SERVICES_URL
  # The scripted player searches first; the window's search, after its boot and menus, finds it waiting.
  "$LAB" netplay --services "$url" --login-id "$(cat /proc/sys/kernel/random/uuid)" --queue local \
    --length $LENGTH >"$WORK/$name-lab.out" 2>&1 & local lab=$!
  ORVO_HOME="$WORK/$name-home" ORVO_ENV_URL="$url/" "$ORVO" -runSmokeTests --online \
    >"$WORK/$name-window.out" 2>&1 & local window=$!
  wait $window || fail "$name: the window's run ended with status $?"
  wait $lab || fail "$name: the scripted player's run failed"
  local window_saw lab_saw
  window_saw=$(grep -o "The match ended [0-9]* - [0-9]* (Finish" "$WORK/$name-window.out" | grep -o "[0-9]* - [0-9]*")
  lab_saw=$(grep -o "sees [0-9]* - [0-9]*" "$WORK/$name-lab.out" | grep -o "[0-9]* - [0-9]*")
  [ -n "$window_saw" ] || fail "$name: the window saw no finished match"
  [ "$window_saw" = "$lab_saw" ] || fail "$name: the window saw $window_saw, the scripted player $lab_saw"
  grep -q "The player's record holds the match: 1 matches" "$WORK/$name-window.out" ||
    fail "$name: the window's record does not hold the match"
  grep -q "record: 1 matches" "$WORK/$name-lab.out" || fail "$name: the scripted player's record does not hold the match"
  grep -q "buildStatus text='Smoke Tests succeeded'" "$WORK/$name-window.out" || fail "$name: the window's run failed"
  SEEN="$window_saw"
  kill $services 2>/dev/null; wait $services 2>/dev/null
}

# 1. On a dedicated host the services start: its own result names the same score, and it reported it.
play dedicated --game-server "$HOST" --match-seconds $LENGTH
grep -q "a DedicatedServer match" "$WORK/dedicated-lab.out" || fail "dedicated: the match was not on a dedicated host"
HOST_SCORE=$(grep -o "score [0-9]* - [0-9]*" "$WORK/dedicated-services.out" | head -1 | grep -o "[0-9]* - [0-9]*")
[ "$HOST_SCORE" = "$SEEN" ] || fail "the host's result ($HOST_SCORE) is not what the players saw ($SEEN)"

# 2. Hosted by the window's game (its search found the pair, so it plays at home and hosts).
play hosted
grep -q "a ClientHosted match.*playing away" "$WORK/hosted-lab.out" || fail "hosted: the window's game did not host"
echo "PASS"
