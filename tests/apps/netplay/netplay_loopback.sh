#!/usr/bin/env bash
# netplay_loopback.sh ORVO_SERVICES ORVO_HOST ORVO_LAB
set -u
SERVICES="$1"; HOST="$2"; LAB="$3"
WORK="$(mktemp -d)"; trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*"; for f in "$WORK"/*.out; do echo "== $f"; cat "$f"; done; exit 1; }
export GAMESERVER_SECRET=netplay-test-secret
LENGTH=12

source "$(dirname "$0")/../../../tools/start_services.sh"
start_services "$SERVICES" "$WORK/services.out" --data "$WORK/data" --game-server "$HOST" --match-seconds $LENGTH \
  --solo-after-polls 120
URL=$SERVICES_URL
[ -n "$URL" ] || fail "the services did not start"

# Plays one match between two fresh players in QUEUE; the outputs are NAME-a.out and NAME-b.out.
play() {  # name queue authority
  "$LAB" netplay --services "$URL" --login-id "$(cat /proc/sys/kernel/random/uuid)" --queue "$2" --length $LENGTH \
    >"$WORK/$1-a.out" 2>&1 & A=$!
  "$LAB" netplay --services "$URL" --login-id "$(cat /proc/sys/kernel/random/uuid)" --queue "$2" --length $LENGTH \
    >"$WORK/$1-b.out" 2>&1 & B=$!
  wait $A || fail "$1: the first player's run failed"
  wait $B || fail "$1: the second player's run failed"
  for side in a b; do
    grep -q "a $3 match" "$WORK/$1-$side.out" || fail "$1: player $side was not given a $3 match"
    grep -q "record: 1 matches" "$WORK/$1-$side.out" || fail "$1: player $side's record does not hold the match"
  done
  SEEN_A=$(grep -o "sees [0-9]* - [0-9]*" "$WORK/$1-a.out")
  SEEN_B=$(grep -o "sees [0-9]* - [0-9]*" "$WORK/$1-b.out")
  [ -n "$SEEN_A" ] && [ "$SEEN_A" = "$SEEN_B" ] || fail "$1: the players saw different scores ('$SEEN_A', '$SEEN_B')"
  grep -q "playing home" "$WORK/$1-a.out" "$WORK/$1-b.out" || fail "$1: nobody played at home"
  grep -q "playing away" "$WORK/$1-a.out" "$WORK/$1-b.out" || fail "$1: nobody played away"
}

# 1. On a dedicated host the services start: its own result names the same score, and it reported it.
play dedicated local DedicatedServer
for _ in $(seq 50); do grep -q "The game server of match .* ended" "$WORK/services.out" && break; sleep 0.2; done
grep -q "The game server of match .* ended with status 0" "$WORK/services.out" || fail "the game server did not end well"
HOST_SCORE=$(grep -o "score [0-9]* - [0-9]*" "$WORK/services.out" | head -1 | sed 's/score/sees/')
[ "$HOST_SCORE" = "$SEEN_A" ] || fail "the host's result ('$HOST_SCORE') is not what the players saw ('$SEEN_A')"
grep -q "the services recorded the result" "$WORK/services.out" || fail "the host did not report its result"
# The computer's passes on the two remote clients reach the host as passes (to a receiver it names).
EXECUTED=$(cat "$WORK"/dedicated-*.out | awk '/executed [0-9]+ passes/ {n += $5} END {print n + 0}')
RECORDED=$(grep -o "TotalPasses: [0-9]*" "$WORK/services.out" | head -2 | awk '{n += $2} END {print n + 0}')
[ "${EXECUTED:-0}" -gt 0 ] && [ $((2 * ${RECORDED:-0})) -ge "$EXECUTED" ] ||
  fail "the clients executed ${EXECUTED:-0} passes, the host recorded ${RECORDED:-0}"

# 2. Hosted by one player's game, the other joining it.
play hosted local_no_server ClientHosted
echo "PASS"
