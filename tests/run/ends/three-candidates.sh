#!/bin/sh
# Three candidates with rejection atoms of their own; each candidate's test
# (a file name with _MM) takes a moment and finds nothing.
case "$1" in *_MM*) exec sleep 0.3;; esac
printf "{a, rej_P0_R0}\n{b, rej_P0_R1}\n{c, rej_P0_R2}\n"
