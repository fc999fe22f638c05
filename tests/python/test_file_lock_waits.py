"""Waits of an SQLite connection for another connection's lock on the file: the busy
time-out as the pragma reads it and as the waits keep it, other Python threads running
meanwhile (compared with Python's sqlite3 making the same blocked write), a signal that
ends the wait or closes the database, a close from another thread; and a database opened before a fork, which the
child may not use or close for the parent. Each case that needs a second process runs
in a child interpreter, with a time-out."""
import json
import re
import sqlite3
import subprocess
import time

import pytest

import zlzorun as z
from attachment_support import shop_registry
from definitions_support import SHOP
from server_support import start_python

# The whole run of a child interpreter may take this long.
CHILD_SECONDS = 60

# Holds the file's write lock (BEGIN IMMEDIATE) for the seconds given, saying "locked"
# once it has it.
LOCK_HOLDER = """
import sqlite3, sys, time
plain = sqlite3.connect(sys.argv[1], isolation_level=None)
plain.execute("BEGIN IMMEDIATE")
print("locked", flush=True)
time.sleep(float(sys.argv[2]))
plain.execute("ROLLBACK")
"""

# Holds the file's exclusive lock (BEGIN EXCLUSIVE, which keeps readers out as a writer
# does at its commit) until a line comes on its input or the seconds given have passed,
# saying "locked" once it has it.
EXCLUSIVE_HOLDER = """
import select, sqlite3, sys
plain = sqlite3.connect(sys.argv[1], isolation_level=None)
plain.execute("BEGIN EXCLUSIVE")
print("locked", flush=True)
select.select([sys.stdin], [], [], float(sys.argv[2]))
plain.execute("ROLLBACK")
"""

# A commit database with one commit through a store, a helper that makes commits, and
# one that holds the file's write lock from another process meanwhile; then the case
# named by the second argument, which prints its findings as JSON.
WAITER = """
import json, os, signal, sqlite3, subprocess, sys, threading, time
import zlzorun as z
from attachment_support import shop_registry
from wait_support import Ticker

path, case = sys.argv[1], sys.argv[2]
holder_code = sys.argv[3]
definitions, _, _, attachments = shop_registry()
label = attachments["label"]
database = z.CommitDatabase.create(path)
database.extend_definitions(definitions.const())
driver = database.commit_databasing()
store = z.CommitStore()
store.use(database)
key = label.create_key()


def commit(text):
    mutable = store.mutable_state()
    mutable.attachment_mutating().set(label, key, text)
    store.commit_mutations(text, mutable)


def hold_write_lock(seconds):
    holder = subprocess.Popen([sys.executable, "-c", holder_code, path, str(seconds)], stdout=subprocess.PIPE,
                              text=True)
    assert holder.stdout.readline() == "locked\\n"
    return holder


def rounds_beside(work):
    # How often a thread of pure Python (a 1 ms sleep a round) ran while work ran, the
    # seconds work took, and whether the thread ran amid them.
    with Ticker() as ticker:
        start = time.monotonic()
        work()
        ended = time.monotonic()
    rounds = sum(start < moment < ended for moment in ticker.moments)
    return rounds, ended - start, ticker.ran_amid(start, ended)


def ended_by(work):
    # What work raised and how long it took.
    start = time.monotonic()
    try:
        work()
        outcome = "returned"
    except BaseException as error:
        outcome = type(error).__name__ + ": " + str(error)
    return outcome, time.monotonic() - start


commit("first")
found = {}
if case == "threads":
    holder = hold_write_lock(1.5)
    plain = sqlite3.connect(path, timeout=10, isolation_level=None)
    found["sqlite3"] = rounds_beside(lambda: (plain.execute("BEGIN IMMEDIATE"), plain.execute("ROLLBACK")))
    plain.close()
    holder.wait()
    holder = hold_write_lock(1.5)
    found["module"] = rounds_beside(lambda: commit("blocked"))
    holder.wait()
else:
    holder = hold_write_lock(3)
    interrupted_at = []

    def interrupt():
        interrupted_at.append(time.monotonic())
        if case == "thread close":
            driver.close()
            found["close seconds"] = time.monotonic() - interrupted_at[0]
        else:
            os.kill(os.getpid(), signal.SIGINT)

    if case == "close":
        signal.signal(signal.SIGINT, lambda *_: driver.close())
    timer = threading.Timer(0.3, interrupt)
    timer.start()
    found["outcome"], _ = ended_by(lambda: commit("interrupted"))
    found["seconds after the signal"] = time.monotonic() - interrupted_at[0]
    timer.join()
    found["closed"] = driver.is_closed()
    holder.wait()
    if case != "interrupt":
        database = z.CommitDatabase.open(path)
        store.use(database)
    commit("after")
    found["in transaction"] = database.commit_databasing().in_transaction()
    database.close()
plain = sqlite3.connect(path)
found["integrity"] = plain.execute("PRAGMA integrity_check").fetchone()[0]
found["commits"] = plain.execute("SELECT count(*) FROM zl_commit").fetchone()[0]
print(json.dumps(found), flush=True)
"""

# A commit database file with a transaction open and a blob written, whose pages reach
# the file (the page cache is small); then a fork. The child tries the inherited
# database and ends normally; the parent commits once the child has ended.
FORKER = """
import json, os, sqlite3, sys
import zlzorun as z

path = sys.argv[1]
driver = z.CommitDatabaseSQLite.create(path)
driver.sqlite().set_pragma("cache_size", "20")
database = z.CommitDatabase(driver.commit_databasing())
driver.begin_transaction()
database.create_blob_from_buffer(os.urandom(3_000_000))
child = os.fork()
if child == 0:
    outcomes = []
    for call in (driver.commit_databasing().commit_ids, database.blob_ids, driver.commit,
                 lambda: driver.sqlite().get_pragma("user_version")):
        try:
            outcomes.append("returned " + repr(call()))
        except z.ZorunError as error:
            outcomes.append(error.args[0] if error.args else str(error))
    print(json.dumps({"child": outcomes, "closed": driver.is_closed(), "in transaction": driver.in_transaction()}),
          flush=True)
    sys.exit(0)
_, status = os.waitpid(child, 0)
driver.commit()
driver.close()
plain = sqlite3.connect(path)
print(json.dumps({"child status": status, "integrity": plain.execute("PRAGMA integrity_check").fetchone()[0],
                  "blobs": plain.execute("SELECT count(*) FROM zl_blob").fetchone()[0]}), flush=True)
"""

# Another process on the file: the digests of the file and of its journal's, if any
# ("bytes"), read there since a close of the file in the process that holds a lock on
# it would let go of that lock; or Python's sqlite3 trying a commit without waiting
# ("commit"), or checking the file and counting its blobs ("check").
SQLITE3_PEER = """
import hashlib, json, os, sqlite3, sys
if sys.argv[2] == "bytes":
    found = {}
    for name in (sys.argv[1], sys.argv[1] + "-journal"):
        if os.path.exists(name):
            with open(name, "rb") as file:
                found[os.path.basename(name)] = hashlib.sha256(file.read()).hexdigest()
    print(json.dumps(found))
    sys.exit(0)
plain = sqlite3.connect(sys.argv[1], timeout=0, isolation_level=None)
if sys.argv[2] == "commit":
    try:
        plain.execute("BEGIN IMMEDIATE")
        plain.execute("CREATE TABLE other_process (x)")
        plain.execute("COMMIT")
        print("committed")
    except sqlite3.OperationalError as error:
        print(error)
else:
    print(plain.execute("PRAGMA integrity_check").fetchone()[0], plain.execute("SELECT count(*) FROM zl_blob").fetchone()[0])
"""

# A commit database file whose connection holds a read or a write transaction (a blob
# written, in its journal) across the forks of two children, each of which opens the
# file anew, sends its findings line by line (JSON) and ends normally: one reads and
# ends, the bytes of the file and its journal compared before and after it (read-only,
# so that its own close leaves a kept journal's file as it is); the other is refused an
# exclusive transaction at once, then waits for one while the parent ends its
# transaction, and commits. Another process (SQLITE3_PEER) tries a commit while the
# parent holds its transaction, and checks the file at the end.
FORK_IN_TRANSACTION = """
import json, os, signal, subprocess, sys, time
import zlzorun as z

path, mode, peer_code = sys.argv[1], sys.argv[2], sys.argv[3]
driver = z.CommitDatabaseSQLite.create(path)
database = z.CommitDatabase(driver.commit_databasing())
database.create_blob_from_buffer(b"before the transaction" * 100)
transaction = driver.commit_databasing()
if mode == "read":
    transaction.begin_transaction("Deferred")
    database.blob_ids()
else:
    transaction.begin_transaction("Immediate")
    database.create_blob_from_buffer(b"in the parent's transaction" * 1000)


def peer(what):
    return subprocess.run([sys.executable, "-c", peer_code, path, what], capture_output=True, text=True,
                          timeout=30).stdout.strip()


def forked(work):
    # The child's lines, read as they come, and its pid; the child ends normally after
    # work, or by its alarm.
    read, write = os.pipe()
    pid = os.fork()
    if pid == 0:
        os.close(read)
        signal.alarm(30)
        with os.fdopen(write, "w") as out:
            work(lambda value: (out.write(json.dumps(value) + "\\n"), out.flush()))
        sys.exit(0)
    os.close(write)
    return os.fdopen(read), pid


def outcome(call):
    try:
        call()
        return "returned"
    except z.ZorunError as error:
        return str(error)


def reader(report):
    own = z.CommitDatabaseSQLite.open(path, readonly=True)
    report(len(z.CommitDatabase(own.commit_databasing()).blob_ids()))


def writer(report):
    own = z.CommitDatabaseSQLite.open(path)
    own_transaction = own.commit_databasing()
    own.sqlite().set_pragma("busy_timeout", "0")
    report(outcome(lambda: own_transaction.begin_transaction("Exclusive")))
    own.sqlite().set_pragma("busy_timeout", "10000")
    report("waits")

    def commit():
        own_transaction.begin_transaction("Exclusive")
        z.CommitDatabase(own_transaction).create_blob_from_buffer(b"from the child")
        own_transaction.commit()
    report(outcome(commit))
    report(time.monotonic())


found = {}
before = json.loads(peer("bytes"))
lines, pid = forked(reader)
found["reader"] = json.loads(lines.readline())
found["reader status"] = os.waitpid(pid, 0)[1]
found["files"] = len(before)
found["bytes kept"] = json.loads(peer("bytes")) == before
found["peer"] = peer("commit")
lines, pid = forked(writer)
found["writer refused"] = json.loads(lines.readline())
json.loads(lines.readline())
transaction.commit()
ended = time.monotonic()
found["writer"] = json.loads(lines.readline())
found["writer seconds after the end"] = json.loads(lines.readline()) - ended
found["writer status"] = os.waitpid(pid, 0)[1]
database.create_blob_from_buffer(b"after the children")
driver.close()
found["checked"] = peer("check")
print(json.dumps(found), flush=True)
"""


# A store over a file with two commits (the second undone for a redo); another process
# holds the file's write lock while the store's operation waits for it, and a signal
# handler meanwhile closes the store, gives it another database, closes its database or
# raises. The findings: what the call did, the labels in the file as Python's sqlite3
# reads them, where the store stands and what reached sys.unraisablehook.
STORE_WAITER = """
import json, os, signal, sqlite3, sys, threading, time
import zlzorun as z
from attachment_support import shop_registry
from wait_support import FileLock, Raised

path, other_path, action, operation = sys.argv[1:5]
definitions, _, _, attachments = shop_registry()
label = attachments["label"]
database = z.CommitDatabase.create(path)
database.extend_definitions(definitions.const())
other = z.CommitDatabase.create(other_path)
other.extend_definitions(definitions.const())
store = z.CommitStore()
store.use(database)
reported = []
sys.unraisablehook = lambda report: reported.append(str(report.exc_value))
key = label.create_key()
store.dispatch_set("first", label, key, "first")
store.dispatch_set("second", label, key, "second")
if operation == "redo":
    store.undo()


def commit_mutations():
    mutable = store.mutable_state()
    mutable.attachment_mutating().set(label, key, "waited")
    store.commit_mutations("waited", mutable)


operations = {"commit_mutations": commit_mutations,
              "dispatch_set": lambda: store.dispatch_set("waited", label, key, "waited"),
              "undo": store.undo, "redo": store.redo}


lock = FileLock(path)
acted = threading.Event()


def inside_the_wait():
    # The database refuses the thread that waits on it.
    try:
        database.commit_ids()
        return False
    except z.ZorunError as error:
        return "reentrant call" in str(error)


def act(number, frame):
    # SIGUSR1 comes every few milliseconds until its handler finds the operation
    # waiting; there it acts once and lets the other process's lock go.
    if acted.is_set() or not inside_the_wait():
        return
    acted.set()
    if action == "raise":
        lock.let_go()
        raise Raised()
    if action == "close the store":
        store.close()
    elif action == "use another database":
        store.use(other)
    else:
        database.close()
    lock.let_go()


def signals():
    deadline = time.monotonic() + 30
    while not acted.wait(0.02) and time.monotonic() < deadline:
        os.kill(os.getpid(), signal.SIGUSR1)


steps = [store.can_undo(), store.can_redo()]
signal.signal(signal.SIGUSR1, act)
sender = threading.Thread(target=signals, daemon=True)
sender.start()
try:
    operations[operation]()
    outcome = "returned"
except Raised:
    outcome = "raised"
except z.ZorunError as error:
    outcome = str(error)
acted.set()
sender.join()
signal.signal(signal.SIGUSR1, signal.SIG_DFL)
lock.release()
plain = sqlite3.connect(path)
found = {"outcome": outcome, "labels": [row[0] for row in plain.execute("SELECT label FROM zl_commit")],
         "has database": store.has_database(), "reported": reported}
if store.has_database() and not database.commit_databasing().is_closed():
    found["commits of the store's database"] = len(store.database().commit_ids())
    found["steps before"], found["steps after"] = steps, [store.can_undo(), store.can_redo()]
print(json.dumps(found), flush=True)
"""


def run_child(code, *arguments):
    """The JSON lines a child interpreter printed, once it ended well."""
    child = start_python(code, *arguments)
    try:
        output, errors = child.communicate(timeout=CHILD_SECONDS)
    finally:
        child.kill()
    assert child.returncode == 0, errors
    return [json.loads(line) for line in output.splitlines()]


@pytest.fixture
def locked_file(tmp_path):
    """A commit database driver, and another process that holds the file's write lock
    (Python's sqlite3 here has a library of its own, whose locks the module's does not
    see within one process)."""
    path = tmp_path / "locked.db"
    driver = z.CommitDatabaseSQLite.create(str(path))
    holder = start_python(LOCK_HOLDER, path, CHILD_SECONDS)
    try:
        assert holder.stdout.readline() == "locked\n"
        yield driver
    finally:
        holder.kill()
        holder.communicate()
        driver.close()


@pytest.mark.parametrize("value, reads, waits_at_least, waits_at_most", [
    (None, "10000", None, None),
    ("300", "300", 0.25, 3),
    ("0", "0", 0, 3),
    ("-5", "0", 0, 3),
])
def test_busy_timeout_reads_the_wait_limit_that_a_blocked_write_keeps(locked_file, value, reads, waits_at_least,
                                                                      waits_at_most):
    connection = locked_file.sqlite()
    if value is not None:
        connection.set_pragma("busy_timeout", value)
    assert connection.get_pragma("busy_timeout") == [reads]
    if waits_at_least is None:
        return
    start = time.monotonic()
    with pytest.raises(z.ZorunError, match="locked"):
        locked_file.commit_databasing().begin_transaction("Immediate")
    assert waits_at_least <= time.monotonic() - start <= waits_at_most
    assert not locked_file.in_transaction() and not locked_file.is_closed()


def test_busy_timeout_assignment_form_sets_and_answers_the_limit(locked_file):
    connection = locked_file.sqlite()
    assert connection.get_pragma("main.busy_timeout = 1234") == ["1234"]
    assert connection.get_pragma("BUSY_TIMEOUT") == ["1234"]
    assert connection.get_pragma("busy_timeout(0)") == ["0"]
    with pytest.raises(z.ZorunError, match="is refused in SQL"):
        connection.set_pragma("busy_timeout", "1; DROP TABLE zl_blob")
    assert connection.get_pragma("busy_timeout") == ["0"]


def test_a_store_s_definitions_and_the_initial_state_answer_at_once_while_another_process_holds_the_file(tmp_path):
    path = tmp_path / "held.db"
    definitions, _, _, attachments = shop_registry()
    database = z.CommitDatabase.create(str(path))
    database.extend_definitions(definitions.const())
    store = z.CommitStore()
    store.use(database)
    store.dispatch_set("first", attachments["label"], attachments["label"].create_key(), "first")
    taken_up = store.definitions().hexdigest()
    # Another connection extends the file's definitions; the database has not looked since.
    wider, item, _, _ = shop_registry()
    wider.create_attachment(SHOP, "extra", item, z.Type.STRING)
    other = z.CommitDatabase.open(str(path))
    other.extend_definitions(wider.const())
    on_file = other.definitions().hexdigest()
    other.close()

    holder = start_python(EXCLUSIVE_HOLDER, path, 5, stdin=subprocess.PIPE)
    try:
        assert holder.stdout.readline() == "locked\n"
        start = time.monotonic()
        seen = store.definitions().hexdigest()
        initial = database.initial_state()
        seconds = time.monotonic() - start
    finally:
        holder.communicate(input="\n", timeout=20)
    # Neither waited for the lock (held 5 s): each answered with what the database took
    # up last, as beside another thread's call on it.
    assert seconds < 2.5
    assert seen == taken_up and initial.definitions().hexdigest() == taken_up
    # Once the lock has gone, the file's.
    assert store.definitions().hexdigest() == on_file
    store.close()
    database.close()


def test_other_threads_run_while_a_commit_waits_for_another_process_s_write_lock(tmp_path):
    found = run_child(WAITER, tmp_path / "waits.db", "threads", LOCK_HOLDER)[0]
    sqlite3_rounds, sqlite3_seconds, _ = found["sqlite3"]
    module_rounds, module_seconds, module_amid = found["module"]
    print(f"rounds of a Python thread beside a blocked write: Python's sqlite3 {sqlite3_rounds} in "
          f"{sqlite3_seconds:.2f} s, the module's commit {module_rounds} in {module_seconds:.2f} s")
    # Both writes waited for the lock, and the module's commit then went in.
    assert sqlite3_seconds > 0.7 and module_seconds > 0.7
    assert found["commits"] == 2 and found["integrity"] == "ok"
    assert module_amid


@pytest.mark.parametrize("case, outcome", [
    ("interrupt", "KeyboardInterrupt: "),
    ("close", "ZorunError: .*The database in closed"),
    ("thread close", "ZorunError: .*The database in closed"),
])
def test_a_signal_or_a_close_during_the_wait_ends_the_commit_at_once_and_leaves_nothing_of_it(tmp_path, case,
                                                                                                outcome):
    found = run_child(WAITER, tmp_path / "signal.db", case, LOCK_HOLDER)[0]
    assert re.match(outcome, found["outcome"]), found
    # The lock is let go 2.7 s after the signal: the commit did not wait for it.
    assert found["seconds after the signal"] < 2
    assert found.get("close seconds", 0) < 2
    assert found["closed"] == (case != "interrupt")
    # The later commit went in; the interrupted one left nothing, no transaction either.
    assert found["commits"] == 2 and found["integrity"] == "ok" and not found["in transaction"]


def test_a_forked_child_neither_uses_nor_closes_the_parent_s_database(tmp_path):
    child, parent = run_child(FORKER, tmp_path / "forked.db")
    assert child["closed"] and not child["in transaction"]
    assert len(child["child"]) == 4
    for outcome in child["child"]:
        assert "The database in closed" in outcome, outcome
    assert parent == {"child status": 0, "integrity": "ok", "blobs": 1}


@pytest.mark.parametrize("mode, files, blobs", [("read", 2, 3), ("write", 2, 4)])
def test_a_child_forked_in_a_transaction_waits_only_for_the_parent_s_real_lock_and_changes_no_byte(tmp_path, mode,
                                                                                                      files, blobs):
    [found] = run_child(FORK_IN_TRANSACTION, tmp_path / "held.db", mode, SQLITE3_PEER)
    # A child that reads and ends leaves every byte of the file and the journal.
    assert found["reader"] == 1 and found["reader status"] == 0
    assert found["files"] == files and found["bytes kept"]
    # The parent's lock is real to other processes and to a child, which commits once
    # the parent's transaction ends.
    assert found["peer"] == "database is locked"
    assert "database is locked" in found["writer refused"], found
    assert found["writer"] == "returned" and found["writer status"] == 0
    assert 0 < found["writer seconds after the end"] < 5  # its busy time-out is 10 s
    assert found["checked"] == "ok %d" % blobs


MADE = {"commit_mutations": "waited", "dispatch_set": "waited", "undo": "Undo [second]", "redo": "Redo [second]"}


@pytest.mark.parametrize("operation", sorted(MADE))
@pytest.mark.parametrize("action", ["close the store", "use another database", "close the database", "raise"])
def test_a_signal_handler_acting_on_a_store_whose_operation_waits_leaves_its_answer_true(tmp_path, action,
                                                                                         operation):
    [found] = run_child(STORE_WAITER, tmp_path / "store.db", tmp_path / "other.db", action, operation)
    made = MADE[operation] in found["labels"]
    if action in ("close the store", "use another database"):
        # The commit the call waited for stands, and the call says so; the store then
        # has no database, or the other one.
        assert found["outcome"] == "returned" and made and found["reported"] == [], found
        assert found["has database"] == (action == "use another database")
        assert found.get("commits of the store's database", 0) == 0
    elif action == "close the database":
        # The wait ended at once: nothing committed, and the error said where it goes.
        assert not made, found
        errors = found["reported"] if operation == "dispatch_set" else [found["outcome"]]
        assert len(errors) == 1 and "The database in closed" in errors[0], found
        assert operation != "dispatch_set" or found["outcome"] == "returned"
    else:
        # Nothing committed, and the steps to undo and redo are as they were.
        assert found["outcome"] == "raised" and not made and found["reported"] == [], found
        assert found["steps after"] == found["steps before"], found
