#!/bin/sh
# Runs one end-to-end test of the real program under Xvfb on an empty data folder.
#   run_program.sh PROGRAM SCENARIO
set -eu
program=$1
scenario=$2
here=$(cd "$(dirname "$0")" && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
XDG_DATA_HOME=$data xvfb-run -a -s "-screen 0 1024x768x24" \
    /usr/bin/python3 "$here/program_test.py" "$program" "$data" "$scenario"
