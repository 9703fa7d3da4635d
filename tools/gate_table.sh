#!/bin/sh
# Prints the stages of `make test` from GATE/stages: when each began after the start of the run,
# its wall time and processor time, and whether it passed; then the run's own wall time.
#   gate_table.sh GATE
gate=$1
[ -f "$gate/stages" ] || exit 0
now=$(date +%s.%N)
stolen=
if [ -f "$gate/steal" ]; then
    stolen=$(awk -v before="$(cat "$gate/steal")" '$1 == "cpu" { print $9 - before }' /proc/stat)
fi
sort -k2,2n "$gate/stages" | awk -v origin="$(cat "$gate/start")" -v now="$now" -v stolen="$stolen" '
    function clock(s) { s = int(s + 0.5); return sprintf("%d:%02d", s / 60, s % 60) }
    BEGIN {
        print ""
        printf "%-14s %7s %7s %8s  %s\n", "stage", "began", "wall", "cpu s", "result"
    }
    {
        printf "%-14s %7s %7s %8d  %s\n", $1, clock($2 - origin), clock($3 - $2), $4,
            $5 == 0 ? "passed" : "FAILED (" $5 ")"
        cpu += $4
    }
    END {
        printf "%-14s %7s %7s %8d\n", "make test", "", clock(now - origin), cpu
        if (stolen != "") printf "(the host took %d s of processor time from this machine)\n", stolen / 100
    }'
