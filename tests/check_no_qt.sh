#!/bin/sh
# Fails when a logic folder includes a Qt header, or when a folder that must be checked is gone.
#   check_no_qt.sh SOURCE_DIR FOLDER... [--when-present FOLDER...]
# The folders before --when-present must exist; those after it are checked once they exist.
set -u
source_dir=$1
shift
required=1
checked=""
status=0
for folder in "$@"; do
    if [ "$folder" = "--when-present" ]; then
        required=0
        continue
    fi
    if [ ! -d "$source_dir/$folder" ]; then
        if [ "$required" = 1 ]; then
            echo "missing logic folder: $folder" >&2
            status=1
        fi
        continue
    fi
    checked="$checked $folder"
done
[ -n "$checked" ] || { echo "no folder to check" >&2; exit 1; }

cd "$source_dir" || exit 1
# grep: 0 a Qt include found, 1 none, 2 a folder or file it could not read.
# shellcheck disable=SC2086
grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]Q' $checked
case $? in
    0)
        echo "a logic folder includes a Qt header (above)" >&2
        status=1
        ;;
    1) ;;
    *)
        echo "the logic folders could not be searched" >&2
        status=1
        ;;
esac
exit $status
