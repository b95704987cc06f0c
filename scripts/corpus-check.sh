#!/usr/bin/env bash
# Corpus check: every Pascal file of a directory of real sources goes through a batch run of
# the built program on a temporary copy; crashes, hangs, touched aborted files and reformatted
# files whose tokens differ from the source's fail the check.
#
#   scripts/corpus-check.sh <corpus directory>
#
# Environment: CORPUS_JOBS (parallel runs, default 8), CORPUS_TIMEOUT (seconds per run,
# default 60), CORPUS_RESULTS (file that receives the table of every file's outcome),
# CORPUS_KEEP (directory that receives the run directory of every failing file).
set -eu

self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-test"
program="$build/tolmar"
tokens="$build/tests/CorpusTokens"
timeout_seconds="${CORPUS_TIMEOUT:-60}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
export LC_ALL=C

# One outcome line per file: status, file name relative to the corpus, detail (tab-separated).
record() {
  printf '%s\t%s\t%s\n' "$1" "$2" "$3" >>"$results"
}

# Same lines, whatever the line ends: the program writes CR LF, the corpus holds LF.
same_lines() {
  cmp -s <(tr -d '\r' <"$1" | sed '$a\') <(tr -d '\r' <"$2" | sed '$a\')
}

keep_failure() {
  if [ -n "${CORPUS_KEEP:-}" ]; then
    local target
    target="$CORPUS_KEEP/$(printf '%s' "$1" | tr '/' '_')"
    rm -rf "$target"
    mkdir -p "$target"
    cp -r "$run"/. "$target"/ 2>/dev/null || true
    cp "$workdir/Tolmar.LOG" "$target/" 2>/dev/null || true
  fi
}

fail() {
  record FAIL "$1" "$2"
  keep_failure "$1"
}

# The sanitizer's or the run time's first line of a report on standard error, if any.
sanitizer_report() {
  grep -m1 -E 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|UndefinedBehaviorSanitizer|SUMMARY: ' "$1" || true
}

# Checks one file: batch run in a fresh run directory, then the outcome.
check_file() {
  local corpus_root="$1" relative="$2"
  local original="$corpus_root/$relative"
  local source="$run/source.pas"
  rm -rf "$run"
  mkdir -p "$run"
  rm -f "$workdir/Tolmar.LOG" "$workdir/Tolmar.TMP"
  cp "$original" "$source"
  chmod u+w "$source"

  local rc=0
  (cd "$run" && exec timeout -k 5 "$timeout_seconds" "$workdir/tolmar" source.pas /B /S \
    >"$run/stdout.txt" 2>"$run/stderr.txt" </dev/null) || rc=$?

  if [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then
    fail "$relative" "hang: no end after ${timeout_seconds}s"
    return
  fi
  local report
  report="$(sanitizer_report "$run/stderr.txt")"
  if [ -n "$report" ]; then
    fail "$relative" "crash: $report"
    return
  fi
  if [ "$rc" -gt 128 ]; then
    fail "$relative" "crash: signal $((rc - 128))"
    return
  fi
  if grep -q 'Unrecoverable error -- HALT' "$run/stdout.txt"; then
    fail "$relative" "halt: the run went on after an abort ($(tr -d '\r' <"$workdir/Tolmar.LOG" 2>/dev/null | grep -m1 ':Abort at line' | sed 's/^.*:Abort at line [0-9]*\. //'))"
    return
  fi
  if [ ! -f "$workdir/Tolmar.LOG" ]; then
    fail "$relative" "no log: exit code $rc"
    return
  fi
  local log="$run/log.txt"
  tr -d '\r' <"$workdir/Tolmar.LOG" >"$log"

  local abort_line
  abort_line="$(grep -m1 ':Abort at line ' "$log" || true)"
  if [ -n "$abort_line" ]; then
    local code="${abort_line#*:Abort at line }"
    code="${code#*. }"
    code="${code%% -- *}"
    if ! cmp -s "$original" "$source"; then
      fail "$relative" "aborted file changed: $code"
    elif [ "$rc" -ne 1 ]; then
      fail "$relative" "abort ended with exit code $rc: $code"
    else
      local text="${abort_line#*:Abort at line }"
      record ABORTED "$relative" "$code	${text#*. }"
    fi
    return
  fi

  if grep -q 'cannot be reformatted without losing text, no changes\.$' "$log"; then
    local cut=0
    "$tokens" --cut "$original" >/dev/null 2>&1 || cut=$?
    if ! cmp -s "$original" "$source"; then
      fail "$relative" "cut file changed"
    elif [ "$cut" -ne 3 ]; then
      fail "$relative" "logged as cut although it loads whole"
    else
      record SKIPPED "$relative" "cut on load"
    fi
    return
  fi
  if grep -q ' is protected, no changes\.$' "$log"; then
    if cmp -s "$original" "$source"; then
      record SKIPPED "$relative" "protected"
    else
      fail "$relative" "protected file changed"
    fi
    return
  fi

  if [ "$rc" -ne 0 ]; then
    fail "$relative" "exit code $rc without an abort report"
    return
  fi
  local backup="$run/source.~as"
  if [ ! -f "$backup" ]; then
    fail "$relative" "no backup written"
    return
  fi
  if ! same_lines "$original" "$backup"; then
    fail "$relative" "backup differs from the source"
    return
  fi
  local compare_rc=0 difference
  difference="$(timeout -k 5 "$timeout_seconds" "$tokens" "$original" "$source" 2>&1)" || compare_rc=$?
  case "$compare_rc" in
    0) record REFORMATTED "$relative" "" ;;
    1) fail "$relative" "token mismatch: $difference" ;;
    3) fail "$relative" "reformatted although loading cuts text" ;;
    *) fail "$relative" "token comparison failed ($compare_rc): $(printf '%s' "$difference" | head -c 300)" ;;
  esac
}

# Worker: one program directory of its own (the program keeps its log and scratch file
# beside itself), files checked one after the other.
if [ "${1:-}" = "--worker" ]; then
  shift
  work_root="$1" corpus_root="$2"
  shift 2
  workdir="$(mktemp -d "$work_root/w.XXXXXX")"
  results="$workdir/results"
  run="$workdir/run"
  ln "$program" "$workdir/tolmar" 2>/dev/null || cp "$program" "$workdir/tolmar"
  for relative in "$@"; do
    check_file "$corpus_root" "$relative"
  done
  rm -rf "$run" "$workdir/tolmar"
  exit 0
fi

if [ "$#" -ne 1 ] || [ ! -d "$1" ]; then
  echo "usage: $0 <corpus directory>" >&2
  exit 2
fi
corpus="$(cd "$1" && pwd)"

# The sanitizer build that ./test.sh makes, brought up to date.
if [ ! -f "$build/build.ninja" ]; then
  "$root/scripts/build.sh" build-test Debug -DTOLMAR_SANITIZE=ON -DTOLMAR_TESTS=ON
fi
cmake --build "$build" -j "${CORPUS_JOBS:-8}" --target tolmar CorpusTokens >/dev/null

work_root="$(mktemp -d "${TMPDIR:-/tmp}/tolmar-corpus.XXXXXX")"
trap 'rm -rf "$work_root"' EXIT

started=$(date +%s)
(cd "$corpus" && find . -type f -iname '*.pas' -print0 | sed -z 's|^\./||' | sort -z) \
  >"$work_root/files"
total=$(tr -cd '\0' <"$work_root/files" | wc -c)

worker_rc=0
xargs -0 -P "${CORPUS_JOBS:-8}" -n 20 "$self" --worker "$work_root" "$corpus" \
  <"$work_root/files" || worker_rc=$?
elapsed=$(($(date +%s) - started))

cat "$work_root"/w.*/results 2>/dev/null | sort -t "$(printf '\t')" -k2,2 >"$work_root/all" || true
if [ -n "${CORPUS_RESULTS:-}" ]; then
  cp "$work_root/all" "$CORPUS_RESULTS"
fi

count() { awk -F '\t' -v s="$1" '$1 == s' "$work_root/all" | wc -l; }
reformatted=$(count REFORMATTED)
aborted=$(count ABORTED)
skipped=$(count SKIPPED)
failures=$(count FAIL)
checked=$(wc -l <"$work_root/all")

echo "Corpus check of $corpus: $total files in ${elapsed}s"
echo "  reformatted: $reformatted"
echo "  aborted:     $aborted"
awk -F '\t' '$1 == "ABORTED" { n[$3]++ } END { for (c in n) printf "    %-18s %d\n", c, n[c] }' \
  "$work_root/all" | sort
echo "  skipped:     $skipped"
awk -F '\t' '$1 == "SKIPPED" { n[$3]++ } END { for (c in n) printf "    %-18s %d\n", c, n[c] }' \
  "$work_root/all" | sort
echo "  failures:    $failures"
awk -F '\t' '$1 == "FAIL" { printf "FAIL %s: %s\n", $2, $3 }' "$work_root/all"

status=0
if [ "$failures" -ne 0 ]; then status=1; fi
if [ "$checked" -ne "$total" ]; then
  echo "only $checked of $total files were checked (worker status $worker_rc)"
  status=1
fi
exit "$status"
