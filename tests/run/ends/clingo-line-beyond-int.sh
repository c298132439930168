#!/bin/sh
# clingo reporting an error on a line whose number does not fit an int.
cat >/dev/null
echo "-:99999999999:1: error: x" >&2
exit 65
