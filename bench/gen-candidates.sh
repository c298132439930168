#!/bin/sh
# Writes an update program with exactly K answer sets (candidates of -min
# and -strict) to standard output. The candidates come from independent
# choices ("digits"), ten-way where K is a power of ten times a rest, two-way
# where K is a power of two.
#   shared:   candidates whose first digit is 0 reject the fact a, the rest
#             reject nothing: two sets of rejection atoms for all K.
#   distinct: choosing value v of digit j rejects the fact f<j>_<v>: every
#             candidate has its own set, none below another, so all are
#             minimal and each needs its own test.
#   distinctL (L = 2, 3, ...): the same with L older programs, each with
#             its own facts g<l>_<j>_<v> that the choice rejects: L levels
#             with rejection predicates, for -strict.
# Usage: bench/gen-candidates.sh K shared|distinct|distinctL
set -eu
k=${1:?usage: gen-candidates.sh K shared|distinct|distinctL}
kind=${2:?usage: gen-candidates.sh K shared|distinct|distinctL}
python3 - "$k" "$kind" <<'PY'
import sys
k, kind = int(sys.argv[1]), sys.argv[2]
radix = []
if k & (k - 1) == 0:
    while k > 1: radix.append(2); k //= 2
else:
    while k % 10 == 0 and k > 10: radix.append(10); k //= 10
    radix.append(k)
levels = int(kind[8:] or 1) if kind.startswith("distinct") else 1
olds, new = [[] for _ in range(levels)], []
for j, r in enumerate(radix):
    for v in range(r):
        others = ", ".join("not d%d_%d" % (j, w) for w in range(r) if w != v)
        new.append("d%d_%d :- %s." % (j, v, others))
        for l, old in enumerate(olds if kind.startswith("distinct") else []):
            fact = "f%d_%d" % (j, v) if l == 0 else "g%d_%d_%d" % (l, j, v)
            old.append(fact + ".")
            new.append("-%s :- d%d_%d." % (fact, j, v))
if kind == "shared":
    olds[0].append("a.")
    new.append("-a :- d0_0.")
for old in olds:
    print("{" + " ".join(old) + "}")
print("{" + " ".join(new) + "}")
PY
