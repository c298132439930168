#!/bin/sh
# Writes one rule whose body holds N literals, the default-negated half
# first, to standard output: the order in which a body is costliest to
# arrange. With "fo" as second argument the literals share one variable.
# usage: gen-long-body.sh N [fo]
N=${1:?literals} FORM=${2:-prop}
exec awk -v n="$N" -v form="$FORM" '
BEGIN {
  arg = form == "fo" ? "(X)" : ""
  half = int(n / 2)
  printf "h%s :- ", arg
  for (i = 0; i < half; i++) printf "not n%d%s, ", i, arg
  for (i = half; i < n; i++) printf "p%d%s%s", i, arg, i + 1 < n ? ", " : ".\n"
}'
