#!/usr/bin/env python3
"""Runs scripts/bench where runs fail and where one passes, and finds each failure said once, as
what it is: a program whose filter names none of its benchmarks fails naming the program and the
filter; a build none of whose programs has a benchmark the filter names fails naming the filter;
a build where a program crashes and the others run none fails with the crash alone; a filter that
is not a valid regular expression fails once with the program's own reason; a build where one
program has the filter's benchmark passes, the others running none.

FailureReportCheck.py <scripts/bench> <build folder> <program with the QuillStyleLookUpByName benchmark>"""
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path


def build_of(root, programs):
    """A build folder whose bench folder holds these programs: a path becomes a link to that
    program, None a program that dies of a segmentation fault."""
    for name, target in programs.items():
        path = Path(root) / "bench" / name
        path.parent.mkdir(parents=True, exist_ok=True)
        if target is None:
            path.write_text("#!/bin/sh\nkill -SEGV $$\n")
            path.chmod(0o755)
        else:
            path.symlink_to(Path(target).resolve())
    return root


def main(bench, build, program):
    quick = ["--benchmark_min_time=0.01", "--benchmark_repetitions=1"]
    name = re.escape(os.path.basename(program))
    with tempfile.TemporaryDirectory(prefix="vantor-bench-check-") as scratch:
        crashing = build_of(os.path.join(scratch, "crashing"), {"crash-bench": None, "quill/quill-bench": program})
        twice = build_of(os.path.join(scratch, "twice"), {"a/quill-bench": program, "b/quill-bench": program})
        cases = [
            ("a program whose filter names none of its benchmarks", [program, "--benchmark_filter=NoSuchBenchmark"], 1,
             rf"bench: FAILED {name} ran no benchmark matching --benchmark_filter=NoSuchBenchmark\n"),
            ("a build none of whose programs has the filter's benchmark", [build, "--benchmark_filter=NoSuchBenchmark"], 1,
             r"bench: FAILED no benchmark of the \d+ programs matches --benchmark_filter=NoSuchBenchmark\n"),
            ("a build where a program crashes and the others run none", [crashing, "--benchmark_filter=NoSuchBenchmark"], 1,
             r"bench: FAILED bench/crash-bench exited with -11:\n"),
            ("a program given a filter that is not a valid regular expression", [program, "--benchmark_filter=("], 1,
             rf"bench: FAILED {name} refuses --benchmark_filter=\(: \S.*\n"),
            ("a build given a filter that is not a valid regular expression", [twice, "--benchmark_filter=("], 1,
             r"bench: FAILED bench/a/quill-bench refuses --benchmark_filter=\(: \S.*\n"),
            ("a build where one program has the filter's benchmark", [build, "--benchmark_filter=^QuillStyleLookUpByName$", *quick], 0,
             r"bench: \d+ programs, \d+ pairs, 0 failed\n"),
        ]
        failed = 0
        for what, arguments, status, line in cases:
            run = subprocess.run([bench, *arguments], capture_output=True, text=True)
            # Each failure once: a failing run says one failure, a passing one none.
            said = len(re.findall(r"^bench: FAILED ", run.stderr, re.MULTILINE))
            if run.returncode != status or not re.search(line, run.stderr) or said != status:
                print(f"{what}: exit {run.returncode} (wanted {status}), {said} failures said (wanted {status}), "
                      f"wanted a line /{line.strip()}/ in:\n{run.stderr}", file=sys.stderr)
                failed += 1
            else:
                print(f"{what}: exit {run.returncode}, {re.search(line, run.stderr).group(0).strip()}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
