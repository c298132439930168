#!/bin/sh
# Writes a propositional update program (the files named, or standard
# input) as facts for causal-rejection.lp: rule(R, Level), head(R, Atom,
# Sign), pos(R, Atom, Sign) and neg(R, Atom, Sign) for the positive and the
# default-negated body literals, constraint(C) with its body the same way.
# Sign is pos, or neg for a strongly negated atom. A file without braces is
# one program. Atoms may have ground parameters; names begin in lower case.
# usage: update-facts.sh [FILE...]
exec awk '
function fail(message) { print "update-facts: " message > "/dev/stderr"; failed = 1; exit 1 }
# Splits a line into tokens, appended to tok[1..count]: names with their
# parameters, "-", "not", ":-", ",", ".", "{" and "}". A line at a time, so
# that the cost stays linear in the input.
function tokenize(text,    c, t, depth) {
  while (text != "") {
    c = substr(text, 1, 1)
    if (c ~ /[ \t\r\n]/) { text = substr(text, 2); continue }
    if (substr(text, 1, 2) == ":-" || substr(text, 1, 2) == "<-") { tok[++count] = ":-"; text = substr(text, 3); continue }
    if (c ~ /[-~,.{}]/) { tok[++count] = c == "~" ? "-" : c; text = substr(text, 2); continue }
    if (c !~ /[a-z]/) fail("cannot read \"" substr(text, 1, 20) "\"")
    match(text, /^[a-zA-Z0-9_]+/)
    t = substr(text, 1, RLENGTH); text = substr(text, RLENGTH + 1)
    if (substr(text, 1, 1) == "(") {
      depth = 0
      while (text != "") {
        c = substr(text, 1, 1); t = t c; text = substr(text, 2)
        if (c == "(") depth++
        else if (c == ")" && --depth == 0) break
      }
    }
    tok[++count] = t
  }
}
function literal(kind, id,    sign) {
  sign = "pos"
  if (tok[at] == "not") { kind = "neg"; at++ }
  if (tok[at] == "-") { sign = "neg"; at++ }
  if (tok[at] !~ /^[a-z]/ || tok[at] == "not") fail("expected an atom, found \"" tok[at] "\"")
  print kind "(" id "," tok[at] "," sign ")."
  at++
}
function statement(    id) {
  id = ++rules
  if (tok[at] == ":-") print "constraint(" id ")."
  else { print "rule(" id "," level ")."; literal("head", id) }
  if (tok[at] == ":-") {
    at++
    literal("pos", id)
    while (tok[at] == ",") { at++; literal("pos", id) }
  }
  if (tok[at] != ".") fail("expected \".\" after rule " id)
  at++
}
{ sub(/%.*/, ""); tokenize($0) }
END {
  if (failed) exit 1
  at = 1; level = 0; braced = 0
  while (at <= count) {
    if (tok[at] == "{") { braced = 1; at++; continue }
    if (tok[at] == "}") { level++; at++; continue }
    statement()
  }
}' "$@"
