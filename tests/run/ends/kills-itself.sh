#!/bin/sh
# An evaluator ended by SIGKILL after one answer set.
echo "{a}"
kill -KILL $$
