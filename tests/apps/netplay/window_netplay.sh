#!/usr/bin/env bash
# window_netplay.sh ORVO ORVO_SERVICES ORVO_HOST
# Two game windows play each other from their play buttons: each window's smoke run (boot online, the menus,
# play, the whole match, the post-match screen) searches in one queue of orvo-services, which pairs them. A
# scripted person plays the first window's footballer on its keyboard and mouse until his side has scored.
# Once on the dedicated orvo-host the services start for them, once hosted by one of the two windows' games.
# Each time both windows see the same score, the host's own result names it, and each player's record holds
# the match afterwards; a person who did not score plays another match, as a player would, at most three.
# NETPLAY_KEEP=DIR keeps the windows', services' and host's output in DIR.
set -u
ORVO="$1"; SERVICES="$2"; HOST="$3"
WORK="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null; wait 2>/dev/null; [ -n "${NETPLAY_KEEP:-}" ] && cp -r "$WORK" "$NETPLAY_KEEP"; rm -rf "$WORK"' EXIT
fail() {
  echo "FAIL: $*"
  for f in "$WORK"/*.out; do echo "== $f"; grep -v "^\s*$" "$f" | grep -v "Localization" | tail -n 60; done
  exit 1
}
source "$(dirname "$0")/../../../tools/start_services.sh"
export GAMESERVER_SECRET=window-netplay-secret
# Long enough for the scripted person to have the ball several times on a dedicated host, whose shots travel
# the link; a computer footballer's tackle during his charge takes some of them away.
LENGTH=120
MATCHES=3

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
# Whether the window's game reached the match: it joined a host or hosted one.
reached_match() {
  grep -q "Joined \".*\" as\|Session \".*\" started as Host" "$WORK/$1.out"
}
# Whether the dedicated host of match NAME gave its set-up up (the games' frames too slow to set it up in time).
host_setup_failed() {
  grep -q "validity SetupFail" "$WORK/$1-services.out" 2>/dev/null
}
# Plays one match between two windows, NAME-a (the scripted person's) and NAME-b, against the services
# started with the switches given; both must end well and have seen the same score. Sets SAW_A, and SCORED
# when his side scored. Returns 2, and checks nothing, when the match never began: neither game reached it
# (on a loaded machine a game can miss its own start-up's time limits, and its partner finds nobody to play),
# or the host gave up its set-up.
two_windows() {
  local name="$1"; shift
  start_services "$SERVICES" "$WORK/$name-services.out" --content "$ORVO_CONTENT" --data "$WORK/$name-data" \
    --solo-after-polls 1000 "$@" || fail "$name: the services did not start"
  local services=$SERVICES_PID
  window "$name-a" "$SERVICES_URL" --scripted-person & local first=$!
  window "$name-b" "$SERVICES_URL" & local second=$!
  wait $first; local status_a=$?
  wait $second; local status_b=$?
  if [ $status_a != 0 ] || [ $status_b != 0 ]; then
    if { ! reached_match "$name-a" && ! reached_match "$name-b"; } || host_setup_failed "$name"; then
      echo "$name: the games did not reach the match's kick-off (statuses $status_a and $status_b)"
      kill $services 2>/dev/null; wait $services 2>/dev/null
      return 2
    fi
    [ $status_a = 0 ] || fail "$name: the first window's run ended with status $status_a"
    fail "$name: the second window's run ended with status $status_b"
  fi
  window_check "$name-a"
  SAW_A=$SAW
  window_check "$name-b"
  local saw_b=$SAW
  [ -n "$SAW_A" ] && [ "$SAW_A" = "$saw_b" ] || fail "$name: the windows saw '$SAW_A' and '$saw_b'"
  # His keys and mouse reached the match (the match's input raised his shots).
  grep "The scripted person:" "$WORK/$name-a.out" | sed "s/.*\] /$name: /"
  SCORED=""
  grep -q "The scripted person's side scored" "$WORK/$name-a.out" && [ "$SAW_A" != "0 - 0" ] && SCORED=1
  # The host's frames or the link gave way under load: named, so a failure shows where the time went.
  grep -h "frames stalled" "$WORK/$name-a.out" "$WORK/$name-b.out" | sed "s/.*\] /$name: /" | sort | uniq -c
  # The services hand a dedicated host's result on once it ended: they stay until it has (bounded).
  case " $* " in
    *" --game-server "*)
      for _ in $(seq 300); do grep -q "The game server of match .* ended" "$WORK/$name-services.out" && break; sleep 0.2; done ;;
  esac
  kill $services 2>/dev/null; wait $services 2>/dev/null
}

# 1. On a dedicated host the services start for the two windows: both joined it, and its own result names the
#    score both saw, and it reported it.
dedicated() {
  local name="$1"
  two_windows "$name" --game-server "$HOST" --match-seconds $LENGTH || return
  local joins hosts host_saw
  joins=$(cat "$WORK/$name-a.out" "$WORK/$name-b.out" | grep -c "Joined \".*\" as")
  hosts=$(cat "$WORK/$name-a.out" "$WORK/$name-b.out" | grep -c "Session \".*\" started as Host")
  [ "$joins" = 2 ] && [ "$hosts" = 0 ] || fail "$name: $joins windows joined the host and $hosts hosted"
  grep -q "The game server of match .* ended with status 0" "$WORK/$name-services.out" ||
    fail "$name: the game server did not end well"
  host_saw=$(grep -o "score [0-9]* - [0-9]*" "$WORK/$name-services.out" | head -1 | grep -o "[0-9]* - [0-9]*")
  [ "$host_saw" = "$SAW_A" ] || fail "$name: the host's result is '$host_saw', the windows saw '$SAW_A'"
  echo "$name: both windows and the host: $SAW_A"
}
# 2. Started without a game server, the services pair the two windows for a match one window's game hosts:
#    the hosting window's result is the host's own record, and the other window's equals it.
hosted() {
  local name="$1"
  two_windows "$name" || return
  local joins hosts
  hosts=$(cat "$WORK/$name-a.out" "$WORK/$name-b.out" | grep -c "Session \".*\" started as Host")
  joins=$(cat "$WORK/$name-a.out" "$WORK/$name-b.out" | grep -c "Joined \".*\" as")
  [ "$hosts" = 1 ] && [ "$joins" = 1 ] || fail "$name: $hosts windows hosted and $joins joined"
  echo "$name: both windows (the host's record and the joined one's): $SAW_A"
}
# Plays the kind of match named until the scripted person's side scored in one. Games that did not reach
# their match, or whose match never began, are started again, as their players would, once per match.
until_he_scores() {
  local kind="$1" restarts=0 match=0 attempt=0
  while [ $match -lt $MATCHES ]; do
    attempt=$((attempt + 1))
    SCORED=""
    "$kind" "$kind-$attempt"
    if [ $? = 2 ]; then
      restarts=$((restarts + 1))
      [ $restarts -le $MATCHES ] || fail "$kind: the match did not begin $restarts times"
      continue
    fi
    match=$((match + 1))
    [ -n "$SCORED" ] && return 0
    echo "$kind-$attempt: the scripted person's side did not score ($SAW_A): he plays another match"
  done
  fail "$kind: no goal in the $MATCHES matches the scripted person played"
}

until_he_scores dedicated
until_he_scores hosted
echo "PASS"
