#!/usr/bin/env bash
# loopback_match.sh ORVO_HOST ORVO_LAB FIXTURES ORVO
set -u
HOST="$1"; LAB="$2"; FIX="$3"; GAME="$4"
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

start_host() {  # seconds -> sets PORT
  "$HOST" --port 0 --data "$FIX/match.json" --length "$1" >"$WORK/host.out" 2>&1 &
  HOST_PID=$!
  for _ in $(seq 100); do
    PORT=$(grep -o "port [0-9]*" "$WORK/host.out" | cut -d' ' -f2)
    [ -n "$PORT" ] && return 0
    sleep 0.1
  done
  fail "the host did not start"
}
client() {  # user script out [ticket]
  exec "$LAB" match --script "$2" --connect "127.0.0.1:$PORT" --user "$1" --room loopback-match ${4:+--ticket "$4"} \
    >"$WORK/$3.out" 2>&1
}
printf 'length 10\n' >"$WORK/ten.match"

# 1. A real match from the clients' inputs: both clients see the host's score; a stranger, and a
#    participant's user id without its ticket, are refused; the player's own ticket takes its seat back
#    from an older connection of it.
start_host 10
client home-user "$WORK/ten.match" home-old & OLD_PID=$!
sleep 2
# Knowing a participant's user id is not enough: without its ticket the seat stays free for its player.
timeout 4 "$LAB" match --script "$WORK/ten.match" --connect "127.0.0.1:$PORT" --user away-user --room loopback-match \
  --ticket 0000000000000000000000000000000000000000000000000000000000000000 >"$WORK/impostor.out" 2>&1
# The player comes back on a new connection (a restart) while its old one still holds the seat.
client home-user "$WORK/ten.match" home & HOME_PID=$!
wait $OLD_PID
client away-user "$WORK/ten.match" away & AWAY_PID=$!
sleep 3
timeout 4 "$LAB" match --script "$WORK/ten.match" --connect "127.0.0.1:$PORT" --user stranger --room loopback-match \
  >"$WORK/stranger.out" 2>&1
wait $HOME_PID $AWAY_PID
wait $HOST_PID || fail "the host did not exit 0"
grep -q "early exit None" "$WORK/host.out" || fail "the host's match did not play to its end"
SCORE=$(grep -o "score [0-9]* - [0-9]*" "$WORK/host.out" | cut -d' ' -f2-)
[ -n "$SCORE" ] || fail "the host printed no score"
grep -q "client home-user sees $SCORE" "$WORK/home.out" || fail "home did not see the host's $SCORE"
grep -q "client away-user sees $SCORE" "$WORK/away.out" || fail "away did not see the host's $SCORE"
grep -q "client home-user ended: Results" "$WORK/home.out" || fail "the returning home player did not play to the end"
! grep -q "ended: Results" "$WORK/home-old.out" || fail "the older connection kept the seat"
# Three home footballers and four away, each side with its goalkeeper, replicated to both clients.
grep -q "client home-user sees 9 players on the pitch" "$WORK/home.out" || fail "home did not see both squads"
grep -q "client away-user sees 9 players on the pitch" "$WORK/away.out" || fail "away did not see both squads"
grep -q "Refused" "$WORK/stranger.out" || fail "the stranger was not refused"
grep -q "Refused" "$WORK/impostor.out" || fail "a join with another's user id and no valid ticket was not refused"

# 2. The game's window joins the host and plays the match to its end, seeing the host's score.
start_host 10
client away-user "$WORK/ten.match" away3 & AWAY_PID=$!
timeout 200 "$GAME" --connect "127.0.0.1:$PORT" --user home-user --room loopback-match --data "$FIX/match.json" \
  >"$WORK/window.out" 2>&1 || fail "the window's match did not end well"
wait $AWAY_PID
wait $HOST_PID || fail "the host did not exit 0 after the window's match"
SCORE=$(grep -o "score [0-9]* - [0-9]*" "$WORK/host.out")
grep -q "early exit None" "$WORK/window.out" || fail "the window's match did not play to its end"
grep -q "$SCORE" "$WORK/window.out" || fail "the window did not see the host's $SCORE"

# 3. Away's process dies mid-match: the host ends with the disconnect outcome, away conceding.
printf 'length 60\n' >"$WORK/long.match"
start_host 60
client home-user "$WORK/long.match" home2 & HOME_PID=$!
client away-user "$WORK/long.match" away2 & AWAY_PID=$!
sleep 8  # set-up, start and kick-off are over: the match is running
kill -9 $AWAY_PID
wait $HOST_PID || fail "the host did not exit 0 after the disconnect"
wait $HOME_PID
grep -q "early exit OpponentDisconnect" "$WORK/host.out" || fail "the host's match did not end with OpponentDisconnect"
grep -q "outcome HomeWin" "$WORK/host.out" || fail "the side that left did not concede"
grep -q "client home-user ended: OpponentDisconnect" "$WORK/home2.out" || fail "home was not told the opponent left"
# 4. The host dies mid-match: the window's match ends with the network error instead of waiting on.
start_host 60
client away-user "$WORK/long.match" away4 & AWAY_PID=$!
(sleep 12; kill -9 $HOST_PID) &
timeout 120 "$GAME" --connect "127.0.0.1:$PORT" --user home-user --room loopback-match --data "$FIX/match.json" \
  >"$WORK/window-lost.out" 2>&1 || fail "the window did not end its match when the host went away"
grep -q "early exit NetworkError" "$WORK/window-lost.out" || fail "the window's match did not end with the network error"
wait $AWAY_PID
echo "PASS"
