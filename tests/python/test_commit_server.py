"""zlzorun.CommitDatabaseServer driven from Python on 127.0.0.1 and on a local socket,
with clients in a second process (which also syncs a local copy) and in this one
(CommitDatabase.connect, connect_local, CommitDatabaseRemote, also a process that
serves and connects to itself, two threads sharing its connection); its waits let
other Python threads run; a client's end seen by its peer at once; the errors of bad
arguments, of nothing to connect to, of peers that close or babble, and of a server
that ends mid-call; a server started on the file of a writer or a server killed during
a commit."""
import contextlib
import json
import os
import shutil
import socket
import sqlite3
import stat
import struct
import subprocess
import threading
import time

import pytest

import zlzorun as z
from attachment_support import shop_registry
from server_support import (Recorder, free_port, kill_in_a_transaction, private_folder, run_child, serving,
                            start_python)
from wait_support import Ticker

CLIENT = r"""
import json, sys
import zlzorun as z
from attachment_support import shop_registry

if sys.argv[1] == "inet":
    database = z.CommitDatabase.connect(sys.argv[2], sys.argv[3])
else:
    database = z.CommitDatabase.connect_local(socket_path=sys.argv[2])
definitions, _, _, attachments = shop_registry()
label = attachments["label"]
database.extend_definitions(definitions.const())
assert database.definitions_hexdigest() == definitions.const().hexdigest()

store = z.CommitStore()
store.use(database)
key = label.create_key()
made = {}
for text in ["pen", "ink", "cap"]:
    mutable = store.mutable_state()
    mutable.attachment_mutating().set(label, key, text)
    store.commit_mutations("set " + text, mutable)
    made[store.state().commit_id().encoded()] = text
store.undo()
assert store.attachment_getting().get(label, key) == "ink"
for commit_id in database.commit_ids():
    if commit_id.encoded() in made:
        assert database.state(commit_id).attachment_getting().get(label, key) == made[commit_id.encoded()]
(head,) = database.head_commit_ids()
assert head == store.state().commit_id() and database.commit_exists(head)
# A local copy, brought up to date from the server.
copy = z.CommitDatabase.create(sys.argv[-1])
info = z.CommitSynchronizer(database.commit_databasing(), copy.commit_databasing(), mode="Fetch").sync()
assert info.need_transmit() and info.fetch().commits() == 4 and info.push().commits() == 0
assert copy.state(head).attachment_getting().get(label, key) == "ink"
print(json.dumps({"commits": {commit_id.encoded(): database.commit_header(commit_id).label()
                              for commit_id in database.commit_ids()}, "head": head.encoded()}))
store.close()
copy.close()
"""

LABELS = ["set pen", "set ink", "set cap", "Undo [set cap]"]


@pytest.fixture
def served_file(tmp_path):
    path = str(tmp_path / "served.db")
    z.CommitDatabase.create(path, documentation="Served").close()
    return path


def serve_until_done(served, client, seconds=60):
    """Steps the server on this thread until the client process ends; its output."""
    deadline = time.monotonic() + seconds
    while client.poll() is None and time.monotonic() < deadline:
        assert served.server.step(timeout_in_sec=1) is True
    if client.poll() is None:
        client.kill()
    out, err = client.communicate(timeout=10)
    assert client.returncode == 0, err
    return out


def assert_closed_by_the_server(peer, seconds):
    """The raw peer socket reads the end of the stream (or a reset) within the
    seconds; then it is closed."""
    peer.settimeout(seconds)
    try:
        assert peer.recv(1) == b""
    except ConnectionResetError:
        pass
    peer.close()


@pytest.mark.parametrize("where", ["inet", "local"])
def test_a_second_process_commits_reads_undoes_and_syncs_through_the_server(served_file, where, tmp_path):
    recorder = Recorder()
    with serving(served_file, where, recorder=recorder) as served:
        if where == "local":
            folder = os.path.dirname(served.connect_arguments[1])
            assert stat.S_IMODE(os.stat(folder).st_mode) == 0o700
        client = start_python(CLIENT, *served.connect_arguments, tmp_path / "copy.db")
        report = json.loads(serve_until_done(served, client))
    assert sorted(report["commits"].values()) == sorted(LABELS)
    # The client threads logged through the Python logger while step waited.
    messages = recorder.messages()
    assert any(message.endswith("Loop Started") for message in messages)
    assert any(message.endswith("Loop Ended") for message in messages)
    assert any(level == 10 for level, _ in recorder.lines)
    for path in [served_file, tmp_path / "copy.db"]:
        with sqlite3.connect(path) as connection:
            stored = {row[0] for row in connection.execute("SELECT commit_id FROM zl_commit")}
        assert stored == set(report["commits"])
    database = z.CommitDatabase.open(served_file)
    assert {commit_id.encoded(): database.commit_header(commit_id).label()
            for commit_id in database.commit_ids()} == report["commits"]
    assert [head.encoded() for head in database.head_commit_ids()] == [report["head"]]


def test_the_remote_driver_in_process(served_file):
    with serving(served_file, "inet") as served:
        _, host, port = served.connect_arguments
        # The driver's factory sends nothing, and this thread steps the server, so the
        # server accepts the client before the first call.
        remote = z.CommitDatabaseRemote.connect(host, service=port)
        assert served.server.step(5) is True
        assert type(remote) is z.CommitDatabaseRemote and not remote.is_closed()
        assert remote.ping() > 0.0
        for measure in (remote.upload_speed, remote.download_speed):
            assert measure(0) > 0.0 and measure(size=1) > 0.0
        with pytest.raises(OverflowError):
            remote.upload_speed(2 ** 40)
        database = z.CommitDatabase(remote.commit_databasing())
        assert database.documentation() == "Served" and database.path() == served_file
        assert len(database.commit_ids()) == 0
        remote.close()
        assert remote.is_closed()
        with pytest.raises(z.ZorunError, match="The connection to the server is closed."):
            remote.ping()


def test_step_and_finish_let_other_threads_run(served_file):
    def timed(action):
        """(what the action returned, the seconds it took, whether the ticker ran amid)."""
        started = time.monotonic()
        result = action()
        ended = time.monotonic()
        return result, ended - started, ticker.ran_amid(started, ended)

    with Ticker() as ticker, serving(served_file, "inet", grace_period=1) as served:
        stepped, step_time, ran_in_step = timed(lambda: served.server.step(1))
        # An idle client that never sends a request: finish waits out the grace
        # period, then shuts its connection down.
        idle = socket.create_connection(("127.0.0.1", int(served.connect_arguments[2])), timeout=5)
        assert served.server.step(5) is True
        time.sleep(0.5)  # its thread reaches the wait for a request
        served.cancelation.cancel()
        _, finish_time, ran_in_finish = timed(served.server.finish)
        assert_closed_by_the_server(idle, 5)
    assert stepped is True and step_time >= 0.9 and ran_in_step
    assert 0.9 <= finish_time < 10 and ran_in_finish


def test_constructor_and_step_refusals(served_file, tmp_path):
    passive = z.Socket.create_passive_inet("127.0.0.1", "0")
    logging, cancelation = z.LoggerNull().logging(), z.Cancelation()
    good = [served_file, passive, logging, cancelation]
    for index, wrong in [(0, None), (1, "127.0.0.1:0"), (2, cancelation), (3, logging)]:
        arguments = list(good)
        arguments[index] = wrong
        with pytest.raises(TypeError):
            z.CommitDatabaseServer(*arguments)
    with pytest.raises(TypeError):
        z.CommitDatabaseServer(database_path=served_file, socket=passive, logging=logging, cancelation=cancelation)
    text = tmp_path / "notes.txt"
    text.write_text("not a database")
    for path in [str(text), str(tmp_path / "missing.db")]:
        with pytest.raises(z.ZorunError, match="is not compatible with commit"):
            z.CommitDatabaseServer(path, passive, logging, cancelation)
    report = z.LoggerReport()
    server = z.CommitDatabaseServer(database=served_file, socket=passive, logging=report.logging(),
                                    cancelation=cancelation)
    server.start()
    with pytest.raises(TypeError):
        server.step("1")
    with pytest.raises(OverflowError):
        server.step(2 ** 40)
    assert server.step(-1) is False
    assert any("*Client Error*" in message for message in report.messages())
    assert server.step(0) is True
    server.finish()


def test_connecting_to_nothing_fails_at_once(tmp_path):
    port = str(free_port())
    missing = str(tmp_path / "nothing.sock")
    attempts = [lambda: z.CommitDatabase.connect("127.0.0.1", port),
                lambda: z.CommitDatabase.connect_local(missing),
                lambda: z.CommitDatabaseRemote.connect("127.0.0.1", service=port),
                lambda: z.CommitDatabaseRemote.connect_local(missing)]
    for attempt in attempts:
        started = time.monotonic()
        with pytest.raises(z.ZorunError):
            attempt()
        assert time.monotonic() - started < 5
    for wrong in [lambda: z.CommitDatabase.connect(None), lambda: z.CommitDatabase.connect("127.0.0.1", 54321),
                  lambda: z.CommitDatabase.connect_local(b"/tmp/x.sock"), lambda: z.CommitDatabaseRemote.connect()]:
        with pytest.raises(TypeError):
            wrong()


# A peer in a process of its own: it takes one connection, reads what comes, sends the
# bytes given in hex, and closes.
PEER = r"""
import socket, sys
listener = socket.create_server(("127.0.0.1", 0))
listener.settimeout(20)
print(listener.getsockname()[1], flush=True)
connection, _ = listener.accept()
connection.settimeout(5)
connection.recv(65536)
connection.sendall(bytes.fromhex(sys.argv[1]))
connection.close()
"""


@pytest.mark.parametrize("answer", [b"", struct.pack(">Q", 2 ** 31), struct.pack(">Q", 2 ** 63),
                                    struct.pack(">Q", 12) + b"\x00" * 12, struct.pack(">Q", 1000) + b"short"],
                         ids=["closes", "oversized", "huge", "garbage", "truncated"])
def test_a_peer_that_closes_or_babbles_raises(answer):
    peer = start_python(PEER, answer.hex())
    try:
        port = peer.stdout.readline().strip()
        started = time.monotonic()
        with pytest.raises(z.ZorunError):
            z.CommitDatabase.connect("127.0.0.1", port)
        assert time.monotonic() - started < 10
    finally:
        peer.kill()
        peer.communicate(timeout=10)


SERVER = r"""
import os, sys, threading
import zlzorun as z
report = z.LoggerReport()
server = z.CommitDatabaseServer(sys.argv[1], z.Socket.create_passive_inet("127.0.0.1", "0"), report.logging(),
                                z.Cancelation())
server.start()
print([m for m in report.messages() if "Waiting at " in m][0].split("Waiting at ")[1], flush=True)
# Once a client is served, the process ends abruptly a moment later.
while not any(m.endswith("Loop Started") for m in report.messages()):
    server.step(1)
threading.Timer(0.3, lambda: os._exit(0)).start()
while True:
    server.step(1)
"""


def test_a_server_that_ends_mid_call(served_file):
    server = start_python(SERVER, served_file)
    try:
        host, port = server.stdout.readline().strip().rsplit(":", 1)
        remote = z.CommitDatabaseRemote.connect(host, port)
        assert remote.ping() > 0.0
        with pytest.raises(z.ZorunError):
            deadline = time.monotonic() + 20
            while time.monotonic() < deadline:
                remote.upload_speed(5)
    finally:
        server.kill()
        server.communicate(timeout=10)


DROPPED = r"""
import socket, sys, time
import zlzorun as z
from server_support import Recorder, listening_address
recorder = Recorder()
server = z.CommitDatabaseServer(sys.argv[1], z.Socket.create_passive_inet("127.0.0.1", "0"),
                                z.Logging.create(recorder), z.Cancelation(), finish_grace_period=1)
server.start()
port = int(listening_address(recorder.messages()).rsplit(":", 1)[1])
idle = socket.create_connection(("127.0.0.1", port), timeout=5)
assert server.step(5)
time.sleep(0.3)
del server  # neither cancelled nor finished: the last reference ends the client
print(any(message.endswith("Loop Ended") for message in recorder.messages()))
"""


def test_dropping_a_server_that_serves_ends_its_clients(served_file):
    # The client thread logs through Python as it ends, so the last reference must let
    # the interpreter lock go while it waits for the thread.
    dropping = start_python(DROPPED, served_file)
    try:
        out, err = dropping.communicate(timeout=30)
    finally:
        dropping.kill()
    assert dropping.returncode == 0, err
    assert out.strip() == "True"


# One process serves a file on a local socket, stepping the server on a thread with a
# logger that prints through Python, and connects to itself from the main thread; two
# threads then share that one connection, and a copy is synced over it.
SELF_SERVED = r"""
import os, sys, threading
import zlzorun as z
from attachment_support import shop_registry

served, folder = sys.argv[1], sys.argv[2]
socket_path = os.path.join(folder, "commits.sock")
server = z.CommitDatabaseServer(served, z.Socket.create_passive_local(socket_path), z.LoggerPrint().logging(),
                                z.Cancelation(), finish_grace_period=2)
server.start()
stop = threading.Event()
stepper = threading.Thread(target=lambda: [server.step(1) for _ in iter(stop.is_set, True)])
stepper.start()

database = z.CommitDatabase.connect_local(socket_path)
definitions, _, _, attachments = shop_registry()
label = attachments["label"]
database.extend_definitions(definitions.const())
store = z.CommitStore()
store.use(database)
key = label.create_key()
for text in ["pen", "ink", "cap"]:
    store.dispatch_set("set " + text, label, key, text)
ids = sorted(database.commit_ids(), key=lambda commit_id: commit_id.encoded())
children = {commit_id.encoded(): database.children_commit_ids(commit_id) for commit_id in ids}
failures = []

def work(index):
    try:
        mine = ids[index % len(ids)]
        for _ in range(200):
            assert database.children_commit_ids(mine) == children[mine.encoded()]
            assert database.commit_exists(mine) and database.documentation() == "Served"
            assert len(database.commit_ids()) == len(ids)
    except BaseException as error:
        failures.append(repr(error))

workers = [threading.Thread(target=work, args=(index,)) for index in range(2)]
for worker in workers:
    worker.start()
for worker in workers:
    worker.join()
copy = z.CommitDatabase.create(os.path.join(folder, "copy.db"))
info = z.CommitSynchronizer(database.commit_databasing(), copy.commit_databasing(), mode="Fetch").sync()
synced = info.fetch().commits() == len(ids) and set(copy.commit_ids()) == set(ids)
store.close()
copy.close()
stop.set()
stepper.join()
server.finish()
print("RESULT", failures, synced, flush=True)
"""


def test_a_process_that_serves_and_connects_to_itself_with_a_python_logger(served_file, tmp_path):
    folder = private_folder()
    child = start_python(SELF_SERVED, served_file, folder)
    try:
        out, err = child.communicate(timeout=60)
    except subprocess.TimeoutExpired:
        child.kill()
        out, err = child.communicate(timeout=10)
        pytest.fail("the process that serves and connects to itself hangs: %r %r" % (out[-2000:], err[-2000:]))
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    assert child.returncode == 0, err
    assert "RESULT [] True" in out
    # The client threads printed their lines through Python while the main thread called.
    assert any(line.endswith("]:Loop Started") for line in out.splitlines())


def wait_for_lines_ending(report, suffix, count, seconds=5):
    deadline = time.monotonic() + seconds
    while sum(message.endswith(suffix) for message in report.messages()) < count:
        assert time.monotonic() < deadline, report.messages()
        time.sleep(0.01)


def test_a_client_loop_that_ends_closes_the_connection_without_another_step(served_file):
    with serving(served_file, "inet") as served:
        _, host, port = served.connect_arguments
        # A refused frame (a length above the maximum) ends the loop.
        peer = socket.create_connection((host, int(port)), timeout=5)
        assert served.server.step(5) is True
        peer.sendall(struct.pack(">Q", 2 ** 31))
        wait_for_lines_ending(served.report, "Loop Ended", 1)
        assert_closed_by_the_server(peer, 1)
        # A cancelled client: the loop ends before its next wait or after the request
        # that the wait brings, and the peer's call after that finds the connection
        # closed at once. The calls run on a thread, so that a call that waits for
        # ever fails the test instead of holding it.
        remote = z.CommitDatabaseRemote.connect(host, port)
        assert served.server.step(5) is True
        assert remote.ping() > 0.0
        served.cancelation.cancel()

        def ping_within(seconds):
            outcome = []

            def ping():
                try:
                    remote.ping()
                    outcome.append("answered")
                except z.ZorunError as error:
                    outcome.append(str(error))

            pinger = threading.Thread(target=ping, daemon=True)
            pinger.start()
            pinger.join(timeout=seconds)
            return outcome[0] if outcome else "no answer"

        ping_within(5)
        wait_for_lines_ending(served.report, "Loop Ended", 2)
        ended = ping_within(1)
        assert any(sign in ended for sign in ["the peer closed the connection", "Broken pipe", "reset"]), ended


# A child interpreter: the server's step or finish with a SIGALRM handler that raises
# (Raised) or not, the signal coming 0.3 s into the call; then whether the server still
# serves. Prints its findings as JSON.
SIGNAL_DURING_WAIT = r"""
import json, sys, threading, time
import zlzorun as z
from server_support import Recorder, listening_address
from wait_support import Raised, alarm_in
path, call, handler = sys.argv[1], sys.argv[2], sys.argv[3]
limit = 4 if handler == "raises" else 1
recorder = Recorder()
server = z.CommitDatabaseServer(path, z.Socket.create_passive_inet("127.0.0.1", "0"), z.Logging.create(recorder),
                                z.Cancelation(), finish_grace_period=limit)
server.start()
port = listening_address(recorder.messages()).rsplit(":", 1)[1]


def connected():
    # A client that connects while this thread steps the server, and the database over it.
    box = {}
    thread = threading.Thread(target=lambda: box.update(database=z.CommitDatabase.connect("127.0.0.1", port)))
    thread.start()
    served = server.step(10)
    thread.join(10)
    return served, box["database"]


found = {}
if call == "finish":
    _, client = connected()
handled = alarm_in(0.3, raises=handler == "raises")
started = time.monotonic()
try:
    given = server.step(limit) if call == "step" else server.finish()
    found["outcome"] = repr(given)
except Raised:
    found["outcome"] = "Raised"
found["seconds"] = time.monotonic() - started
found["handled"] = len(handled)
if handler == "raises" and call == "step":
    # A client that comes after the interrupted step is served by the next one.
    served, client = connected()
    found["after"] = [served, len(client.commit_ids())]
    client.close()
elif handler == "raises":
    # The client of the interrupted finish is still served; the next finish ends it.
    found["after"] = [len(client.commit_ids()), server.step(0)]
    client.close()
    started = time.monotonic()
    server.finish()
    found["next finish seconds"] = time.monotonic() - started
server.finish()
print(json.dumps(found), flush=True)
"""


@pytest.mark.parametrize("call", ["step", "finish"])
@pytest.mark.parametrize("handler", ["raises", "does not raise"])
def test_a_signal_handler_that_raises_ends_step_and_finish_and_the_server_goes_on(served_file, call, handler):
    status, out, err = run_child(SIGNAL_DURING_WAIT, served_file, call, handler, timeout=60)
    assert status == 0, err
    found = json.loads(out)
    assert found["handled"] == 1
    if handler == "does not raise":
        # The wait went on to its limit (the step's time-out, the grace period).
        assert found["outcome"] == ("True" if call == "step" else "None") and found["seconds"] >= 0.95
    elif call == "step":
        assert found["outcome"] == "Raised" and found["seconds"] < 3
        assert found["after"] == [True, 0]
    else:
        assert found["outcome"] == "Raised" and found["seconds"] < 3
        assert found["after"] == [0, False] and found["next finish seconds"] < 3


# The first bytes of a rollback journal's header once it holds a synced transaction.
JOURNAL_MAGIC = bytes.fromhex("d9d505f920a163d7")


def served_shop_file(path):
    """A commit database at the path with the shop's definitions; its label attachment."""
    definitions, _, _, attachments = shop_registry()
    database = z.CommitDatabase.create(str(path))
    database.extend_definitions(definitions.const())
    database.close()
    return attachments["label"]


@contextlib.contextmanager
def stepped_client(path):
    """A server of the file on a local socket, stepped on a thread, and a commit database
    over it in this process; at the end both are closed and the server finished."""
    with serving(str(path), "local") as served:
        stop = threading.Event()
        stepper = threading.Thread(target=lambda: [served.server.step(1) for _ in iter(stop.is_set, True)])
        stepper.start()
        try:
            client = served.connect()
            try:
                yield client
            finally:
                client.close()
        finally:
            stop.set()
            stepper.join(30)


def assert_sound_file(path, commit_ids):
    """Python's sqlite3, read-only (it refuses a file with a hot journal), finds a whole
    file holding exactly the commits and no blob, and no journal beside it."""
    assert not os.path.exists(str(path) + "-journal")
    with contextlib.closing(sqlite3.connect(f"file:{path}?mode=ro", uri=True)) as plain:
        assert plain.execute("PRAGMA integrity_check").fetchall() == [("ok",)]
        assert {row[0] for row in plain.execute("SELECT commit_id FROM zl_commit")} == commit_ids
        assert plain.execute("SELECT count(*) FROM zl_blob").fetchone() == (0,)


def test_a_server_starts_on_the_file_of_a_writer_killed_in_a_transaction(tmp_path):
    """The server's start rolls the killed writer's journal back, as an open that may
    write does: it serves every commit made before, takes new ones, and leaves a whole
    file without the killed transaction."""
    path = tmp_path / "served.db"
    label = served_shop_file(path)
    key = label.create_key()
    database = z.CommitDatabase.open(str(path))
    store = z.CommitStore()
    store.use(database)
    for text in ["pen", "ink", "cap"]:
        store.dispatch_set("set " + text, label, key, text)
    head = store.state().commit_id()
    made = {commit_id.encoded() for commit_id in database.commit_ids()}
    store.close()
    database.close()
    # Opened as a server opens the file for each client, killed as a server killed
    # during a commit leaves it.
    kill_in_a_transaction(path, "open")
    with open(str(path) + "-journal", "rb") as journal:
        assert journal.read(len(JOURNAL_MAGIC)) == JOURNAL_MAGIC
    with stepped_client(path) as client:
        assert {commit_id.encoded() for commit_id in client.commit_ids()} == made
        assert client.state(head).attachment_getting().get(label, key) == "cap"
        store = z.CommitStore()
        store.use(client)
        store.dispatch_set("set lid", label, key, "lid")
        made.add(store.state().commit_id().encoded())
        store.close()
    assert_sound_file(path, made)


# Serves the file on the local socket until it is killed.
SERVED_UNTIL_KILLED = r"""
import sys
import zlzorun as z
server = z.CommitDatabaseServer(sys.argv[1], z.Socket.create_passive_local(sys.argv[2]), z.LoggerNull().logging(),
                                z.Cancelation())
server.start()
print("serving", flush=True)
while True:
    server.step(1)
"""

NOTIFIER_METHODS = ["notify_database_did_open", "notify_database_did_close", "notify_state_did_change",
                    "notify_definitions_did_change", "notify_stop_live", "notify_reset_database",
                    "notify_database_will_reset", "notify_database_did_reset"]


class FailedThreads:
    """A store's notifier that keeps the threads whose dispatch failed."""

    def __init__(self):
        self.threads = set()
        for name in NOTIFIER_METHODS:
            setattr(self, name, lambda *arguments: None)

    def notify_dispatch_error(self, error):
        self.threads.add(threading.get_ident())


def journal_header(path):
    """The first bytes of the journal at the path (empty when there is none)."""
    try:
        with open(path, "rb") as journal:
            return journal.read(len(JOURNAL_MAGIC))
    except FileNotFoundError:
        return b""


def dispatch_until_killed(server, socket_path, journal_path, label, round_number, killed_after=40):
    """Four threads dispatch through one store over the server's socket; once they have
    made killed_after commits together the server process is killed. The labels of the
    dispatches that returned without an error."""
    database = z.CommitDatabase.connect_local(socket_path)
    failed = FailedThreads()
    store = z.CommitStore()
    store.set_notifier(z.CommitStoreNotifying.create(failed))
    store.use(database)
    acknowledged = []

    def dispatching(index):
        key = label.create_key()
        for count in range(100_000):
            text = f"round {round_number} thread {index} dispatch {count}"
            store.dispatch_set(text, label, key, text)
            if threading.get_ident() in failed.threads:
                return
            acknowledged.append(text)

    threads = [threading.Thread(target=dispatching, args=(index,)) for index in range(4)]
    for thread in threads:
        thread.start()
    deadline = time.monotonic() + 60
    while len(acknowledged) < killed_after and time.monotonic() < deadline:
        time.sleep(0.001)
    # The kill lands in a commit: once the journal's header shows one (or after 5 s).
    deadline = time.monotonic() + 5
    while journal_header(journal_path) != JOURNAL_MAGIC and time.monotonic() < deadline:
        pass
    server.kill()
    for thread in threads:
        thread.join(60)
    assert not any(thread.is_alive() for thread in threads)
    store.close()
    database.close()
    assert len(acknowledged) >= killed_after
    return set(acknowledged)


def test_a_server_killed_while_threads_dispatch_starts_again_with_every_acknowledged_commit(tmp_path):
    """Three rounds of a served process killed under four dispatching threads: each time
    the next server starts on the file and serves every commit whose dispatch returned."""
    path = tmp_path / "served.db"
    label = served_shop_file(path)
    acknowledged = set()
    for round_number in range(3):
        folder = private_folder()
        server = start_python(SERVED_UNTIL_KILLED, path, os.path.join(folder, "commits.sock"))
        try:
            assert server.stdout.readline() == "serving\n"
            acknowledged |= dispatch_until_killed(server, os.path.join(folder, "commits.sock"),
                                                  str(path) + "-journal", label, round_number)
        finally:
            server.kill()
            server.communicate(timeout=30)
            shutil.rmtree(folder, ignore_errors=True)
        with stepped_client(path) as client:
            stored = {client.commit_header(commit_id).label() for commit_id in client.commit_ids()}
            commit_ids = {commit_id.encoded() for commit_id in client.commit_ids()}
        assert acknowledged <= stored
    assert_sound_file(path, commit_ids)
