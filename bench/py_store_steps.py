"""Times a store's steps at the end of a long undo stack, for this build and, in the same
run, for another build of the module: undo and redo of the last step on an in-memory
database whose store has N undoable steps (one commit each, 50,000 by default), a
dispatch of one edit there, and the store's definitions() and state() reads, per call.

Each build runs in a child interpreter of its own that makes its history once; the
parent then asks the children for a round of figures in turn, so that the two builds
are timed interleaved, and keeps each figure's best round, over CHILDREN such pairs of
children. A round times UNDONE undo and
redo pairs and then UNDONE dispatches of one edit (the median call of each), and READS
calls of each read.

Usage: .venv/bin/python bench/py_store_steps.py [steps] [rounds] [--against PYTHON]
(PYTHON: an interpreter whose zlzorun is the other build, e.g. the code before's venv)"""
import json
import subprocess
import sys

UNDONE = 50
READS = 5_000
CHILDREN = 3

CHILD = r"""
import json, statistics, sys, time
import zlzorun as z

steps, undone, reads = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
space = z.NameSpace(z.ValueUUId("6a1f3c2e-4b5d-4e6f-9a7b-8c9d0e1f2a3b"), "Bench")
definitions = z.Definitions()
post = definitions.create_concept(space, "Post")
notes = definitions.create_attachment(space, "notes", post, z.Type.STRING)
database = z.CommitDatabase.create_in_memory()
database.extend_definitions(definitions.const())
store = z.CommitStore()
store.use(database)
keys = [notes.create_key() for _ in range(16)]
for n in range(steps):
    store.dispatch_set("note", notes, keys[n % 16], "note %d" % n)
assert len(store.undo_stack_ids()[0]) == steps
last = "note %d" % (steps - 1)
print("ready", flush=True)


def per_call(call, count):
    start = time.perf_counter()
    for _ in range(count):
        call()
    return (time.perf_counter() - start) / count


for line in sys.stdin:
    undos, redos = [], []
    for _ in range(undone):
        start = time.perf_counter()
        store.undo()
        undos.append(time.perf_counter() - start)
        start = time.perf_counter()
        store.redo()
        redos.append(time.perf_counter() - start)
    assert store.attachment_getting().get(notes, keys[(steps - 1) % 16]) == last and not store.can_redo()
    dispatches = []
    for n in range(undone):
        start = time.perf_counter()
        store.dispatch_set("note", notes, keys[n % 16], last)
        dispatches.append(time.perf_counter() - start)
    figures = {"undo": statistics.median(undos), "redo": statistics.median(redos),
               "dispatch_set": statistics.median(dispatches),
               "definitions()": per_call(store.definitions, reads), "state()": per_call(store.state, reads)}
    print(json.dumps(figures), flush=True)
"""


class Build:
    """A child interpreter of one build, its history made."""

    def __init__(self, name, python, steps):
        self.name = name
        self.child = subprocess.Popen([python, "-c", CHILD, str(steps), str(UNDONE), str(READS)],
                                      stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        if self.child.stdout.readline() != "ready\n":
            raise RuntimeError(f"the {name} build's child did not start")
        self.best = {}

    def round(self):
        self.child.stdin.write("round\n")
        self.child.stdin.flush()
        for figure, seconds in json.loads(self.child.stdout.readline()).items():
            self.best[figure] = min(self.best.get(figure, seconds), seconds)

    def close(self):
        self.child.stdin.close()
        self.child.wait()


def main():
    arguments = sys.argv[1:]
    against = None
    if "--against" in arguments:
        at = arguments.index("--against")
        against = arguments[at + 1]
        del arguments[at:at + 2]
    steps = int(arguments[0]) if arguments else 50_000
    rounds = int(arguments[1]) if len(arguments) > 1 else 25
    pythons = [("ours", sys.executable)] + ([("other", against)] if against else [])
    best = [{} for _ in pythons]
    # Children made anew a few times: a child that the system keeps on a busy core for its
    # whole life slows every figure of its build alike.
    for _ in range(CHILDREN):
        builds = [Build(name, python, steps) for name, python in pythons]
        for _ in range(rounds):
            for build in builds:
                build.round()
        for build, kept in zip(builds, best):
            build.close()
            for figure, seconds in build.best.items():
                kept[figure] = min(kept.get(figure, seconds), seconds)
    for build, kept in zip(builds, best):
        build.best = kept
    print(f"a store over an in-memory database with {steps} undoable steps, best of {rounds} rounds "
          f"of each of {CHILDREN} children "
          f"(undo, redo, dispatch: median of {UNDONE}; reads: {READS} calls), us per call:")
    header = f"  {'':14s} {'ours':>9s}"
    if against:
        header += f" {'other':>9s} {'ours/other':>10s}"
    print(header)
    for figure in ["undo", "redo", "dispatch_set", "definitions()", "state()"]:
        line = f"  {figure:14s} {builds[0].best[figure] * 1e6:9.2f}"
        if against:
            line += f" {builds[1].best[figure] * 1e6:9.2f} {builds[0].best[figure] / builds[1].best[figure]:10.2f}"
        print(line)
    for build in builds:
        print(f"  {build.name}: redo/undo {build.best['redo'] / build.best['undo']:.2f}")


if __name__ == "__main__":
    main()
