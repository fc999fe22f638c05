#!/usr/bin/env bash
# The compiler launcher of the clang check: runs the compile command it is given with
# -fsyntax-only, which parses, instantiates and checks the source and writes its
# dependency file but makes no code, then leaves an empty object file where the build
# looks for one, so that only a changed source is checked again.
set -euo pipefail
output=
previous=
for argument in "$@"; do
  [ "$previous" = -o ] && output=$argument
  previous=$argument
done
[ -n "$output" ] || { echo "syntax_only.sh: no -o in the compile command" >&2; exit 2; }
"$@" -fsyntax-only
: > "$output"
