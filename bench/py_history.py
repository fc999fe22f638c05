"""Times the reads of a history from Python: the state (every document) at the middle
commit of a history of N commits, each setting the string document of one of 16 keys,
read on a newly opened facade (cold) and on one that has walked the whole chain before
(warm); and the sync of 10 commits made on a copy onto the file they came from.

Peers: ZODB with a FileStorage (an OOBTree of the 16 keys, one transaction per change)
opened anew and read through a historical connection (`at=`) for the cold state;
sqlite3 over a table (seq, key, value) of the same changes reading the latest row per
key at or before the middle for the warm one; sqlite3 ATTACHing the copy and inserting
the zl_commit rows the target lacks (and a whole-file backup) for the sync. Ours and the
peers run interleaved; each figure is the best of several runs.

Usage: .venv/bin/python bench/py_history.py [state|sync|all] [histories] [runs]
(histories: comma-separated commit counts, 1000,5000,10000,20000 by default)"""
import os
import shutil
import sqlite3
import sys
import tempfile
import time

import transaction
import ZODB
import ZODB.FileStorage
from BTrees.OOBTree import OOBTree

import zlzorun as z
from py_commits import KEYS, registry

SYNCED = 10


class History:
    """The three stores of one history of `count` changes, in `folder`."""

    def __init__(self, folder, count, definitions, notes):
        self.folder, self.count, self.definitions, self.notes = folder, count, definitions, notes
        self.path = os.path.join(folder, "zlzorun.db")
        self.zodb_path = os.path.join(folder, "zodb.fs")
        self.sqlite_path = os.path.join(folder, "plain.db")
        self.middle = count // 2
        self.ids, self.keys = self.commit(self.path, count)
        self.tids = self.zodb_history()
        self.plain_history()

    def commit(self, path, count):
        """A new file of count changes, one commit each."""
        z.CommitDatabase.create(path).close()
        driver = z.CommitDatabaseSQLite.open(path)
        driver.sqlite().set_pragma("synchronous", "OFF")
        database = z.CommitDatabase(driver.commit_databasing())
        database.extend_definitions(self.definitions.const())
        store = z.CommitStore()
        store.use(database)
        keys = [self.notes.create_key() for _ in range(KEYS)]
        for n in range(count):
            mutable = store.mutable_state()
            mutable.attachment_mutating().set(self.notes, keys[n % KEYS], f"note {n}")
            store.commit_mutations("note", mutable)
        store.close()
        database.close()
        with sqlite3.connect(path) as connection:
            ids = [z.ValueCommitId(row[0]) for row in
                   connection.execute("SELECT commit_id FROM zl_commit ORDER BY rowid")]
        connection.close()
        assert len(ids) == count
        return ids, keys

    def zodb_history(self):
        storage = ZODB.FileStorage.FileStorage(self.zodb_path)
        database = ZODB.DB(storage)
        connection = database.open()
        root = connection.root()
        root["notes"] = OOBTree()
        transaction.commit()
        tree = root["notes"]
        tids = []
        for n in range(self.count):
            tree[f"key {n % KEYS}"] = f"note {n}"
            transaction.commit()
            tids.append(storage.lastTransaction())
        connection.close()
        database.close()
        return tids

    def plain_history(self):
        with sqlite3.connect(self.sqlite_path) as connection:
            connection.execute("CREATE TABLE changes (seq INTEGER PRIMARY KEY, key TEXT, value TEXT)")
            connection.executemany("INSERT INTO changes VALUES (?, ?, ?)",
                                   ((n, f"key {n % KEYS}", f"note {n}") for n in range(self.count)))
        connection.close()

    def expected(self):
        """The 16 documents at the middle commit, by key index."""
        return {n % KEYS: f"note {n}" for n in range(self.middle + 1)}


def read_state(state, history):
    getting = state.attachment_getting()
    return {index: getting.get(history.notes, key) for index, key in enumerate(history.keys)}


def ours_cold(history):
    start = time.perf_counter()
    database = z.CommitDatabase.open(history.path)
    documents = read_state(database.state(history.ids[history.middle]), history)
    elapsed = time.perf_counter() - start
    database.close()
    assert documents == history.expected()
    return elapsed


def ours_warm(history):
    database = z.CommitDatabase.open(history.path)
    read_state(database.state(history.ids[-1]), history)
    start = time.perf_counter()
    documents = read_state(database.state(history.ids[history.middle]), history)
    elapsed = time.perf_counter() - start
    database.close()
    assert documents == history.expected()
    return elapsed


def zodb_cold(history):
    start = time.perf_counter()
    storage = ZODB.FileStorage.FileStorage(history.zodb_path, read_only=True)
    database = ZODB.DB(storage)
    connection = database.open(at=history.tids[history.middle])
    tree = connection.root()["notes"]
    documents = {int(key.split()[1]): value for key, value in tree.items()}
    elapsed = time.perf_counter() - start
    connection.close()
    database.close()
    assert documents == history.expected()
    return elapsed


def sqlite_warm(connection, history):
    start = time.perf_counter()
    rows = connection.execute("SELECT key, value, MAX(seq) FROM changes WHERE seq <= ? GROUP BY key",
                              (history.middle,)).fetchall()
    elapsed = time.perf_counter() - start
    assert {int(key.split()[1]): value for key, value, _ in rows} == history.expected()
    return elapsed


def state_figures(histories, runs, definitions, notes):
    print(f"state (every document) at the middle commit, best of {runs}:")
    print(f"  {'history':>8s} {'cold ours':>10s} {'zodb at=':>10s} {'ratio':>6s} "
          f"{'warm ours':>10s} {'sqlite3':>10s} {'ratio':>6s}  (ms)")
    colds = {}
    for count in histories:
        with tempfile.TemporaryDirectory() as folder:
            history = History(folder, count, definitions, notes)
            plain = sqlite3.connect(history.sqlite_path)
            best = dict.fromkeys(["cold", "zodb", "warm", "sqlite3"], float("inf"))
            for _ in range(runs):
                best["cold"] = min(best["cold"], ours_cold(history))
                best["zodb"] = min(best["zodb"], zodb_cold(history))
                best["warm"] = min(best["warm"], ours_warm(history))
                best["sqlite3"] = min(best["sqlite3"], sqlite_warm(plain, history))
            plain.close()
            colds[count] = best["cold"]
            print(f"  {count:8d} {best['cold'] * 1e3:10.2f} {best['zodb'] * 1e3:10.2f} "
                  f"{best['cold'] / best['zodb']:6.2f} {best['warm'] * 1e3:10.2f} {best['sqlite3'] * 1e3:10.2f} "
                  f"{best['warm'] / best['sqlite3']:6.2f}")
    if len(histories) > 1:
        print(f"  cold growth {histories[-1]}/{histories[0]}: {colds[histories[-1]] / colds[histories[0]]:.1f}")


def sync_round(history, folder):
    """The sync of 10 commits made on a copy onto the file, and the peers' rounds."""
    target = os.path.join(folder, "target.db")
    copy = os.path.join(folder, "copy.db")
    shutil.copyfile(history.path, target)
    shutil.copyfile(history.path, copy)
    history.commit_more(copy)
    source_database = z.CommitDatabase.open(copy)
    target_database = z.CommitDatabase.open(target)
    synchronizer = z.CommitSynchronizer(source_database.commit_databasing(), target_database.commit_databasing())
    start = time.perf_counter()
    info = synchronizer.sync()
    ours = time.perf_counter() - start
    assert info.push().commits() + info.fetch().commits() == SYNCED
    assert len(target_database.commit_ids()) == history.count + SYNCED
    source_database.close()
    target_database.close()

    shutil.copyfile(history.path, target)
    connection = sqlite3.connect(target, isolation_level=None)
    start = time.perf_counter()
    connection.execute("ATTACH DATABASE ? AS copy", (copy,))
    connection.execute("BEGIN")
    inserted = connection.execute(
        "INSERT INTO main.zl_commit SELECT * FROM copy.zl_commit "
        "WHERE commit_id NOT IN (SELECT commit_id FROM main.zl_commit)").rowcount
    connection.execute("COMMIT")
    connection.execute("DETACH DATABASE copy")
    attach = time.perf_counter() - start
    connection.close()
    assert inserted == SYNCED

    shutil.copyfile(history.path, target)
    source = sqlite3.connect(copy)
    destination = sqlite3.connect(target)
    start = time.perf_counter()
    source.backup(destination)
    backup = time.perf_counter() - start
    source.close()
    destination.close()
    return ours, attach, backup


def commit_more(history, path):
    driver = z.CommitDatabaseSQLite.open(path)
    database = z.CommitDatabase(driver.commit_databasing())
    store = z.CommitStore()
    store.use(database)
    base = database.state(history.ids[-1])
    for n in range(history.count, history.count + SYNCED):
        mutable = z.CommitMutableState(base)
        mutable.attachment_mutating().set(history.notes, history.keys[n % KEYS], f"note {n}")
        commit_id = database.commit_mutations("note", mutable)
        base = database.state(commit_id)
    store.close()
    database.close()


History.commit_more = commit_more


def sync_figures(histories, runs, definitions, notes):
    print(f"sync of {SYNCED} new commits, best of {runs}:")
    print(f"  {'history':>8s} {'ours':>10s} {'attach':>10s} {'ratio':>6s} {'backup':>10s}  (ms)")
    for count in histories:
        with tempfile.TemporaryDirectory() as folder:
            history = History(folder, count, definitions, notes)
            best = [float("inf")] * 3
            for _ in range(runs):
                best = [min(old, new) for old, new in zip(best, sync_round(history, folder))]
            print(f"  {count:8d} {best[0] * 1e3:10.2f} {best[1] * 1e3:10.2f} {best[0] / best[1]:6.2f} "
                  f"{best[2] * 1e3:10.2f}")


def main():
    arguments = sys.argv[1:]
    which = arguments[0] if arguments else "all"
    histories = [int(count) for count in arguments[1].split(",")] if len(arguments) > 1 else [1000, 5000, 10000,
                                                                                                20000]
    runs = int(arguments[2]) if len(arguments) > 2 else 5
    definitions, notes = registry()
    if which in ("state", "all"):
        state_figures(histories, runs, definitions, notes)
    if which in ("sync", "all"):
        sync_figures(histories, runs, definitions, notes)


if __name__ == "__main__":
    main()
