#!/bin/sh
# Writes a consistent, stratified update program to standard output: N
# programs of R rules over A atoms, where the head of atom i is negated at
# level k exactly when i + k is odd, so every newer program flips the
# polarity of the older heads; bodies only use atoms of lower number, so
# the program has exactly one answer set. G > 0 adds one more, newest
# program of G independent exactly-one-of-ten groups: 10^G answer sets.
# D > 0 makes every atom unary over the domain 1..D (first-order rules).
# Same arguments, same text.
# usage: gen-consistent.sh N R A [G] [SEED] [D]
N=${1:?programs} R=${2:?rules per program} A=${3:?atoms} G=${4:-0} SEED=${5:-1} D=${6:-0}
exec awk -v n="$N" -v r="$R" -v a="$A" -v g="$G" -v seed="$SEED" -v d="$D" '
function arg() { return d > 0 ? "(X)" : "" }
function head(i, level) { return ((i + level) % 2 ? "-" : "") "a" i arg() }
function literal(i) {
  return (rand() < 0.3 ? "not " : "") (rand() < 0.5 ? "-" : "") "a" i arg()
}
BEGIN {
  srand(seed)
  for (level = 0; level < n; level++) {
    print "{"
    if (level == 0) for (v = 1; v <= d; v++) print "dom(" v ")."
    for (k = 0; k < r; k++) {
      i = int(rand() * a)
      size = i == 0 ? 0 : int(rand() * 4)
      body = d > 0 ? "dom(X)" : ""
      for (j = 0; j < size; j++) body = body (body == "" ? "" : ", ") literal(int(rand() * i))
      print head(i, level) (body == "" ? "." : " :- " body ".")
    }
    print "}"
  }
  if (g == 0) exit
  print "{"
  for (group = 1; group <= g; group++) {
    for (v = 0; v < 10; v++) {
      print "x" group "v" v " :- not n" group "v" v "."
      for (w = 0; w < 10; w++) if (w != v) print "n" group "v" v " :- x" group "v" w "."
    }
  }
  print "}"
}'
