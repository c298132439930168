#!/bin/sh
# Times vorn with and without -explain on a program with 100 000 answer
# sets, each of which rejects five rule instances of the older program
# (five explanation lines per answer set), and shows vorn's max resident
# set size with -explain.
# usage: bench/run-explain.sh BUILD_DIR
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: run-explain.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$here/gen-rejecting-groups.sh" 5 > many.upd
echo "answer sets: $("$build/vorn" -silent -p="$build/vorn-eval" many.upd | grep -c '^{')"
echo "explanation lines: $("$build/vorn" -silent -explain -p="$build/vorn-eval" many.upd | grep -c '^  rejected')"
hyperfine -w 1 -r 8 "$build/vorn -silent -p=$build/vorn-eval many.upd" \
  "$build/vorn -silent -explain -p=$build/vorn-eval many.upd"
/usr/bin/time -f "vorn -explain max RSS: %M kB" "$build/vorn" -silent -explain -p="$build/vorn-eval" many.upd >/dev/null
