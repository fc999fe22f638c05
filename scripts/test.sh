#!/usr/bin/env bash
# Builds everything with the tests, checks that clang compiles the sources too
# (scripts/clang_check.sh), and runs the C++ tests and the Python suite on the
# virtual environment's interpreter and, side by side with it, on the oldest and the
# newest supported interpreter that this machine has (found by scripts/pythons.py), each
# in a virtual environment of its own under build/, and last installs the default
# interpreter's wheel into a new environment outside the checkout and runs the README's
# tour there (tests/wheel). "--all-pythons" runs the suite on every supported
# interpreter found. Arguments after "--" go to each run of the Python suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
python="$root/.venv/bin/python"

which=--ends
pytest_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --all-pythons) which= ;;
    --) shift; pytest_args=("$@"); break ;;
    *) echo "usage: $0 [--all-pythons] [-- PYTEST-ARGUMENTS]" >&2; exit 2 ;;
  esac
  shift
done

default=$("$python" -c 'import sys; print("%d.%d" % sys.version_info[:2])')
others=()        # version=path of each other interpreter to run
missing=()
while read -r version path; do
  if [ "$version" = "$default" ]; then
    continue
  elif [ "$path" = "-" ]; then
    missing+=("$version")
  else
    others+=("$version=$path")
  fi
done < <("$python" "$root/scripts/pythons.py" $which)
echo "Python suite on Python $default (default)${others[*]:+ and on ${others[*]%%=*}}; \
supported but not found here: ${missing[*]:-none}"

# One virtual environment per other interpreter, with the same requirements.
venv_pythons=("$python")
for entry in "${others[@]}"; do
  venv_pythons+=("$("$root/scripts/interpreter_venv.sh" "${entry#*=}")")
done

build_args=()
for venv_python in "${venv_pythons[@]}"; do build_args+=(--python "$venv_python"); done
"$root/scripts/build.sh" --tests "${build_args[@]}"
# The sources through clang as well, which nothing else in the tests builds with.
"$root/scripts/clang_check.sh" "$python"

suite() {  # the Python suite on one virtual environment's interpreter
  local build_dir
  build_dir=$("$1" "$root/scripts/build_dir.py")
  ZORUN_TESTING_MODULE_DIR="$build_dir/python-testing" \
    "$1" -m pytest -q -p no:cacheprovider "$root/tests/python" "${pytest_args[@]}"
}

start=$(date +%s)
ctest --test-dir "$root/build/core" --output-on-failure --no-tests=error -j "$(nproc)"
# The interpreters' suites run side by side, each into a log printed when all have ended.
logs="$root/build/test-logs"
rm -rf "$logs" && mkdir -p "$logs"
pids=()
for index in "${!venv_pythons[@]}"; do
  suite "${venv_pythons[$index]}" > "$logs/suite-$index.log" 2>&1 &
  pids+=($!)
done
failed=0
for index in "${!pids[@]}"; do
  venv_python=${venv_pythons[$index]}
  status=0
  wait "${pids[$index]}" || status=$?
  echo "Python suite on $("$venv_python" -c 'import sys; print("Python %d.%d" % sys.version_info[:2])') ($venv_python):"
  cat "$logs/suite-$index.log"
  [ $status -eq 0 ] || failed=1
done
[ $failed -eq 0 ] || { echo "the Python suite failed on an interpreter above" >&2; exit 1; }
wheel=$("$root/scripts/wheel.sh" --default --tests)
ZORUN_WHEEL="$wheel" "$python" -m pytest -q -p no:cacheprovider "$root/tests/wheel"
echo "tests took $(( $(date +%s) - start )) s"
echo "Python suite ran on Python $default${others[*]:+ ${others[*]%%=*}}; supported but not found here: ${missing[*]:-none}"
