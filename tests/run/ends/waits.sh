#!/bin/sh
# A stand-in evaluator, or clingo, that notes its pid in ./pids, prints what
# ./answers holds (a printf format) and waits. A candidate's test (a file
# name with _MM) prints nothing: it waits, or ends at once with the status
# that ./test-status holds. With ./ignore-term it ignores SIGTERM.
echo $$ >> pids
[ -e ignore-term ] && trap '' TERM
case "$1" in *_MM*) [ -e test-status ] && exit "$(cat test-status)"; exec sleep 60;; esac
[ -e answers ] && printf "$(cat answers)"
exec sleep 60
