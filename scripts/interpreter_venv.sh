#!/usr/bin/env bash
# Makes (once) a virtual environment under build/ for the interpreter given by path,
# with the build and test requirements, and prints its interpreter's path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
interpreter=$1
version=$("$interpreter" -c 'import sys; print("%d.%d" % sys.version_info[:2])')
venv="$root/build/venv-$version"
if [ ! -x "$venv/bin/python" ]; then
  "$interpreter" -m venv "$venv" >&2
fi
"$venv/bin/python" -m pip install --quiet --upgrade pip >&2
"$venv/bin/python" -m pip install --quiet -r "$root/scripts/requirements.txt" >&2
echo "$venv/bin/python"
