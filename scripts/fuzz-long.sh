#!/bin/sh
# A long fuzz run of one target or all, in parallel processes, with a corpus that lasts
# between runs:
#   scripts/fuzz-long.sh [SECONDS] [TARGET...]   (per target, default 3600; all targets)
# FUZZ_DIR holds the corpora and findings (default /tmp/tolmar-fuzz); FUZZ_JOBS the processes
# per target (default 4). A finding is reproduced with build-fuzz/fuzz/TARGET FILE.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-3600}"
[ $# -gt 0 ] && shift
targets="${*:-FuzzSourceRuns FuzzSymbolCache FuzzStyleFile FuzzDictionary FuzzCommandLine FuzzEditingKeys FuzzLanguageServer}"
dir="${FUZZ_DIR:-/tmp/tolmar-fuzz}"
jobs="${FUZZ_JOBS:-4}"
"$root/scripts/fuzz-build.sh"
"$root/scripts/fuzz-seeds.sh" "$dir/seeds"
mkdir -p "$dir/findings" "$dir/tmp"
for target in $targets; do
  mkdir -p "$dir/corpus/$target"
  echo "fuzz: $target for $seconds s with $jobs processes"
  TMPDIR="$dir/tmp" "$root/build-fuzz/fuzz/$target" -fork="$jobs" -ignore_crashes=1 \
    -max_total_time="$seconds" -timeout=30 -max_len=65536 -rss_limit_mb=2048 \
    -artifact_prefix="$dir/findings/$target-" "$dir/corpus/$target" "$dir/seeds/$target" ||
    true
done
ls "$dir/findings"
