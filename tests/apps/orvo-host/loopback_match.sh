#!/usr/bin/env bash
# loopback_match.sh ORVO_HOST ORVO_LAB FIXTURES
set -u
HOST="$1"; LAB="$2"; FIX="$3"
WORK="$(mktemp -d)"; trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*"; for f in "$WORK"/*.out; do echo "== $f"; cat "$f"; done; exit 1; }
export GAMESERVER_SECRET=loopback-test-secret

# A malformed record: status 2 and a message naming the member.
echo '{"RoomCode": "x", "homeTeam": {"PlayerProfile": {"UserID": 7}}}' | "$HOST" --port 0 >"$WORK/bad.out" 2>&1
[ $? -eq 2 ] || fail "a malformed GameplayData did not end with status 2"
grep -q "homeTeam.PlayerProfile.UserID: is not a text" "$WORK/bad.out" || fail "the error does not name the member"
# A record the host cannot play is refused before it listens, naming what is wrong.
refused() {  # sed-expression message
  sed "$1" "$FIX/match.json" | "$HOST" --port 0 >"$WORK/refused.out" 2>&1
  [ $? -eq 2 ] || fail "a record with '$1' did not end with status 2"
  grep -q "$2" "$WORK/refused.out" || fail "the refusal of '$1' does not say '$2'"
  ! grep -q "listening" "$WORK/refused.out" || fail "the host listened before refusing '$1'"
}
refused 's/"Classic"/"FTUE"/' "MPGameModeName: the tutorial (FTUE) cannot be played on a dedicated host"
refused '0,/"NoAbility"/s//"Teleport"/' "homeTeam.SoccerPlayers\[0\].Character.AbilityId: \"Teleport\" is not an ability"
refused 's/"fin_vega"/"nobody"/' "awayTeam.SoccerPlayers\[1\].Character.CharacterId: \"nobody\" is not a character"
refused 's/"gk_ivy"/"fs_rico"/' "awayTeam.Goalkeeper.Character.CharacterId: \"fs_rico\" is not a goalkeeper"
env -u GAMESERVER_SECRET "$HOST" --port 0 --data "$FIX/match.json" >"$WORK/nosecret.out" 2>&1
[ $? -eq 2 ] || fail "a missing secret did not end with status 2"

start_host() {  # script -> sets PORT
  "$HOST" --port 0 --data "$FIX/match.json" --script "$1" >"$WORK/host.out" 2>&1 &
  HOST_PID=$!
  for _ in $(seq 100); do
    PORT=$(grep -o "port [0-9]*" "$WORK/host.out" | cut -d' ' -f2)
    [ -n "$PORT" ] && return 0
    sleep 0.1
  done
  fail "the host did not start"
}
client() {  # user script out
  exec "$LAB" match --script "$2" --connect "127.0.0.1:$PORT" --user "$1" --room loopback-match >"$WORK/$3.out" 2>&1
}

# 1. A scripted match: both clients see the host's score; a stranger, and a participant's user id without
#    its ticket, are refused.
start_host "$FIX/short.match"
client home-user "$FIX/short.match" home & HOME_PID=$!
# Knowing a participant's user id is not enough: without its ticket the seat stays free for its player.
timeout 4 "$LAB" match --script "$FIX/short.match" --connect "127.0.0.1:$PORT" --user away-user --room loopback-match \
  --ticket 0000000000000000000000000000000000000000000000000000000000000000 >"$WORK/impostor.out" 2>&1
client away-user "$FIX/short.match" away & AWAY_PID=$!
sleep 2
timeout 4 "$LAB" match --script "$FIX/short.match" --connect "127.0.0.1:$PORT" --user stranger --room loopback-match \
  >"$WORK/stranger.out" 2>&1
wait $HOME_PID $AWAY_PID
wait $HOST_PID || fail "the host did not exit 0"
grep -q "score 1 - 1" "$WORK/host.out" || fail "the host's result is not 1 - 1"
grep -q "outcome Draw" "$WORK/host.out" || fail "the host's outcome is not a draw"
grep -q "client home-user sees 1 - 1" "$WORK/home.out" || fail "home did not see 1 - 1"
grep -q "client away-user sees 1 - 1" "$WORK/away.out" || fail "away did not see 1 - 1"
# Three home footballers and four away, each side with its goalkeeper, replicated to both clients.
grep -q "client home-user sees 9 players on the pitch" "$WORK/home.out" || fail "home did not see both squads"
grep -q "client away-user sees 9 players on the pitch" "$WORK/away.out" || fail "away did not see both squads"
grep -q "Refused" "$WORK/stranger.out" || fail "the stranger was not refused"
grep -q "Refused" "$WORK/impostor.out" || fail "a join with another's user id and no valid ticket was not refused"

# 2. Away's process dies mid-match: the host ends with the disconnect outcome, away conceding.
printf 'length 60\nkickoff 0.2\ngoal 1 away\n' >"$WORK/long.match"
start_host "$WORK/long.match"
client home-user "$WORK/long.match" home2 & HOME_PID=$!
client away-user "$WORK/long.match" away2 & AWAY_PID=$!
sleep 8  # set-up, start and kick-off are over: the match is running
kill -9 $AWAY_PID
wait $HOST_PID || fail "the host did not exit 0 after the disconnect"
wait $HOME_PID
grep -q "early exit OpponentDisconnect" "$WORK/host.out" || fail "the host's match did not end with OpponentDisconnect"
grep -q "outcome HomeWin" "$WORK/host.out" || fail "the side that left did not concede"
grep -q "client home-user ended: OpponentDisconnect" "$WORK/home2.out" || fail "home was not told the opponent left"
echo "PASS"
