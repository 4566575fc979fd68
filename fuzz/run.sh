#!/usr/bin/env bash
# fuzz/run.sh [--smoke] SECONDS [TARGET...]: builds the fuzz targets
# (fuzz/build.sh) and runs each of them, or the ones named, for SECONDS.
#
# A target's corpus is build-fuzz/corpus/<name>/, seeded from
# fuzz/seeds/<name>/ (small hand-made files and the regression inputs of
# past findings) and from the files of the generated data set
# (build/run/data, made by the normal build when missing) that fit the
# target, by name pattern. --smoke runs over the seeds alone, in a fresh
# corpus, without the data set: the test script's check that every target
# still builds and doesn't crash at once.
#
# FUZZ_JOBS targets run at once (default 1). An input that crashes, leaks,
# runs out of memory (one allocation over 128 MB) or takes more than 10 s
# lands in build-fuzz/findings/<name>-*; the fuzzer's log is
# build-fuzz/logs/<name>.log (build-fuzz/smoke/logs/ for --smoke). The run
# fails when any target failed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
smoke=0
if [ "${1:-}" = "--smoke" ]; then
  smoke=1
  shift
fi
seconds="${1:?usage: fuzz/run.sh [--smoke] SECONDS [TARGET...]}"
shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in "$root"/fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

# The data set's files each target starts from.
data_patterns() {
  case "$1" in
    bmp_fuzz) echo "*.bmp" ;;
    tga_fuzz) echo "*.tga" ;;
    jpeg_fuzz) echo "*.jpg" ;;
    texture_fuzz) echo "*.bmp *.tga *.jpg" ;;
    ogg_fuzz | sample_fuzz) echo "*.ogg" ;;
    module_fuzz) echo "*.IT" ;;
    level_fuzz) echo "*.dvk" ;;
    *) echo "" ;;
  esac
}

data="$root/build/run/data"
if [ $smoke -eq 0 ] && [ ! -d "$data" ]; then
  cmake -S "$root" -B "$root/build" -G Ninja
  cmake --build "$root/build" -j"${JOBS:-$(nproc)}" --target vek_data
fi
bash "$root/fuzz/build.sh"

out="$root/build-fuzz"
logs="$out/logs"
if [ $smoke -eq 1 ]; then logs="$out/smoke/logs"; fi
mkdir -p "$out/findings" "$logs"
export ASAN_OPTIONS="intercept_tls_get_addr=0:detect_leaks=1:${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

# The targets write every input as a file in their working folder: on tmpfs
# that costs no disk flush (on disk it can cost milliseconds per input).
scratch="${FUZZ_SCRATCH:-/dev/shm}"
if [ ! -d "$scratch" ] || [ ! -w "$scratch" ]; then scratch="$out"; fi

run_target() {
  local name="$1" corpus work status=0
  if [ $smoke -eq 1 ]; then corpus="$out/smoke/corpus/$name"; else corpus="$out/corpus/$name"; fi
  [ $smoke -eq 1 ] && rm -rf "$corpus"
  mkdir -p "$corpus"
  work="$(mktemp -d "$scratch/vek-fuzz-$name.XXXXXX")"
  trap 'rm -rf "$work"' EXIT
  if [ -d "$root/fuzz/seeds/$name" ]; then
    find "$root/fuzz/seeds/$name" -type f -exec cp -n {} "$corpus"/ \;
  fi
  if [ $smoke -eq 0 ]; then
    for pattern in $(data_patterns "$name"); do
      find "$data" -type f -name "$pattern" | while read -r f; do
        cp -n "$f" "$corpus/data-$(echo "${f#"$data"/}" | tr / -)"
      done
    done
  fi
  (cd "$work" && "$out/fuzz/$name" -max_total_time="$seconds" -max_len=65536 \
    -malloc_limit_mb=128 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$out/findings/$name-" "$corpus") >"$logs/$name.log" 2>&1 || status=$?
  return $status
}

# One line per target: its executions, and what it found.
report() {
  local name="$1" status="$2" runs
  runs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$logs/$name.log" |
    grep -o '[0-9]*$' || true)"
  if [ "$status" -eq 0 ]; then
    echo "$name: ${runs:-?} executions, no findings"
  else
    echo "$name: FAILED (status $status) after ${runs:-?} executions; see $logs/$name.log"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written|.*check failed)' \
      "$logs/$name.log" | head -5 | sed 's/^/  /'
  fi
}

jobs_at_once="${FUZZ_JOBS:-1}"
declare -A running=()  # pid -> target
failed=0
wait_one() {
  local pid status=0
  wait -n -p pid "${!running[@]}" || status=$?
  report "${running[$pid]}" "$status"
  [ "$status" -eq 0 ] || failed=1
  unset "running[$pid]"
}
for name in "${targets[@]}"; do
  while [ ${#running[@]} -ge "$jobs_at_once" ]; do wait_one; done
  echo "== $name for $seconds s"
  run_target "$name" &
  running[$!]="$name"
done
while [ ${#running[@]} -gt 0 ]; do wait_one; done
exit $failed
