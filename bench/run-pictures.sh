#!/bin/sh
# The pictures' cost. Times vorn -explain with and without -html= on a
# program with 1 000 answer sets that reject three rule instances each (the
# page holds all of them, with a tree for every atom), and shows the page's
# size; then writes the page of a program of 1 000 rules with 1 000 answer
# sets and has headless chromium say how many milliseconds after the start
# of loading the page could be used (its first answer set drawn), best of 3.
# usage: bench/run-pictures.sh BUILD_DIR   (needs hyperfine; chromium for the second part)
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: run-pictures.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$here/gen-rejecting-groups.sh" 3 > many.upd
vorn="$build/vorn -silent -explain -p=$build/vorn-eval"
echo "answer sets: $($vorn many.upd | grep -c '^{')"
hyperfine -w 1 -r 10 "$vorn many.upd" "$vorn -html=$work/page.html many.upd"
echo "page: $(wc -c < page.html) bytes"

command -v chromium >/dev/null || { echo "no chromium: the page's time is not measured"; exit 0; }
"$here/gen-consistent.sh" 2 500 300 3 > rules.upd
$build/vorn -silent -p="$build/vorn-eval" -html="$work/rules.html" rules.upd > rules.out
echo "rules: 1000 and the groups' 30; answer sets: $(grep -c '^{' rules.out); page: $(wc -c < rules.html) bytes"
sandbox=""
[ "$(id -u)" = 0 ] && sandbox=--no-sandbox
for i in 1 2 3; do
  profile=$(mktemp -d)
  chromium --headless --disable-gpu --no-first-run --disable-background-networking --disable-component-update \
    --disable-sync --user-data-dir="$profile" $sandbox --dump-dom "file://$work/rules.html#test=ready" 2>/dev/null |
    sed -n 's/^ready ms: //p'
  rm -rf "$profile"
done | sort -n | head -n 1 | sed 's/^/ready after (ms, best of 3): /'
