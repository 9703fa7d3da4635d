#!/bin/sh
# Kills the real program while it writes its files and checks the data folder after each kill.
#   run_crash.sh PROGRAM WITNESS_SHIM
# The test starts its own Xvfb displays, one for each program it drives at a time.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exec /usr/bin/python3 "$here/crash_test.py" "$1" "$2"
