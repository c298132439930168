#!/bin/sh
# An evaluator that notes the pid of a job it starts in ./pids and waits for it.
sleep 60 &
echo $! >> pids
echo "{a}"
wait
