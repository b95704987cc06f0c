#!/usr/bin/env python3
"""Navigation benchmark: a definition search from the command line on a 16,000-line source,
against a batch reformat of the same file and against a bare start of the program.

    bench/navigation-bench.py [--runs 11] [--work DIR]
                              [--program build-bench/tolmar] [--bench build-bench/tolmar_bench]

Times, as medians over the runs and alternating their order:
  batch   tolmar BIG.PAS /B /S /R on a fresh copy (parse, write, backup, replace)
  first   tolmar --definition BIG.PAS LINE COL with no cache file (traversal, cache write)
  cached  the same search with the cache file of the first one in place (cache read)
  usage   tolmar /?  (a bare start of the program)
for a name in the 16,000-line file itself and for the same name reached from a small
program through the uses clause (the big file then being the used unit). The targets are
first <= batch and cached <= 3 x usage.

Needs python3 and a Release build with the benchmarks
(scripts/build.sh build-bench Release -DTOLMAR_BENCH=ON -DTOLMAR_TESTS=OFF).
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BIG_LINES = 16000
HOUR = 3600


def timed(command, cwd, expect_code=0, expect_output=None):
    start = time.perf_counter()
    done = subprocess.run(command, cwd=cwd, capture_output=True, text=True, timeout=600)
    seconds = time.perf_counter() - start
    if done.returncode != expect_code:
        sys.exit(f"{' '.join(command)}: exit code {done.returncode}\n{done.stdout}{done.stderr}")
    if expect_output is not None and done.stdout.strip() != expect_output:
        sys.exit(f"{' '.join(command)}: printed {done.stdout!r}, expected {expect_output!r}")
    return seconds


def date_back(path):
    past = time.time() - HOUR
    os.utime(path, (past, past))


def last_use(big):
    """The line and column (1-based) of the last name in the file that is declared near
    its top: the search then walks back over the whole table."""
    lines = big.read_text(encoding="latin-1").splitlines()
    for index in range(len(lines) - 1, -1, -1):
        column = lines[index].find("Count1 ")
        if column >= 0:
            return index + 1, column + 1
    sys.exit("no use of Count1 in the generated unit")


def declaration_of(big):
    lines = big.read_text(encoding="latin-1").splitlines()
    for index, line in enumerate(lines):
        if line.strip().startswith("Count1:"):
            return index + 1, line.index("Count1") + 1
    sys.exit("no declaration of Count1 in the generated unit")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--work", default=os.path.join(tempfile.gettempdir(), "tolmar-nav-bench"))
    parser.add_argument("--program", default=str(ROOT / "build-bench" / "tolmar"))
    parser.add_argument("--bench", default=str(ROOT / "build-bench" / "tolmar_bench"))
    args = parser.parse_args()

    work = Path(args.work)
    shutil.rmtree(work, ignore_errors=True)
    (work / "bin").mkdir(parents=True)
    program = work / "bin" / "tolmar"
    shutil.copy2(args.program, program)
    source = work / "source"
    source.mkdir()
    big = source / "Synth.pas"
    subprocess.run([args.bench, "--synthetic", str(BIG_LINES), str(big)], check=True,
                   stdout=subprocess.DEVNULL)
    date_back(big)
    lines = sum(1 for _ in big.open("rb"))
    line, column = last_use(big)
    declared = declaration_of(big)
    main_source = source / "Main.pas"
    main_source.write_text("program Main;\r\nuses Synth;\r\nbegin\r\n  Count1 := 1;\r\nend.\r\n")
    date_back(main_source)
    batch_dir = work / "batch"

    in_file = ["--definition", big.name, str(line), str(column)]
    through_unit = ["--definition", main_source.name, "4", "3"]
    answer_in_file = f"{big.name}:{declared[0]}:{declared[1]}"
    answer_through_unit = f"{big}:{declared[0]}:{declared[1]}"
    caches = [source / "Synth.sym", source / "Main.sym"]

    def batch():
        shutil.rmtree(batch_dir, ignore_errors=True)
        batch_dir.mkdir()
        shutil.copy2(big, batch_dir / "BIG.PAS")
        return timed([str(program), "BIG.PAS", "/B", "/S", "/R"], batch_dir)

    def first(arguments, answer):
        def run():
            for cache in caches:
                cache.unlink(missing_ok=True)
            seconds = timed([str(program), *arguments], source, 0, answer)
            if not all(c.exists() and c.stat().st_size > 0 for c in caches if c.stem in
                       ("Synth", Path(arguments[1]).stem)):
                sys.exit("the first search left no cache file")
            return seconds
        return run

    def cached(arguments, answer):
        def run():
            stamps = {c: c.stat().st_mtime_ns for c in caches if c.exists()}
            seconds = timed([str(program), *arguments], source, 0, answer)
            if any(c.stat().st_mtime_ns != stamp for c, stamp in stamps.items()):
                sys.exit("the cached search rewrote a cache file")
            return seconds
        return run

    def usage():
        return timed([str(program), "/?"], work)

    stages = {
        "batch reformat": batch,
        "first search in the file": first(in_file, answer_in_file),
        "cached search in the file": cached(in_file, answer_in_file),
        "first search through uses": first(through_unit, answer_through_unit),
        "cached search through uses": cached(through_unit, answer_through_unit),
        "tolmar /?": usage,
    }
    # Each cached stage needs the cache files its first stage left, so the pairs stay in
    # order while the sequence of pairs is reversed every other run.
    groups = [["batch reformat"], ["first search in the file", "cached search in the file"],
              ["first search through uses", "cached search through uses"], ["tolmar /?"]]
    figures = {name: [] for name in stages}
    for run in range(args.runs):
        for group in groups if run % 2 == 0 else groups[::-1]:
            for name in group:
                figures[name].append(stages[name]())

    median = {name: statistics.median(values) for name, values in figures.items()}
    print(f"{lines:,}-line unit, target at line {line:,} declared at line {declared[0]}; "
          f"medians of {args.runs} runs; load average {os.getloadavg()[0]:.1f}")
    print()
    print("| Stage | Median |")
    print("|---|---|")
    for name in stages:
        print(f"| {name} | {median[name] * 1000:.1f} ms |")
    print()
    batch_time, usage_time = median["batch reformat"], median["tolmar /?"]
    for kind in ("in the file", "through uses"):
        first_ratio = median[f"first search {kind}"] / batch_time
        cached_ratio = median[f"cached search {kind}"] / usage_time
        print(f"{kind}: first search / batch = {first_ratio:.2f} (target <= 1), "
              f"cached search / start = {cached_ratio:.2f} (target <= 3)")


if __name__ == "__main__":
    main()
