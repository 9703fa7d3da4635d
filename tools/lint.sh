#!/bin/sh
# The linters of `make lint` besides clang-format, each over every file of its language, as the
# repository configures them: shellcheck on the shell scripts, flake8 on the Python (.flake8),
# clang-tidy on the C++ (tools/tidy.py). Each prints what it found; exits non-zero when one found
# anything.
#   lint.sh JOBS
set -u
jobs=$1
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

# clang-tidy, on the files changed since they last passed.
python3 tools/tidy.py "$jobs" || status=1
exit "$status"
