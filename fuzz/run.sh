#!/usr/bin/env bash
# Runs the fuzz targets built in BUILD (the fuzz preset's folder): fuzz/run.sh BUILD [name...], names without the
# "_fuzz" suffix, all of them when none is given. Each runs for FUZZ_SECONDS (60), FUZZ_JOBS (6) targets at once,
# from its seeds in fuzz/corpus/NAME and the inputs earlier runs found, kept in BUILD/corpus/NAME. An input that
# crashes, hangs or leaks is saved in BUILD/findings/NAME/, and the run then fails. FUZZ_FLAGS adds libFuzzer options.
set -euo pipefail

build=$(realpath "$1")
shift
here=$(dirname "$(realpath "$0")")
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-6}

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for source in "$here"/*_fuzz.cpp; do
    name=$(basename "$source" .cpp)
    targets+=("${name%_fuzz}")
  done
fi

export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

run_one() {
  local name=$1 program="$build/fuzz/$1_fuzz"
  local corpus="$build/corpus/$name" findings="$build/findings/$name" log="$build/logs/$name.log"
  mkdir -p "$corpus" "$findings" "$build/logs"
  # A target's own dictionary, else the one of XML syntax.
  local dictionary="$here/dictionaries/$name.dict"
  [ -f "$dictionary" ] || dictionary="$here/dictionaries/xml.dict"
  local stamp="$build/logs/$name.started" status=0
  touch "$stamp"
  "$program" "$corpus" "$here/corpus/$name" -dict="$dictionary" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" $FUZZ_FLAGS >"$log" 2>&1 || status=$?
  # With -ignore_crashes in FUZZ_FLAGS a run ends well whatever it found: the new findings tell.
  local found
  found=$(find "$findings" -type f -newer "$stamp" | wc -l)
  if [ "$status" -eq 0 ] && [ "$found" -eq 0 ]; then
    echo "$name: clean, $(grep -o '^#[0-9][0-9]*' "$log" | tail -1 | tr -d '#') inputs run"
  else
    echo "$name: FAILED with $found new findings, see $log and $findings/"
    return 1
  fi
}
export -f run_one
export build here seconds FUZZ_FLAGS=${FUZZ_FLAGS:-}

printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {}
