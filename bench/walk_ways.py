"""Times the walks of a facade through a server over relays: by default ones that add 0,
1 and 10 ms each way, one whose delay is uniform from 0 to 4 ms each way ("jitter4"),
one that passes 2 MB/s each way ("2MB/s"), and ones whose delay goes from 0 to 10 ms
and from 10 to 0 ms between two walks on one connection ("0>10", "10>0"): every
document of the state at the 9th, 40th and 400th commit, the middle commit and each
head of a line of 4,000 commits, a line of 10,000 and a history of 4,000 commits on two
heads (the commits taking turns between two branches of the first), each commit
setting the string document of a new key. Each walk is made on a new facade over one
connection, by the way the build chooses ("auto") and by each way forced through the
test-only module's set_remote_walk_way when the build has it: "records" (one record a
request) and "runs". A figure is the best of up to --repeats walks (fewer once its
walks took a second), in ms; beside it the requests for records and the records asked
for by the chosen way, auto / the better forced way, and at 1 ms the 9th commit's walk
over the walk at the last commit of its line. Through a relay whose delay changes,
each chosen walk is the first after the change, made after a walk to the same commit at
the first delay; the forced ways are timed at the second.

The server is stepped in a thread of this process on 127.0.0.1; each relay runs in a
child process (tests/python/relay_support.py). The test-only module is found in
ZORUN_TESTING_MODULE_DIR ($(python scripts/build_dir.py)/python-testing of a build
made with --tests); without it only the chosen way is timed.

Usage: .venv/bin/python bench/walk_ways.py [--quick] [--relays 0,1,10,jitter4,2MB/s,0>10,10>0]
       [--repeats N]
(--quick: histories of 400 and 1,000 commits and 400 on two heads)"""
import argparse
import contextlib
import importlib
import importlib.util
import os
import pathlib
import sys
import tempfile
import time

import zlzorun as z
from py_remote_calls import Served
from py_state_reads import history_ids, records_asked, registry

HERE = pathlib.Path(__file__).resolve().parent
LINES = (4000, 10000)
TWO_HEADS = 4000
QUICK_LINES = (400, 1000)
QUICK_TWO_HEADS = 400
TARGETS = (9, 40, 400)
WAYS = ("records", "runs")
RELAYS = "0,1,10,jitter4,2MB/s,0>10,10>0"


class Relay:
    """A relay of the table from its name: "D" adds D ms each way (none for 0),
    "jitterJ" a delay uniform from 0 to J ms, "RMB/s" passes R MB a second, and "A>B"
    adds A ms for the walk before each chosen one and B ms from then on."""

    def __init__(self, name):
        self.name, self.jitter, self.rate, self.then = name, 0.0, 0.0, None
        if name.startswith("jitter"):
            self.delay, self.jitter = 0.0, float(name[len("jitter"):])
        elif name.endswith("MB/s"):
            self.delay, self.rate = 0.0, float(name[:-len("MB/s")]) * 1e6
        elif ">" in name:
            self.delay, self.then = (float(part) for part in name.split(">"))
        else:
            self.delay = float(name)

    def direct(self):
        return not (self.delay or self.jitter or self.rate or self.then is not None)

    def started(self, port):
        return relay_module().relay("127.0.0.1", port, self.delay, self.jitter, self.rate)


def relay_module():
    """tests/python/relay_support.py, loaded by its path."""
    spec = importlib.util.spec_from_file_location("relay_support", HERE.parent / "tests" / "python" / "relay_support.py")
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def testing_module():
    """The build's test-only module, or None."""
    folder = os.environ.get("ZORUN_TESTING_MODULE_DIR")
    if not folder:
        return None
    sys.path.insert(0, folder)
    try:
        return importlib.import_module("_zlzorun_testing")
    except ImportError:
        return None
    finally:
        sys.path.remove(folder)


class Walked:
    """A history of commits in a new file of the folder, each made on the commit given
    by `parents` (None: on the empty state) and setting the note of a new key."""

    def __init__(self, folder, name, parents):
        self.name, self.parents = name, parents
        definitions, self.notes = registry()
        self.path = os.path.join(folder, f"{name}.db")
        z.CommitDatabase.create(self.path).close()
        driver = z.CommitDatabaseSQLite.open(self.path)
        driver.sqlite().set_pragma("synchronous", "OFF")
        database = z.CommitDatabase(driver.commit_databasing())
        database.extend_definitions(definitions.const())
        self.keys = [self.notes.create_key() for _ in parents]
        # The states that later commits are made on, dropped once no later one is.
        states, last_use = {}, {parent: index for index, parent in enumerate(parents) if parent is not None}
        for index, parent in enumerate(parents):
            base = database.initial_state() if parent is None else states[parent]
            mutable = z.CommitMutableState(base)
            mutable.attachment_mutating().set(self.notes, self.keys[index], f"note {index}")
            commit_id = database.commit_mutations("note", mutable)
            if index in last_use:
                states[index] = database.state(commit_id)
            if parent is not None and last_use[parent] == index:
                del states[parent]
        database.close()
        self.ids = [z.ValueCommitId(commit_id) for commit_id in history_ids(self.path)]
        heads = set(range(len(parents))) - set(parents)
        self.heads = sorted(heads)

    def targets(self):
        """(label, index) of the commits whose states are walked to."""
        count = len(self.parents)
        found = [(f"{k}th", k - 1) for k in TARGETS if k < count]
        found.append(("middle", count // 2 - 1))
        found += [("head" if len(self.heads) == 1 else f"head {n + 1}", head) for n, head in enumerate(self.heads)]
        return found

    def expected(self, index):
        """The keys and notes of the state at the commit: its own and its ancestors'."""
        chain = []
        while index is not None:
            chain.append(index)
            index = self.parents[index]
        chain.reverse()
        return [self.keys[n] for n in chain], [f"note {n}" for n in chain]


def line(count):
    return [None] + list(range(count - 1))


def two_heads(count):
    """The first commit, then commits taking turns between two branches on it."""
    return [None, 0, 0] + list(range(1, count - 2))


def walk(driver, history, index):
    """Seconds to read every document of the state at the commit on a new facade."""
    keys, notes = history.expected(index)
    start = time.perf_counter()
    database = z.CommitDatabase(driver)
    getting = database.state(history.ids[index]).attachment_getting()
    documents = [getting.get(history.notes, key) for key in keys]
    elapsed = time.perf_counter() - start
    assert documents == notes, f"the state at commit {index} of {history.name} read wrong"
    return elapsed


def best_walk(driver, history, index, repeats):
    """The best of up to `repeats` walks, fewer once they took a second."""
    times = []
    while len(times) < repeats and sum(times) < 1.0:
        times.append(walk(driver, history, index))
    return min(times)


def way_figures(served, driver, history, index, repeats, testing, relay, relayed):
    """{way: seconds} for auto and each forced way, and the requests and records that
    the chosen way asked for (its first walk's). Through a relay whose delay changes,
    each chosen walk follows one at the first delay and is timed at the second, as the
    forced ones are."""
    if relay.then is None:
        before = records_asked(served)
        first = walk(driver, history, index)
        after = records_asked(served)
        figures = {"auto": min(first, best_walk(driver, history, index, repeats - 1)) if repeats > 1 else first}
    else:
        times, counts = [], None
        while len(times) < repeats and sum(times) < 1.0:
            relayed.set_delay(relay.delay)
            walk(driver, history, index)
            relayed.set_delay(relay.then)
            before = records_asked(served)
            times.append(walk(driver, history, index))
            counts = counts or (before, records_asked(served))
        before, after = counts
        figures = {"auto": min(times)}
    if testing is not None:
        for way in WAYS:
            previous = testing.set_remote_walk_way(way)
            try:
                figures[way] = best_walk(driver, history, index, repeats)
            finally:
                testing.set_remote_walk_way(previous)
    return figures, after[0] - before[0], after[1] - before[1]


def histories(folder, quick):
    lines, heads = (QUICK_LINES, QUICK_TWO_HEADS) if quick else (LINES, TWO_HEADS)
    made = [Walked(folder, f"line of {count}", line(count)) for count in lines]
    made.append(Walked(folder, f"two heads, {heads}", two_heads(heads)))
    return made


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--quick", action="store_true", help="small histories, for a smoke run")
    parser.add_argument("--relays", default=RELAYS,
                        help="the relays, comma-separated: D (ms each way), jitterJ, RMB/s, A>B (see above)")
    parser.add_argument("--repeats", type=int, default=3)
    options = parser.parse_args()
    relays = [Relay(name) for name in options.relays.split(",") if name]
    testing = testing_module()
    if testing is not None and not hasattr(testing, "set_remote_walk_way"):
        testing = None
    ways = ["auto"] + (list(WAYS) if testing is not None else [])
    print(f"every document of the state at a commit, on a new facade over one connection through a relay, "
          f"best of up to {options.repeats} (ms); {'each way forced too' if testing else 'no forcing hook: auto only'}")
    print(f"  {'history':<18s} {'relay':>7s} {'commit':<8s} " + " ".join(f"{way:>10s}" for way in ways)
          + f" {'requests':>8s} {'records':>8s}" + (f" {'auto/best':>9s}" if testing else "") + f" {'/last':>6s}")
    worst, ninth = 0.0, 0.0
    with tempfile.TemporaryDirectory() as folder:
        for history in histories(folder, options.quick):
            served = Served(history.path, "inet", folder, None)
            try:
                for relay in relays:
                    with contextlib.ExitStack() as stack:
                        relayed = None if relay.direct() else stack.enter_context(relay.started(served.port))
                        host, port = relayed or ("127.0.0.1", served.port)
                        remote = z.CommitDatabaseRemote.connect(host, str(port))
                        stack.callback(remote.close)
                        driver = remote.commit_databasing()
                        # An untimed walk first, so that no row pays for the connection's
                        # or the server's first reads.
                        walk(driver, history, history.targets()[0][1])
                        rows = [(label, index,
                                 *way_figures(served, driver, history, index, options.repeats, testing, relay, relayed))
                                for label, index in history.targets()]
                    last = next(figures["auto"] for label, index, figures, _, _ in rows
                                if index == len(history.parents) - 1)
                    for label, index, figures, requests, records in rows:
                        text = (f"  {history.name:<18s} {relay.name:>7s} {label:<8s} "
                                + " ".join(f"{figures[way] * 1e3:10.2f}" for way in ways)
                                + f" {requests:8d} {records:8d}")
                        if testing is not None:
                            ratio = figures["auto"] / min(figures[way] for way in WAYS)
                            worst = max(worst, ratio)
                            text += f" {ratio:9.2f}"
                        print(text + f" {figures['auto'] / last:6.3f}", flush=True)
                        if relay.name == "1" and label == "9th":
                            ninth = max(ninth, figures["auto"] / last)
            finally:
                served.close()
    if testing is not None:
        print(f"  the worst auto / better forced way: {worst:.2f}")
    if any(relay.name == "1" for relay in relays):
        print(f"  the worst 9th commit's walk over the last's at 1 ms: {ninth:.3f}")


if __name__ == "__main__":
    main()
