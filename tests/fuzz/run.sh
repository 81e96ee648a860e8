#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a short, bounded time on a
# copy of its seed corpus. Exits non-zero when any harness finds a fault;
# the input that shows it is kept under <build>/findings/<harness>/.
#   TRACCIAX_FUZZ_SECONDS  time per harness (default 40)
#   TRACCIAX_FUZZ_BUILD    build directory (default build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${TRACCIAX_FUZZ_BUILD:-build-fuzz}
seconds=${TRACCIAX_FUZZ_SECONDS:-40}
jobs=$(nproc 2>/dev/null || echo 2)
harnesses=(fuzz_formula fuzz_program fuzz_hint fuzz_number_text fuzz_canvas fuzz_study)

echo "== fuzzing: building ${harnesses[*]} with clang in $build =="
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTRACCIAX_FUZZ=ON -DTRACCIAX_BENCH=OFF >/dev/null
if ! cmake --build "$build" -j "$jobs" --target "${harnesses[@]}" >"$build/fuzz-build.log" 2>&1; then
  cat "$build/fuzz-build.log"
  exit 1
fi

# CLN and GiNaC keep memory of their own that is no leak of ours.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for h in "${harnesses[@]}"; do
  cp -r "tests/fuzz/corpus/$h" "$work/$h"  # the fuzzer adds to its corpus; not to ours
  findings="$build/findings/$h"
  mkdir -p "$findings"
  max_len=4096
  [ "$h" = fuzz_canvas ] && max_len=16  # four 32-bit coordinates
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len"
           -print_final_stats=1 -artifact_prefix="$findings/")
  dict="tests/fuzz/${h#fuzz_}.dict"
  case $h in fuzz_study | fuzz_program) dict=tests/fuzz/formula.dict ;; esac  # the same language
  [ -f "$dict" ] && options+=(-dict="$dict")
  echo "== $h for ${seconds}s =="
  if "$build/tests/fuzz/$h" "${options[@]}" "$work/$h" >"$findings.log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|new_units_added)' "$findings.log" | tr '\n' ' '
    echo
  else
    echo "$h FOUND A FAULT (log: $findings.log, input kept in $findings/):"
    tail -n 30 "$findings.log"
    status=1
  fi
done
exit $status
