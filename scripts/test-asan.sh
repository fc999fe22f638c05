#!/usr/bin/env bash
# Builds the module and the test module with AddressSanitizer and
# UndefinedBehaviorSanitizer into build/asan-python and runs the whole Python suite
# against them. The interpreter itself is not instrumented, so the sanitizer runtime
# is preloaded, and the C++ runtime with it so that the sanitizer finds the C++
# throw it intercepts; leak detection is off, as the interpreter keeps memory until
# exit. Each runtime's reports, of every process the suite starts, go to a file in
# the report folder, and any file fails the run: UndefinedBehaviorSanitizer's stops the
# process (the build does not recover from them), and sanitizer_site/sitecustomize.py
# sends them to the folder, where its log_path alone would not. What this build cannot
# run skips itself with its reason (tests/python/sanitizer_support.py), so that any
# report is a fault. Arguments are passed on to pytest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
python="$root/.venv/bin/python"
build="$root/build/asan-python"

cmake -S "$root" -B "$build" -G Ninja -DZORUN_SANITIZE=ON -DZORUN_BUILD_TESTS=ON \
  -DCMAKE_BUILD_TYPE=Debug -DPython_EXECUTABLE="$python" > /dev/null
cmake --build "$build" --target zlzorun _zlzorun_testing

libasan=$("${CXX:-c++}" -print-file-name=libasan.so)
libstdcxx=$("${CXX:-c++}" -print-file-name=libstdc++.so)
libubsan=$("${CXX:-c++}" -print-file-name=libubsan.so)
# Reports go to files, since pytest holds the standard error of a test that crashes.
reports="$build/sanitizer-reports"
rm -rf "$reports" && mkdir -p "$reports"
status=0
LD_PRELOAD="$libasan $libstdcxx" ASAN_OPTIONS="detect_leaks=0:log_path=$reports/asan" \
  UBSAN_OPTIONS="print_stacktrace=1:log_path=$reports/ubsan" ZORUN_UBSAN_RUNTIME="$libubsan" \
  PYTHONPATH="$build/python:$root/scripts/sanitizer_site" ZORUN_TESTING_MODULE_DIR="$build/python-testing" \
  "$python" -m pytest -q -p no:cacheprovider "$root/tests/python" "$@" || status=$?
if [ -n "$(ls -A "$reports")" ]; then
  cat "$reports"/*
  exit 1
fi
exit $status
