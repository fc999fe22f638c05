"""Times commits from Python: N small edits (each sets the string document of one of
16 keys) committed one by one through zlzorun.CommitStore on a file (and, to show the
commit alone, through the facade on the empty state), beside ZODB with
a FileStorage (one transaction commit per edit into an OOBTree) and beside Python's
sqlite3 inserting the very zl_commit rows that the run stored, one transaction per
row; then the undo and redo of one edit at the end of that history, beside ZODB's
undo of the last transaction and the undo of that undo.

Disk waits are taken out of all three alike unless --durable is given: SQLite runs
with synchronous=OFF on both sides and ZODB's FileStorage skips its fsync. Edits are
made before the clock starts; each figure is the best of several runs on a fresh
folder.

Usage: .venv/bin/python bench/py_commits.py [edits] [runs] [--durable]"""
import importlib
import os
import sqlite3
import sys
import tempfile
import time

import transaction
import ZODB
import ZODB.FileStorage
from BTrees.OOBTree import OOBTree

import zlzorun as z
from zlzorun import Type

SPACE = z.NameSpace(z.ValueUUId("6a1f3c2e-4b5d-4e6f-9a7b-8c9d0e1f2a3b"), "Bench")
# The module (the package's attribute of that name is the class) whose fsync FileStorage calls.
file_storage_module = importlib.import_module("ZODB.FileStorage.FileStorage")
KEYS = 16
UNDO_ROUNDS = 20


def registry():
    definitions = z.Definitions()
    post = definitions.create_concept(SPACE, "Post")
    return definitions, definitions.create_attachment(SPACE, "notes", post, Type.STRING)


def edits(count):
    return [(n % KEYS, f"note {n}") for n in range(count)]


def open_store(path, definitions, durable):
    z.CommitDatabase.create(path).close()
    driver = z.CommitDatabaseSQLite.open(path)
    if not durable:
        driver.sqlite().set_pragma("synchronous", "OFF")
    database = z.CommitDatabase(driver.commit_databasing())
    database.extend_definitions(definitions.const())
    store = z.CommitStore()
    store.use(database)
    return store, database


def zlzorun_round(folder, definitions, notes, work, durable):
    path = os.path.join(folder, "zlzorun.db")
    store, database = open_store(path, definitions, durable)
    keys = [notes.create_key() for _ in range(KEYS)]
    start = time.perf_counter()
    for index, text in work:
        mutable = store.mutable_state()
        mutable.attachment_mutating().set(notes, keys[index], text)
        store.commit_mutations("note", mutable)
    committed = time.perf_counter() - start
    assert store.attachment_getting().get(notes, keys[work[-1][0]]) == work[-1][1]
    undo_redo = []
    for _ in range(UNDO_ROUNDS):
        start = time.perf_counter()
        store.undo()
        store.redo()
        undo_redo.append(time.perf_counter() - start)
    assert store.attachment_getting().get(notes, keys[work[-1][0]]) == work[-1][1]
    store.close()
    database.close()
    return committed, min(undo_redo), path


def zlzorun_roots_round(folder, definitions, notes, work, durable):
    """The same commits through the facade, each made on the empty state: no history is
    evaluated, so this is the cost of the commit itself (the commits are all roots)."""
    path = os.path.join(folder, "roots.db")
    store, database = open_store(path, definitions, durable)
    store.close()
    keys = [notes.create_key() for _ in range(KEYS)]
    initial = database.initial_state()
    start = time.perf_counter()
    for index, text in work:
        mutable = z.CommitMutableState(initial)
        mutable.attachment_mutating().set(notes, keys[index], text)
        database.commit_mutations("note", mutable)
    elapsed = time.perf_counter() - start
    database.close()
    return elapsed


def zodb_round(folder, work, durable):
    saved = file_storage_module.fsync
    if not durable:
        file_storage_module.fsync = None
    try:
        storage = ZODB.FileStorage.FileStorage(os.path.join(folder, "zodb.fs"))
        database = ZODB.DB(storage)
        connection = database.open()
        root = connection.root()
        root["notes"] = OOBTree()
        transaction.commit()
        keys = [f"key {n}" for n in range(KEYS)]
        tree = root["notes"]
        start = time.perf_counter()
        for index, text in work:
            tree[keys[index]] = text
            transaction.commit()
        committed = time.perf_counter() - start
        undo_redo = []
        for _ in range(UNDO_ROUNDS):
            start = time.perf_counter()
            for _ in range(2):  # the undo of the last edit, then the undo of that undo
                database.undo(database.undoLog(0, 1)[0]["id"])
                transaction.commit()
            undo_redo.append(time.perf_counter() - start)
        connection.sync()
        assert tree[keys[work[-1][0]]] == work[-1][1]
        connection.close()
        database.close()
        return committed, min(undo_redo)
    finally:
        file_storage_module.fsync = saved


def stored_rows(path, count):
    """The zl_commit rows of the store's edits (the undo and redo commits left out)."""
    with sqlite3.connect(path) as connection:
        columns = [row[1] for row in connection.execute("PRAGMA table_info(zl_commit)")]
        rows = connection.execute(f"SELECT * FROM zl_commit ORDER BY rowid LIMIT {count}").fetchall()
        schema = connection.execute("SELECT sql FROM sqlite_master WHERE name='zl_commit'").fetchone()[0]
    connection.close()
    return schema, columns, rows


def sqlite_round(folder, schema, columns, rows, durable):
    connection = sqlite3.connect(os.path.join(folder, "plain.db"), isolation_level=None)
    if not durable:
        connection.execute("PRAGMA synchronous=OFF")
    connection.execute(schema)
    insert = f"INSERT INTO zl_commit ({', '.join(columns)}) VALUES ({', '.join('?' * len(columns))})"
    start = time.perf_counter()
    for row in rows:
        connection.execute("BEGIN")
        connection.execute(insert, row)
        connection.execute("COMMIT")
    elapsed = time.perf_counter() - start
    connection.close()
    return elapsed


def main():
    arguments = [argument for argument in sys.argv[1:] if not argument.startswith("--")]
    durable = "--durable" in sys.argv
    count = int(arguments[0]) if arguments else 10_000
    runs = int(arguments[1]) if len(arguments) > 1 else 3
    definitions, notes = registry()
    work = edits(count)
    best = {"zlzorun": float("inf"), "zlzorun roots": float("inf"), "zodb": float("inf"), "sqlite3": float("inf"),
            "zlzorun undo+redo": float("inf"), "zodb undo+redo": float("inf")}
    for _ in range(runs):
        with tempfile.TemporaryDirectory() as folder:
            committed, undo_redo, path = zlzorun_round(folder, definitions, notes, work, durable)
            best["zlzorun"] = min(best["zlzorun"], committed)
            best["zlzorun undo+redo"] = min(best["zlzorun undo+redo"], undo_redo)
            best["zlzorun roots"] = min(best["zlzorun roots"],
                                        zlzorun_roots_round(folder, definitions, notes, work, durable))
            committed, undo_redo = zodb_round(folder, work, durable)
            best["zodb"] = min(best["zodb"], committed)
            best["zodb undo+redo"] = min(best["zodb undo+redo"], undo_redo)
            schema, columns, rows = stored_rows(path, count)
            assert len(rows) == count
            best["sqlite3"] = min(best["sqlite3"], sqlite_round(folder, schema, columns, rows, durable))
    mode = "durable" if durable else "no disk waits"
    print(f"{count} edits, one commit each, best of {runs} ({mode}):")
    for name in ["zlzorun", "zlzorun roots", "zodb", "sqlite3"]:
        print(f"  {name:14s} {best[name] * 1000:10.1f} ms  {best[name] / count * 1e6:8.1f} us/commit")
    for name in ["zlzorun", "zlzorun roots"]:
        print(f"  ratio {name}/zodb {best[name] / best['zodb']:.2f}, "
              f"{name}/sqlite3 {best[name] / best['sqlite3']:.2f}")
    print(f"undo+redo of one edit after {count} edits, best of {UNDO_ROUNDS}:")
    print(f"  zlzorun    {best['zlzorun undo+redo'] * 1000:10.2f} ms")
    print(f"  zodb       {best['zodb undo+redo'] * 1000:10.2f} ms")
    print(f"  ratio zlzorun/zodb {best['zlzorun undo+redo'] / best['zodb undo+redo']:.2f}")


if __name__ == "__main__":
    main()
