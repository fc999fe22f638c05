#!/usr/bin/env bash
# Builds and installs the module into the virtual environment; with "--tests" the
# same build also compiles the C++ tests and the Python test module.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
python="$root/.venv/bin/python"

tests=OFF
[ "${1:-}" = "--tests" ] && tests=ON

start=$(date +%s)
"$python" -m pip install --no-build-isolation --quiet \
  -C cmake.define.ZORUN_BUILD_TESTS=$tests \
  -C build.verbose=false \
  "$root"
echo "build took $(( $(date +%s) - start )) s"
