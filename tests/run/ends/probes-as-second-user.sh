#!/bin/sh
# An evaluator that notes the modes of the run's folder and of its file in
# ./modes and tries, as the user nobody, to list the folder, read the file
# and plant a FIFO where the first candidate's test file will be; each
# success is a complaint on standard error. The main run prints one answer
# set with a rejection atom, the test finds none.
as_nobody() { runuser -u nobody -- "$@" 2>/dev/null; }
f=$1; d=${f%/*}
stat -c %a "$d" "$f" >> modes
as_nobody ls "$d" && echo 'foreign access' >&2
as_nobody cat "$f" && echo 'foreign access' >&2
as_nobody mkfifo "${f%.vorn}_MM1.vorn" && echo 'foreign access' >&2
case "$f" in *_MM*) exit 0;; esac
echo '{a, rej_P0_R0}'
