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

Usage: .venv/bin/python bench/py_state_reads.py [--histories 1000,4000,16000]
[--repeats N] [--served 1000,4000,16000] [--served-repeats N]"""
import argparse
import os
import pickle
import sqlite3
import statistics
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


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--histories", default="1000,4000,16000", help="commit counts, comma-separated")
    parser.add_argument("--repeats", type=int, default=7)
    parser.add_argument("--served", default="1000,4000,16000", help="commit counts of the served case ('' for none)")
    parser.add_argument("--served-repeats", type=int, default=3)
    options = parser.parse_args()
    definitions, notes = registry()
    histories = [int(count) for count in options.histories.split(",") if count]
    if histories:
        local_figures(histories, options.repeats, definitions, notes)
    served = [int(count) for count in options.served.split(",") if count]
    if served:
        served_figures(served, options.served_repeats, definitions, notes)


if __name__ == "__main__":
    main()
