#!/bin/sh
# Writes an update program with 10^G answer sets, each of which rejects G
# rule instances of the older program: G groups of ten values, one value
# chosen in each group by the newer program against the older one's
# -in(G,V) for all of them.
# usage: gen-rejecting-groups.sh G
G=${1:?groups}
echo "{"
for v in 0 1 2 3 4 5 6 7 8 9; do echo "v($v)."; done
g=1
while [ "$g" -le "$G" ]; do echo "g($g)."; g=$((g + 1)); done
echo "-in(G,V) :- g(G), v(V)."
echo "}"
echo "{"
echo "in(G,V) :- g(G), v(V), not out(G,V)."
echo "out(G,V) :- g(G), v(V), v(W), in(G,W), V != W."
echo "}"
