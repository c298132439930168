#!/usr/bin/env python3
"""A live step against fresh runs: with N programs of 20 rules live (vorn
-live -p=vorn-eval), the time from writing one more program of 20 rules to
reading the end of its step (all its answer sets), the median of PUSHES
pushes; a fresh run of the N+1 programs; a fresh run of one 20-rule
program. usage: run-live.py BUILD_DIR [N ...] (default N: 10 100 1000
10000)."""
import os
import statistics
import subprocess
import sys
import tempfile
import time

PUSHES = int(os.environ.get("PUSHES", "5"))
RULES, ATOMS = 20, 200
HERE = os.path.dirname(os.path.abspath(__file__))


def programs(count):
    text = subprocess.run([os.path.join(HERE, "gen-consistent.sh"), str(count), str(RULES), str(ATOMS)],
                          check=True, capture_output=True, text=True).stdout
    return ["{" + block for block in text.split("{")[1:]]


def read_step(out):
    while True:
        line = out.readline()
        if not line:
            raise SystemExit("vorn -live ended before its step line")
        if line.startswith("Step "):
            return


def live_step(vorn, evaluator, files, pushes):
    run = subprocess.Popen([vorn, "-silent", "-live", "-p=" + evaluator, files], stdin=subprocess.PIPE,
                           stdout=subprocess.PIPE, text=True, bufsize=1)
    read_step(run.stdout)
    times = []
    for push in pushes:
        start = time.perf_counter()
        run.stdin.write(push)
        run.stdin.flush()
        read_step(run.stdout)
        times.append(time.perf_counter() - start)
    run.stdin.close()
    run.wait()
    return statistics.median(times)


def fresh(vorn, evaluator, file, runs=3):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run([vorn, "-silent", "-p=" + evaluator, file], check=True, stdout=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build-release"
    sizes = [int(n) for n in sys.argv[2:]] or [10, 100, 1000, 10000]
    vorn, evaluator = os.path.join(build, "vorn"), os.path.join(build, "vorn-eval")
    with tempfile.TemporaryDirectory() as folder:
        one = os.path.join(folder, "one.upd")
        with open(one, "w") as f:
            f.write("".join(programs(1)))
        single = fresh(vorn, evaluator, one, 5)
        print("N programs | live step | fresh run of N+1 | step / fresh N+1 | step / fresh of one program")
        for n in sizes:
            blocks = programs(n + PUSHES)
            files, whole = os.path.join(folder, "files.upd"), os.path.join(folder, "whole.upd")
            with open(files, "w") as f:
                f.write("".join(blocks[:n]))
            with open(whole, "w") as f:
                f.write("".join(blocks[:n + 1]))
            step = live_step(vorn, evaluator, files, [b.replace("\n", " ") + "\n" for b in blocks[n:]])
            full = fresh(vorn, evaluator, whole)
            print(f"{n} | {step * 1000:.1f} ms | {full * 1000:.1f} ms | {step / full:.3f} | {step / single:.2f}x")
        print(f"(a fresh run of one {RULES}-rule program: {single * 1000:.1f} ms)")


main()
