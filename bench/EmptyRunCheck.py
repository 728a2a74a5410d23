#!/usr/bin/env python3
"""Runs scripts/bench where it runs no benchmark and where it runs one: a program whose filter
names none of its benchmarks fails its run with a line naming the program and the filter; so
does a build none of whose programs has a benchmark the filter names, with a line naming the
filter; a build where one program has such a benchmark passes, the others running none.

EmptyRunCheck.py <scripts/bench> <build folder> <program with the QuillStyleLookUpByName benchmark>"""
import os
import re
import subprocess
import sys


def main(bench, build, program):
    quick = ["--benchmark_min_time=0.01", "--benchmark_repetitions=1"]
    name = re.escape(os.path.basename(program))
    cases = [
        ("a program whose filter names none of its benchmarks", [program, "--benchmark_filter=NoSuchBenchmark"], 1,
         rf"bench: FAILED {name} ran no benchmark matching --benchmark_filter=NoSuchBenchmark\n"),
        ("a build none of whose programs has the filter's benchmark", [build, "--benchmark_filter=NoSuchBenchmark"], 1,
         r"bench: FAILED no benchmark of the \d+ programs matches --benchmark_filter=NoSuchBenchmark\n"),
        ("a build where one program has the filter's benchmark", [build, "--benchmark_filter=^QuillStyleLookUpByName$", *quick], 0,
         r"bench: \d+ programs, \d+ pairs, 0 failed\n"),
    ]
    failed = 0
    for what, arguments, status, line in cases:
        run = subprocess.run([bench, *arguments], capture_output=True, text=True)
        if run.returncode != status or not re.search(line, run.stderr):
            print(f"{what}: exit {run.returncode} (wanted {status}), wanted a line /{line.strip()}/ in:\n{run.stderr}", file=sys.stderr)
            failed += 1
        else:
            print(f"{what}: exit {run.returncode}, {re.search(line, run.stderr).group(0).strip()}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
