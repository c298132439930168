#!/bin/sh
# Writes an update program of N programs with R propositional rules each over
# P predicates (no builtins) to standard output. Same arguments, same text.
# usage: gen-updates.sh N R P [SEED]
N=${1:?programs} R=${2:?rules per program} P=${3:?predicates} SEED=${4:-1}
exec awk -v n="$N" -v r="$R" -v p="$P" -v seed="$SEED" '
function pick() { return "p" int(rand() * p) }
# A quarter of the heads are strongly negated, so that newer programs reject.
function head() { return (rand() < 0.25 ? "-" : "") pick() }
function literal() { return (rand() < 0.3 ? "not " : "") (rand() < 0.1 ? "-" : "") pick() }
BEGIN {
  srand(seed)
  for (i = 0; i < n; i++) {
    print "{"
    for (k = 0; k < r; k++) {
      size = int(rand() * 4)
      if (size == 0) { print head() "."; continue }
      body = literal()
      for (j = 1; j < size; j++) body = body ", " literal()
      print head() " :- " body "."
    }
    print "}"
  }
}'
