#!/usr/bin/env bash
# Compares this working tree's build of the module with the builds of other commits on
# every public path, in one run:
#
#   scripts/compare.sh [--quick] [--python PATH] [--affinity CPUS] [--no-walks] REF...
#
# Each REF (a commit, a tag, a branch) is checked out in a git worktree of its own
# under build/compare/<sha> and built there (once: a later run reuses it) into a virtual
# environment of its own (venv-<version>); the working tree is built into
# build/compare/work/venv-<version>, with the test-only module. Each environment gets
# bench/requirements.txt (pyperf and the benchmarks' peers). Then this tree's
# bench/compare_paths.py runs under every build's interpreter, the builds taking turns
# benchmark by benchmark, each build's figures going to
# build/compare/results/<name>.json. It prints each benchmark's mean for every build
# and the working tree's over the best of the others (first/best: over 1 is slower),
# then `pyperf compare_to`'s table with its significance, which reads each REF against
# the working tree ("89bb269: 1.11x faster": 89bb269 is faster, the tree slower).
# Last, bench/walk_ways.py prints the walk table of the working tree's build: the states
# of long histories through relays of 0, 1 and 10 ms, one that jitters, a narrow one and
# ones whose delay changes between two walks, each walk's way chosen by the build and
# each way forced.
#
# --quick: fewer processes and values and smaller histories, for a smoke run; --python: the
# interpreter the environments are made from (that of .venv by default); --affinity:
# the CPUs the benchmark processes are pinned to (pyperf's --affinity; the last four
# by default); --no-walks: no walk table. CCACHE_BASEDIR set to a folder that holds the
# trees (this one, whose build/compare holds the REFs', or the folder of several
# worktrees) lets one tree's build reuse what another compiled.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
compare="$root/build/compare"

quick=
walks=1
python=
cpus=$(nproc)
affinity=$(( cpus > 4 ? cpus - 4 : 0 ))-$(( cpus - 1 ))
refs=()
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) quick=1 ;;
    --no-walks) walks= ;;
    --python) python=$2; shift ;;
    --affinity) affinity=$2; shift ;;
    -*) echo "usage: $0 [--quick] [--python PATH] [--affinity CPUS] [--no-walks] REF..." >&2; exit 2 ;;
    *) refs+=("$1") ;;
  esac
  shift
done
[ ${#refs[@]} -gt 0 ] || { echo "usage: $0 [--quick] [--python PATH] [--affinity CPUS] [--no-walks] REF..." >&2; exit 2; }
[ -n "$python" ] || python=$("$root/.venv/bin/python" -c 'import sys; print(sys._base_executable)')
version=$("$python" -c 'import sys; print("%d.%d" % sys.version_info[:2])')

start=$(date +%s)
mkdir -p "$compare"

# A virtual environment in $1/venv-<version> with the build requirements of the tree $2
# and the benchmarks' peers of this tree; prints its interpreter.
environment() {
  local venv=$1/venv-$version
  if [ ! -x "$venv/bin/python" ]; then
    "$python" -m venv "$venv" >&2
  fi
  "$venv/bin/python" -m pip install --quiet --upgrade pip >&2
  "$venv/bin/python" -m pip install --quiet -r "$2/scripts/requirements.txt" -r "$root/bench/requirements.txt" >&2
  echo "$venv/bin/python"
}

names=(work)
interpreters=()
echo "building the working tree" >&2
work_python=$(environment "$compare/work" "$root")
"$root/scripts/build.sh" --tests --python "$work_python" >&2
interpreters+=("$work_python")
testing_dir=$(cd "$root" && "$work_python" scripts/build_dir.py)/python-testing

for ref in "${refs[@]}"; do
  sha=$(git -C "$root" rev-parse --verify "$ref^{commit}")
  tree="$compare/$sha"
  if [ ! -e "$tree/.git" ]; then
    git -C "$root" worktree prune
    git -C "$root" worktree add --detach "$tree" "$sha" >&2
  fi
  [ -e "$tree/.deps" ] || ln -s "$(readlink -f "$root/.deps")" "$tree/.deps"
  ref_python=$(environment "$tree" "$tree")
  if [ ! -f "$tree/built-$version" ]; then
    echo "building $ref ($sha)" >&2
    "$tree/scripts/build.sh" --python "$ref_python" >&2
    touch "$tree/built-$version"
  fi
  names+=("${ref//[^A-Za-z0-9._-]/_}")
  interpreters+=("$ref_python")
done

results="$compare/results"
rm -rf "$results"
mkdir -p "$results"
# The builds take turns benchmark by benchmark, the first of each turn alternating, so
# that a change of the machine's load falls on all of them alike.
turn=0
failed=()
for group in $("$work_python" "$root/bench/compare_paths.py" --list-groups); do
  count=$("$work_python" "$root/bench/compare_paths.py" --count "$group")
  for (( only = 0; only < count; only++ )); do
    order=("${!names[@]}")
    if (( turn++ % 2 )); then
      order=(); for (( index = ${#names[@]} - 1; index >= 0; index-- )); do order+=("$index"); done
    fi
    for index in "${order[@]}"; do
      # A benchmark that fails on one build is named at the end; the others go on.
      (cd "$results" && "${interpreters[$index]}" "$root/bench/compare_paths.py" --group "$group" --only "$only" \
        ${quick:+--quick} --affinity "$affinity" --quiet --append "$results/${names[$index]}.json") ||
        failed+=("${names[$index]}: $group benchmark $only")
    done
  done
done

files=()
for name in "${names[@]}"; do files+=("$results/$name.json"); done
echo
echo "The working tree's build (work) against ${refs[*]}; first/best: work's mean over the best of the others"
"$work_python" "$root/bench/compare_paths.py" --summary "${files[@]}"
echo
echo "pyperf compare_to, each REF read against work: \"REF: 1.11x faster\" means REF is faster, work slower:"
"$work_python" -m pyperf compare_to --table "${files[@]}"

if [ -n "$walks" ]; then
  echo
  ZORUN_TESTING_MODULE_DIR=$testing_dir taskset -c "$affinity" "$work_python" "$root/bench/walk_ways.py" ${quick:+--quick}
fi
echo "the comparison took $(( $(date +%s) - start )) s" >&2
if [ ${#failed[@]} -gt 0 ]; then
  printf 'failed: %s\n' "${failed[@]}" >&2
  exit 1
fi
