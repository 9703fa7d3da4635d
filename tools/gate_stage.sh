#!/bin/sh
# Runs one stage of `make test` and notes its name, its start and end (seconds since the epoch),
# the processor time it took and its exit status as a line of GATE/stages.
#   gate_stage.sh GATE NAME COMMAND [ARGUMENT...]
gate=$1
name=$2
shift 2
start=$(date +%s.%N)
status=0
"$@" || status=$?
end=$(date +%s.%N)
# The second line of `times`: the user and system time of the children, the stage's command and
# everything it started and waited for. Written to a file: in a pipe or a command substitution,
# `times` would run in a subshell, which has no children.
times >"$gate/times.$$"
cpu=$(awk 'NR == 2 {
    total = 0
    for (i = 1; i <= 2; i++) { split($i, t, /[ms]/); total += t[1] * 60 + t[2] }
    printf "%.0f", total
}' "$gate/times.$$")
rm -f "$gate/times.$$"
echo "$name $start $end $cpu $status" >>"$gate/stages"
exit "$status"
