"""What each remote object, the facade over it, its driver, a store over it and a local
file's database do while something else happens: another thread's call on another
object or on the same one, a close from another thread, a signal handler's call, a
fork, a Python callback that waits for another thread, the interpreter's exit. Each
row runs in a child interpreter over a server of this test run; a peer that stops
answering (a gate between the child and the server) holds calls in their wait, and
the child learns that a call waits from the gate, never from a clock."""
import json
import os
import subprocess
import sys
import threading

import pytest

import zlzorun as z
from attachment_support import shop_registry
from server_support import free_port, python_environment, serving

# The child's common part: a gate to the server, the row's objects and what the row
# reports; a watchdog ends a child that hangs (exit code 1, its threads' tracebacks on
# stderr).
CHILD = r"""
import faulthandler, json, os, signal, socket, struct, sys, threading, time
import zlzorun as z
from attachment_support import shop_registry

faulthandler.dump_traceback_later(40, exit=True)
port, row = sys.argv[1], sys.argv[2]
CLOSED = ("The connection to the server is closed.", "the peer closed the connection before the reply came")
definitions, _, _, attachments = shop_registry()
label = attachments["label"]


def outcome(call):
    try:
        call()
        return "returned"
    except KeyboardInterrupt:
        return "interrupted"
    except z.ZorunError as error:
        text = str(error)
        if any(closed in text for closed in CLOSED):
            return "closed"
        return "reentrant" if "reentrant call" in text else text


def read_frame(peer):
    data, size = bytearray(), 8
    while len(data) < size:
        piece = peer.recv(size - len(data))
        if not piece:
            return None
        data += piece
        if size == 8 and len(data) == 8:
            size += struct.unpack(">Q", data)[0]
    return bytes(data)


class Gate:
    # One connection's way to the server: requests go on until mute(); after it the
    # gate keeps them and never answers, and says so through `held`.
    def __init__(self, muted):
        self.muted, self.held = muted, threading.Event()
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(1)
        self.port = str(self.listener.getsockname()[1])
        threading.Thread(target=self.relay, daemon=True).start()

    def mute(self):
        self.muted = True

    def relay(self):
        client, _ = self.listener.accept()
        upstream = None if self.muted else socket.create_connection(("127.0.0.1", int(port)))
        try:
            while (request := read_frame(client)) is not None:
                if self.muted:
                    self.held.set()
                    continue
                upstream.sendall(request)
                client.sendall(read_frame(upstream))
        except OSError:
            pass

    def waited_on(self):
        assert self.held.wait(20), "the call never reached the gate"


def silent(kind):
    # (object, a call on it, its gate) over a gate that holds every call after the
    # object's own connecting.
    if kind == "remote":
        gate = Gate(muted=True)
        remote = z.CommitDatabaseRemote.connect("127.0.0.1", gate.port)
        return remote, remote.ping, gate
    gate = Gate(muted=False)
    facade = z.CommitDatabase.connect("127.0.0.1", gate.port)
    gate.mute()
    if kind == "facade":
        return facade, facade.commit_ids, gate
    driver = facade.commit_databasing()
    return driver, driver.commit_ids, gate


def in_thread(call, daemon=False, report=outcome):
    box = {}
    thread = threading.Thread(target=lambda: box.update(outcome=report(call)), daemon=daemon)
    thread.start()
    return thread, box


def waiting(kind):
    # An object whose call waits on its gate in a thread of its own.
    held, call, gate = silent(kind)
    thread, box = in_thread(call)
    gate.waited_on()
    return held, thread, box


def ended(thread, box, seconds=10):
    thread.join(seconds)
    return "still waiting" if thread.is_alive() else box["outcome"]


def timed(call, bound):
    # The call's outcome, or how long it took when that exceeds the bound.
    started = time.monotonic()
    result = outcome(call)
    elapsed = time.monotonic() - started
    return result if elapsed <= bound else "%s after %.1f s" % (result, elapsed)


def working_store():
    facade = z.CommitDatabase.connect("127.0.0.1", port)
    facade.extend_definitions(definitions.const())
    store = z.CommitStore()
    store.use(facade)
    return facade, store


def value_meanwhile():
    remote, thread, box = waiting("remote")
    made = timed(lambda: z.ValueInt32(5), 2)
    remote.close()
    return {"main": made, "waiting": ended(thread, box)}


def sigint_in_the_same_connection():
    remote, thread, box = waiting("remote")
    threading.Timer(0.3, os.kill, (os.getpid(), signal.SIGINT)).start()
    main = outcome(remote.ping)
    remote.close()
    return {"main": main, "waiting": ended(thread, box)}


def close_meanwhile(kind):
    held, thread, box = waiting(kind)
    closer, closing = in_thread(held.close, report=lambda call: timed(call, 2))
    return {"close": ended(closer, closing), "waiting": ended(thread, box, 3), "closed": held.is_closed()}


def overlapping_waits():
    first, first_thread, first_box = waiting("remote")
    second, second_thread, second_box = waiting("remote")
    working = z.CommitDatabaseRemote.connect("127.0.0.1", port)
    third = in_thread(lambda: working.ping() or working.commit_databasing().commit_ids())
    answered = ended(*third)
    first.close()
    second.close()
    return {"third": answered, "first": ended(first_thread, first_box), "second": ended(second_thread, second_box)}


def other_objects_meanwhile():
    remote, thread, box = waiting("remote")
    facade, store = working_store()
    key = label.create_key()
    local = z.CommitDatabase.create(os.path.join(sys.argv[3], "local.db"))
    seen = {
        "store": outcome(lambda: store.dispatch_set("meanwhile", label, key, "kept")),
        "read back": store.attachment_getting().get(label, key) == "kept",
        "facade": outcome(facade.head_commit_ids),
        "local": outcome(local.commit_ids),
    }
    remote.close()
    seen["waiting"] = ended(thread, box)
    return seen


def same_object_meanwhile():
    facade = z.CommitDatabase.connect("127.0.0.1", port)
    driver = facade.commit_databasing()
    head = facade.last_commit_id()
    reads = {"header": lambda: facade.commit_header(head).label(),
             "ids": lambda: sorted(map(str, driver.commit_ids())),
             "heads": lambda: sorted(map(str, facade.head_commit_ids()))}
    expected = {name: read() for name, read in reads.items()}
    wrong = []

    def loop(name):
        for _ in range(100):
            try:
                if reads[name]() != expected[name]:
                    wrong.append(name)
            except Exception as error:
                wrong.append(repr(error))
    threads = [threading.Thread(target=loop, args=(name,)) for name in reads for _ in range(2)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    return {"wrong": wrong[:5]}


def callback_waits_for_a_worker():
    facade, store = working_store()
    key = label.create_key()

    def action(mutating):
        answered = threading.Event()
        threading.Thread(target=lambda: (facade.commit_ids(), answered.set()), daemon=True).start()
        mutating.set(label, key, "set by the callable")
        return answered.wait(10)
    return {"worker answered": store.dispatch("callable", action), "kept": store.attachment_getting().get(label, key) == "set by the callable"}


def in_fork(work):
    # What work returns in a forked child, through a pipe; the child is killed when it
    # hangs.
    read, write = os.pipe()
    pid = os.fork()
    if pid == 0:
        # Not faulthandler's timer: the child has no thread of the parent's to cancel.
        signal.alarm(15)
        try:
            data = json.dumps(work())
        except BaseException as error:
            data = json.dumps(repr(error))
        os.write(write, data.encode())
        os._exit(0)
    os.close(write)
    deadline = time.monotonic() + 20
    while os.waitpid(pid, os.WNOHANG) == (0, 0):
        if time.monotonic() > deadline:
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
            return "the forked child hangs"
        time.sleep(0.01)
    with os.fdopen(read) as pipe:
        return json.loads(pipe.read() or '"the forked child said nothing"')


def fork_while_waiting():
    working = z.CommitDatabaseRemote.connect("127.0.0.1", port)
    remote, thread, box = waiting("remote")
    child = in_fork(lambda: {
        "value": z.ValueInt32(1) == 1,
        "inherited": [outcome(remote.ping), outcome(working.ping)],
        "own": outcome(lambda: z.CommitDatabaseRemote.connect("127.0.0.1", port).ping())})
    after = outcome(working.ping)
    remote.close()
    return {"child": child, "parent": after, "waiting": ended(thread, box)}


def make_values(number):
    return z.ValueInt32(number) == number and z.ValueString("x" * number).representation()


def fork_pool_while_pinging():
    import multiprocessing
    remote = z.CommitDatabaseRemote.connect("127.0.0.1", port)
    stop, pinged = threading.Event(), threading.Event()

    def ping():
        while not stop.is_set():
            remote.ping()
            pinged.set()
    pinger = in_thread(ping)
    pinged.wait(20)
    with multiprocessing.get_context("fork").Pool(4) as pool:
        mapped = pool.map_async(make_values, range(16)).get(timeout=30)
    stop.set()
    return {"mapped": mapped, "pinger": ended(*pinger)}


def handler_during_wait(kind):
    # The main thread waits on the gate; SIGUSR1 runs the handler inside that wait, a
    # SIGINT after it (for the handlers that do not end the wait) ends the wait.
    held, call, gate = silent("facade" if kind == "facade close" else "remote")
    recorded, handled = [], threading.Event()

    def handler(number, frame):
        try:
            if kind in ("close", "facade close"):
                held.close()
            elif kind == "ping":
                held.ping()
            else:
                z.CommitDatabase.connect("127.0.0.1", sys.argv[4])
            recorded.append("returned")
        except z.ZorunError as error:
            recorded.append("reentrant call" if "reentrant call" in str(error) else "raised")
        handled.set()
    signal.signal(signal.SIGUSR1, handler)

    def signals():
        gate.waited_on()
        os.kill(os.getpid(), signal.SIGUSR1)
        if "close" not in kind:
            handled.wait(10)
            os.kill(os.getpid(), signal.SIGINT)
    threading.Thread(target=signals, daemon=True).start()
    main = outcome(call)
    return {"main": main, "handler": recorded}


def exit_while_waiting():
    held, call, gate = silent("remote")
    in_thread(call, daemon=True)
    gate.waited_on()
    in_thread(call, daemon=True)
    time.sleep(0.1)
    return {}


rows = {
    "remote waits / main makes a value": value_meanwhile,
    "remote waits / SIGINT on a call on it": sigint_in_the_same_connection,
    "remote waits / close from a thread": lambda: close_meanwhile("remote"),
    "facade waits / close from a thread": lambda: close_meanwhile("facade"),
    "driver waits / close from a thread": lambda: close_meanwhile("driver"),
    "two remotes wait / a third answers": overlapping_waits,
    "remote waits / store, facade, local file": other_objects_meanwhile,
    "facade and driver / threads on it": same_object_meanwhile,
    "store callable / worker on its facade": callback_waits_for_a_worker,
    "remote waits / fork": fork_while_waiting,
    "remote pings / fork pool": fork_pool_while_pinging,
    "remote waits / handler closes it": lambda: handler_during_wait("close"),
    "facade waits / handler closes it": lambda: handler_during_wait("facade close"),
    "remote waits / handler pings it": lambda: handler_during_wait("ping"),
    "remote waits / handler waits on a refused connect": lambda: handler_during_wait("refused connect"),
    "remote waits / interpreter exits": exit_while_waiting,
}
print("RESULT " + json.dumps(rows[row]()), flush=True)
"""

CLOSED_AND_ENDED = {"close": "returned", "waiting": "closed", "closed": True}
ROWS = {
    "remote waits / main makes a value": {"main": "returned", "waiting": "closed"},
    "remote waits / SIGINT on a call on it": {"main": "interrupted", "waiting": "closed"},
    "remote waits / close from a thread": CLOSED_AND_ENDED,
    "facade waits / close from a thread": CLOSED_AND_ENDED,
    "driver waits / close from a thread": CLOSED_AND_ENDED,
    "two remotes wait / a third answers": {"third": "returned", "first": "closed", "second": "closed"},
    "remote waits / store, facade, local file": {"store": "returned", "read back": True, "facade": "returned",
                                                 "local": "returned", "waiting": "closed"},
    "facade and driver / threads on it": {"wrong": []},
    "store callable / worker on its facade": {"worker answered": True, "kept": True},
    "remote waits / fork": {"child": {"value": True, "inherited": ["closed", "closed"], "own": "returned"},
                            "parent": "returned", "waiting": "closed"},
    "remote pings / fork pool": {"mapped": ["'%s'" % ("x" * n) for n in range(16)], "pinger": "returned"},
    "remote waits / handler closes it": {"main": "closed", "handler": ["returned"]},
    "facade waits / handler closes it": {"main": "closed", "handler": ["returned"]},
    "remote waits / handler pings it": {"main": "interrupted", "handler": ["reentrant call"]},
    "remote waits / handler waits on a refused connect": {"main": "interrupted", "handler": ["raised"]},
}


@pytest.fixture(scope="module")
def served_port(tmp_path_factory):
    """The port of a server, stepped by a thread of this process, of a file with a few
    commits of the shop's labels."""
    path = str(tmp_path_factory.mktemp("served") / "served.db")
    definitions, _, _, attachments = shop_registry()
    database = z.CommitDatabase.create(path)
    database.extend_definitions(definitions.const())
    store = z.CommitStore()
    store.use(database)
    key = attachments["label"].create_key()
    for text in ("a", "b", "c"):
        store.dispatch_set("set " + text, attachments["label"], key, text)
    store.close()
    database.close()
    with serving(path, "inet") as served:
        stop = threading.Event()
        stepper = threading.Thread(target=lambda: [served.server.step(1) for _ in iter(stop.is_set, True)])
        stepper.start()
        try:
            yield served.connect_arguments[2]
        finally:
            stop.set()
            stepper.join()


def run_row(port, row, tmp_path):
    child = subprocess.Popen([sys.executable, "-c", CHILD, str(port), row, str(tmp_path), str(free_port())],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=python_environment())
    try:
        out, err = child.communicate(timeout=60)
    except subprocess.TimeoutExpired:
        child.kill()
        out, err = child.communicate(timeout=10)
        pytest.fail("the child hangs: %r %r" % (out[-2000:], err[-2000:]))
    assert child.returncode == 0, err[-3000:]
    [line] = [line for line in out.splitlines() if line.startswith("RESULT ")]
    return json.loads(line[len("RESULT "):])


@pytest.mark.parametrize("row", list(ROWS))
def test_what_happens_meanwhile(served_port, tmp_path, row):
    assert run_row(served_port, row, tmp_path) == ROWS[row]


def test_the_interpreter_exits_while_two_daemon_threads_wait_on_one_connection(served_port, tmp_path):
    for _ in range(3):
        assert run_row(served_port, "remote waits / interpreter exits", tmp_path) == {}


# Runs in another interpreter of the child; writes what importing the module raised.
SUBINTERPRETER_IMPORT = r"""
try:
    import zlzorun
    seen = "imported"
except ImportError as error:
    seen = "ImportError"
except BaseException as error:
    seen = type(error).__name__ + ": " + str(error)
with open(%r, "w") as out:
    out.write(seen)
"""

SUBINTERPRETER_CHILD = r"""
import sys
code = sys.argv[1]
try:
    import _testcapi
    run = _testcapi.run_in_subinterp
except (ImportError, AttributeError):
    run = None
if run is None:
    for name in ("_interpreters", "_xxsubinterpreters"):
        try:
            interpreters = __import__(name)
        except ImportError:
            continue
        def run(code, interpreters=interpreters):
            interpreter = interpreters.create()
            try:
                interpreters.run_string(interpreter, code)
            finally:
                interpreters.destroy(interpreter)
        break
if run is None:
    print("absent")
else:
    run(code)
    print("ran")
"""


def test_importing_the_module_in_a_subinterpreter_raises_import_error(tmp_path):
    seen = tmp_path / "seen.txt"
    child = subprocess.run([sys.executable, "-c", SUBINTERPRETER_CHILD, SUBINTERPRETER_IMPORT % str(seen)],
                           capture_output=True, text=True, timeout=60, env=python_environment())
    assert child.returncode == 0, child.stderr[-2000:]
    if child.stdout.strip() == "absent":
        pytest.skip("this interpreter offers no way to run a subinterpreter")
    assert seen.read_text() == "ImportError"
