#!/bin/sh
# Times vorn with and without -why= on a program with 10 000 answer sets
# (one of ten values chosen in each of four groups, the older program's
# -in facts rejected for the chosen ones). Three atoms are asked: one that
# holds in a tenth of the answer sets and is stopped by a default negation
# in the others, one that is rejected in some, and one with a derivation
# two deep in every answer set.
# usage: bench/run-why.sh BUILD_DIR
set -e
build=$(cd "${1:?usage: run-why.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
{
  echo "{"
  for v in 0 1 2 3 4 5 6 7 8 9; do echo "v($v)."; done
  for g in 1 2 3 4; do echo "g($g)."; done
  echo "-in(G,V) :- g(G), v(V)."
  echo "}"
  echo "{"
  echo "in(G,V) :- g(G), v(V), not out(G,V)."
  echo "out(G,V) :- g(G), v(V), v(W), in(G,W), V != W."
  echo "chosen(G) :- in(G,V), v(V)."
  echo "}"
} > why.upd
plain="$build/vorn -silent -p=$build/vorn-eval why.upd"
asked="$build/vorn -silent -p=$build/vorn-eval '-why=in(1,3)' '-why=-in(2,5)' '-why=chosen(1)' why.upd"
echo "answer sets: $(sh -c "$plain" | grep -c '^{')"
echo "why lines: $(sh -c "$asked" | grep -vc '^{')"
hyperfine -w 1 -r 10 --output=null "$plain" "$asked"
