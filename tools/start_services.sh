# Sourced by the scripts that run the game against the local services: start_services PROGRAM LOG [SWITCHES...]
# starts orvo-services on a free port (no ping echo) with the switches given, its output in LOG, and waits up to
# thirty seconds (a loaded machine starting a sanitised build) for it to listen. Sets SERVICES_URL
# (http://127.0.0.1:PORT) and SERVICES_PID; returns 1 when it did not start.
start_services() {
  local program="$1" log="$2"
  shift 2
  "$program" --port 0 --echo-port -1 "$@" >"$log" 2>&1 &
  SERVICES_PID=$!
  SERVICES_URL=""
  for _ in $(seq 300); do
    SERVICES_URL=$(grep -o "listening on http://[0-9.:]*" "$log" | cut -d' ' -f3)
    [ -n "$SERVICES_URL" ] && return 0
    sleep 0.1
  done
  return 1
}
