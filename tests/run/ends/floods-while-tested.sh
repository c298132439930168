#!/bin/sh
# A million copies of one candidate while its test is pending; the test
# notes in ./peak the most memory vorn (its parent) has held, in kB.
case "$1" in *_MM*) sleep 1.5; sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\).*/\1/p' /proc/$PPID/status > peak; exit 0;; esac
yes '{a, rej_P0_R0}' | head -n 1000000
