#!/bin/sh
# A short fuzz run of every target, seeded from the fixtures, for continuous integration:
#   scripts/fuzz-short.sh [SECONDS]   (per target, default 5)
# Any finding fails the run; the failing input is kept in build-fuzz/findings/.
# The mutations follow a fixed seed (FUZZ_SEED, default 1), so that the run is repeatable:
# continuous integration meets the same inputs each time, and a finding there is found again
# on any machine. Exploring is the long run's job (scripts/fuzz-long.sh).
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-5}"
"$root/scripts/fuzz-build.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$root/scripts/fuzz-seeds.sh" "$work/seeds"
findings="$root/build-fuzz/findings"
mkdir -p "$findings"
for target in FuzzSourceRuns FuzzSymbolCache FuzzStyleFile FuzzDictionary FuzzCommandLine \
  FuzzEditingKeys FuzzLanguageServer; do
  mkdir -p "$work/corpus/$target"
  echo "fuzz: $target for $seconds s"
  TMPDIR="$work" "$root/build-fuzz/fuzz/$target" -max_total_time="$seconds" \
    -seed="${FUZZ_SEED:-1}" -timeout=20 -max_len=16384 -rss_limit_mb=2048 \
    -print_final_stats=0 -artifact_prefix="$findings/$target-" \
    "$work/corpus/$target" "$work/seeds/$target" >"$work/$target.log" 2>&1 || {
    tail -40 "$work/$target.log"
    echo "fuzz: $target found a fault; the input is in $findings" >&2
    exit 1
  }
done
