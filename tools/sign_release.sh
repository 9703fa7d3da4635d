#!/bin/sh
# Lays out the update site's folder for one release of the program.
#
#   tools/sign_release.sh PROGRAM_FILE SECRET_KEY OUT_FOLDER [VERSION]
#
# PROGRAM_FILE is copied as Coilix.txt and signed with the minisign SECRET_KEY into
# Coilix.txt.minisig (prehashed, the trusted comment "Coilix VERSION"). The signature is then
# checked against the public key the program is built with (COILIX_UPDATE_PUBLIC_KEY from the
# environment, else the default in CMakeLists.txt), so a release the program would refuse is
# never laid out. Lastversion.txt gets VERSION, by default the project VERSION of CMakeLists.txt;
# Appsize.txt the program's size in bytes; License_EN.txt and License_RU.txt are copied from
# assets/; Whatsnew_EN.txt and Whatsnew_RU.txt get a placeholder line unless they exist.
# Every text file is in Windows-1251 with CRLF line ends: the program reads lines in that code page.
set -eu

if [ $# -lt 3 ] || [ $# -gt 4 ]; then
    sed -n 's/^#   //p' "$0" | head -n 1 >&2
    exit 2
fi
program=$1
secret_key=$2
out=$3
root=$(cd "$(dirname "$0")/.." && pwd)
version=${4:-$(sed -n 's/^project(coilix VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")}
public_key=${COILIX_UPDATE_PUBLIC_KEY:-$(sed -n \
    's/^set(COILIX_UPDATE_PUBLIC_KEY "\([^"]*\)".*/\1/p' "$root/CMakeLists.txt")}
[ -n "$version" ] || { echo "no version given or found in CMakeLists.txt" >&2; exit 1; }
[ -f "$program" ] || { echo "no program file: $program" >&2; exit 1; }
[ -f "$secret_key" ] || { echo "no secret key: $secret_key" >&2; exit 1; }

# UTF-8 lines on standard input to Windows-1251 with CRLF line ends in FILE.
text() {
    sed 's/\r$//; s/$/\r/' | iconv -f UTF-8 -t CP1251 >"$1"
}

mkdir -p "$out"
cp "$program" "$out/Coilix.txt"
minisign -S -s "$secret_key" -m "$out/Coilix.txt" -x "$out/Coilix.txt.minisig" \
    -t "Coilix $version"
if ! minisign -V -q -P "$public_key" -m "$out/Coilix.txt" -x "$out/Coilix.txt.minisig"; then
    echo "the signature does not match the program's public key $public_key" >&2
    rm -f "$out/Coilix.txt.minisig"
    exit 1
fi

printf '%s\n' "$version" | text "$out/Lastversion.txt"
printf '%s\n' "$(wc -c <"$out/Coilix.txt" | tr -d ' ')" | text "$out/Appsize.txt"
# The licences are kept in Windows-1251 already: only their line ends change.
for language in EN RU; do
    sed 's/\r$//; s/$/\r/' "$root/assets/License_$language.txt" >"$out/License_$language.txt"
done
[ -f "$out/Whatsnew_EN.txt" ] || printf 'Coilix %s\n' "$version" | text "$out/Whatsnew_EN.txt"
[ -f "$out/Whatsnew_RU.txt" ] || printf 'Коиликс %s\n' "$version" | text "$out/Whatsnew_RU.txt"
echo "$out: Coilix $version, $(tr -d '\r' <"$out/Appsize.txt") bytes, signed"
