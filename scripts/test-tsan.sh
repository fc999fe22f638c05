#!/usr/bin/env bash
# Builds the core library and the C++ tests with ThreadSanitizer into build/tsan
# (RelWithDebInfo, SQLite instrumented with them) and runs the rpc and commits suites,
# whose servers, connections and loggers run on several threads, then the other suites
# whose tests start threads (foundation, blobs, storage, types, values, model; about
# half a minute together), plus any suites named as arguments. Any report fails the run:
# reports go to files, which must stay empty, and the first one also stops its suite.
# Too slow for CI (the instrumented build takes several minutes); run it by hand.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/tsan"
suites=(rpc commits foundation blobs storage types values model "$@")

cmake -S "$root" -B "$build" -G Ninja -DZORUN_SANITIZE_THREAD=ON -DZORUN_BUILD_TESTS=ON \
  -DZORUN_BUILD_PYTHON=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
targets=()
for suite in "${suites[@]}"; do targets+=("zorun_${suite}_tests"); done
cmake --build "$build" --target "${targets[@]}"

reports="$build/tsan-reports"
rm -rf "$reports" && mkdir -p "$reports"
status=0
for suite in "${suites[@]}"; do
  echo "== $suite"
  TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:log_path=$reports/$suite" \
    "$build/tests/zorun_${suite}_tests" --gtest_brief=1 || status=$?
done
if [ -n "$(ls -A "$reports")" ]; then
  cat "$reports"/*
  exit 1
fi
exit $status
