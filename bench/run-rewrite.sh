#!/bin/sh
# Times vorn's rewriting of generated update programs against clingo grounding
# the program file vorn wrote, at a base size and at twice the rules.
# usage: run-rewrite.sh [VORN] [N] [R] [P] [RUNS]
set -e
here=$(cd "$(dirname "$0")" && pwd)
VORN=${1:-$here/../build/vorn}
N=${2:-10} R=${3:-20000} P=${4:-5000} RUNS=${5:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$here/gen-updates.sh" "$N" "$R" "$P" > "$work/base.upd"
"$here/gen-updates.sh" "$N" $((R * 2)) "$P" > "$work/double.upd"
for size in base double; do
  "$VORN" -silent -f="$work/$size.lp" "$work/$size.upd"
done
hyperfine -w 1 -r "$RUNS" --export-markdown "$work/times.md" \
  -n "vorn ${N}x${R}" "'$VORN' -silent -f='$work/base.lp' '$work/base.upd'" \
  -n "clingo ${N}x${R}" "clingo --mode=gringo --text '$work/base.lp' > /dev/null 2>&1" \
  -n "vorn ${N}x$((R * 2))" "'$VORN' -silent -f='$work/double.lp' '$work/double.upd'" \
  -n "clingo ${N}x$((R * 2))" "clingo --mode=gringo --text '$work/double.lp' > /dev/null 2>&1"
cat "$work/times.md"
