#!/usr/bin/env bash
# Installs everything the build and the tests need on a Debian 12 machine (run as root):
# the Debian packages, SQLite built from Debian's source package with the limits the
# blob tables need, and a Python virtual environment with the build and test tools.
# Running it again only does what is still missing.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
deps="$root/.deps"
venv="$root/.venv"
sqlite_dir="$deps/sqlite"

packages=(
  build-essential cmake ninja-build ccache pkg-config dpkg-dev tcl
  python3 python3-dev python3-venv
  uuid-dev nlohmann-json3-dev libantlr4-runtime-dev antlr4
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev locales
  libssl-dev zlib1g-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi

# A decimal-comma locale, for the tests that numbers ignore the process locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi

# SQLite: the Debian library caps blobs at 10^9 bytes; the blob table needs 2147483645.
if [ ! -f "$sqlite_dir/sqlite3.c" ]; then
  "$root/scripts/sqlite-source.sh" "$sqlite_dir"
fi

if [ ! -x "$venv/bin/python" ]; then
  python3 -m venv "$venv"
fi
"$venv/bin/python" -m pip install --quiet --upgrade pip
"$venv/bin/python" -m pip install --quiet -r "$root/scripts/requirements.txt"
