#!/bin/sh
# smoke_with_broken_screen.sh ORVO TEMPLATE
# Runs the smoke run over a copy of the game's content ($ORVO_CONTENT) in which the screen template TEMPLATE
# (a path below the content, such as ui/home/UIHomeScreen.yaml) names a component that does not exist, so that
# the screen cannot be made and the run must fail. Ends with the game's exit status.
set -eu
orvo="$1"
template="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT INT TERM
cp -R "$ORVO_CONTENT/." "$scratch/"
[ -f "$scratch/$template" ] || { echo "smoke_with_broken_screen: no template $template" >&2; exit 2; }
printf 'name: %s\ncomponents:\n  - type: NoSuchScreenComponent\n' "$(basename "$template" .yaml)" >"$scratch/$template"
status=0
ORVO_CONTENT="$scratch" "$orvo" -runSmokeTests || status=$?
exit "$status"
