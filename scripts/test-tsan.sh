#!/usr/bin/env bash
# Builds the core library, the C++ tests, the module and the test module with
# ThreadSanitizer into build/tsan (RelWithDebInfo, SQLite instrumented with them) and
# runs the rpc and commits suites, whose servers, connections and loggers run on several
# threads, then the other suites whose tests start threads (foundation, blobs, storage,
# types, values, model; about half a minute together), plus any suites named as
# arguments; then the Python tests of threads, locks, servers, signals, fork and exit
# (PYTHON_TESTS below) against that module, so that the interpreter-lock code, the fork
# hooks and the thread-state deletions run under it too. The interpreter itself is not
# instrumented, so the sanitizer runtime is preloaded (with the C++ runtime, as
# scripts/test-asan.sh does). Any report fails the run: reports of every process go to
# files, which must stay empty; the first one also stops its C++ suite. What is known
# and not a fault of the module is suppressed, each with its reason, in
# scripts/sanitizer_site/tsan-suppressions.txt. Too slow for CI (the instrumented build
# takes several minutes, the Python tests about seven more); run it by hand.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
python="$root/.venv/bin/python"
build="$root/build/tsan"
suites=(rpc commits foundation blobs storage types values model "$@")
PYTHON_TESTS=(
  test_call_turns.py test_closes_inside_calls.py test_commit_server.py test_commit_store_finalisation.py
  test_commit_synchronizer.py test_connection_locks.py test_database_remote.py test_exit_closes.py
  test_exit_thread_states.py test_file_lock_waits.py test_logging.py test_remote_docs.py
  test_service_remote.py test_shutdown.py test_store_dispatch_errors.py test_store_locks.py
  test_store_notifying.py test_streams_system.py test_thread_locks.py test_threads_and_waits.py
)

cmake -S "$root" -B "$build" -G Ninja -DZORUN_SANITIZE_THREAD=ON -DZORUN_BUILD_TESTS=ON \
  -DZORUN_BUILD_PYTHON=ON -DPython_EXECUTABLE="$python" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
targets=(zlzorun _zlzorun_testing)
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

echo "== python"
libtsan=$("${CXX:-c++}" -print-file-name=libtsan.so)
libstdcxx=$("${CXX:-c++}" -print-file-name=libstdc++.so)
# A child that a test forks from a process with threads goes on starting threads (as
# the interpreter's own children do): die_after_fork=0 lets it, as the module allows.
# atexit_sleep_ms=0: the runtime's second of sleep at the exit of a process with threads
# left would fail the tests that bound how long the interpreter's end takes.
tests=()
for file in "${PYTHON_TESTS[@]}"; do tests+=("$root/tests/python/$file"); done
LD_PRELOAD="$libtsan $libstdcxx" \
  TSAN_OPTIONS="second_deadlock_stack=1:die_after_fork=0:atexit_sleep_ms=0:log_path=$reports/python:suppressions=$root/scripts/sanitizer_site/tsan-suppressions.txt" \
  PYTHONPATH="$build/python" ZORUN_TESTING_MODULE_DIR="$build/python-testing" \
  "$python" -m pytest -q -p no:cacheprovider "${tests[@]}" || status=$?
if [ -n "$(ls -A "$reports")" ]; then
  cat "$reports"/*
  exit 1
fi
exit $status
