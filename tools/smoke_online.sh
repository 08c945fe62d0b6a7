#!/usr/bin/env bash
# smoke_online.sh ORVO ORVO_SERVICES [GAME ARGUMENTS...]
# The smoke run against the local services: starts orvo-services on a free port with a data folder of its own
# (a lone search plays the computer after --solo-after-polls polls), boots the game online against it with a
# player folder of its own, and ends with the game's exit status. The services' log follows the game's.
set -u
orvo="$1"
services="$2"
shift 2
scratch="$(mktemp -d)"
services_pid=""
cleanup() {
  [ -n "$services_pid" ] && kill "$services_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT INT TERM
source "$(dirname "$0")/start_services.sh"
if ! start_services "$services" "$scratch/services.out" --content "$ORVO_CONTENT" --data "$scratch/data" \
  --solo-after-polls 2; then
  echo "smoke_online: orvo-services did not start" >&2
  cat "$scratch/services.out" >&2
  exit 2
fi
services_pid=$SERVICES_PID
status=0
ORVO_HOME="$scratch/home" ORVO_ENV_URL="$SERVICES_URL/" "$orvo" -runSmokeTests --online "$@" || status=$?
echo "== orvo-services"
cat "$scratch/services.out"
exit "$status"
