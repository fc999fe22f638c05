"""A program ending while a thread's dispatch waits on a served database whose server
process is stopped (SIGSTOP): closing the connection first ends that wait at once, a
store's close waits for the dispatch and ends on Ctrl-C, the store then open and
unchanged; what a write that failed on the closed connection may have done, found
through the heads' labels, and whether one whose reply never came landed, found among
the children of the commit it was made on; and what writes said and did as their
server was killed.
Each row runs in a child with a watchdog, the server in a process of its own that the
test resumes and ends."""
import json
import os
import shutil
import signal
import sqlite3
import subprocess
import sys

import pytest

import zlzorun as z
from server_support import private_folder, python_environment, run_child

SERVER = r"""
import sys
import zlzorun as z
server = z.CommitDatabaseServer(sys.argv[1], z.Socket.create_passive_local(sys.argv[2]), z.LoggerReport().logging(),
                                z.Cancelation(), finish_grace_period=1)
server.start()
print("ready", flush=True)
while True:
    server.step(1)
"""

# The row's program: one store over one connection, shared with a writer thread whose
# dispatch waits on the stopped server when the row's ending begins.
CHILD = r"""
import json, os, signal, sys, threading, time
import zlzorun as z
from attachment_support import shop_store

sock, server_pid, row = sys.argv[1], int(sys.argv[2]), sys.argv[3]
database = z.CommitDatabase.connect_local(sock)
store, label = shop_store(database)
key = label.create_key()
store.dispatch_set("first", label, key, "a")
failures = []
sys.unraisablehook = lambda report: failures.append(str(report.exc_value))
found = {}

def value():
    return str(store.attachment_getting().get(label, key)) if store.has_state() else None

os.kill(server_pid, signal.SIGSTOP)
writer = threading.Thread(target=lambda: store.dispatch_set("second", label, key, "b"))
writer.start()
time.sleep(0.3)  # the writer's request went out: its dispatch waits for the reply
pid = os.getpid()
started = time.monotonic()

def close_connection_then_store(*_):
    database.close()
    store.close()

def close_store_then_connection(*_):
    try:
        store.close()
    except KeyboardInterrupt:
        found["close raised"] = "KeyboardInterrupt"
        return
    database.close()

if row == "SIGTERM: connection, then store":
    signal.signal(signal.SIGTERM, close_connection_then_store)
    os.kill(pid, signal.SIGTERM)
elif row == "Ctrl-C: connection, then store":
    threading.Timer(0.1, lambda: os.kill(pid, signal.SIGINT)).start()
    try:
        writer.join()
    except KeyboardInterrupt:
        close_connection_then_store()
else:  # the store first: its close waits for the writer until Ctrl-C
    signal.signal(signal.SIGTERM, close_store_then_connection)
    threading.Timer(0.3, lambda: os.kill(pid, signal.SIGINT)).start()
    os.kill(pid, signal.SIGTERM)
found["seconds"] = time.monotonic() - started
found["store open"] = store.has_database()
found["value"] = value()
if found["store open"]:
    # The interrupted close left the store as it was: once the server answers, the
    # writer's dispatch completes and the store goes on.
    os.kill(server_pid, signal.SIGCONT)
    writer.join(20)
    found["value after the writer"] = value()
    store.dispatch_set("third", label, key, "c")
    found["value after a dispatch"] = value()
    close_connection_then_store()
writer.join(20)
found["writer ended"] = not writer.is_alive()
found["failures"] = failures
found["store open after"] = store.has_database()
print("RESULT " + json.dumps(found), flush=True)
"""

CLOSED = "The connection to the server is closed."
ROWS = {
    # row: (what the child found, the failures of writes it was told of)
    "SIGTERM: connection, then store": ({"store open": False, "value": None}, [CLOSED]),
    "Ctrl-C: connection, then store": ({"store open": False, "value": None}, [CLOSED]),
    "SIGTERM: store, then connection; Ctrl-C in the store's close": (
        {"store open": True, "close raised": "KeyboardInterrupt", "value": "Optional('a')",
         "value after the writer": "Optional('b')", "value after a dispatch": "Optional('c')"}, []),
}


@pytest.fixture
def stopped_server(tmp_path):
    """A server process of a new file, on a local socket: (socket path, pid, path of
    the file); resumed and killed at the end."""
    served = str(tmp_path / "served.db")
    z.CommitDatabase.create(served).close()
    folder = private_folder()
    sock = os.path.join(folder, "commits.sock")
    server = subprocess.Popen([sys.executable, "-c", SERVER, served, sock], stdout=subprocess.PIPE, text=True,
                              env=python_environment())
    try:
        assert server.stdout.readline() == "ready\n"
        yield sock, server.pid, served
    finally:
        server.send_signal(signal.SIGCONT)
        server.kill()
        server.wait(30)
        shutil.rmtree(folder, ignore_errors=True)


@pytest.mark.parametrize("row", ROWS)
def test_a_program_ends_at_once_while_a_dispatch_waits_on_a_stopped_server(stopped_server, row):
    sock, server_pid, served = stopped_server
    returncode, out, err = run_child(CHILD, sock, server_pid, row, timeout=60)
    assert returncode == 0, err[-3000:]
    [line] = [line for line in out.splitlines() if line.startswith("RESULT ")]
    found = json.loads(line[len("RESULT "):])
    expected, failures = ROWS[row]
    assert {name: found.get(name) for name in expected} == expected
    assert found["seconds"] < 3 and found["writer ended"] and not found["store open after"]
    # A failed write is reported, never acknowledged in silence.
    assert [failure[-len(CLOSED):] for failure in found["failures"]] == failures


# A write that failed because its connection was closed after its request went out
# may still be carried out by the server: a program finds out by looking for its label
# among the heads' headers over a new connection.
FINDER = r"""
import sys, time
import zlzorun as z
database = z.CommitDatabase.connect_local(sys.argv[1])
deadline = time.monotonic() + 5
while time.monotonic() < deadline:
    labels = [database.commit_header(commit_id).label() for commit_id in database.head_commit_ids()]
    if "second" in labels:
        break
    time.sleep(0.05)
print(" ".join(labels), flush=True)
"""


def test_a_write_failed_on_a_closed_connection_is_found_by_its_label_among_the_heads(stopped_server):
    sock, server_pid, served = stopped_server
    returncode, out, err = run_child(CHILD, sock, server_pid, "SIGTERM: connection, then store", timeout=60)
    assert returncode == 0, err[-3000:]
    os.kill(server_pid, signal.SIGCONT)
    returncode, labels, err = run_child(FINDER, sock, timeout=60)
    assert returncode == 0, err[-3000:]
    # The file, read by Python's sqlite3, agrees with what the heads say.
    import sqlite3
    plain = sqlite3.connect(f"file:{served}?mode=ro", uri=True)
    try:
        stored = plain.execute("SELECT count(*) FROM zl_commit").fetchone()[0]
    finally:
        plain.close()
    assert labels.split() in (["first"], ["second"])
    assert stored == {"first": 1, "second": 2}[labels.split()[0]]


# A write whose reply never came, through a relay that passes every request and reply
# in turn but the write's: with "lost" it ends the connection in place of passing the
# write's request on, with "landed" in place of passing its reply back, so the server
# carried the write out; the client sees the same error. Others then write over a new
# connection, after what the history holds and beside the write on the commit it was
# made on, and the program finds out as the README shows: among the children of that
# commit, each a request for its header.
IN_DOUBT = r"""
import json, socket, sys, threading
import zlzorun as z
from attachment_support import shop_store
from wait_support import read_frame

sock, case = sys.argv[1], sys.argv[2]
listener = socket.create_server(("127.0.0.1", 0))

def relay():
    client, _ = listener.accept()
    upstream = socket.socket(socket.AF_UNIX)
    upstream.connect(sock)
    with client, upstream:
        while (request := read_frame(client)) is not None:
            if b"order 1234" in request and case == "lost":
                break
            upstream.sendall(request)
            reply = read_frame(upstream)
            if reply is None or b"order 1234" in request:
                break
            client.sendall(reply)
        client.shutdown(socket.SHUT_RDWR)
threading.Thread(target=relay, daemon=True).start()

store, label = shop_store(z.CommitDatabase.connect("127.0.0.1", str(listener.getsockname()[1])))
key = label.create_key()
store.dispatch_set("first", label, key, "a")
found = {}
made_on = []

def order(mutating):
    made_on.append(store.state().commit_id())  # the commit this write goes on
    mutating.set(label, key, "order")

try:
    store.dispatch("order 1234", order)
except z.ZorunError as error:
    found["raised"] = str(error)

database = z.CommitDatabase.connect_local(sock)
others, _ = shop_store(database)
for count in range(3):
    others.dispatch_set("later %d" % count, label, key, str(count))
beside = z.CommitMutableState(database.state(made_on[0]))
beside.attachment_mutating().set(label, key, "beside")
database.commit_mutations("beside", beside)

landed = any(database.commit_header(child).label() == "order 1234"
             for child in database.children_commit_ids(made_on[0]))
found["landed"] = landed
found["children"] = len(database.children_commit_ids(made_on[0]))
print("RESULT " + json.dumps(found), flush=True)
"""


@pytest.mark.parametrize("case", ["lost", "landed"])
def test_a_write_whose_reply_never_came_is_found_or_not_among_the_children_of_the_commit_it_was_made_on(
        stopped_server, case):
    sock, _, served = stopped_server  # a server that is never stopped here
    returncode, out, err = run_child(IN_DOUBT, sock, case, timeout=60)
    assert returncode == 0, err[-3000:]
    [line] = [line for line in out.splitlines() if line.startswith("RESULT ")]
    found = json.loads(line[len("RESULT "):])
    # The same text either way: the client cannot tell which.
    assert "the peer closed the connection before the reply came [" in found["raised"]
    plain = sqlite3.connect(f"file:{served}?mode=ro", uri=True)
    try:
        stored = [label for (label,) in plain.execute("SELECT label FROM zl_commit")]
    finally:
        plain.close()
    assert sorted(stored) == sorted(["first", "later 0", "later 1", "later 2", "beside"]
                                    + (["order 1234"] if case == "landed" else []))
    # On that commit, beside the others' write: the write, or the others' first later one.
    assert found["landed"] is (case == "landed") and found["children"] == 2


# Eight threads dispatch through one store over one connection until the server process
# has acknowledged 40 of their writes; then the child kills it (SIGKILL) and each thread
# stops at its first failure. What each write's dispatch said: acknowledged, or the text
# its notifier was given.
KILLED_UNDER_LOAD = r"""
import json, os, signal, sys, threading, time
import zlzorun as z
from attachment_support import shop_store
from test_store_dispatch_errors import Notifier

sock, server_pid = sys.argv[1], int(sys.argv[2])
database = z.CommitDatabase.connect_local(sock)
store, label = shop_store(database)
current, failed, acknowledged = threading.local(), {}, []
notifier = Notifier()
notifier.notify_dispatch_error = lambda error: failed.setdefault(current.label, error.message())
store.set_notifier(z.CommitStoreNotifying.create(notifier))
enough = threading.Semaphore(0)

def write(thread):
    key = label.create_key()
    for count in range(10000):
        current.label = "%d-%d" % (thread, count)
        store.dispatch_set(current.label, label, key, current.label)
        if current.label in failed:
            return
        acknowledged.append(current.label)
        enough.release()

writers = [threading.Thread(target=write, args=(thread,), daemon=True) for thread in range(8)]
for writer in writers:
    writer.start()
for _ in range(40):
    enough.acquire(timeout=30)
os.kill(server_pid, signal.SIGKILL)
for writer in writers:
    writer.join(30)
print("RESULT " + json.dumps({"acknowledged": acknowledged, "failed": failed,
                              "ended": not any(writer.is_alive() for writer in writers)}), flush=True)
"""
# The texts of a write that may have been carried out: its connection closed, or its
# peer gone, while it waited for the reply; then that of a request that could not go out.
MAY_HAVE_LANDED = (CLOSED, "the peer closed the connection before the reply came [",
                   "the function recv failed with error ")
NOT_SENT = "the function send failed with error "


def test_writes_as_the_server_is_killed_are_acknowledged_and_stored_or_fail_with_a_text_of_the_broken_connection(
        stopped_server):
    sock, server_pid, served = stopped_server
    returncode, out, err = run_child(KILLED_UNDER_LOAD, sock, server_pid, timeout=90)
    assert returncode == 0, err[-3000:]
    [line] = [line for line in out.splitlines() if line.startswith("RESULT ")]
    found = json.loads(line[len("RESULT "):])
    assert found["ended"] and len(found["acknowledged"]) >= 40 and len(found["failed"]) == 8
    # The file, its killed writer's journal rolled back by Python's sqlite3.
    plain = sqlite3.connect(served)
    try:
        stored = [label for (label,) in plain.execute("SELECT label FROM zl_commit")]
    finally:
        plain.close()
    assert len(stored) == len(set(stored)) and set(found["acknowledged"]) <= set(stored)
    assert set(stored) <= set(found["acknowledged"]) | set(found["failed"])
    for written, text in found["failed"].items():
        # Each failure names the broken connection; one that the server carried out, the
        # connection's end while the write waited for its reply.
        assert any(part in text for part in MAY_HAVE_LANDED + (NOT_SENT,)), text
        assert written not in stored or any(part in text for part in MAY_HAVE_LANDED), text
