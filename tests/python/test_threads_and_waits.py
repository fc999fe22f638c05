"""Objects shared by Python threads while calls wait on a peer with the interpreter
lock given up: a table of (object, operation, concurrent operation) over a database
served in the same process, each row in a child interpreter so that a crash fails
its row alone; the interpreter's exit while a daemon thread waits in the module; and
Ctrl-C (SIGINT) during a wait on a peer that accepts and never answers."""
import json
import os
import shutil
import signal
import subprocess
import sys
import time

import pytest

import zlzorun as z
from server_support import private_folder, python_environment, run_child, silent_peer_port

# The child's common part: serves the file on a local socket, stepped by a thread,
# connects to it, and makes three commits through a store; then runs the row's
# threads, each a bounded loop, and reports what they raised beyond the row's
# expected errors, and the row's final check.
CHILD = r"""
import json, os, sys, threading, time
import zlzorun as z
from attachment_support import shop_registry

served, folder, row = sys.argv[1], sys.argv[2], sys.argv[3]
sock = os.path.join(folder, "commits.sock")
server = z.CommitDatabaseServer(served, z.Socket.create_passive_local(sock), z.LoggerReport().logging(),
                                z.Cancelation(), finish_grace_period=1)
server.start()
stop = threading.Event()
stepper = threading.Thread(target=lambda: [server.step(1) for _ in iter(stop.is_set, True)])
stepper.start()

definitions, _, _, attachments = shop_registry()
label = attachments["label"]
database = z.CommitDatabase.connect_local(sock)
database.extend_definitions(definitions.const())
store = z.CommitStore()
store.use(database)
key = label.create_key()
for text in ["a", "b", "c"]:
    store.dispatch_set("set " + text, label, key, text)
copy = z.CommitDatabase.create(os.path.join(folder, "copy.db"))
unexpected = []

def run(operations, expected, rounds=150, seconds=20):
    deadline = time.monotonic() + seconds
    def loop(operation):
        for index in range(rounds):
            if time.monotonic() > deadline:
                break
            try:
                operation(index)
            except Exception as error:
                if not any(text in str(error) for text in expected):
                    unexpected.append(repr(error))
    threads = [threading.Thread(target=loop, args=(operation,)) for operation in operations]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()

def synced_copy_holds_every_commit():
    # A fresh sync reads every commit with its parents: a commit stored without its
    # parent fails it.
    fresh = z.CommitDatabase.create(os.path.join(folder, "fresh.db"))
    z.CommitSynchronizer(database.commit_databasing(), fresh.commit_databasing(), mode="Fetch").sync()
    same = set(fresh.commit_ids()) == set(database.commit_ids())
    fresh.close()
    return same

def reopen(index):
    store.close()
    store.use(database)

def close_once_at(index, closing):
    if index == 20:
        closing.close()

CLOSED = "The connection to the server is closed."
NO_DATABASE = "No database specified"
driver = database.commit_databasing()
remote = z.CommitDatabaseRemote.connect_local(sock)
rows = {
    "store forward / close and use": lambda: run(
        [lambda i: store.forward(), reopen], [NO_DATABASE, "No state specified"]) or True,
    "store reset / close and use": lambda: run(
        [lambda i: store.reset(), reopen], [NO_DATABASE, "No state specified"], rounds=40) or True,
    "store dispatch / undo / redo": lambda: run(
        [lambda i: store.dispatch_set("set %d" % i, label, key, str(i)), lambda i: store.undo(),
         lambda i: store.redo()], []) or synced_copy_holds_every_commit(),
    "store dispatch / sync": lambda: run(
        [lambda i: store.dispatch_set("set %d" % i, label, key, str(i)),
         lambda i: z.CommitSynchronizer(driver, copy.commit_databasing(), mode="Fetch").sync()], [],
        rounds=60) or synced_copy_holds_every_commit(),
    "database reads / close": lambda: run(
        [lambda i: database.commit_ids(), lambda i: database.head_commit_ids(),
         lambda i: close_once_at(i, database)], [CLOSED]) or database.is_closed(),
    "driver reads / close": lambda: run(
        [lambda i: driver.commit_ids(), lambda i: driver.data_version(), lambda i: close_once_at(i, driver)],
        [CLOSED]) or driver.is_closed(),
    "store dispatch / database close": lambda: run(
        [lambda i: store.dispatch_set("set %d" % i, label, key, str(i)), lambda i: close_once_at(i, database)],
        [CLOSED]) or database.is_closed(),
    "remote ping / close": lambda: run(
        [lambda i: remote.ping(), lambda i: remote.ping(), lambda i: close_once_at(i, remote)],
        [CLOSED]) or remote.is_closed(),
}
check = rows[row]()
result = {"unexpected": unexpected[:5], "check": check}
store.close()
copy.close()
stop.set()
stepper.join()
server.finish()
print("RESULT " + json.dumps(result), flush=True)
"""

ROWS = ["store forward / close and use", "store reset / close and use", "store dispatch / undo / redo",
        "store dispatch / sync", "database reads / close", "driver reads / close",
        "store dispatch / database close", "remote ping / close"]


@pytest.mark.parametrize("row", ROWS)
def test_objects_shared_by_threads_over_a_served_database(tmp_path, row):
    served = str(tmp_path / "served.db")
    z.CommitDatabase.create(served).close()
    folder = private_folder()
    try:
        returncode, out, err = run_child(CHILD, served, folder, row)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    assert returncode == 0, err[-3000:]
    [line] = [line for line in out.splitlines() if line.startswith("RESULT ")]
    result = json.loads(line[len("RESULT "):])
    assert result == {"unexpected": [], "check": True}


# A daemon thread waits in the module when the main thread ends.
EXIT_CHILD = r"""
import os, sys, threading, time
import zlzorun as z

folder, what = sys.argv[1], sys.argv[2]
served = os.path.join(folder, "served.db")
z.CommitDatabase.create(served).close()
sock = os.path.join(folder, "commits.sock")
server = z.CommitDatabaseServer(served, z.Socket.create_passive_local(sock), z.LoggerReport().logging(),
                                z.Cancelation(), finish_grace_period=1)
server.start()
if what == "step":
    threading.Thread(target=lambda: [server.step(0) for _ in iter(int, 1)], daemon=True).start()
else:
    remote = z.CommitDatabaseRemote.connect_local(sock)
    server.step(5)
    started = threading.Event()
    def ping():
        while True:
            remote.ping()
            started.set()
    threading.Thread(target=ping, daemon=True).start()
    started.wait(10)
time.sleep(0.2)
print("ending", flush=True)
"""


@pytest.mark.parametrize("what", ["step", "ping"])
def test_the_interpreter_exits_cleanly_while_a_daemon_thread_waits_in_the_module(what):
    for _ in range(3):
        folder = private_folder()
        try:
            returncode, out, err = run_child(EXIT_CHILD, folder, what, timeout=60)
        finally:
            shutil.rmtree(folder, ignore_errors=True)
        assert (returncode, out.strip()) == (0, "ending"), err[-2000:]


# Calls that wait on a peer which accepts and never answers, ended by SIGINT from a
# timer; a handler that raises nothing (SIGUSR1) does not end them.
SIGNAL_CHILD = r"""
import json, os, signal, sys, threading, time
import zlzorun as z

port, what = sys.argv[1], sys.argv[2]
remote = z.CommitDatabaseRemote.connect("127.0.0.1", port)
quiet = []
signal.signal(signal.SIGUSR1, lambda number, frame: quiet.append(number))
calls = {
    "ping": lambda: remote.ping(),
    "driver": lambda: remote.commit_databasing().commit_ids(),
    "sync": lambda: z.CommitSynchronizer(remote.commit_databasing(), z.CommitDatabase.create_in_memory()
                                         .commit_databasing(), mode="Fetch").sync(),
    "connect": lambda: z.CommitDatabase.connect("127.0.0.1", port),
}
pid = os.getpid()
threading.Timer(0.2, lambda: os.kill(pid, signal.SIGUSR1)).start()
threading.Timer(0.6, lambda: os.kill(pid, signal.SIGINT)).start()
started = time.monotonic()
try:
    calls[what]()
    outcome = "returned"
except KeyboardInterrupt:
    outcome = "interrupted"
elapsed = time.monotonic() - started
after = None
if what != "connect":  # the connection made by connect was cut; this one still waits
    try:
        remote.ping()
        after = "answered"
    except Exception as error:
        after = str(error)
print(json.dumps({"outcome": outcome, "elapsed": elapsed, "quiet": len(quiet), "after": after}), flush=True)
"""


@pytest.fixture
def silent_peer():
    with silent_peer_port() as port:
        yield port


@pytest.mark.parametrize("what", ["ping", "driver", "sync", "connect"])
def test_ctrl_c_ends_a_wait_on_a_silent_peer_and_closes_its_connection(silent_peer, what):
    returncode, out, err = run_child(SIGNAL_CHILD, silent_peer, what, timeout=30)
    assert returncode == 0, err[-2000:]
    result = json.loads(out.strip().splitlines()[-1])
    assert result["outcome"] == "interrupted" and result["quiet"] == 1
    assert 0.55 < result["elapsed"] < 2
    if what != "connect":
        assert result["after"].endswith(":CommitDatabasingErrors:0:The connection to the server is closed.")


# Threads calling a remote service's functions while another closes it.
SERVICE_CHILD = r"""
import json, threading, time
import _zlzorun_testing as testing
import zlzorun as z

peer = testing.ServiceRemotePeer()
service = z.ServiceRemote.connect("127.0.0.1", peer.start_inet(), z.Definitions())
add = service.pools.arith.add
unexpected = []

# Each caller's sums must be right until the close, and every call after it refused;
# the closer waits until both callers have had an answer.
answered = {0: threading.Event(), 2: threading.Event()}
closed = threading.Event()
after_close = []

def call(index):
    try:
        total = add(index, 1)
        if total != index + 1:
            unexpected.append("sum %r of %r" % (total, index))
        sums.append(total)
        answered[index].set()
    except Exception as error:
        if "is no longer open" not in str(error):
            unexpected.append(repr(error))

def close_when_called():
    for event in answered.values():
        event.wait(20)
    service.close()
    closed.set()

sums = []
def loop(index):
    if index == 1:
        return close_when_called()
    for _ in range(150):
        call(index)
        if closed.is_set():
            break
    closed.wait(20)
    try:
        add(index, 1)
        after_close.append("answered")
    except Exception as error:
        after_close.append("no longer open" if "is no longer open" in str(error) else repr(error))

threads = [threading.Thread(target=loop, args=(index,)) for index in range(3)]
for thread in threads:
    thread.start()
for thread in threads:
    thread.join()
peer.stop()
print(json.dumps({"unexpected": unexpected[:5], "closed": service.is_closed(),
                  "sums": sorted(set(sums)), "after close": after_close}), flush=True)
"""


def test_service_calls_from_threads_while_another_closes_it():
    import _zlzorun_testing as testing
    environment = python_environment()
    environment["PYTHONPATH"] = os.pathsep.join([os.path.dirname(testing.__file__), environment["PYTHONPATH"]])
    child = subprocess.run([sys.executable, "-c", SERVICE_CHILD], capture_output=True, text=True, timeout=60,
                           env=environment)
    assert child.returncode == 0, child.stderr[-2000:]
    result = json.loads(child.stdout.strip().splitlines()[-1])
    assert result == {"unexpected": [], "closed": True, "sums": [1, 3],
                      "after close": ["no longer open", "no longer open"]}
