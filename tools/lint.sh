#!/bin/sh
# The linters of `make lint` besides clang-format, each over every file of its language, as the
# repository configures them: shellcheck on the shell scripts, flake8 on the Python (.flake8),
# clang-tidy on the C++ (.clang-tidy, tests/.clang-tidy). Each prints what it found; exits
# non-zero when one found anything.
#   lint.sh JOBS
set -u
jobs=$1
tidy=build-tidy
status=0

# The repository's files (new ones too) whose name ends in $1 or whose first line starts a
# program matched by $2.
scripts() {
    # shellcheck disable=SC2016 # awk's program, in awk's own syntax
    git ls-files -z --cached --others --exclude-standard | xargs -0 awk -v suffix="$1" \
        -v program="$2" 'FNR == 1 {
            n = length(suffix)
            if (substr(FILENAME, length(FILENAME) - n + 1) == suffix || $0 ~ ("^#!" program))
                print FILENAME
            nextfile
        }'
}

shell=$(scripts .sh '(/usr)?/bin/(env )?(ba|da)?sh( |$)')
# shellcheck disable=SC2086 # one file name a word: the repository's names have no spaces
shellcheck $shell || { echo "shellcheck found the above"; status=1; }
echo "shellcheck: $(echo "$shell" | wc -l) scripts"

python=$(scripts .py '(/usr)?/bin/(env )?python3?( |$)')
# shellcheck disable=SC2086 # as above
flake8 $python || { echo "flake8 found the above"; status=1; }
echo "flake8: $(echo "$python" | wc -l) files"

# clang-tidy reads each source file alone, so its compilation database is one of a build without
# unity files: configured only, with nothing built but what Qt's moc writes for the files that
# include it.
cmake -S . -B "$tidy" -G Ninja -DCMAKE_UNITY_BUILD=OFF -DCOILIX_TESTS=ON >/dev/null || exit 1
autogen=$(ninja -C "$tidy" -t targets all | sed -n 's/^\([A-Za-z0-9_]*_autogen\): phony$/\1/p')
# shellcheck disable=SC2086 # the targets' names, one a word
[ -z "$autogen" ] || cmake --build "$tidy" --target $autogen >/dev/null || exit 1
# The repository's own sources, not those CMake writes; the largest first, so that the last to
# finish are short.
# Left out: tests/text/text_table_test.cpp, on which clang-tidy 14 crashes (evaluating a local
# TextTable, 2 000 strings, as a constant).
here=$(pwd -P)
cxx=$(sed -n 's/^  "file": "\(.*\)"$/\1/p' "$tidy/compile_commands.json" | grep "^$here/" |
    grep -v -e "^$here/build" -e "^$here/tests/text/text_table_test.cpp$" | xargs ls -S)
# Each file's findings are printed together, when its run ends.
# shellcheck disable=SC2016 # the command's own variables, expanded by the shell xargs starts
echo "$cxx" | xargs -P "$jobs" -n 1 sh -c \
    'out=$(clang-tidy -p "$0" --quiet "$1" 2>&1) || { printf "%s\n" "$out"; exit 1; }' "$tidy" ||
    { echo "clang-tidy found the above"; status=1; }
echo "clang-tidy: $(echo "$cxx" | wc -l) files"
exit "$status"
