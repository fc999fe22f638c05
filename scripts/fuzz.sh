#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# in build/fuzz and runs each for the given number of seconds (default 60), keeping
# its corpus in fuzz-corpus/<target>.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZORUN_BUILD_FUZZ=ON -DZORUN_BUILD_PYTHON=OFF -DZORUN_UNITY=OFF > /dev/null
cmake --build "$root/build/fuzz"
for target in "$root"/build/fuzz/tests/fuzz/*_fuzz; do
  name=$(basename "$target")
  corpus="$root/fuzz-corpus/$name"
  mkdir -p "$corpus"
  echo "== $name ($seconds s)"
  "$target" -max_total_time="$seconds" -print_final_stats=1 "$corpus"
done
