#!/usr/bin/env bash
# Builds and runs the benchmarks in build/bench; arguments go to the benchmark runner.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DZORUN_BUILD_BENCH=ON -DZORUN_BUILD_PYTHON=OFF > /dev/null
cmake --build "$root/build/bench" --target zorun_bench
"$root/build/bench/bench/zorun_bench" "$@"
