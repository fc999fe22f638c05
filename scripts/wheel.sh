#!/usr/bin/env bash
# Builds a self-contained wheel in dist/ for each supported interpreter found here
# (scripts/pythons.py): the module on the one core build, then auditwheel repair,
# which copies into the wheel the libraries the module loads beyond the C library and
# the interpreter (the ANTLR runtime among them) and points the module at the copies.
# "--default" builds the virtual environment's interpreter's wheel only; "--tests"
# builds with the tests, as the test run does, so that no build folder is configured
# anew. Prints the path of each wheel made.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
python="$root/.venv/bin/python"
dist="$root/dist"
raw="$root/build/wheels"

only_default=no
build_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --default) only_default=yes ;;
    --tests) build_args+=(--tests) ;;
    *) echo "usage: $0 [--default] [--tests]" >&2; exit 2 ;;
  esac
  shift
done

default=$("$python" -c 'import sys; print("%d.%d" % sys.version_info[:2])')
build_args+=(--python "$python")
if [ $only_default = no ]; then
  while read -r version path; do
    if [ "$path" = "-" ]; then
      echo "no Python $version here: no wheel for it" >&2
    elif [ "$version" != "$default" ]; then
      build_args+=(--python "$("$root/scripts/interpreter_venv.sh" "$path")")
    fi
  done < <("$python" "$root/scripts/pythons.py")
fi

rm -rf "$raw"
mkdir -p "$raw" "$dist"
"$root/scripts/build.sh" --wheel "$raw" "${build_args[@]}" >&2
for wheel in "$raw"/*.whl; do
  tag=$(basename "$wheel" | cut -d- -f3-4)
  rm -f "$dist"/zlzorun-*-"$tag"-*.whl
  PATH="$root/.venv/bin:$PATH" "$root/.venv/bin/auditwheel" repair --wheel-dir "$dist" "$wheel" >&2
  ls "$dist"/zlzorun-*-"$tag"-*.whl
done
