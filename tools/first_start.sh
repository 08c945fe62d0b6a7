#!/usr/bin/env bash
# first_start.sh ORVO [GAME ARGUMENTS...]
# A new player's first start in the game's window, on a player folder of its own: the smoke run's first-start
# steps (consent, the welcome, the tutorial match's first screen, left through its menu) must reach the home
# screen. Ends with the game's exit status.
set -u
orvo="$1"
shift
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT INT TERM
ORVO_HOME="$scratch/home" "$orvo" -runSmokeTests -smokeGroup FirstStart "$@"
