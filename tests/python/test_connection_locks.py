"""A connection to a server shared by the threads of one process, and the process's
fork and exit around a server it runs itself: each case in a child interpreter with a
time-out, so that a hang or a crash fails its case alone. A silent peer is a listener
on 127.0.0.1 that accepts connections and never answers."""
import hashlib
import json
import shutil
import struct

import pytest

from sanitizer_support import FORK_WITH_THREADS, not_under_address_sanitizer
from server_support import private_folder, run_child, silent_peer_port


def child_result(code, *arguments, timeout=60):
    """What the child printed last as JSON, once it exited with 0."""
    returncode, out, err = run_child(code, *arguments, timeout=timeout)
    assert returncode == 0, err[-3000:]
    return json.loads(out.strip().splitlines()[-1])


@pytest.fixture
def silent_peer():
    with silent_peer_port() as port:
        yield port


@pytest.fixture
def folder():
    path = private_folder()
    yield path
    shutil.rmtree(path, ignore_errors=True)


# A ping waiting on the silent peer, ended by a close: from another thread, or from a
# signal handler on the pinging thread, which first tries a ping of its own.
CLOSE_CHILD = r"""
import json, os, signal, sys, threading, time
import zlzorun as z

port, closer = sys.argv[1], sys.argv[2]
remote = z.CommitDatabaseRemote.connect("127.0.0.1", port)
result = {}

def ping():
    started = time.monotonic()
    try:
        remote.ping()
        result["ping"] = "answered"
    except Exception as error:
        result["ping"] = str(error)
    result["ended"] = time.monotonic()

def close():
    result["closing"] = time.monotonic()
    remote.close()
    result["closed"] = time.monotonic()

if closer == "thread":
    pinging = threading.Thread(target=ping)
    pinging.start()
    time.sleep(0.3)
    close()
    pinging.join(5)
    result["joined"] = not pinging.is_alive()
else:
    def handler(number, frame):
        try:
            remote.ping()
            result["handler ping"] = "answered"
        except Exception as error:
            result["handler ping"] = str(error)
        close()
    signal.signal(signal.SIGUSR1, handler)
    pid = os.getpid()
    threading.Timer(0.3, lambda: os.kill(pid, signal.SIGUSR1)).start()
    ping()
    result["joined"] = True
result["closed after"] = remote.is_closed()
print(json.dumps(result), flush=True)
"""


@pytest.mark.parametrize("closer", ["thread", "signal handler"])
def test_close_ends_a_ping_waiting_on_a_silent_peer_within_a_second(silent_peer, closer):
    result = child_result(CLOSE_CHILD, silent_peer, closer, timeout=30)
    assert result["joined"] and result["closed after"]
    assert result["ping"].endswith(":CommitDatabasingErrors:0:The connection to the server is closed.")
    assert result["closed"] - result["closing"] < 1
    assert result["ended"] - result["closing"] < 1
    if closer == "signal handler":
        assert "reentrant call" in result["handler ping"]


# The children's common part: serves a new file of the folder (the first argument) on
# a local socket there, with the logging given to serve.
SERVING = r"""
import json, os, sys, threading, time
import zlzorun as z

folder = sys.argv[1]
served = os.path.join(folder, "served.db")
z.CommitDatabase.create(served).close()
sock = os.path.join(folder, "commits.sock")

def serve(logging):
    server = z.CommitDatabaseServer(served, z.Socket.create_passive_local(sock), logging, z.Cancelation(),
                                    finish_grace_period=1)
    server.start()
    return server

stop = threading.Event()

def step_until_stopped(server):
    stepper = threading.Thread(target=lambda: [server.step(1) for _ in iter(stop.is_set, True)])
    stepper.start()
    return stepper
"""


# The parent serves the file with a connected client while a thread steps the server;
# a child forked from it finds the client and the server closed, finishes the server
# and ends normally; the parent's client still talks to its server, which still takes
# new clients.
FORK_CHILD = SERVING + r"""
server = serve(z.LoggerReport().logging())
stepper = step_until_stopped(server)
remote = z.CommitDatabaseRemote.connect_local(sock)
remote.ping()
read, write = os.pipe()
pid = os.fork()
if pid == 0:
    os.close(read)
    seen = {}
    for name, call in [("ping", remote.ping), ("step", lambda: server.step(0)), ("finish", server.finish)]:
        try:
            call()
            seen[name] = "no error"
        except Exception as error:
            seen[name] = str(error)
    seen["is closed"] = remote.is_closed()
    os.write(write, json.dumps(seen).encode())
    os.close(write)
    sys.exit(0)
os.close(write)
child = json.loads(os.read(read, 65536).decode())
deadline = time.monotonic() + 20
status = None
while status is None and time.monotonic() < deadline:
    done, code = os.waitpid(pid, os.WNOHANG)
    if done:
        status = os.waitstatus_to_exitcode(code)
    else:
        time.sleep(0.01)
if status is None:
    os.kill(pid, 9)
after = []
newcomer = z.CommitDatabaseRemote.connect_local(sock)
for client in [remote, remote, newcomer]:
    try:
        client.ping()
        after.append("answered")
    except Exception as error:
        after.append(str(error))
stop.set()
stepper.join()
remote.close()
newcomer.close()
server.finish()
print(json.dumps({"child": child, "status": status, "after": after}), flush=True)
"""


def test_a_forked_child_leaves_the_parents_server_and_client_working(folder):
    result = child_result(FORK_CHILD, folder)
    assert result["status"] == 0
    assert result["after"] == ["answered"] * 3
    child = result["child"]
    assert child["is closed"] is True
    assert child["ping"].endswith(":CommitDatabasingErrors:0:The connection to the server is closed.")
    assert "the server is closed in this forked process [step]." in child["step"]
    assert child["finish"] == "no error"


# A process that serves itself with a Python logger, daemon threads stepping the server
# and pinging it, whose main thread ends as soon as the pings run: the client thread is
# then often inside the logger as the interpreter finalises.
EXIT_CHILD = SERVING + r"""
class Recorder:
    def __init__(self):
        self.lines = []
    def log(self, level, message):
        self.lines.append((level, message))

server = serve(z.Logging.create(Recorder()))
threading.Thread(target=lambda: [server.step(0) for _ in iter(int, 1)], daemon=True).start()
remote = z.CommitDatabaseRemote.connect_local(sock)
started = threading.Event()
def ping():
    while True:
        remote.ping()
        started.set()
threading.Thread(target=ping, daemon=True).start()
started.wait(10)
print("ending", flush=True)
"""


def test_a_process_serving_itself_with_a_python_logger_exits_cleanly():
    outcomes = []
    for _ in range(6):
        folder = private_folder()
        try:
            outcomes.append(run_child(EXIT_CHILD, folder, timeout=60))
        finally:
            shutil.rmtree(folder, ignore_errors=True)
    assert [(code, out) for code, out, _ in outcomes] == [(0, "ending\n")] * 6, [err[-1000:] for _, _, err in outcomes]


# create_blob_from_buffer over a database served in the same process, while another
# thread keeps changing the buffer's first and last bytes.
BUFFER_CHILD = SERVING + r"""
server = serve(z.LoggerReport().logging())
stepper = step_until_stopped(server)
database = z.CommitDatabase.connect_local(sock)
buffer = bytearray(os.urandom(1 << 20)) * 64
calling, called = threading.Event(), threading.Event()
flips = [0]
def flip():
    calling.wait(10)
    while not called.is_set() and flips[0] < 10_000_000:
        flips[0] += 1
        buffer[0] = buffer[-1] = flips[0] % 251
flipper = threading.Thread(target=flip)
flipper.start()
calling.set()
blob_id = database.create_blob_from_buffer(buffer)
called.set()
flipper.join()
stored = bytes(database.blob(blob_id))
database.close()
stop.set()
stepper.join()
server.finish()
with open(os.path.join(folder, "stored"), "wb") as out:
    out.write(stored)
print(json.dumps({"blob id": str(blob_id), "flips": flips[0]}), flush=True)
"""


def test_a_buffer_changed_during_the_call_is_stored_under_the_id_of_its_stored_bytes(folder):
    result = child_result(BUFFER_CHILD, folder, timeout=120)
    with open(folder + "/stored", "rb") as stored_file:
        stored = stored_file.read()
    assert len(stored) == 64 << 20
    assert result["blob id"] == hashlib.sha1(struct.pack("<qQ", 0, 1) + stored).hexdigest()
    assert result["flips"] > 0


# A ping to the silent peer in a child forked from the main thread or from another
# thread, which the child's alarm signal is to end after a second (its handler raises);
# the parent kills a child that has not ended in 10 s.
ALARM_CHILD = r"""
import json, os, signal, sys, threading, time
import zlzorun as z

port, forking_thread = sys.argv[1], sys.argv[2]


def alarmed_ping():
    def alarm(number, frame):
        raise TimeoutError("alarm")
    signal.signal(signal.SIGALRM, alarm)
    remote = z.CommitDatabaseRemote.connect("127.0.0.1", port)
    started = time.monotonic()
    signal.setitimer(signal.ITIMER_REAL, 1.0)
    try:
        remote.ping()
        outcome = "answered"
    except TimeoutError:
        outcome = "ended by the alarm"
    return {"ping": outcome, "seconds": time.monotonic() - started}


def fork(found):
    read, write = os.pipe()
    pid = os.fork()
    if pid == 0:
        os.write(write, json.dumps(alarmed_ping()).encode())
        os._exit(0)
    os.close(write)
    deadline = time.monotonic() + 10
    while os.waitpid(pid, os.WNOHANG) == (0, 0):
        if time.monotonic() > deadline:
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
            found["ping"] = "the child hangs"
            return
        time.sleep(0.01)
    with os.fdopen(read) as pipe:
        found.update(json.loads(pipe.read()))


found = {}
if forking_thread == "main":
    fork(found)
else:
    forker = threading.Thread(target=fork, args=(found,))
    forker.start()
    forker.join()
print(json.dumps(found), flush=True)
"""


@pytest.mark.parametrize("forking_thread", ["main", "another"])
def test_signals_end_a_wait_in_a_child_forked_from_any_thread(silent_peer, forking_thread):
    result = child_result(ALARM_CHILD, silent_peer, forking_thread, timeout=30)
    assert result["ping"] == "ended by the alarm", result
    assert 0.9 < result["seconds"] < 5


# Forks a child again and again while threads keep connecting to the server that this
# process serves, its threads opening, using and closing connections to the file,
# logging into a LoggerReport and making errors as their clients leave. Each child makes
# a commit database of its own, reads the report, meets an error, finishes the server
# it inherited and ends; its alarm kills it when it has not ended in 10 s. The served
# file's bytes are read in another process before the forks and after them.
FORKS_CHILD = SERVING + r"""
import signal, subprocess

forks = int(sys.argv[2])
DIGEST = "import hashlib, sys; print(hashlib.sha256(open(sys.argv[1], 'rb').read()).hexdigest())"


def digest():
    return subprocess.run([sys.executable, "-c", DIGEST, served], capture_output=True, text=True,
                          timeout=30).stdout


report = z.LoggerReport()
server = serve(report.logging())
stepper = step_until_stopped(server)
connecting, connected = threading.Event(), threading.Event()
rounds = [0]


def connect_again_and_again():
    while not connecting.is_set():
        remote = z.CommitDatabaseRemote.connect_local(sock)
        remote.ping()
        remote.close()
        rounds[0] += 1
        connected.set()


clients = [threading.Thread(target=connect_again_and_again) for _ in range(3)]
for client in clients:
    client.start()
connected.wait(20)
before = digest()
statuses, slowest = {}, 0
for index in range(forks):
    started = time.monotonic()
    pid = os.fork()
    if pid == 0:
        signal.alarm(10)
        z.CommitDatabase.create(os.path.join(folder, "child.%d.db" % index)).close()
        report.messages()
        try:
            z.CommitDatabase.open(os.path.join(folder, "missing.db"))
        except z.ZorunError:
            pass
        server.finish()
        os._exit(0)
    status = os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1])
    statuses[status] = statuses.get(status, 0) + 1
    slowest = max(slowest, time.monotonic() - started)
connecting.set()
for client in clients:
    client.join()
stop.set()
stepper.join()
server.finish()
print(json.dumps({"statuses": statuses, "slowest": slowest, "kept": digest() == before, "rounds": rounds[0]}),
      flush=True)
"""


# Under AddressSanitizer (scripts/test-asan.sh) the sanitizer's allocator serves every
# allocation and holds none of its locks across a fork, so that a child may find one
# held by a thread it does not have.
@not_under_address_sanitizer(FORK_WITH_THREADS)
def test_every_child_forked_while_server_threads_open_the_file_ends_at_once(folder):
    result = child_result(FORKS_CHILD, folder, 300, timeout=240)
    assert result["statuses"] == {"0": 300}, result
    assert result["slowest"] < 5 and result["kept"]
    assert result["rounds"] > 0



# A server logging to a Python logger, each line on a client's server thread, which
# makes a Python thread state for it and deletes it after; clients ping it all the time
# meanwhile, and the process forks again and again, each child ending at once. A child
# that never returns from the fork is waited for 5 s, then counted and killed.
FORKS_WHILE_LOGGING_CHILD = SERVING + r"""
import signal


class Lines:
    def log(self, level, message):
        pass


server = serve(z.Logging.create(Lines()))
stepper = step_until_stopped(server)
pinging = threading.Event()


def ping_again_and_again():
    remote = z.CommitDatabaseRemote.connect_local(sock)
    while not stop.is_set():
        remote.ping()
        pinging.set()
    remote.close()


clients = [threading.Thread(target=ping_again_and_again) for _ in range(6)]
for client in clients:
    client.start()
pinging.wait(20)
forks, hung = int(sys.argv[2]), 0
for index in range(forks):
    pid = os.fork()
    if pid == 0:
        os._exit(0)
    deadline = time.monotonic() + 5
    while os.waitpid(pid, os.WNOHANG)[0] == 0:
        if time.monotonic() > deadline:
            hung += 1
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
            break
        time.sleep(0.001)
stop.set()
for client in clients:
    client.join()
stepper.join()
server.finish()
print(json.dumps({"forks": forks, "hung": hung}), flush=True)
"""


@not_under_address_sanitizer(FORK_WITH_THREADS)
def test_no_child_forked_while_server_threads_log_to_python_hangs_in_the_fork(folder):
    assert child_result(FORKS_WHILE_LOGGING_CHILD, folder, 1000, timeout=240) == {"forks": 1000, "hung": 0}


# The same with tracemalloc tracing, or with an allocator hook that takes the
# interpreter lock as tracemalloc's does: each allocation on a thread Python does not
# know then waits for that lock, and so does the first allocation of the thread state
# that a server thread makes for each line it logs, while os.fork waits for no thread
# state to be half made. The server logs into the logging module's logger as clients
# connect, ping and go; the process forks until it has forked 300 times or for 2 s,
# each child ending at once. A fork that never returns ends the process after 20 s with
# the stacks of its threads.
FORKS_WHILE_TRACING_CHILD = SERVING + r"""
import faulthandler, logging, tracemalloc

faulthandler.dump_traceback_later(20, exit=True)
if sys.argv[4] == "tracemalloc":
    hook, unhook = tracemalloc.start, tracemalloc.stop
else:
    import _zlzorun_testing as testing
    hook, unhook = lambda: testing.lock_taking_allocator(True), lambda: testing.lock_taking_allocator(False)
records = []


class Keep(logging.Handler):
    def emit(self, record):
        records.append(record.getMessage())


logger = logging.getLogger("zorun.served")
logger.propagate = False
logger.setLevel(logging.DEBUG)
logger.addHandler(Keep())


class Lines:
    def log(self, level, message):
        logger.log(level, message)


server = serve(z.Logging.create(Lines()))
stepper = step_until_stopped(server)
going = threading.Event()


def come_and_go():
    while not going.is_set():
        remote = z.CommitDatabaseRemote.connect_local(sock)
        remote.ping()
        remote.close()


clients = [threading.Thread(target=come_and_go) for _ in range(4)]
for client in clients:
    client.start()
while not any("Loop Ended" in line for line in records):
    time.sleep(0.01)
hook()
logged_before = len(records)
forks, statuses, ending = 0, {}, time.monotonic() + float(sys.argv[3])
while forks < int(sys.argv[2]) and time.monotonic() < ending:
    pid = os.fork()
    if pid == 0:
        os._exit(0)
    status = os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1])
    statuses[status] = statuses.get(status, 0) + 1
    forks += 1
logged_while_forking = len(records) - logged_before
going.set()
for client in clients:
    client.join()
stop.set()
stepper.join()
server.finish()
# Removed only once no thread makes a thread state: tracemalloc.stop() lets such an
# allocation, waiting for the interpreter lock meanwhile, trace into freed tables.
unhook()
faulthandler.cancel_dump_traceback_later()
print(json.dumps({"forks": forks, "statuses": statuses, "logged": logged_while_forking}), flush=True)
"""


@not_under_address_sanitizer(FORK_WITH_THREADS)
@pytest.mark.parametrize("hook", ["tracemalloc", "lock-taking allocator"])
def test_forks_never_hang_while_an_allocator_hook_meets_server_threads_logging_to_python(folder, hook):
    result = child_result(FORKS_WHILE_TRACING_CHILD, folder, 300, 2, hook, timeout=60)
    assert result["forks"] > 0 and result["statuses"] == {"0": result["forks"]}, result
    assert result["logged"] > 0, result
