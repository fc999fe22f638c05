"""A close made while the interpreter ends (the __del__ of garbage that its last
collection finds) of a connection or a database that a daemon thread is waiting on:
the waiting thread is parked for good by the interpreter's end, and the close must
not wait for what it holds; the process ends with the main thread's exit code."""
import time

import pytest

from server_support import run_child

CHILD = r"""
import os, socket, subprocess, sys, threading, time
import zlzorun as z
from attachment_support import shop_registry

kind, folder = sys.argv[1], sys.argv[2]
definitions, _, _, attachments = shop_registry()
label = attachments["label"]

# Holds the file's write lock until its input ends (with this process).
HOLDER = '''
import sqlite3, sys
plain = sqlite3.connect(sys.argv[1], isolation_level=None)
plain.execute("BEGIN IMMEDIATE")
print("locked", flush=True)
sys.stdin.read()
'''


class Closer:
    # Garbage in a cycle: only the collection at the interpreter's end runs __del__.
    def __init__(self, close):
        self.close, self.cycle = close, self

    def __del__(self):
        self.close()


if kind == "peer":
    listener = socket.create_server(("127.0.0.1", 0))
    remote = z.CommitDatabaseRemote.connect("127.0.0.1", str(listener.getsockname()[1]))
    peer, _ = listener.accept()
    threading.Thread(target=remote.ping, daemon=True).start()
    assert peer.recv(1)  # the request came: the ping waits for a reply that never comes
    Closer(remote.close)
else:
    path = os.path.join(folder, "a.db")
    database = z.CommitDatabase.create(path)
    database.extend_definitions(definitions.const())
    store = z.CommitStore()
    store.use(database)
    holder = subprocess.Popen([sys.executable, "-c", HOLDER, path], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              text=True)
    assert holder.stdout.readline() == "locked\n"
    threading.Thread(target=lambda: store.dispatch_set("waits", label, label.create_key(), "x"), daemon=True).start()
    time.sleep(0.5)  # the commit waits for the file's lock by now (or is about to)
    Closer(database.close)
print("exiting", flush=True)
sys.exit(3)
"""


@pytest.mark.parametrize("kind", ["peer", "file"])
def test_a_close_at_the_interpreters_end_never_waits_for_a_parked_thread(tmp_path, kind):
    code, out, err = run_child(CHILD, kind, tmp_path, timeout=60)
    assert (code, out) == (3, "exiting\n"), err[-3000:]


# The same wait on a file, and the store over it closed by the interpreter's end: the
# store is marked closed, and nothing is reported.
STORE_CLOSED_CHILD = CHILD.replace("Closer(database.close)", "Closer(store.close)")


def test_a_store_closed_at_the_interpreters_end_is_marked_closed_without_an_error(tmp_path):
    assert STORE_CLOSED_CHILD != CHILD
    code, out, err = run_child(STORE_CLOSED_CHILD, "file", tmp_path, timeout=60)
    assert (code, out) == (3, "exiting\n"), err[-3000:]


# The same wait through the process-wide store, which the interpreter's end lets go of
# its database: the store held by the parked thread is only marked closed.
INSTANCE_CHILD = CHILD.replace("store = z.CommitStore()", "store = z.CommitStore.instance()").replace(
    "    Closer(database.close)\n", "")


def test_the_process_wide_store_held_by_a_parked_thread_never_holds_the_exit(tmp_path):
    assert INSTANCE_CHILD.count("CommitStore.instance()") == 1 and "Closer(database.close)" not in INSTANCE_CHILD
    code, out, err = run_child(INSTANCE_CHILD, "file", tmp_path, timeout=60)
    assert (code, out) == (3, "exiting\n"), err[-3000:]
    assert "Exception ignored" not in err and "abandoned" not in err, err[-3000:]

# A daemon thread inside Python code that the module runs (a dispatch callable, a
# notifier, the unraisable hook of a failed dispatch, a server's Python logger on a
# client's thread), looping when the interpreter ends; the end takes a moment (a slow
# __del__), so that the interpreter ends that thread while the module's frames are
# below it.
INSIDE_CODE = r"""
import os, subprocess, sys, threading, time
import zlzorun as z
from attachment_support import shop_registry

kind, folder = sys.argv[1], sys.argv[2]
definitions, _, _, attachments = shop_registry()
label = attachments["label"]
path = os.path.join(folder, "a.db")
database = z.CommitDatabase.create(path)
database.extend_definitions(definitions.const())
store = z.CommitStore()
store.use(database)
inside = threading.Event()


def loop(*arguments):
    inside.set()
    while True:
        time.sleep(0.01)


class Notifier:
    pass


# Holds the file's write lock until its input ends (with this process).
HOLDER = '''
import sqlite3, sys
plain = sqlite3.connect(sys.argv[1], isolation_level=None)
plain.execute("BEGIN IMMEDIATE")
print("locked", flush=True)
sys.stdin.read()
'''


if kind == "dispatch callable":
    work = lambda: store.dispatch("looping", loop)
elif kind == "notifier":
    notifier = Notifier()
    for name in dir(z.CommitStoreNotifying):
        if name.startswith("notify_"):
            setattr(notifier, name, lambda *arguments: None)
    notifier.notify_state_did_change = loop
    store.set_notifier(z.CommitStoreNotifying.create(notifier))
    work = lambda: store.dispatch_set("set", label, label.create_key(), "x")
elif kind == "unraisable hook":
    sys.unraisablehook = loop

    def failing(mutating):
        raise RuntimeError("the dispatch fails")
    work = lambda: store.dispatch("failing", failing)
elif kind == "sync logger":
    # One sync's logger loops, the synchroniser's lock let go; a second sync through the
    # same synchroniser holds that lock, waiting for another process's lock on the file.
    source = z.CommitDatabase.create(os.path.join(folder, "source.db"))
    source.extend_definitions(definitions.const())
    mutable = z.CommitMutableState(source.initial_state())
    mutable.attachment_mutating().set(label, label.create_key(), "x")
    source.commit_mutations("x", mutable)
    synchronizer = z.CommitSynchronizer(source.commit_databasing(), database.commit_databasing(), mode="Fetch")
    holder = subprocess.Popen([sys.executable, "-c", HOLDER, path], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              text=True)
    assert holder.stdout.readline() == "locked\n"

    class Logger:
        def log(self, level, message):
            loop()
    threading.Thread(target=lambda: synchronizer.sync(logging=z.Logging.create(Logger())), daemon=True).start()
    assert inside.wait(30)
    work = synchronizer.sync
else:
    database.close()
    lines = []

    class Logger:
        def log(self, level, message):
            lines.append(message)
            if "Loop Started" in message:
                loop()
    passive = z.Socket.create_passive_inet("127.0.0.1", "0")
    server = z.CommitDatabaseServer(path, passive, z.Logging.create(Logger()), z.Cancelation(), finish_grace_period=1)
    server.start()
    port = [line for line in lines if "Waiting at " in line][0].rsplit(":", 1)[1]
    threading.Thread(target=lambda: server.step(10), daemon=True).start()
    work = lambda: z.CommitDatabase.connect("127.0.0.1", port)
threading.Thread(target=work, daemon=True).start()
if kind == "sync logger":
    time.sleep(0.5)  # the second sync waits for the file's lock by now (or is about to)


class Slow:
    # Garbage in a cycle, collected as the interpreter ends.
    def __init__(self):
        self.cycle = self

    def __del__(self):
        time.sleep(0.3)


Slow()
assert inside.wait(30)
print("exiting", flush=True)
sys.exit(3)
"""


@pytest.mark.parametrize("kind", ["dispatch callable", "notifier", "unraisable hook", "server logger", "sync logger"])
def test_a_thread_inside_python_code_that_the_module_runs_ends_with_the_interpreter(tmp_path, kind):
    code, out, err = run_child(INSIDE_CODE, kind, tmp_path, timeout=60)
    assert (code, out) == (3, "exiting\n"), err[-3000:]


# The same store, used by the interpreter's end while the parked thread holds it: a
# dispatch is refused as abandoned instead of waiting for ever, and the close is only
# marked, its notifier (set before the wait began) told nothing. No collection may run
# them before the end.
TOLD = '''
class Told:
    def __init__(self):
        for name in dir(z.CommitStoreNotifying):
            if name.startswith("notify_"):
                setattr(self, name, lambda *arguments: None)
        self.notify_database_did_close = lambda: os.write(1, b"told did close\\n")


store.set_notifier(z.CommitStoreNotifying.create(Told()))
'''
AT_END = '''
def at_end():
    try:
        store.dispatch_set("at the end", label, label.create_key(), "y")
        os.write(1, b"dispatched\\n")
    except z.ZorunError as error:
        os.write(1, b"abandoned\\n" if "abandoned: the store is held by a thread" in str(error) else b"other error\\n")
    store.close()
    os.write(1, b"closed\\n" if not store.has_database() else b"still open\\n")


gc.disable()
Closer(at_end)
'''


def indented(code):
    return "".join("    " + line + "\n" if line else "\n" for line in code.strip("\n").split("\n"))


STORE_USED_AT_END_CHILD = CHILD.replace("import os, socket,", "import gc, os, socket,").replace(
    "    store.use(database)\n", "    store.use(database)\n" + indented(TOLD)).replace(
    "    Closer(database.close)\n", indented(AT_END))


def test_a_store_held_by_a_parked_thread_refuses_a_dispatch_and_its_close_tells_nothing(tmp_path):
    assert STORE_USED_AT_END_CHILD.count("Closer(at_end)") == 1 and STORE_USED_AT_END_CHILD.count("Told()") == 1
    code, out, err = run_child(STORE_USED_AT_END_CHILD, "file", tmp_path, timeout=60)
    assert (code, out) == (3, "exiting\nabandoned\nclosed\n"), err[-3000:]


# The end of a child whose process's exit, after the interpreter's end, waits a second (an
# exit function of the C library that reads the input until another process closes it).
HOLD_EXIT = r"""
read, write = os.pipe()
os.dup2(read, 0)
subprocess.Popen(["sleep", "1"], stdout=write, stdin=subprocess.DEVNULL)
os.close(write)
libc = ctypes.CDLL(None)
assert libc.__cxa_atexit(ctypes.cast(libc.getchar, ctypes.c_void_p), None, None) == 0
print("exiting", flush=True)
sys.exit(3)
"""

# Daemon threads that go on calling in a loop through Python code that the module runs
# (the code sleeping a moment each time), while the interpreter ends and the process's
# exit is held (HOLD_EXIT), so that the threads are ended when the interpreter is gone,
# beside the exit.
LOOPING_CODE = r"""
import ctypes, os, subprocess, sys, threading, time
import zlzorun as z
from attachment_support import shop_registry

kind, folder = sys.argv[1], sys.argv[2]
definitions, _, _, attachments = shop_registry()
label = attachments["label"]
database = z.CommitDatabase.create(os.path.join(folder, "a.db"))
database.extend_definitions(definitions.const())
store = z.CommitStore()
store.use(database)
started = threading.Semaphore(0)


def pause(*arguments):
    started.release()
    time.sleep(0.05 + 0.1 * (threading.get_ident() % 3))


class Notifier:
    pass


if kind == "notifier":
    notifier = Notifier()
    for name in dir(z.CommitStoreNotifying):
        if name.startswith("notify_"):
            setattr(notifier, name, lambda *arguments: None)
    notifier.notify_state_did_change = pause
    store.set_notifier(z.CommitStoreNotifying.create(notifier))
    step = lambda: store.dispatch_set("set", label, label.create_key(), "x")
else:
    step = lambda: store.dispatch("pausing", pause)


def work():
    while True:
        step()


for _ in range(3):
    threading.Thread(target=work, daemon=True).start()
for _ in range(3):
    assert started.acquire(timeout=30)
""" + HOLD_EXIT


@pytest.mark.parametrize("kind", ["notifier", "dispatch callable"])
def test_threads_ended_after_the_interpreter_is_gone_leave_it_alone(tmp_path, kind):
    code, out, err = run_child(LOOPING_CODE, kind, tmp_path, timeout=60)
    assert (code, out) == (3, "exiting\n"), err[-3000:]


# Daemon threads that run nothing but Python code, and so wait for the interpreter lock
# (held by the main thread) as the interpreter's end begins, while the process's exit is
# held (HOLD_EXIT). Python 3.10 ends such a waiter when its wait next times out, and
# reads the interpreter's state then: freed by that time, it crashed most such exits of
# a process that had imported the module (and of one that had not).
WAITING_CODE = r"""
import ctypes, os, subprocess, sys, threading, time
import zlzorun


def spin():
    while True:
        pass


for _ in range(8):
    threading.Thread(target=spin, daemon=True).start()
time.sleep(0.2)
""" + HOLD_EXIT


def test_threads_waiting_for_the_interpreter_lock_as_it_ends_are_ended_before_its_state_goes():
    for _ in range(5):
        code, out, err = run_child(WAITING_CODE, timeout=60)
        assert (code, out) == (3, "exiting\n"), err[-3000:]


# Daemon threads inside a long query of Python's sqlite3, C code that let the
# interpreter lock go and never asks for it while the process ends, beside one that
# waits for that lock: only the waiter is waited for, so the exit is prompt (Python
# 3.10 waited 2 s beside such threads, the longest wait it allows).
IN_C_CODE = r"""
import sqlite3, sys, threading, time
import zlzorun

QUERY = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 10000000000) SELECT count(*) FROM c"
started = threading.Semaphore(0)


def query():
    connection = sqlite3.connect(":memory:", check_same_thread=False)
    started.release()
    connection.execute(QUERY).fetchone()


def spin():
    started.release()
    while True:
        pass


for target in (query, query, spin):
    threading.Thread(target=target, daemon=True).start()
for _ in range(3):
    assert started.acquire(timeout=30)
time.sleep(0.3)  # the queries are inside SQLite's step by now
print(time.monotonic(), flush=True)
sys.exit(3)
"""


def test_threads_in_c_code_without_the_interpreter_lock_do_not_hold_its_end():
    code, out, err = run_child(IN_C_CODE, timeout=60)
    ended = time.monotonic()
    assert code == 3, err[-3000:]
    assert ended - float(out) < 1.0
