#!/bin/sh
# Fails when a folder of the program includes a folder above its own layer, when a folder other
# than platform/qt and main includes a Qt header, or when a folder of the layers is gone.
#   check_layers.sh SOURCE_DIR
#
# The layers, top down; a folder may include its own layer and those below it:
#   main
#   app
#   screens
#   online
#   game, records
#   settings, text
#   platform
#   core
# platform/qt and platform/fake implement platform: they stand on its layer, and only main
# includes platform/qt; nothing of the program includes platform/fake (the tests do).
# Only platform/qt and main include Qt headers.
set -u
source_dir=$1
layers="main
app
screens
online
game records
settings text
platform platform/qt platform/fake
core"
status=0

folders=$(echo "$layers" | tr ' ' '\n')
for folder in $folders; do
    if [ ! -d "$source_dir/$folder" ]; then
        echo "missing folder of the layers: $folder" >&2
        status=1
    fi
done
cd "$source_dir" || exit 1

# Every quoted include of every source file of the layers, as file:line:text.
# grep: 0 found, 1 none, 2 a folder or file it could not read.
# shellcheck disable=SC2086 # $folders: one folder a word, split on purpose
includes=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' $folders)
[ $? -le 1 ] || { echo "the folders could not be searched" >&2; exit 1; }

echo "$includes" | sort -u | awk -v layers="$layers" '
    BEGIN {
        n = split(layers, rows, "\n")
        for (i = 1; i <= n; ++i) {
            m = split(rows[i], names, " ")
            for (j = 1; j <= m; ++j) floor_of[names[j]] = n - i
        }
        bad = 0
    }
    # The folder of a path: platform/qt and platform/fake count apart from platform.
    function folder_of(path,   parts) {
        split(path, parts, "/")
        if (parts[1] == "platform" && (parts[2] == "qt" || parts[2] == "fake")) {
            return parts[1] "/" parts[2]
        }
        return parts[1]
    }
    $0 != "" {
        file = $0
        sub(/:.*/, "", file)
        included = $0
        sub(/^[^"]*"/, "", included)
        sub(/".*/, "", included)
        if (index(included, "/") == 0) next
        own = folder_of(file)
        target = folder_of(included)
        if (!(target in floor_of)) next
        refused = floor_of[target] > floor_of[own]
        if (target == "platform/qt" && own != "main" && own != "platform/qt") refused = 1
        if (target == "platform/fake" && own != "platform/fake") refused = 1
        if (refused) {
            print $0
            bad = 1
        }
    }
    END { exit bad }
' || {
    echo "an include reaches above its own layer (above)" >&2
    status=1
}

# shellcheck disable=SC2046 # the folders, one a word, split on purpose
grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]Q' \
    $(echo "$folders" | grep -vx 'main\|platform/qt') --exclude-dir=qt
case $? in
    0)
        echo "a folder other than platform/qt and main includes a Qt header (above)" >&2
        status=1
        ;;
    1) ;;
    *)
        echo "the folders could not be searched for Qt headers" >&2
        status=1
        ;;
esac
exit $status
