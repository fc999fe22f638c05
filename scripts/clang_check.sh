#!/usr/bin/env bash
# Compiles the core library with the ZLM stages, the Python binding, the fuzz targets and
# the C++ tests with the test-only module with clang in build/clang-check, in unity
# batches as the main build does, so that code only g++ takes fails the tests. Each
# source is only parsed and checked, templates instantiated included
# (scripts/syntax_only.sh): no code is made and nothing is linked. Warnings are shown
# but do not fail it, as in the main build. The Python binding is compiled against the
# headers of the given interpreter (default: the virtual environment's).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
check="$root/build/clang-check"
python=${1:-$root/.venv/bin/python}

start=$(date +%s)
# The fuzz option adds the fuzz targets; its sanitizer flags change no syntax check.
CC=clang CXX=clang++ cmake -S "$root" -B "$check" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER_LAUNCHER="$root/scripts/syntax_only.sh" -DZORUN_BUILD_FUZZ=ON \
  -DZORUN_BUILD_TESTS=ON -DPython_EXECUTABLE="$python" > /dev/null
# The object files of every C++ target but the generated grammar's (SQLite is C); the
# build makes the generated sources they include first.
mapfile -t objects < <(ninja -C "$check" -t targets all |
  sed -n '/CXX_COMPILER__zorun_zlm_grammar_/d; s/^\(.*\.o\): CXX_COMPILER__.*/\1/p')
[ ${#objects[@]} -gt 0 ] || { echo "no C++ sources found for the clang check" >&2; exit 1; }
cmake --build "$check" --target "${objects[@]}"
echo "clang check of ${#objects[@]} sources took $(( $(date +%s) - start )) s"
