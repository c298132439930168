#!/bin/sh
# Stands in for a clingo that dies from a signal.
kill -KILL $$
