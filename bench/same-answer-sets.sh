#!/bin/sh
# True when the two commands print the same answer sets: vorn's "{a, -b}"
# lines and clingo's "a -b" lines are compared as sorted sets of atoms.
# usage: same-answer-sets.sh VORN_COMMAND CLINGO_COMMAND
normal() {
  awk '/^(SATISFIABLE|UNSATISFIABLE|UNKNOWN)$/ { next }
    { gsub(/^\{|\}$/, ""); gsub(/, /, " "); n = split($0, atom, " ")
      for (i = 2; i <= n; i++) { x = atom[i]; for (j = i - 1; j >= 1 && atom[j] > x; j--) atom[j + 1] = atom[j]; atom[j + 1] = x }
      line = ""; for (i = 1; i <= n; i++) line = line " " atom[i]; print line }' | LC_ALL=C sort
}
a=$(sh -c "$1" 2>/dev/null | normal | cksum)
b=$(sh -c "$2" 2>/dev/null | normal | cksum)
[ "$a" = "$b" ]
