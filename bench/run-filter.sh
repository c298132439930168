#!/bin/sh
# Times vorn with vorn-eval against vorn-eval alone on the same rewritten
# program, one with 100 000 answer sets (five groups, one of ten values
# each), and shows vorn's max resident set size.
# usage: bench/run-filter.sh BUILD_DIR
set -e
build=$(cd "${1:?usage: run-filter.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
{
  echo "{"
  for v in 0 1 2 3 4 5 6 7 8 9; do echo "v($v)."; done
  for g in 1 2 3 4 5; do echo "g($g)."; done
  echo "in(G,V) :- g(G), v(V), not out(G,V)."
  echo "out(G,V) :- g(G), v(V), v(W), in(G,W), V != W."
  echo "}"
  echo "{ in(1,0) :- in(1,0). }"
} > many.upd
"$build/vorn" -silent -f=many.kesp many.upd
echo "answer sets: $("$build/vorn" -silent -p="$build/vorn-eval" many.upd | grep -c '^{')"
hyperfine -w 1 -r 8 "$build/vorn-eval many.kesp" "$build/vorn -silent -p=$build/vorn-eval many.upd"
/usr/bin/time -f "vorn max RSS: %M kB" "$build/vorn" -silent -p="$build/vorn-eval" many.upd >/dev/null
