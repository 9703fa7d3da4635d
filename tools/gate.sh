#!/bin/sh
# The full gate of `make test`, in three phases on the machine's cores:
#   1. the normal build, with the linters beside it at a lower priority: everything after needs
#      the build;
#   2. its tests, the package and the sanitizers' and the fuzzers' builds with their tests, side by
#      side: the tests of the real program, above all the two kill tests, mostly wait on it, so the
#      other builds compile meanwhile;
#   3. the fuzz harnesses, each with a core to itself for its time.
# Each stage is a target of the Makefile; its output goes to build-gate/<stage>.log and shows when
# it ends. At the end a table gives each stage's start, wall time, processor time and result (from
# build-gate/stages), also when one failed. Exits non-zero when a stage failed.
#   gate.sh FUZZ_SECONDS
set -u
fuzz_seconds=$1
gate=build-gate
rm -rf "$gate" && mkdir -p "$gate" || exit 1
date +%s.%N >"$gate/start"
# The time the machine's host took from it (steal, in the hundredths of a second of /proc/stat).
awk '$1 == "cpu" { print $9 }' /proc/stat >"$gate/steal"
# Each stage is a make of its own, not a part of the make that runs this script.
unset MAKEFLAGS MFLAGS MAKELEVEL

# stage NAME TARGET...: makes the targets as the stage NAME. With $niceness set, it runs at that
# lower priority.
niceness=0
stage() {
    name=$1
    shift
    status=0
    sh tools/gate_stage.sh "$gate" "$name" nice -n "$niceness" make --no-print-directory "$@" \
        >"$gate/$name.log" 2>&1 || status=$?
    [ "$status" != 0 ] || touch "$gate/$name.passed"
    # shellcheck disable=SC2016 # the command's own arguments, expanded by the shell flock starts
    flock "$gate/output" sh -c 'cat "$1"; [ "$2" = 0 ] || echo "*** $3 failed"' - \
        "$gate/$name.log" "$status" "$name"
    return "$status"
}

finish() {
    sh tools/gate_table.sh "$gate"
    exit "$1"
}

failed=0
# The linters (make lint: clang-format, shellcheck, flake8 and clang-tidy, which takes minutes of
# processor time on a fresh clone) take what the builds leave, from the start beside them to the
# end of the second phase.
niceness=10 stage lint lint &
lint=$!
stage build build || { wait "$lint"; finish 1; }

stage tests normal-tests &
tests=$!
stage package test-package &
package=$!
# The builds yield to the tests: those of the real program watch it draw its pictures in time.
# The sanitizer build and its tests take longest, so the fuzz and thread builds yield to it too.
{ niceness=5 stage build-asan build-asan && stage tests-asan asan-tests; } &
asan=$!
{
    niceness=15 stage build-fuzz build-fuzz && niceness=15 stage build-tsan build-tsan &&
        stage tests-tsan thread-tests
} &
others=$!
for job in $lint $tests $package $asan $others; do
    wait "$job" || failed=1
done

if [ -f "$gate/build-fuzz.passed" ]; then
    stage fuzz fuzz-runs FUZZ_RUN_SECONDS="$fuzz_seconds" || failed=1
fi
finish "$failed"
