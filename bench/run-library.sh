#!/bin/sh
# Times vorn as a library on 100 000 answer sets (the program of row 2,
# 10 x 20 rules): the Python module, every atom an object, against
# `vorn -json` piped into a Python loop of json.loads; and the C++ callback
# against the command line writing into a pipe (hyperfine, g++).
# usage: bench/run-library.sh BUILD_DIR   (a release build with the module)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: run-library.sh BUILD_DIR}" && pwd)
vorn=$build/vorn eval=$build/vorn-eval
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$here/gen-consistent.sh" 10 20 20 5 > as100000.upd
g++ -O2 -std=c++17 -I"$here/../include" -o count "$here/library_count.cpp" -L"$build" -lvorn -Wl,-rpath,"$build"
echo "atoms: module $(PYTHONPATH=$build/python /usr/bin/python3 "$here/library_loop.py" as100000.upd "$eval")," \
  "json.loads $("$vorn" -silent -json -p="$eval" as100000.upd | /usr/bin/python3 "$here/json_loop.py")," \
  "C++ $(./count as100000.upd "$eval")"
hyperfine -w 1 -r 10 \
  "PYTHONPATH=$build/python /usr/bin/python3 $here/library_loop.py as100000.upd $eval" \
  "$vorn -silent -json -p=$eval as100000.upd | /usr/bin/python3 $here/json_loop.py" \
  "./count as100000.upd $eval" \
  "$vorn -silent -p=$eval as100000.upd"
