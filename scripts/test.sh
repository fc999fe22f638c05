#!/usr/bin/env bash
# Builds everything with the tests and runs the C++ and the Python tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
python="$root/.venv/bin/python"

"$root/scripts/build.sh" --tests
build_dir=$("$python" "$root/scripts/build_dir.py")

start=$(date +%s)
ctest --test-dir "$build_dir" --output-on-failure --no-tests=error -j "$(nproc)"
ZORUN_TESTING_MODULE_DIR="$build_dir/python-testing" \
  "$python" -m pytest -q -p no:cacheprovider "$root/tests/python"
echo "tests took $(( $(date +%s) - start )) s"
