#!/bin/sh
# clingo reporting unsafe variables whose name is 30 001 characters long.
cat >/dev/null
echo "-:1:1-30001: error: unsafe variables in:" >&2
printf "  X%030000d\n" 0 >&2
exit 65
