"""The module's public paths as pyperf benchmarks, for comparing two builds of it
(scripts/compare.sh runs this under each build's interpreter and prints
`pyperf compare_to`'s table). It uses only what every compared build has.

Group "paths": values (Value.loads, encode, decode, dumps of 10,000 structures of five
fields) and their JSON and BSON codecs; documents (a Database's 1,000 sets and gets in a
transaction); commits (a dispatch through a store on a file, with synchronous=OFF and
durable, and in memory); undo + redo of the last of 1,000 steps on a file; a store's
reads (state(), definitions(), a get) on a file it committed to; states (the middle of
4,000 commits on a newly opened file, cold, and on a facade that walked the history,
warm: the state and one document of it); a state's documents (every one of the state
at the last of 1,000 commits, one new key a commit, on a newly opened file and through
a server); served calls (ping, commit_header, commit_exists, head_commit_ids) and walks
(every document of the state at the 40th, the middle and the last commit of a line of
4,000 commits, and at a head of a history of two heads, on a new facade over one
connection) through a server stepped in this process on 127.0.0.1; a sync of 10 new
commits onto a file of 1,000; `import zlzorun`; the exit of a process with a store
on a file, alone and beside a thread in a long sqlite3 query; and 2, 4 and 16 threads
sharing one connection to a server stepped in this process of a file in /dev/shm (over
a local socket and over 127.0.0.1: ping, commit_header, and a dispatch through one
store on that connection), or one store on a file (a dispatch), each thread making a fixed number of
calls, on its own key for a dispatch: the time per call over all threads.
Group "relays": the served calls and walks through a relay that adds 1 ms and 10 ms
each way (tests/python/relay_support.py), and the walks through one whose delay is
uniform from 0 to 4 ms each way and one whose delay goes from 0 to 10 ms between two
walks on one connection (each value the first walk after the change), one walk a value.

Every fixture is made in the worker process that times it, before its clock starts.
--only INDEX runs the group's benchmark of that index alone (of --count GROUP), so that
the builds can take turns benchmark by benchmark.

Usage: python bench/compare_paths.py --group paths|relays [--only INDEX] [--quick] [pyperf options]
       python bench/compare_paths.py --list-groups | --count GROUP
       python bench/compare_paths.py --summary NEW.json OLD.json...
(--summary: each benchmark's mean in every file, and the first file's over the best of
the others)"""
import argparse
import atexit
import contextlib
import functools
import os
import shutil
import sqlite3
import sys
import tempfile
import time

GROUPS = ("paths", "relays")
ROWS = 10_000
DOCUMENTS = 1_000
STEPS = 1_000
STATE_COMMITS = 4_000
QUICK_STATE_COMMITS = 1_000
SYNCED = 10
RELAYS = (1, 10)
SHARED_THREADS = (2, 4, 16)
SHARED_CALLS = 200
SHARED_DISPATCHES = 20
# The relays of the walks only, named as bench/walk_ways.py names them.
VARYING_RELAYS = (("jitter4", "jitter 0-4 ms"), ("0>10", "relay 0 then 10 ms"))

# A process that commits on a file, then ends; beside it, with "thread", a daemon thread
# in a long query of Python's sqlite3 (C code that let the interpreter lock go).
EXIT = r"""
import os, shutil, sqlite3, sys, tempfile, threading
import zlzorun as z
folder = tempfile.mkdtemp()
path = os.path.join(folder, "exit.db")
if sys.argv[2] == "thread":
    def query():
        connection = sqlite3.connect(":memory:")
        connection.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT max(i) FROM n")
    threading.Thread(target=query, daemon=True).start()
space = z.NameSpace(z.ValueUUId("6a1f3c2e-4b5d-4e6f-9a7b-8c9d0e1f2a3b"), "Exit")
definitions = z.Definitions()
notes = definitions.create_attachment(space, "notes", definitions.create_concept(space, "Post"), z.Type.STRING)
database = z.CommitDatabase.create(path)
database.extend_definitions(definitions.const())
store = z.CommitStore()
store.use(database)
store.dispatch_set("note", notes, notes.create_key(), "note")
shutil.rmtree(folder)
"""

_closing = contextlib.ExitStack()


@functools.cache
def folder():
    """This process's folder for its fixtures, removed at its end."""
    made = tempfile.mkdtemp(prefix="zlcmp")
    atexit.register(shutil.rmtree, made, ignore_errors=True)
    return made


def timed(body):
    """A pyperf time function that runs body() `loops` times and returns the seconds;
    one call before the clock starts makes the fixtures that body uses."""
    def run(loops):
        body()
        start = time.perf_counter()
        for _ in range(loops):
            body()
        return time.perf_counter() - start
    return run


def summed(body):
    """A pyperf time function summing the seconds that body() returns, `loops` times
    (body does its own setting up outside its clock)."""
    return lambda loops: sum(body() for _ in range(loops))


# --- values and their codecs ---

@functools.cache
def rows():
    from py_values import make_rows, row_types
    from zlzorun import Value
    data = make_rows(ROWS)
    rows_type, vector_type, definitions = row_types()
    value = Value.loads(data, vector_type, definitions)
    document = Value.create(rows_type, {"rows": value})
    return {"data": data, "vector": vector_type, "rows_type": rows_type, "definitions": definitions,
            "value": value, "blob": Value.encode(value), "text": Value.json_encode(value), "document": document,
            "bson": Value.bson_encode(document)}


def value_paths():
    from zlzorun import Value

    def on(work):
        return lambda: work(rows())

    return [
        ("value loads", on(lambda r: Value.loads(r["data"], r["vector"], r["definitions"]))),
        ("value encode", on(lambda r: Value.encode(r["value"]))),
        ("value decode", on(lambda r: Value.decode(r["blob"], r["vector"], r["definitions"]))),
        ("value dumps", on(lambda r: Value.dumps(r["value"]))),
        ("json encode", on(lambda r: Value.json_encode(r["value"]))),
        ("json decode", on(lambda r: Value.json_decode(r["text"], r["vector"], r["definitions"]))),
        ("bson encode", on(lambda r: Value.bson_encode(r["document"]))),
        ("bson decode", on(lambda r: Value.bson_decode(r["bson"], r["rows_type"], r["definitions"]))),
    ]


# --- documents ---

@functools.cache
def documents():
    import zlzorun as z
    from py_database import documents as values, registry
    definitions, attachment = registry()
    database = z.Database.create(os.path.join(folder(), "documents.db"))
    _closing.callback(database.close)
    database.extend_definitions(definitions.const())
    keys = [attachment.create_key() for _ in range(DOCUMENTS)]
    made = values(DOCUMENTS)
    database.begin_transaction()
    for key, value in zip(keys, made):
        database.set(attachment, key, value)
    database.commit()
    return database, attachment, keys, made


def documents_set():
    database, attachment, keys, made = documents()
    database.begin_transaction()
    for key, value in zip(keys, made):
        database.set(attachment, key, value)
    database.commit()


def documents_get():
    database, attachment, keys, _ = documents()
    database.begin_transaction()
    for key in keys:
        database.get(attachment, key)
    database.commit()


# --- commits, undo and redo, a store's reads ---

@functools.cache
def store(where):
    """A store on a file ("file": synchronous=OFF, "durable") or in memory, with its
    note attachment and 16 keys."""
    import zlzorun as z
    from py_commits import KEYS, open_store, registry
    definitions, notes = registry()
    if where == "memory":
        database = z.CommitDatabase.create_in_memory()
        database.extend_definitions(definitions.const())
        made = z.CommitStore()
        made.use(database)
    else:
        made, database = open_store(os.path.join(folder(), f"{where}.db"), definitions, where == "durable")
    _closing.callback(database.close)
    _closing.callback(made.close)
    return made, notes, [notes.create_key() for _ in range(KEYS)]


def dispatch(where):
    def body():
        made, notes, keys = store(where)
        body.count += 1
        made.dispatch_set("note", notes, keys[body.count % len(keys)], f"note {body.count}")
    body.count = 0
    return body


@functools.cache
def stepped():
    """The file store after STEPS dispatches."""
    made, notes, keys = store("file")
    for n in range(STEPS):
        made.dispatch_set("note", notes, keys[n % len(keys)], f"note {n}")
    return made, notes, keys


def undo_redo():
    made = stepped()[0]
    made.undo()
    made.redo()


def store_get():
    made, notes, keys = stepped()
    made.attachment_getting().get(notes, keys[0])


# --- states ---

@functools.cache
def history(count):
    """A file of count commits, one new key a commit (bench/py_state_reads.py's)."""
    from py_state_reads import History, history_ids, registry
    definitions, notes = registry()
    made = History(os.path.join(folder(), f"history {count}"), count, definitions, notes)
    import zlzorun as z
    made.ids = [z.ValueCommitId(commit_id) for commit_id in history_ids(made.path)]
    return made


def middle_document(database, made):
    middle = len(made.ids) // 2 - 1
    state = database.state(made.ids[middle])
    assert state.attachment_getting().get(made.notes, made.keys[middle]) == made.expected[middle]


def state_cold(count):
    import zlzorun as z

    def body():
        made = history(count)
        start = time.perf_counter()
        database = z.CommitDatabase.open(made.path)
        middle_document(database, made)
        database.close()
        return time.perf_counter() - start
    return body


@functools.cache
def walked(count):
    import zlzorun as z
    made = history(count)
    database = z.CommitDatabase.open(made.path)
    _closing.callback(database.close)
    last = database.state(made.ids[-1])
    assert last.attachment_getting().get(made.notes, made.keys[-1]) == made.expected[-1]
    return database, made


def state_warm(count):
    return lambda: middle_document(*walked(count))


def state_documents():
    from py_state_reads import ours
    return lambda: ours(history(DOCUMENTS))[0]


# --- served calls and walks, direct and through relays ---

@functools.cache
def walked_history(name, quick):
    """The history walked to: a line ("line") or one of two heads ("two heads")."""
    import walk_ways
    count = QUICK_STATE_COMMITS if quick else STATE_COMMITS
    return walk_ways.Walked(folder(), name, (walk_ways.line if name == "line" else walk_ways.two_heads)(count))


@functools.cache
def served(path):
    import zlzorun as z
    from py_remote_calls import Served
    made = Served(path, "inet", folder(), z.LoggerNull(20).logging())
    _closing.callback(made.close)
    return made


@functools.cache
def connection(path, delay):
    """A driver over a connection to the file's server, through a relay of `delay` ms
    each way (none for 0)."""
    import zlzorun as z
    from walk_ways import relay_module
    port = served(path).port
    if delay:
        _, port = _closing.enter_context(relay_module().relay("127.0.0.1", port, delay))
    remote = z.CommitDatabaseRemote.connect("127.0.0.1", str(port))
    _closing.callback(remote.close)
    return remote


@functools.cache
def small_history():
    from py_remote_calls import make_history
    path = os.path.join(folder(), "small.db")
    return path, make_history(path)


def call(name, delay):
    from py_remote_calls import calls

    def body():
        path, head = small_history()
        remote = connection(path, delay)
        calls(remote.commit_databasing(), remote, head)[name]()
    return body


@functools.cache
def warmed(history_name, delay, quick):
    """A driver over the history's connection, after one untimed walk to its 9th
    commit, so that no value pays for the connection's or the server's first reads."""
    from walk_ways import walk
    made = walked_history(history_name, quick)
    driver = connection(made.path, delay).commit_databasing()
    walk(driver, made, 8)
    return driver


def walk_to(history_name, target, delay, quick):
    from walk_ways import walk

    def body():
        made = walked_history(history_name, quick)
        return walk(warmed(history_name, delay, quick), made, dict(made.targets())[target])
    return body


def served_documents():
    from py_state_reads import served_read
    return lambda: served_read(served(history(DOCUMENTS).path), history(DOCUMENTS))[0]


def walk_paths(delay, quick):
    where = "direct" if delay == 0 else f"relay {delay} ms"
    found = [(f"served {name}, {where}", timed(call(name, delay)))
             for name in (("ping", "commit_header", "commit_exists", "head_commit_ids") if delay == 0
                          else ("ping", "commit_header"))]
    found += [(f"walk to the {target} of a line, {where}", summed(walk_to("line", target, delay, quick)))
              for target in ("40th", "middle", "head")]
    found.append((f"walk to a head of two, {where}", summed(walk_to("two heads", "head 1", delay, quick))))
    return found


# --- threads sharing one connection or one store ---

@functools.cache
def memory_folder():
    """A folder in memory (/dev/shm where there is one) for the served files of the
    shared connections, so that the server's syncs of the file to disk do not drown
    what the threads' turns cost; removed at this process's end."""
    made = tempfile.mkdtemp(prefix="zlcmp", dir="/dev/shm" if os.path.isdir("/dev/shm") else None)
    atexit.register(shutil.rmtree, made, ignore_errors=True)
    return made


@functools.cache
def shared_connection(kind):
    """A file of a few commits served in this process over 127.0.0.1 ("inet") or a
    local socket ("local"), the server's one connection (a driver), a facade over that
    connection, a store on it, the history's head and its note attachment."""
    import zlzorun as z
    from py_remote_calls import Served, make_history
    from py_threads import registry
    path = os.path.join(memory_folder(), f"shared {kind}.db")
    head = make_history(path)
    made = Served(path, kind, memory_folder(), z.LoggerNull(20).logging())
    _closing.callback(made.close)
    definitions, notes = registry()
    database = z.CommitDatabase(made.remote.commit_databasing())
    database.extend_definitions(definitions)
    shared = z.CommitStore()
    shared.use(database)
    _closing.callback(shared.close)
    return made, database, shared, head, notes


def shared_work(where, name, threads):
    """work(slot) of one thread of `threads` that share one connection (where: "inet"
    or "local") or the store on a file ("file"): the call `name`, a dispatch through
    the shared store on the thread's own key."""
    if where == "file":
        made, notes, keys = store("file")
    else:
        served_one, _, made, head, notes = shared_connection(where)
        keys = [notes.create_key() for _ in range(threads)]
        if name == "ping":
            return lambda slot: served_one.remote.ping()
        if name == "commit_header":
            return lambda slot: served_one.driver.commit_header(head)
    counts = [0] * threads

    def work(slot):
        counts[slot] += 1
        made.dispatch_set("note", notes, keys[slot % len(keys)], f"note {slot} {counts[slot]}")
    return work


def shared_calls(where, name, threads):
    """A pyperf time function of `threads` threads making SHARED_CALLS (a dispatch:
    SHARED_DISPATCHES) calls each; per call over all threads."""
    calls = SHARED_DISPATCHES if name == "dispatch" else SHARED_CALLS

    @functools.cache
    def crew():
        from shared_calls import Crew
        made = Crew(threads, calls, shared_work(where, name, threads))
        _closing.callback(made.close)
        return made

    run = timed(lambda: crew().run())
    run.inner_loops = threads * calls
    return run


def shared_paths():
    links = {"local": "local socket", "inet": "TCP"}
    found = [(f"{threads} threads on one {links[where]} connection: {name}", shared_calls(where, name, threads))
             for where in links for name in ("ping", "commit_header", "dispatch") for threads in SHARED_THREADS]
    found += [(f"{threads} threads on one store on a file: dispatch", shared_calls("file", "dispatch", threads))
              for threads in SHARED_THREADS]
    return found


@functools.cache
def varying_connection(history_name, name, quick):
    """Through the relay named as in bench/walk_ways.py: the relay, its Relayed address
    and a driver over a connection through it, after one untimed walk to the history's
    9th commit."""
    import zlzorun as z
    from walk_ways import Relay, walk
    made = walked_history(history_name, quick)
    relay = Relay(name)
    relayed = _closing.enter_context(relay.started(served(made.path).port))
    remote = z.CommitDatabaseRemote.connect(relayed[0], str(relayed[1]))
    _closing.callback(remote.close)
    walk(remote.commit_databasing(), made, 8)
    return relay, relayed, remote.commit_databasing()


def walk_varying(history_name, target, name, quick):
    """A walk to the target through the named relay; through one whose delay changes,
    the first after the change, made after an untimed walk to the target at the first
    delay."""
    from walk_ways import walk

    def body():
        made = walked_history(history_name, quick)
        relay, relayed, driver = varying_connection(history_name, name, quick)
        index = dict(made.targets())[target]
        if relay.then is not None:
            relayed.set_delay(relay.delay)
            walk(driver, made, index)
            relayed.set_delay(relay.then)
        return walk(driver, made, index)
    return body


def varying_walk_paths(quick):
    found = []
    for name, where in VARYING_RELAYS:
        found += [(f"walk to the {target} of a line, {where}", summed(walk_varying("line", target, name, quick)))
                  for target in ("40th", "middle", "head")]
        found.append((f"walk to a head of two, {where}", summed(walk_varying("two heads", "head 1", name, quick))))
    return found


# --- sync ---

def opened(path):
    """A facade over the file with synchronous=OFF, as the histories were made."""
    import zlzorun as z
    driver = z.CommitDatabaseSQLite.open(path)
    driver.sqlite().set_pragma("synchronous", "OFF")
    return z.CommitDatabase(driver.commit_databasing())


def sync():
    import zlzorun as z

    def body():
        made = history(DOCUMENTS)
        target, source = os.path.join(folder(), "target.db"), os.path.join(folder(), "source.db")
        if not os.path.exists(source):
            shutil.copyfile(made.path, source)
            database = opened(source)
            base = database.state(made.ids[-1])
            for n in range(SYNCED):
                mutable = z.CommitMutableState(base)
                mutable.attachment_mutating().set(made.notes, made.notes.create_key(), f"new {n}")
                base = database.state(database.commit_mutations("note", mutable))
            database.close()
        shutil.copyfile(made.path, target)
        source_database, target_database = opened(source), opened(target)
        synchronizer = z.CommitSynchronizer(source_database.commit_databasing(), target_database.commit_databasing())
        start = time.perf_counter()
        info = synchronizer.sync()
        elapsed = time.perf_counter() - start
        assert info.push().commits() + info.fetch().commits() == SYNCED
        source_database.close()
        target_database.close()
        return elapsed
    return body


def benchmarks(group, quick):
    """(name, pyperf time function) of the group, or (name, command) for a process."""
    if group == "relays":
        return [found for delay in RELAYS for found in walk_paths(delay, quick)] + varying_walk_paths(quick)
    count = QUICK_STATE_COMMITS if quick else STATE_COMMITS
    found = [(name, timed(body)) for name, body in value_paths()]
    found += [
        (f"documents set, {DOCUMENTS} in a transaction", timed(documents_set)),
        (f"documents get, {DOCUMENTS} in a transaction", timed(documents_get)),
        ("commit on a file", timed(dispatch("file"))),
        ("commit on a file, durable", timed(dispatch("durable"))),
        ("commit in memory", timed(dispatch("memory"))),
        (f"undo + redo after {STEPS} steps, file", timed(undo_redo)),
        ("store state(), file", timed(lambda: stepped()[0].state())),
        ("store definitions(), file", timed(lambda: stepped()[0].definitions())),
        ("store get, file", timed(store_get)),
        (f"state cold, the middle of {count}", summed(state_cold(count))),
        (f"state warm, the middle of {count}", timed(state_warm(count))),
        (f"every document at the last of {DOCUMENTS}, file", summed(state_documents())),
        (f"every document at the last of {DOCUMENTS}, served", summed(served_documents())),
    ]
    found += walk_paths(0, quick)
    found.append((f"sync of {SYNCED} commits onto {DOCUMENTS}", summed(sync())))
    found += shared_paths()
    found.append(("import zlzorun", [sys.executable, "-c", "import zlzorun"]))
    found.append(("exit after a commit on a file", [sys.executable, __file__, "--exit-child", "alone"]))
    found.append(("exit beside a thread in sqlite3", [sys.executable, __file__, "--exit-child", "thread"]))
    return found


def summary(files):
    """Each benchmark's mean in each file, and the first's over the best of the others."""
    import pyperf
    suites = [pyperf.BenchmarkSuite.load(path) for path in files]
    names = [os.path.splitext(os.path.basename(path))[0] for path in files]
    print(f"{'benchmark':<46s} " + " ".join(f"{name:>12s}" for name in names) + f" {'first/best':>10s}")
    over = []
    for bench in suites[0].get_benchmarks():
        means = [suite.get_benchmark(bench.get_name()).mean() if bench.get_name() in suite.get_benchmark_names()
                 else None for suite in suites]
        others = [mean for mean in means[1:] if mean is not None]
        ratio = means[0] / min(others) if others else float("nan")
        if ratio > 1.05:
            over.append(bench.get_name())
        print(f"{bench.get_name():<46s} " + " ".join("%12s" % ("-" if mean is None else bench.format_value(mean))
                                                  for mean in means) + f" {ratio:10.2f}")
    print(f"over 1.05x the best of the others: {', '.join(over) if over else 'none'}")


def main():
    if sys.argv[1:2] == ["--exit-child"]:
        exec(EXIT, {"__name__": "exit_child"})
        return
    if "--list-groups" in sys.argv:
        print(" ".join(GROUPS))
        return
    if sys.argv[1:2] == ["--count"]:
        print(len(benchmarks(sys.argv[2], False)))
        return
    if "--summary" in sys.argv:
        summary(sys.argv[sys.argv.index("--summary") + 1:])
        return
    pre = argparse.ArgumentParser(add_help=False)
    pre.add_argument("--group", choices=GROUPS, default="paths")
    pre.add_argument("--quick", action="store_true")
    pre.add_argument("--only", type=int, default=None)
    chosen, _ = pre.parse_known_args()
    import pyperf
    # The relays' walks take up to seconds each: one walk a value, in one process.
    options = dict(processes=1, values=3, warmups=0, loops=1) if chosen.group == "relays" else dict(processes=4)
    if chosen.quick:
        options.update(processes=min(options["processes"], 3), values=2)

    def passed(command, arguments):
        command += ["--group", arguments.group] + (["--quick"] if arguments.quick else [])
        if arguments.only is not None:
            command += ["--only", str(arguments.only)]

    runner = pyperf.Runner(add_cmdline_args=passed, **options)
    runner.argparser.add_argument("--group", choices=GROUPS, default="paths")
    runner.argparser.add_argument("--quick", action="store_true", help="smaller histories, for a smoke run")
    runner.argparser.add_argument("--only", type=int, default=None, help="the group's benchmark of this index alone")
    chosen_ones = benchmarks(chosen.group, chosen.quick)
    if chosen.only is not None:
        chosen_ones = chosen_ones[chosen.only:chosen.only + 1]
    try:
        for name, work in chosen_ones:
            if isinstance(work, list):
                runner.bench_command(name, work)
            else:
                runner.bench_time_func(name, work, inner_loops=getattr(work, "inner_loops", None))
    finally:
        _closing.close()


if __name__ == "__main__":
    main()
