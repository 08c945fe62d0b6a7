#!/bin/sh
# smoke_run.sh ORVO [ARGUMENTS...]
# Runs the smoke run in a home folder of its own, made fresh for the run, so that it starts as a new player and
# shares no save or settings with the other tests of the build. Ends with the game's exit status.
set -eu
orvo="$1"
shift
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT INT TERM
status=0
ORVO_HOME="$home" "$orvo" -runSmokeTests "$@" || status=$?
exit "$status"
