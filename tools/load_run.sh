#!/bin/sh
# load_run.sh ORVO GAMES
# Runs the load run of GAMES matches ("LOAD_TEST_NUM_GAMES") in a home folder of its own, made fresh for the
# run, so that it starts as a new player and shares no save with other runs. Ends with the game's exit status.
set -eu
orvo="$1"
games="$2"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT INT TERM
status=0
ORVO_HOME="$home" LOAD_TEST_NUM_GAMES="$games" "$orvo" -runLoadTests || status=$?
exit "$status"
