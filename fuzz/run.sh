#!/usr/bin/env bash
# fuzz/run.sh SECONDS: runs every fuzz target for SECONDS (default 60) after
# fuzz/build.sh. The level target starts from the generated levels of the
# normal build (build/run/data/levels, made here when missing); its corpus
# grows in build-fuzz/corpus/, and a crashing input lands in
# build-fuzz/findings/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
levels="$root/build/run/data/levels"
if [ ! -d "$levels" ]; then
  cmake -S "$root" -B "$root/build" -G Ninja
  cmake --build "$root/build" --target vek_data
fi
bash "$root/fuzz/build.sh"
mkdir -p "$root/build-fuzz/findings"
for src in "$root"/fuzz/*_fuzz.cpp; do
  name="$(basename "$src" .cpp)"
  corpus="$root/build-fuzz/corpus/$name"
  work="$root/build-fuzz/work/$name"
  mkdir -p "$corpus" "$work"
  if [ "$name" = level_fuzz ]; then cp -n "$levels"/*.dvk "$corpus"/; fi
  echo "== $name for $seconds s"
  # The target writes its input file and the game's log in its own folder.
  (cd "$work" && ASAN_OPTIONS=intercept_tls_get_addr=0 "$root/build-fuzz/fuzz/$name" \
    -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$root/build-fuzz/findings/$name-" "$corpus")
done
