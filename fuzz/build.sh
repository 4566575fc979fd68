#!/usr/bin/env bash
# fuzz/build.sh: builds every fuzz target (fuzz/*_fuzz.cpp) into build-fuzz/
# with clang, libFuzzer and the address and undefined-behaviour sanitizers
# over the game's own code.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build-fuzz" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVEK_SANITIZE=address -DVEK_FUZZ=ON -DVEK_DATA=OFF -DVEK_BENCH=OFF
targets=()
for src in "$root"/fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
cmake --build "$root/build-fuzz" -j"${JOBS:-$(nproc)}" --target "${targets[@]}"
