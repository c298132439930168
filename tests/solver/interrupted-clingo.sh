#!/bin/sh
# Stands in for a clingo whose search a signal interrupted after a model.
cat >/dev/null
echo "*** Info : (clingo): Queueing signal..." >&2
echo "*** Info : (clingo): INTERRUPTED by signal!" >&2
exit 11
