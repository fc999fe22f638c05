#!/usr/bin/env bash
# Fetches Debian's SQLite source package and builds the single-file amalgamation
# (sqlite3.c, sqlite3.h) into the folder given as the first argument.
# The source entries for apt are derived from the machine's own binary entries.
set -euo pipefail

target=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

has_deb_src() {
  grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null
}

if ! has_deb_src; then
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    [ "$(basename "$f")" = zlzorun-deb-src.sources ] && continue
    { sed -E 's/^Types:[[:space:]]*deb[[:space:]]*$/Types: deb-src/' "$f"; echo; } \
      >> /etc/apt/sources.list.d/zlzorun-deb-src.sources
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' \
      > /etc/apt/sources.list.d/zlzorun-deb-src.list || true
  fi
  apt-get update
fi

cd "$work"
apt-get source --download-only sqlite3
dsc=$(ls sqlite3_*.dsc | head -n 1)
dpkg-source --no-check -x "$dsc" src > /dev/null
cd src
./configure > configure.log 2>&1
make sqlite3.c > make.log 2>&1
mkdir -p "$target"
cp sqlite3.c sqlite3.h "$target/"
echo "SQLite amalgamation from $dsc in $target"
