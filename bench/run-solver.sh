#!/bin/sh
# Times vorn-eval against clingo alone on a program with 2^N answer sets
# ("a_i :- not b_i.  b_i :- not a_i." for i = 1..N), and checks that the
# first answer set appears before the enumeration ends.
# Usage: bench/run-solver.sh VORN_EVAL [N]   (needs hyperfine and clingo)
set -eu
eval_bin=${1:?usage: run-solver.sh VORN_EVAL [N]}
n=${2:-17}
clingo_bin=${CLINGO:-clingo}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

i=1
while [ "$i" -le "$n" ]; do
  echo "a$i :- not b$i."
  echo "b$i :- not a$i."
  i=$((i + 1))
done > "$dir/choices.kesp"
cp "$dir/choices.kesp" "$dir/choices.lp"   # the same text is a clingo program

count=$("$eval_bin" --clingo="$clingo_bin" "$dir/choices.kesp" | wc -l)
echo "answer sets: $count (expected $((1 << n)))"

# Seconds from the start until the first line and until the end.
python3 -c '
import subprocess, sys, time
start = time.monotonic(); first = None
p = subprocess.Popen(sys.argv[1:], stdout=subprocess.PIPE)
for line in p.stdout:
    if first is None: first = time.monotonic() - start
p.wait(); end = time.monotonic() - start
print("first answer set after %.4f s, last after %.4f s" % (first, end))
if not first < end / 2: sys.exit("first answer set came late")
' "$eval_bin" --clingo="$clingo_bin" "$dir/choices.kesp"

# --output=pipe: both write into a pipe, as when someone reads the answer
# sets; the default sink /dev/null makes clingo's per-model write cheaper
# than any pipe can be, so that figure is shown as well.
for sink in pipe null; do
  hyperfine -N -i --warmup 2 --runs 15 --output=$sink --export-json "$dir/$sink.json" \
    "$clingo_bin -V0 0 $dir/choices.lp" "$eval_bin --clingo=$clingo_bin $dir/choices.kesp" >/dev/null
  python3 -c '
import json, sys
r = json.load(open(sys.argv[1]))["results"]
print("output to %s: clingo %.1f ms, vorn-eval %.1f ms, ratio %.3f" %
      (sys.argv[2], r[0]["mean"] * 1e3, r[1]["mean"] * 1e3, r[1]["mean"] / r[0]["mean"]))
' "$dir/$sink.json" "$sink"
done
