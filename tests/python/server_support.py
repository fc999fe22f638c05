"""A commit-database server run by the test process over 127.0.0.1 (a free port) or a
local socket in a private temporary folder, and helpers for the processes that use it."""
import contextlib
import os
import pathlib
import shutil
import signal
import socket
import subprocess
import sys
import tempfile

import pytest

import zlzorun as z

HERE = pathlib.Path(__file__).resolve().parent


class Served:
    """A started server and where its clients reach it."""

    def __init__(self, server, cancelation, report, connect_arguments):
        self.server = server
        self.cancelation = cancelation
        self.report = report
        # ("inet", host, service) or ("local", socket_path).
        self.connect_arguments = connect_arguments

    def connect(self):
        """A commit database over this server, for the calling process."""
        if self.connect_arguments[0] == "inet":
            return z.CommitDatabase.connect(self.connect_arguments[1], service=self.connect_arguments[2])
        return z.CommitDatabase.connect_local(self.connect_arguments[1])


def private_folder():
    """A new folder that only its owner may enter (mode 0700), short enough for a
    local socket's path."""
    folder = tempfile.mkdtemp(prefix="zlsrv")
    os.chmod(folder, 0o700)
    return folder


class Recorder:
    """A Python logging target: keeps (level, message) of every line, from any thread."""

    def __init__(self):
        self.lines = []

    def log(self, level, message):
        self.lines.append((level, message))

    def messages(self):
        return [message for _, message in self.lines]


def listening_address(messages):
    """What the server's start logged after "Waiting at "."""
    for message in messages:
        if "Waiting at " in message:
            return message.split("Waiting at ", 1)[1]
    raise AssertionError("the server logged no address: %r" % messages)


@contextlib.contextmanager
def serving(database_path, where, recorder=None, grace_period=2):
    """Starts a server of the file on 127.0.0.1 ("inet") or on a local socket
    ("local"); at the end cancels and finishes it. It logs to the Python recorder
    when one is given, otherwise into a zlzorun.LoggerReport, which is kept in C++
    and so needs no interpreter lock."""
    report = recorder or z.LoggerReport()
    logging = z.Logging.create(recorder) if recorder is not None else report.logging()
    folder = None
    if where == "inet":
        passive = z.Socket.create_passive_inet("127.0.0.1", "0")
    else:
        folder = private_folder()
        passive = z.Socket.create_passive_local(os.path.join(folder, "commits.sock"))
    cancelation = z.Cancelation()
    server = z.CommitDatabaseServer(database_path, passive, logging, cancelation, finish_grace_period=grace_period)
    try:
        server.start()
        if where == "inet":
            host, port = listening_address(report.messages()).rsplit(":", 1)
            arguments = ("inet", host, port)
        else:
            arguments = ("local", os.path.join(folder, "commits.sock"))
        yield Served(server, cancelation, report, arguments)
    finally:
        cancelation.cancel()
        server.finish()
        if folder is not None:
            shutil.rmtree(folder, ignore_errors=True)


def free_port():
    """A port on 127.0.0.1 where nothing listens (it was bound and let go)."""
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def python_environment():
    """The environment of a child interpreter that imports zlzorun and these tests' helpers."""
    environment = dict(os.environ)
    module_folder = str(pathlib.Path(z.__file__).resolve().parent)
    environment["PYTHONPATH"] = os.pathsep.join([module_folder, str(HERE)] + [entry for entry in sys.path if entry])
    return environment


def start_python(code, *arguments, stdin=None):
    """A child interpreter running the code with the arguments, its output piped (and
    its input, given stdin=subprocess.PIPE)."""
    return subprocess.Popen([sys.executable, "-c", code, *map(str, arguments)], stdin=stdin, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True, env=python_environment())


def run_child(code, *arguments, timeout=90):
    """Runs the code with the arguments in a child interpreter; its exit status and
    output, or a failed test when it has not ended within the time-out (then killed,
    with the processes it forked)."""
    child = subprocess.Popen([sys.executable, "-c", code, *map(str, arguments)], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True, env=python_environment(), start_new_session=True)
    try:
        out, err = child.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(child.pid, signal.SIGKILL)
        out, err = child.communicate(timeout=10)
        pytest.fail("the child hangs: %r %r" % (out[-2000:], err[-2000:]))
    return child.returncode, out, err


# A writer that creates or opens the file, begins a transaction that syncs its journal
# and spills pages into the file, and waits there to be killed.
KILLED_IN_A_TRANSACTION = """
import os, sys
import zlzorun as z
if sys.argv[2] == "create":
    driver = z.CommitDatabaseSQLite.create(sys.argv[1])
else:
    driver = z.CommitDatabaseSQLite.open(sys.argv[1])
driver.sqlite().set_pragma("cache_size", "20")
database = z.CommitDatabase(driver.commit_databasing())
driver.begin_transaction()
database.create_blob_from_buffer(os.urandom(3_000_000))
print("written", flush=True)
sys.stdin.readline()
"""


def kill_in_a_transaction(path, how):
    """Runs that writer on the file (how: "create" or "open") and kills it in its
    transaction: it leaves a journal that only a connection that may write rolls back."""
    writer = start_python(KILLED_IN_A_TRANSACTION, path, how, stdin=subprocess.PIPE)
    try:
        assert writer.stdout.readline() == "written\n"
    finally:
        writer.kill()
        writer.communicate(timeout=30)


@contextlib.contextmanager
def silent_peer_port():
    """A port on 127.0.0.1 whose listener accepts connections and never answers."""
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    try:
        yield listener.getsockname()[1]
    finally:
        listener.close()
