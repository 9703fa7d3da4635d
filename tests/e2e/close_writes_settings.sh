#!/bin/sh
# Starts the real program under Xvfb on an empty data folder, closes its window as a window
# manager would, and checks the Settings.bin it leaves.
set -eu
program=$1
here=$(cd "$(dirname "$0")" && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
XDG_DATA_HOME=$data xvfb-run -a -s "-screen 0 1024x768x24" \
    /usr/bin/python3 "$here/close_writes_settings.py" "$program" "$data"
