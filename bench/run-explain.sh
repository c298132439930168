#!/bin/sh
# Times vorn with and without -explain on a program with 100 000 answer
# sets, each of which rejects five rule instances of the older program
# (five explanation lines per answer set), and shows vorn's max resident
# set size with -explain.
# usage: bench/run-explain.sh BUILD_DIR
set -e
build=$(cd "${1:?usage: run-explain.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
{
  echo "{"
  for v in 0 1 2 3 4 5 6 7 8 9; do echo "v($v)."; done
  for g in 1 2 3 4 5; do echo "g($g)."; done
  echo "-in(G,V) :- g(G), v(V)."
  echo "}"
  echo "{"
  echo "in(G,V) :- g(G), v(V), not out(G,V)."
  echo "out(G,V) :- g(G), v(V), v(W), in(G,W), V != W."
  echo "}"
} > many.upd
echo "answer sets: $("$build/vorn" -silent -p="$build/vorn-eval" many.upd | grep -c '^{')"
echo "explanation lines: $("$build/vorn" -silent -explain -p="$build/vorn-eval" many.upd | grep -c '^  rejected')"
hyperfine -w 1 -r 8 "$build/vorn -silent -p=$build/vorn-eval many.upd" \
  "$build/vorn -silent -explain -p=$build/vorn-eval many.upd"
/usr/bin/time -f "vorn -explain max RSS: %M kB" "$build/vorn" -silent -explain -p="$build/vorn-eval" many.upd >/dev/null
