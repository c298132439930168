#!/bin/sh
# An evaluator that ends while a job it started still runs.
sleep 30 &
echo "{a}"
