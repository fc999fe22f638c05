"""Times zlzorun.Database beside pickle over Python's sqlite3: 10,000 documents of a
five-field structure are written in one transaction and read back, each by its key, in
one transaction, on a database file in a temporary folder. The peer stores each
document as a pickled dict in a two-column table (key TEXT PRIMARY KEY, data BLOB).
Keys and documents are made before the clock starts; each figure is the best of
several runs on a fresh file.

Usage: .venv/bin/python bench/py_database.py [documents] [runs]"""
import os
import pickle
import sqlite3
import sys
import tempfile
import time
import uuid

import zlzorun as z
from zlzorun import Type

SPACE = z.NameSpace(z.ValueUUId("5f0c9a54-8a3e-4b55-9b1e-6d2a0d4c1b01"), "Bench")


def registry():
    definitions = z.Definitions()
    item = definitions.create_concept(SPACE, "Item")
    descriptor = z.TypeStructureDescriptor("Product")
    for name, field_type in [("name", Type.STRING), ("quantity", Type.INT32), ("price", Type.DOUBLE),
                             ("active", Type.BOOL), ("note", Type.STRING)]:
        descriptor.add_field(name, field_type)
    product = definitions.create_structure(SPACE, descriptor)
    return definitions, definitions.create_attachment(SPACE, "product", item, product)


def documents(count):
    return [{"name": f"item {n}", "quantity": n % 1000, "price": n * 0.25, "active": n % 2 == 0,
             "note": "a short note about the item"} for n in range(count)]


def zlzorun_round(folder, definitions, attachment, keys, values):
    database = z.Database.create(os.path.join(folder, "zlzorun.db"))
    database.extend_definitions(definitions.const())
    start = time.perf_counter()
    database.begin_transaction()
    for key, value in zip(keys, values):
        database.set(attachment, key, value)
    database.commit()
    written = time.perf_counter()
    database.begin_transaction()
    read = [database.get(attachment, key) for key in keys]
    database.commit()
    done = time.perf_counter()
    assert len(read) == len(keys) and read[-1].unwrap().at("name") == values[-1]["name"]
    database.close()
    return written - start, done - written


def sqlite_round(folder, keys, values):
    connection = sqlite3.connect(os.path.join(folder, "pickle.db"), isolation_level=None)
    connection.execute("CREATE TABLE documents (key TEXT PRIMARY KEY, data BLOB)")
    start = time.perf_counter()
    connection.execute("BEGIN")
    for key, value in zip(keys, values):
        connection.execute("INSERT OR REPLACE INTO documents VALUES (?, ?)", (key, pickle.dumps(value)))
    connection.execute("COMMIT")
    written = time.perf_counter()
    connection.execute("BEGIN")
    read = [pickle.loads(connection.execute("SELECT data FROM documents WHERE key=?", (key,)).fetchone()[0])
            for key in keys]
    connection.execute("COMMIT")
    done = time.perf_counter()
    assert len(read) == len(keys) and read[-1]["name"] == values[-1]["name"]
    connection.close()
    return written - start, done - written


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 10_000
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    definitions, attachment = registry()
    values = documents(count)
    zlzorun_keys = [attachment.create_key() for _ in range(count)]
    sqlite_keys = [str(uuid.uuid4()) for _ in range(count)]
    best = {"zlzorun": [float("inf")] * 2, "pickle+sqlite3": [float("inf")] * 2}
    for _ in range(runs):
        with tempfile.TemporaryDirectory() as folder:
            for name, figures in [("zlzorun", zlzorun_round(folder, definitions, attachment, zlzorun_keys, values)),
                                  ("pickle+sqlite3", sqlite_round(folder, sqlite_keys, values))]:
                best[name] = [min(old, new) for old, new in zip(best[name], figures)]
    print(f"{count} documents, best of {runs} runs")
    print(f"{'':<16} {'write ms':>9} {'read ms':>9}")
    for name, (write, read) in best.items():
        print(f"{name:<16} {write * 1e3:>9.1f} {read * 1e3:>9.1f}")
    ours, peer = best["zlzorun"], best["pickle+sqlite3"]
    print(f"{'ratio':<16} {ours[0] / peer[0]:>9.2f} {ours[1] / peer[1]:>9.2f}")


if __name__ == "__main__":
    main()
