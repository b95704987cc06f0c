#!/usr/bin/env python3
"""Batch benchmark: our batch run against Free Pascal's ptop on the same files.

Makes the corpora in a work directory (N copies of real sources that both programs
reformat cleanly, taken from ../shared/corpus, and one generated 16,000-line unit), then
times, several times and alternating, our batch over each corpus and ptop started once per
file in a shell loop (as a user must), and prints each ratio from the medians.

    bench/batch-bench.py [--sizes 100,2000,10000] [--runs 5] [--work DIR]
                         [--program build-bench/tolmar] [--bench build-bench/tolmar_bench]
                         [--workers] [--digest]

--workers also times the 2,000-file batch with one worker (/1) against all workers.
--digest prints, per corpus and for one worker (/1) and for all, one digest over everything
a batch leaves (sources, backups, the log and the console with the memory figures masked)
instead of timing: equal digests before and after a change mean the change left every
written byte as it was, and the two columns must always be equal.

Needs python3, GNU time (package time), ptop (package fp-utils) and a Release build with
the benchmarks (scripts/build.sh build-bench Release -DTOLMAR_BENCH=ON -DTOLMAR_TESTS=OFF).
"""

import argparse
import concurrent.futures
import hashlib
import os
import re
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CORPUS = ROOT.parent / "shared" / "corpus" / "swag"
BIG_LINES = 16000
TIMEOUT = 600


def run_timed(command, cwd):
    """Runs a command to its end, started by this script itself (no wrapper process is timed
    with it); gives (seconds, exit code)."""
    start = time.perf_counter()
    code = subprocess.call(command, cwd=cwd, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
    return time.perf_counter() - start, code


def run_peak(command, cwd):
    """Runs a command to its end; gives (peak resident KiB, exit code). GNU time starts it,
    so the peak is the command's own and not that of this script's fork (a child of this
    script would count this script's pages until its exec)."""
    with tempfile.NamedTemporaryFile("r", suffix=".rss") as rss:
        code = subprocess.call(["/usr/bin/time", "-q", "-f", "%M", "-o", rss.name, *command],
                               cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               stdin=subprocess.DEVNULL)
        figures = rss.read().split()
    return int(figures[-1]) if figures else 0, code


def line_count(path):
    with open(path, "rb") as f:
        data = f.read()
    return data.count(b"\n") + (1 if data and not data.endswith(b"\n") else 0)


class Program:
    """Our program in a program directory of its own (it keeps its files beside itself)."""

    def __init__(self, executable, work):
        # One of its own per invocation: two invocations never share a log or a lock.
        self.directory = work / f"program-{os.getpid()}"
        shutil.rmtree(self.directory, ignore_errors=True)
        self.directory.mkdir(parents=True)
        self.path = self.directory / "tolmar"
        shutil.copy2(executable, self.path)

    def log(self):
        return self.directory / "Tolmar.LOG"

    def remove(self):
        shutil.rmtree(self.directory, ignore_errors=True)


def limited_output():
    """Some inputs send ptop into an endless output: no file of a check grows past 64 MB."""
    resource.setrlimit(resource.RLIMIT_FSIZE, (64 << 20, 64 << 20))


def reformats_cleanly(program_path, source, scratch):
    """True when both programs reformat this one file without an abort or a refusal."""
    program_dir = scratch / "program"
    ours = program_dir / "tolmar"
    if not ours.exists():
        program_dir.mkdir(parents=True)
        shutil.copy2(program_path, ours)
    run = scratch / "run"
    shutil.rmtree(run, ignore_errors=True)
    run.mkdir()
    shutil.copyfile(source, run / "F.PAS")
    try:
        result = subprocess.run([str(ours), "F.PAS", "/B", "/S"], cwd=run, timeout=20,
                                capture_output=True, preexec_fn=limited_output)
        log = (program_dir / "Tolmar.LOG").read_text(errors="replace")
        if result.returncode != 0 or "saved as" not in log or ":Abort at line" in log:
            return False
        result = subprocess.run(["ptop", "F.PAS", "OUT.PAS"], cwd=run, timeout=20,
                                capture_output=True, preexec_fn=limited_output)
        return result.returncode == 0 and (run / "OUT.PAS").exists()
    except subprocess.TimeoutExpired:
        return False
    finally:
        shutil.rmtree(run, ignore_errors=True)


def clean_sources(program_path, work, reselect):
    """The corpus files both programs reformat cleanly, in name order (cached in work)."""
    listing = work / "clean-sources.txt"
    if listing.exists() and not reselect:
        return [Path(line) for line in listing.read_text().splitlines() if line]
    candidates = sorted(p for p in CORPUS.rglob("*") if p.is_file() and p.suffix.lower() == ".pas")
    scratch_root = Path(tempfile.mkdtemp(prefix="select-", dir=work))
    slots = threading.local()  # one scratch directory (and program copy) per worker thread
    counter = iter(range(1 << 30))

    def check(source):
        if not hasattr(slots, "directory"):
            slots.directory = scratch_root / str(next(counter))
        return source, reformats_cleanly(program_path, source, slots.directory)

    clean = []
    with concurrent.futures.ThreadPoolExecutor(min(8, os.cpu_count() or 1)) as pool:
        for source, ok in pool.map(check, candidates):
            if ok:
                clean.append(source)
    shutil.rmtree(scratch_root, ignore_errors=True)
    listing.write_text("".join(f"{p}\n" for p in clean))
    return clean


def make_file_corpus(work, sources, count):
    """count files in one folder: spread evenly over the clean sources, repeated as needed."""
    directory = work / f"corpus-{count}"
    marker = directory / ".complete"
    if marker.exists():
        return directory
    shutil.rmtree(directory, ignore_errors=True)
    directory.mkdir(parents=True)
    for i in range(count):
        source = sources[(i * len(sources) // count) if count <= len(sources) else i % len(sources)]
        shutil.copyfile(source, directory / f"F{i:05d}.PAS")
    marker.write_text("")
    return directory


def make_big_corpus(work, bench_path):
    directory = work / "corpus-big"
    directory.mkdir(parents=True, exist_ok=True)
    big = directory / "BIG.PAS"
    if not big.exists():
        subprocess.run([str(bench_path), "--synthetic", str(BIG_LINES), str(big)], check=True,
                       stdout=subprocess.DEVNULL)
    return directory


def fresh_copy(pristine, target):
    """A copy of a corpus whose files are on disk before a batch replaces them, as a user's
    sources are: replacing a file whose text was never written out costs the file system
    nothing, one on disk costs it the release of its blocks (a discard of them on a file
    system mounted with -o discard)."""
    shutil.rmtree(target, ignore_errors=True)
    shutil.copytree(pristine, target, ignore=shutil.ignore_patterns(".complete"))
    if subprocess.call(["sync", "-f", str(target)]) != 0:
        os.sync()


class Corpus:
    def __init__(self, name, directory, ours_arguments, ptop_command):
        self.name = name
        self.directory = directory
        self.ours_arguments = ours_arguments
        self.ptop_command = ptop_command
        files = sorted(p for p in directory.iterdir() if p.suffix == ".PAS")
        self.files = len(files)
        self.lines = sum(line_count(p) for p in files)


def file_corpus(directory):
    loop = 'for f in *.PAS; do ptop "$f" "$OUT/$f" >/dev/null || exit 1; done'
    return Corpus(directory.name, directory, ["*.PAS", "/B", "/S"], ["sh", "-c", loop])


def big_corpus(directory):
    # ptop itself, without a shell in front: its one start is all the start it pays.
    return Corpus("big unit", directory, ["BIG.PAS", "/B", "/S", "/R"],
                  ["ptop", "BIG.PAS", "{OUT}/BIG.PAS"])


def run_ours(program, corpus, work, extra_arguments, runner):
    run = work / f"run-ours-{os.getpid()}"
    fresh_copy(corpus.directory, run)
    figure, code = runner([str(program.path), *corpus.ours_arguments, *extra_arguments], run)
    if code != 0:
        sys.exit(f"our batch over {corpus.name} failed (exit code {code}); see {program.log()}")
    return figure


def time_ours(program, corpus, work, extra_arguments=()):
    return run_ours(program, corpus, work, extra_arguments, run_timed)


def peak_of_ours(program, corpus, work):
    return run_ours(program, corpus, work, (), run_peak)


def time_ptop(corpus, work):
    out = work / f"run-ptop-{os.getpid()}"
    shutil.rmtree(out, ignore_errors=True)
    out.mkdir()
    os.environ["OUT"] = str(out)
    command = [part.replace("{OUT}", str(out)) for part in corpus.ptop_command]
    seconds, code = run_timed(command, corpus.directory)
    if code != 0:
        sys.exit(f"ptop over {corpus.name} failed (exit code {code})")
    return seconds


def megabytes(kib):
    return kib / 1024


def compare_with_ptop(program, corpora, work, runs):
    print(f"{'corpus':<12} {'files':>6} {'lines':>8} {'ours s':>8} {'ptop s':>8} "
          f"{'ours l/s':>10} {'ptop l/s':>10} {'ratio':>6} {'ms/file':>8} {'peak MB':>8}")
    per_file = {}
    for corpus in corpora:
        ours, ptop = [], []
        for r in range(runs):
            order = ("ours", "ptop") if r % 2 == 0 else ("ptop", "ours")
            for who in order:
                if who == "ours":
                    ours.append(time_ours(program, corpus, work))
                else:
                    ptop.append(time_ptop(corpus, work))
        peak = peak_of_ours(program, corpus, work)  # a run of its own, through GNU time
        ours_median, ptop_median = statistics.median(ours), statistics.median(ptop)
        per_file[corpus.name] = (corpus.files, ours_median / corpus.files, ours_median / corpus.lines)
        print(f"{corpus.name:<12} {corpus.files:>6} {corpus.lines:>8} {ours_median:>8.3f} "
              f"{ptop_median:>8.3f} {corpus.lines / ours_median:>10.0f} "
              f"{corpus.lines / ptop_median:>10.0f} {ptop_median / ours_median:>6.2f} "
              f"{1000 * ours_median / corpus.files:>8.3f} {megabytes(peak):>8.1f}")
    file_runs = sorted((v for k, v in per_file.items() if k.startswith("corpus-")), key=lambda v: v[0])
    if len(file_runs) >= 2:
        (few, few_file, few_line), (many, many_file, many_line) = file_runs[0], file_runs[-1]
        print(f"scaling {few} -> {many} files: cost per file x{many_file / few_file:.2f}, "
              f"per line x{many_line / few_line:.2f}")


def compare_workers(program, corpus, work, runs):
    one, all_workers = [], []
    for r in range(runs):
        order = ("one", "all") if r % 2 == 0 else ("all", "one")
        for who in order:
            if who == "one":
                one.append(time_ours(program, corpus, work, ["/1"]))
            else:
                all_workers.append(time_ours(program, corpus, work))
    cores = len(os.sched_getaffinity(0))
    speedup = statistics.median(one) / statistics.median(all_workers)
    print(f"workers over {corpus.name}: one {statistics.median(one):.3f} s, all "
          f"{statistics.median(all_workers):.3f} s, speed-up {speedup:.2f} on {cores} cores "
          f"(load average now {os.getloadavg()[0]:.1f})")


MEMORY_FIGURES = re.compile(rb"MemAvail \d+ MaxAvail \d+")


def batch_digest(program, corpus, work, extra_arguments=()):
    """One digest over every file a batch leaves, the log and the console."""
    run = work / f"run-digest-{os.getpid()}"
    fresh_copy(corpus.directory, run)
    result = subprocess.run([str(program.path), *corpus.ours_arguments, *extra_arguments],
                            cwd=run, capture_output=True, timeout=TIMEOUT)
    digest = hashlib.sha256()
    for path in sorted(run.iterdir()):
        digest.update(path.name.encode() + b"\0" + path.read_bytes() + b"\0")
    for text in (program.log().read_bytes(), result.stdout, result.stderr):
        masked = MEMORY_FIGURES.sub(b"MemAvail - MaxAvail -", text)
        masked = masked.replace(str(run).encode(), b"RUN")
        digest.update(masked.replace(str(program.directory).encode(), b"PROGRAM") + b"\0")
    digest.update(str(result.returncode).encode())
    return digest.hexdigest()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sizes", default="100,2000,10000")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--work", type=Path, default=Path(tempfile.gettempdir()) / "tolmar-batch-bench")
    parser.add_argument("--program", type=Path, default=ROOT / "build-bench" / "tolmar")
    parser.add_argument("--bench", type=Path, default=ROOT / "build-bench" / "tolmar_bench")
    parser.add_argument("--reselect", action="store_true", help="choose the clean sources again")
    parser.add_argument("--no-big", action="store_true", help="leave out the 16,000-line unit")
    parser.add_argument("--workers", action="store_true", help="time one worker against all")
    parser.add_argument("--digest", action="store_true", help="print output digests, no timing")
    args = parser.parse_args()

    if shutil.which("ptop") is None:
        sys.exit("ptop is missing: apt-get install fp-utils")
    for needed in (args.program, args.bench):
        if not needed.exists():
            sys.exit(f"{needed} is missing: scripts/build.sh build-bench Release "
                     "-DTOLMAR_BENCH=ON -DTOLMAR_TESTS=OFF")
    work = args.work.resolve()
    work.mkdir(parents=True, exist_ok=True)
    program = Program(args.program.resolve(), work)
    sources = clean_sources(program.path, work, args.reselect)
    sizes = [int(s) for s in args.sizes.split(",") if s]
    corpora = [file_corpus(make_file_corpus(work, sources, n)) for n in sizes]
    if not args.no_big:
        corpora.append(big_corpus(make_big_corpus(work, args.bench.resolve())))

    try:
        run_benchmarks(args, program, sources, corpora, work)
    finally:
        program.remove()
        for leftover in work.glob(f"run-*-{os.getpid()}"):
            shutil.rmtree(leftover, ignore_errors=True)


def run_benchmarks(args, program, sources, corpora, work):
    if args.digest:
        print(f"{'corpus':<12} {'one worker (/1)':<64} all workers")
        for corpus in corpora:
            print(f"{corpus.name:<12} {batch_digest(program, corpus, work, ['/1'])} "
                  f"{batch_digest(program, corpus, work)}")
        return
    print(f"{len(sources)} clean sources; {args.runs} runs each, alternating; medians; "
          f"load average {os.getloadavg()[0]:.1f}")
    compare_with_ptop(program, corpora, work, args.runs)
    if args.workers:
        two_thousand = [c for c in corpora if c.files == 2000]
        if two_thousand:
            compare_workers(program, two_thousand[0], work, args.runs)


if __name__ == "__main__":
    main()
