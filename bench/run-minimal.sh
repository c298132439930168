#!/bin/sh
# Times -min and -strict against the plain enumeration of the same program,
# for K candidates that share their rejection atoms and K that each have
# their own (bench/gen-candidates.sh): testing every candidate in turn
# (-testall), the tests side by side one at a time (-j=1) and on all cores.
# Every figure is a ratio to the plain run in the same hyperfine run; the
# last column is the number of test runs the command made.
# Usage: bench/run-minimal.sh BUILD_DIR [K ...]   (default K: 10 100 1000 4096;
#   BENCH_SCALE=small: 10 100; RUNS=n runs per command, default 3, 1 above
#   K = 100)   (needs hyperfine, clingo)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: run-minimal.sh BUILD_DIR [K ...]}" && pwd)
shift
if [ $# -eq 0 ]; then
  if [ "${BENCH_SCALE:-full}" = small ]; then set -- 10 100; else set -- 10 100 1000 4096; fi
fi
vorn="$build/vorn -silent -p=$build/vorn-eval"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

echo "| program | K | command | mean | ratio to plain | test runs |"
echo "|---|---|---|---|---|---|"
for k in "$@"; do
  runs=${RUNS:-$([ "$k" -le 100 ] && echo 3 || echo 1)}
  for kind in shared distinct; do
    p=$dir/$kind$k.upd
    "$here/gen-candidates.sh" "$k" "$kind" > "$p"
    set -- "plain" ""
    for mode in -min -strict; do
      set -- "$@" "$mode -testall" "$mode -testall" "$mode -j=1" "$mode -j=1" "$mode" "$mode"
    done
    names= commands= tests=
    while [ $# -gt 0 ]; do
      names="$names$1
"
      commands="$commands$vorn $2 $p
"
      tests="$tests$($vorn -v $2 $p 2>/dev/null | grep -c '^Testing candidate' || true)
"
      shift 2
    done
    # One hyperfine run for the seven commands of this program.
    echo "$commands" | sed '/^$/d' | tr '\n' '\0' |
      xargs -0 hyperfine -N -i --warmup "$([ "$runs" -gt 1 ] && echo 1 || echo 0)" --runs "$runs" --style none --export-json "$dir/t.json" >/dev/null 2>&1
    python3 - "$dir/t.json" "$kind" "$k" "$names" "$tests" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
names, tests = sys.argv[4].split("\n"), sys.argv[5].split("\n")
plain = results[0]["mean"]
for name, result, count in zip(names, results, tests):
    print("| %s | %s | %s | %.3f s | %.2f | %s |" % (sys.argv[2], sys.argv[3], name, result["mean"], result["mean"] / plain, count))
PY
  done
done
