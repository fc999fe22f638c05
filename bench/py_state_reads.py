"""Times the read of every document of a state: a history of N commits, each setting
the string document of a new key, opened afresh (a new CommitDatabase.open, the state
at the last commit, every key read once), beside Python's sqlite3 opening a file of
the same changes (one row a commit in a table with an index on the key) and reading
and unpickling the latest row of each key: by a query of its own, all in one read
transaction, and (a second peer) by one query for every key. Ours and the peers' run
interleaved, and each repeat reads every history in turn; each figure is the best and
the median of the repeats, in ms, with ours per document and the time of our gets
alone.

The served case does the same through a commit-database server stepped in a thread
of this process on 127.0.0.1 (a new connection of the facade, the state, every key),
and counts the requests for commit records that the server answered.

The walks (--walks COUNT:K,K,...) time, through such a server, every document of the
state at the K-th commit of a history of COUNT commits, on a new facade over one
connection, beside the state at its last commit, with the requests for records and
the records asked for.

With --before PYTHON, an interpreter whose zlzorun is the code before, every figure
is taken by both builds in one run: the histories are made once, and each repeat runs
one process of each build in turn (the order alternating), each reading every history
once (and each walk thrice); each figure is the best of the repeats, ours, before and
the ratio, beside the median of the ratios of the repeats (each repeat's two processes
ran one after the other).

Usage: .venv/bin/python bench/py_state_reads.py [--histories 1000,4000,16000]
[--repeats N] [--served 1000,4000,16000] [--served-repeats N]
[--walks 10000:9,16,40,400] [--before /path/to/python]"""
import argparse
import json
import os
import pickle
import re
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

import zlzorun as z
from py_remote_calls import Served

SPACE = z.NameSpace(z.ValueUUId("5b2e4d6f-7a8c-4e9d-8b1a-2c3d4e5f6a7b"), "StateReads")


def registry():
    definitions = z.Definitions()
    post = definitions.create_concept(SPACE, "Post")
    return definitions, definitions.create_attachment(SPACE, "notes", post, z.Type.STRING)


class History:
    """Our file and the peer's of one history of `count` commits, in `folder`."""

    def __init__(self, folder, count, definitions, notes):
        self.count, self.notes = count, notes
        os.makedirs(folder, exist_ok=True)
        self.path = os.path.join(folder, "zlzorun.db")
        self.peer_path = os.path.join(folder, "peer.db")
        self.keys, self.last = self.commit(definitions)
        self.peer_keys = [f"key {n}" for n in range(count)]
        self.expected = [f"note {n}" for n in range(count)]
        with sqlite3.connect(self.peer_path) as connection:
            connection.execute("CREATE TABLE changes (seq INTEGER PRIMARY KEY, key TEXT, value BLOB)")
            connection.execute("CREATE INDEX changes_key ON changes (key)")
            connection.executemany("INSERT INTO changes VALUES (?, ?, ?)",
                                   ((n, f"key {n}", pickle.dumps(f"note {n}")) for n in range(count)))
        connection.close()

    def commit(self, definitions):
        z.CommitDatabase.create(self.path).close()
        driver = z.CommitDatabaseSQLite.open(self.path)
        driver.sqlite().set_pragma("synchronous", "OFF")
        database = z.CommitDatabase(driver.commit_databasing())
        database.extend_definitions(definitions.const())
        store = z.CommitStore()
        store.use(database)
        # Made first, as the peer's key texts are, so that neither side's keys lie
        # scattered among what the history's making left.
        keys = [self.notes.create_key() for _ in range(self.count)]
        for n, key in enumerate(keys):
            mutable = store.mutable_state()
            mutable.attachment_mutating().set(self.notes, key, f"note {n}")
            store.commit_mutations("note", mutable)
        last = store.state().commit_id()
        store.close()
        database.close()
        return keys, last


def read_every_key(database, history):
    """Every document of the state at the last commit, the state, and the time of the
    gets alone; checked by the caller once its clock has stopped."""
    state = database.state(history.last)
    getting = state.attachment_getting()
    start = time.perf_counter()
    documents = [getting.get(history.notes, key) for key in history.keys]
    return documents, state, time.perf_counter() - start


def ours(history):
    start = time.perf_counter()
    database = z.CommitDatabase.open(history.path)
    documents, state, gets = read_every_key(database, history)
    elapsed = time.perf_counter() - start
    assert documents == history.expected
    del documents, state
    database.close()
    return elapsed, gets


def peer(history):
    """Each key's latest row by a query of its own, all in one read transaction."""
    start = time.perf_counter()
    connection = sqlite3.connect(history.peer_path, isolation_level=None)
    connection.execute("BEGIN")
    documents = [pickle.loads(connection.execute("SELECT value FROM changes WHERE key = ? ORDER BY seq DESC LIMIT 1",
                                                 (key,)).fetchone()[0]) for key in history.peer_keys]
    connection.execute("COMMIT")
    elapsed = time.perf_counter() - start
    assert documents == history.expected
    connection.close()
    return elapsed


def peer_one_query(history):
    """The latest row of every key by one query."""
    start = time.perf_counter()
    connection = sqlite3.connect(history.peer_path)
    rows = connection.execute("SELECT key, value FROM changes WHERE seq IN (SELECT MAX(seq) FROM changes GROUP BY key)")
    documents = {key: pickle.loads(value) for key, value in rows}
    elapsed = time.perf_counter() - start
    assert [documents[key] for key in history.peer_keys] == history.expected
    connection.close()
    return elapsed


def record_fetches(served):
    """The requests for commit records the server has answered."""
    return sum(":CallCommitData" in message for message in served.report.messages())


def records_asked(served):
    """The requests for records (one or many) that the server has answered, and the
    records they asked for; a ping first, since the server logs a request after its
    answer."""
    served.remote.ping()
    requests = records = 0
    for message in served.report.messages():
        found = re.search(r"\]:\d+:CallCommitDatas?(?:\(count=(\d+)\))?[ (]", message)
        if found:
            requests += 1
            records += int(found.group(1)) if found.group(1) else 1
    return requests, records


def served_read(served, history):
    fetches = record_fetches(served)
    start = time.perf_counter()
    database = z.CommitDatabase.connect("127.0.0.1", str(served.port))
    documents, state, gets = read_every_key(database, history)
    elapsed = time.perf_counter() - start
    assert documents == history.expected
    del documents, state
    database.close()
    return elapsed, gets, record_fetches(served) - fetches


def summary(samples):
    return min(samples), statistics.median(samples)


def local_figures(histories, repeats, definitions, notes):
    print(f"every document of the state at the last commit, file opened afresh, {repeats} repeats (ms):")
    print(f"  {'commits':>8s} {'ours best':>10s} {'median':>10s} {'sqlite3 best':>13s} {'median':>10s} "
          f"{'ratio':>6s} {'one query':>10s} {'median':>10s} {'ratio':>6s} {'gets best':>10s} {'us/doc':>7s}")
    with tempfile.TemporaryDirectory() as folder:
        made = {count: History(os.path.join(folder, str(count)), count, definitions, notes) for count in histories}
        samples = {count: {"ours": [], "gets": [], "peer": [], "one query": []} for count in histories}
        # Each repeat reads every history in turn, so that a change of the machine's load
        # meets every size alike.
        for _ in range(repeats):
            for count, history in made.items():
                elapsed, gets = ours(history)
                samples[count]["ours"].append(elapsed)
                samples[count]["gets"].append(gets)
                samples[count]["peer"].append(peer(history))
                samples[count]["one query"].append(peer_one_query(history))
    per_document = {}
    for count in histories:
        (ours_best, ours_median), (peer_best, peer_median) = summary(samples[count]["ours"]), summary(
            samples[count]["peer"])
        one_best, one_median = summary(samples[count]["one query"])
        per_document[count] = ours_best / count
        print(f"  {count:8d} {ours_best * 1e3:10.2f} {ours_median * 1e3:10.2f} {peer_best * 1e3:13.2f} "
              f"{peer_median * 1e3:10.2f} {ours_best / peer_best:6.2f} {one_best * 1e3:10.2f} "
              f"{one_median * 1e3:10.2f} {ours_best / one_best:6.2f} {min(samples[count]['gets']) * 1e3:10.2f} "
              f"{per_document[count] * 1e6:7.2f}")
    if len(histories) > 1:
        first, last = histories[0], histories[-1]
        print(f"  per document at {last} / at {first}: {per_document[last] / per_document[first]:.2f}")


def served_figures(histories, repeats, definitions, notes):
    print(f"the same through a server in this process on 127.0.0.1, a new connection each, {repeats} repeats (ms):")
    print(f"  {'commits':>8s} {'best':>10s} {'median':>10s} {'gets best':>10s} {'us/doc':>7s} {'fetches':>8s}")
    for count in histories:
        with tempfile.TemporaryDirectory() as folder:
            history = History(folder, count, definitions, notes)
            served = Served(history.path, "inet", folder, None)
            try:
                samples = [served_read(served, history) for _ in range(repeats)]
            finally:
                served.close()
            best, median = summary([sample[0] for sample in samples])
            print(f"  {count:8d} {best * 1e3:10.2f} {median * 1e3:10.2f} "
                  f"{min(sample[1] for sample in samples) * 1e3:10.2f} {best / count * 1e6:7.2f} "
                  f"{samples[-1][2]:8d}")


class Prepared:
    """A history made by another process of this benchmark, read from its manifest."""

    def __init__(self, folder, entry, notes):
        self.count, self.notes = entry["count"], notes
        self.path = os.path.join(folder, "zlzorun.db")
        self.peer_path = os.path.join(folder, "peer.db")
        self.keys = [notes.create_key(z.ValueUUId(key)) for key in entry["keys"]]
        self.ids = [z.ValueCommitId(commit_id) for commit_id in entry["ids"]]
        self.last = self.ids[-1]
        self.peer_keys = [f"key {n}" for n in range(self.count)]
        self.expected = [f"note {n}" for n in range(self.count)]


def history_ids(path):
    """The commit ids of the file, in the order they were stored, as text."""
    with sqlite3.connect(path) as connection:
        ids = [row[0] for row in connection.execute("SELECT commit_id FROM zl_commit ORDER BY rowid")]
    connection.close()
    return ids


def walk_option(text):
    """COUNT:K,K,... as (COUNT, [K, ..., COUNT]), or None."""
    if not text:
        return None
    count, walks = text.split(":")
    return int(count), sorted({int(walk) for walk in walks.split(",") if walk} | {int(count)})


def walk_samples(history, walks, inner):
    """For each K, the best of inner reads of every document of the state at the K-th
    commit on a new facade over one served connection, its requests and records."""
    figures = {}
    with tempfile.TemporaryDirectory() as folder:
        served = Served(history.path, "inet", folder, None)
        try:
            for walk in walks:
                best = float("inf")
                for _ in range(inner):
                    before = records_asked(served)
                    start = time.perf_counter()
                    database = z.CommitDatabase(served.driver)
                    getting = database.state(history.ids[walk - 1]).attachment_getting()
                    documents = [getting.get(history.notes, key) for key in history.keys[:walk]]
                    best = min(best, time.perf_counter() - start)
                    after = records_asked(served)
                    assert documents == history.expected[:walk]
                    del getting, database
                figures[walk] = [best, after[0] - before[0], after[1] - before[1]]
        finally:
            served.close()
    return figures


def worker(folder, options):
    """One sample of every figure of the histories in the folder, as one JSON line."""
    _, notes = registry()
    with open(os.path.join(folder, "manifest.json")) as manifest:
        entries = json.load(manifest)
    made = {int(count): Prepared(os.path.join(folder, count), entry, notes) for count, entry in entries.items()}
    result = {"local": {}, "served": {}, "walks": {}}
    for count in options["histories"]:
        result["local"][count] = ours(made[count])[0]
    for count in options["served"]:
        with tempfile.TemporaryDirectory() as served_folder:
            served = Served(made[count].path, "inet", served_folder, None)
            try:
                result["served"][count] = served_read(served, made[count])[0]
            finally:
                served.close()
    if options["walks"]:
        count, walks = options["walks"]
        result["walks"] = walk_samples(made[count], walks, 3)
    print(json.dumps(result))


def prepare(folder, counts, definitions, notes):
    """Makes a history of each count in the folder and its manifest: the keys and the
    commit ids in order."""
    entries = {}
    for count in sorted(counts):
        history = History(os.path.join(folder, str(count)), count, definitions, notes)
        entries[count] = {"count": count, "keys": [str(key.instance_id()) for key in history.keys],
                          "ids": history_ids(history.path)}
    with open(os.path.join(folder, "manifest.json"), "w") as manifest:
        json.dump(entries, manifest)


def compared_figures(options, before, repeats, definitions, notes):
    """Every figure by our build and by the one before, in one run."""
    counts = set(options["histories"]) | set(options["served"])
    if options["walks"]:
        counts.add(options["walks"][0])
    here = os.path.dirname(os.path.abspath(__file__))
    builds = {"ours": sys.executable, "before": before}
    samples = {name: [] for name in builds}
    with tempfile.TemporaryDirectory() as folder:
        prepare(folder, counts, definitions, notes)
        arguments = ["--worker", folder, "--histories", ",".join(map(str, options["histories"])),
                     "--served", ",".join(map(str, options["served"]))]
        if options["walks"]:
            count, walks = options["walks"]
            arguments += ["--walks", f"{count}:" + ",".join(map(str, walks))]
        for repeat in range(repeats):
            for name in (["ours", "before"] if repeat % 2 == 0 else ["before", "ours"]):
                done = subprocess.run([builds[name], os.path.join(here, "py_state_reads.py"), *arguments],
                                      capture_output=True, text=True, check=True, cwd=here)
                samples[name].append(json.loads(done.stdout.strip().splitlines()[-1]))

    def figures(name, section, key, index=None):
        values = [sample[section][str(key)] for sample in samples[name]]
        return [value if index is None else value[index] for value in values]

    def best(name, section, key, index=None):
        return min(figures(name, section, key, index))

    print(f"ours ({sys.executable}) beside the code before ({before}), best of {repeats} (ms), and the median "
          f"of the repeats' ratios:")
    print(f"  {'figure':<44s} {'ours':>9s} {'before':>9s} {'ratio':>6s} {'median':>7s}")

    def line(label, ours_figure, before_figure, section=None, key=None, index=None):
        paired = ""
        if section is not None:
            ratios = [o / b for o, b in zip(figures("ours", section, key, index), figures("before", section, key, index))]
            paired = f" {statistics.median(ratios):7.2f}"
        print(f"  {label:<44s} {ours_figure * 1e3:9.2f} {before_figure * 1e3:9.2f} "
              f"{ours_figure / before_figure:6.2f}{paired}")

    for count in options["histories"]:
        line(f"every document at {count}, file", best("ours", "local", count), best("before", "local", count),
             "local", count)
    for count in options["served"]:
        line(f"every document at {count}, served", best("ours", "served", count), best("before", "served", count),
             "served", count)
    if options["walks"]:
        count, walks = options["walks"]
        print(f"  the state at the K-th of {count} commits, served, a new facade each; requests and records "
              f"asked for, and the time over that at the last commit:")
        for walk in walks:
            ours_figure, before_figure = best("ours", "walks", walk, 0), best("before", "walks", walk, 0)
            line(f"K = {walk}", ours_figure, before_figure, "walks", walk, 0)
            ours_last, before_last = best("ours", "walks", count, 0), best("before", "walks", count, 0)
            ours_asked, before_asked = samples["ours"][-1]["walks"][str(walk)], samples["before"][-1]["walks"][
                str(walk)]
            print(f"  {'':<6s}ours {ours_asked[1]:6d} requests {ours_asked[2]:6d} records "
                  f"{ours_figure / ours_last:5.3f}x the last; before {before_asked[1]:6d} requests "
                  f"{before_asked[2]:6d} records {before_figure / before_last:5.3f}x")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--histories", default="1000,4000,16000", help="commit counts, comma-separated")
    parser.add_argument("--repeats", type=int, default=7)
    parser.add_argument("--served", default="1000,4000,16000", help="commit counts of the served case ('' for none)")
    parser.add_argument("--served-repeats", type=int, default=3)
    parser.add_argument("--walks", default="", help="COUNT:K,K,... the served walks of a history of COUNT commits")
    parser.add_argument("--before", default="", help="an interpreter whose zlzorun is the code before")
    parser.add_argument("--worker", default="", help=argparse.SUPPRESS)
    options = parser.parse_args()
    histories = [int(count) for count in options.histories.split(",") if count]
    served = [int(count) for count in options.served.split(",") if count]
    compared = {"histories": histories, "served": served, "walks": walk_option(options.walks)}
    if options.worker:
        worker(options.worker, compared)
        return
    definitions, notes = registry()
    if options.before:
        compared_figures(compared, options.before, options.repeats, definitions, notes)
        return
    if histories:
        local_figures(histories, options.repeats, definitions, notes)
    if served:
        served_figures(served, options.served_repeats, definitions, notes)
    if compared["walks"]:
        count, walks = compared["walks"]
        with tempfile.TemporaryDirectory() as folder:
            history = History(folder, count, definitions, notes)
            history.ids = [z.ValueCommitId(commit_id) for commit_id in history_ids(history.path)]
            print(f"the state at the K-th of {count} commits, served, a new facade each, best of 3 (ms):")
            for walk, (best, requests, records) in walk_samples(history, walks, 3).items():
                print(f"  K = {walk:6d} {best * 1e3:10.2f} {requests:8d} requests {records:8d} records")


if __name__ == "__main__":
    main()
