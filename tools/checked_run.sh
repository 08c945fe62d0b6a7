#!/usr/bin/env bash
# Runs one program for a CTest entry and holds it to its exit status as well as its output:
#   checked_run.sh <expected status> <program> [arguments...]
# The program's output passes through; the last line says whether the status was the expected one. An entry
# built with orvo_program_test fails on "checked-run: FAILED" and on any sanitizer report, whatever else the
# output matched.
set -u
if [ $# -lt 2 ]; then
  echo "usage: checked_run.sh <expected status> <program> [arguments...]" >&2
  exit 2
fi
expected="$1"; shift
"$@"
status=$?
if [ "$expected" = "nonzero" ]; then
  if [ "$status" -ne 0 ]; then echo "checked-run: exit status $status, as expected"; exit 0; fi
elif [ "$status" -eq "$expected" ]; then
  echo "checked-run: exit status $status, as expected"
  exit 0
fi
echo "checked-run: FAILED: $1 ended with exit status $status, expected $expected"
exit 1
