#!/usr/bin/env bash
# Builds the core library once, in build/core, then the module on it for each
# interpreter and installs it there: the virtual environment's by default, or the
# Python of each "--python PATH" (a virtual environment's interpreter). With "--tests"
# the core build also compiles the C++ tests, and each module build the Python test
# module. With "--wheel DIR" each module goes into a wheel in DIR instead of being
# installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
core="$root/build/core"

tests=OFF
wheel_dir=
pythons=()
while [ $# -gt 0 ]; do
  case "$1" in
    --tests) tests=ON ;;
    --python) pythons+=("$2"); shift ;;
    --wheel) wheel_dir=$2; shift ;;
    *) echo "usage: $0 [--tests] [--wheel DIR] [--python PATH]..." >&2; exit 2 ;;
  esac
  shift
done
[ ${#pythons[@]} -gt 0 ] || pythons=("$root/.venv/bin/python")

start=$(date +%s)
cmake -S "$root" -B "$core" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DZORUN_BUILD_PYTHON=OFF -DZORUN_BUILD_TESTS=$tests > /dev/null
cmake --build "$core"
if [ -n "$wheel_dir" ]; then
  action=(wheel --no-deps --wheel-dir "$wheel_dir")
else
  action=(install)
fi
for python in "${pythons[@]}"; do
  "$python" -m pip "${action[@]}" --no-build-isolation --quiet \
    -C cmake.define.ZORUN_BUILD_TESTS=$tests \
    -C cmake.define.ZORUN_CORE_BUILD_DIR="$core" \
    -C build.verbose=false \
    "$root"
done
echo "build took $(( $(date +%s) - start )) s"
