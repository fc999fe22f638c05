"""Times calls from several Python threads at once, each thread with its own
connection or its own file, to show what threads gain or lose against one thread and
against a bare Python socket client.

- A zlzorun.CommitDatabaseServer runs in a child process over a file with a few
  commits, on 127.0.0.1; a relay in another child process hands each reply of the
  server on 1 ms late (each connection on its own, so that the delay does not
  serialise connections).
- 1, 2, 8 and 16 threads, each with its own connection, call ping, commit_header and
  commit through a store of their own, directly and through the relay; a bare client
  (a plain Python socket per thread) sends the captured bytes of the very ping and
  commit_header requests to the same server and reads the replies' bytes, with the
  same threads, directly and through the relay.
- 1 and 8 threads, each with its own local file, get a document through a store and
  commit through it: the time per call (the run's time over all its calls) on 8
  threads against 1 thread's, the 1- and 8-thread runs interleaved round by round, with
  the least and the median of the rounds and the median of each round's ratio; beside
  them a loop of plain Python alike, what 8 threads cost the interpreter alone.
- 1 and 8 processes, each with its own connection and store, commit through the relay.

Every thread of a run makes the same number of calls; a run's figure is its calls
over the time from the first thread's start to the last one's end; each figure but the
local ones is the best of the repeats.

Usage: .venv/bin/python bench/py_threads.py [--calls N] [--relay-calls N]
           [--commits N] [--repeats N] [--rounds N]"""
import argparse
import os
import shutil
import socket
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time

import zlzorun as z
# The history file (of py_remote_calls.COMMITS commits) and its registry's name space.
from py_remote_calls import SPACE, free_port, make_history

THREADS = (1, 2, 8, 16)
DELAY = 0.001

# The server's process: serves the file on the port, stepping until killed.
SERVER = r"""
import sys
import zlzorun as z
path, port = sys.argv[1], sys.argv[2]
server = z.CommitDatabaseServer(path, z.Socket.create_passive_inet("127.0.0.1", port), z.LoggerNull(20).logging(),
                                z.Cancelation(), finish_grace_period=1)
server.start()
print("serving", flush=True)
while True:
    server.step(1)
"""

# The relay's process: for each client a connection to the server, served by a process
# of its own (so that one interpreter lock does not bound the relay's rate); requests go
# on at once, each reply is held DELAY seconds from its arrival, on that connection's
# own thread.
RELAY = r"""
import os, signal, socket, struct, sys, threading, time
port, delay = int(sys.argv[1]), float(sys.argv[2])
listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(("127.0.0.1", 0))
listener.listen(64)
print(listener.getsockname()[1], flush=True)

def exactly(peer, size):
    data = bytearray()
    while len(data) < size:
        piece = peer.recv(size - len(data))
        if not piece:
            return None
        data += piece
    return bytes(data)

def requests(client, upstream):
    try:
        while True:
            data = client.recv(65536)
            if not data:
                break
            upstream.sendall(data)
    except OSError:
        pass
    try:
        upstream.shutdown(socket.SHUT_WR)
    except OSError:
        pass

def replies(client, upstream):
    try:
        while True:
            header = exactly(upstream, 8)
            if header is None:
                break
            body = exactly(upstream, struct.unpack(">Q", header)[0])
            if body is None:
                break
            due = time.monotonic() + delay
            while (left := due - time.monotonic()) > 0:
                time.sleep(left)
            client.sendall(header + body)
    except OSError:
        pass
    client.close()
    upstream.close()

signal.signal(signal.SIGCHLD, signal.SIG_IGN)  # the connections' processes reap themselves
while True:
    client, _ = listener.accept()
    if os.fork() != 0:
        client.close()
        continue
    listener.close()
    upstream = socket.create_connection(("127.0.0.1", port))
    for peer in (client, upstream):
        peer.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    threading.Thread(target=requests, args=(client, upstream), daemon=True).start()
    replies(client, upstream)
    os._exit(0)
"""

# A committing process: its own connection and store over the relay; says "ready",
# waits for a line, commits, prints its start and end (CLOCK_MONOTONIC, shared by the
# processes of one machine).
COMMITTER = r"""
import sys, time
sys.path.insert(0, sys.argv[1])
import py_threads
port, count = sys.argv[2], int(sys.argv[3])
client = py_threads.StoreClient(port)
print("ready", flush=True)
sys.stdin.readline()
start = time.monotonic()
for index in range(count):
    client.commit(index)
print(start, time.monotonic(), flush=True)
client.close()
"""


def registry():
    """The registry of make_history's file, and its attachment."""
    definitions = z.Definitions()
    post = definitions.create_concept(SPACE, "Post")
    return definitions.const(), definitions.create_attachment(SPACE, "notes", post, z.Type.STRING)


def start_process(code, *arguments, stdin=None):
    process = subprocess.Popen([sys.executable, "-c", code, *map(str, arguments)], stdin=stdin,
                               stdout=subprocess.PIPE, text=True)
    return process, process.stdout.readline().strip()


def stop_process(process):
    process.kill()
    process.wait()


class StoreClient:
    """A commit database over the server (or the relay) on the port, a store on it and
    a key of its own; or the same over a local file."""

    def __init__(self, port=None, path=None):
        self.definitions, self.notes = registry()
        self.database = z.CommitDatabase.connect("127.0.0.1", str(port)) if path is None else z.CommitDatabase.open(path)
        self.database.extend_definitions(self.definitions)
        self.store = z.CommitStore()
        self.store.use(self.database)
        self.key = self.notes.create_key()
        self.commit(-1)

    def commit(self, index):
        self.store.dispatch_set("note", self.notes, self.key, "note %d" % index)

    def get(self, index):
        return self.store.attachment_getting().get(self.notes, self.key)

    def close(self):
        self.store.close()
        self.database.close()


class Frames:
    """The bytes of one ping request and of its reply, and the same of one
    commit_header, as a remote connection sends and receives them (read by a proxy
    between a connection and the server)."""

    def __init__(self, port, head):
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.bind(("127.0.0.1", 0))
        listener.listen(1)
        self.sent, self.received = [], []
        proxy = threading.Thread(target=self.proxy, args=(listener, port), daemon=True)
        proxy.start()
        remote = z.CommitDatabaseRemote.connect("127.0.0.1", str(listener.getsockname()[1]))
        remote.ping()
        remote.commit_databasing().commit_header(head)
        remote.close()
        proxy.join(10)
        listener.close()
        assert len(self.sent) == len(self.received) == 2, (self.sent, self.received)
        self.calls = {"ping": (self.sent[0], self.received[0]), "commit_header": (self.sent[1], self.received[1])}

    def proxy(self, listener, port):
        client, _ = listener.accept()
        upstream = socket.create_connection(("127.0.0.1", port))
        with client, upstream:
            while True:
                request = read_frame(client)
                if request is None:
                    return
                upstream.sendall(request)
                self.sent.append(request)
                reply = read_frame(upstream)
                client.sendall(reply)
                self.received.append(reply)


def read_frame(peer):
    """One frame (8-byte big-endian length, then the body), or None at the end."""
    data = bytearray()
    size = 8
    while len(data) < size:
        piece = peer.recv(size - len(data))
        if not piece:
            return None
        data += piece
        if size == 8 and len(data) == 8:
            size += struct.unpack(">Q", data)[0]
    return bytes(data)


class BareClient:
    """A plain socket sending the captured request and reading as many bytes as the
    captured reply has."""

    def __init__(self, port, request, reply):
        self.socket = socket.create_connection(("127.0.0.1", port))
        self.socket.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.request, self.size = request, len(reply)
        self.view = memoryview(bytearray(self.size))
        self.call(0)
        assert bytes(self.view) == reply, "the server answers the captured request differently"

    def call(self, index):
        self.socket.sendall(self.request)
        got = 0
        while got < self.size:
            count = self.socket.recv_into(self.view[got:])
            if not count:
                raise ConnectionError("the server closed the connection")
            got += count

    def close(self):
        self.socket.close()


class RemoteClient:
    """A remote connection of its own; ping and commit_header."""

    def __init__(self, port, head):
        self.remote = z.CommitDatabaseRemote.connect("127.0.0.1", str(port))
        self.driver = self.remote.commit_databasing()
        self.head = head
        self.ping(0)

    def ping(self, index):
        self.remote.ping()

    def commit_header(self, index):
        self.driver.commit_header(self.head)

    def close(self):
        self.remote.close()


def timed_run(clients, operation, count):
    """Calls operation(client, index) count times on one thread per client, all at
    once; returns the seconds from the first thread's start to the last one's end."""
    ready = threading.Barrier(len(clients))
    spans = [None] * len(clients)
    errors = []

    def loop(slot, client):
        ready.wait()
        start = time.perf_counter()
        try:
            for index in range(count):
                operation(client, index)
        except Exception as error:
            errors.append(error)
        spans[slot] = (start, time.perf_counter())

    threads = [threading.Thread(target=loop, args=(slot, client)) for slot, client in enumerate(clients)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    if errors:
        raise errors[0]
    return max(end for _, end in spans) - min(start for start, _ in spans)


def best_rate(make, operation, threads, count, repeats):
    """Calls per second over all threads, best of the repeats; each repeat makes its
    clients anew."""
    best = 0.0
    for _ in range(repeats):
        clients = [make() for _ in range(threads)]
        try:
            best = max(best, threads * count / timed_run(clients, operation, count))
        finally:
            for client in clients:
                client.close()
    return best


class PythonWork:
    """No module call: a loop of plain Python of about a local commit's length, so that
    the table shows what 8 threads cost the interpreter itself on the same machine."""

    def call(self, index):
        total = 0
        for step in range(3000):
            total += step
        return total

    def close(self):
        pass


def per_call_interleaved(make, operation, count, rounds):
    """{1: [...], 8: [...]}: µs per call (a run's time over all its calls) of each
    round on 1 and on 8 threads, the two runs of a round one after the other, so that
    both meet the machine alike (a short run alone may fall in a fast spell of a shared
    machine that a run eight times as long rarely matches)."""
    times = {1: [], 8: []}
    for _ in range(rounds):
        for threads in (1, 8):
            clients = [make() for _ in range(threads)]
            try:
                times[threads].append(timed_run(clients, operation, count) * 1e6 / (threads * count))
            finally:
                for client in clients:
                    client.close()
    return times


def committing_processes(port, processes, count, repeats):
    """Commits per second of the processes together, best of the repeats."""
    here = os.path.dirname(os.path.abspath(__file__))
    best = 0.0
    for _ in range(repeats):
        started = [subprocess.Popen([sys.executable, "-c", COMMITTER, here, str(port), str(count)],
                                    stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
                   for _ in range(processes)]
        started = [(process, process.stdout.readline().strip()) for process in started]
        assert all(line == "ready" for _, line in started), started
        for process, _ in started:
            process.stdin.write("go\n")
            process.stdin.flush()
        spans = [tuple(map(float, process.stdout.readline().split())) for process, _ in started]
        for process, _ in started:
            process.wait()
        best = max(best, processes * count / (max(end for _, end in spans) - min(start for start, _ in spans)))
    return best


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--calls", type=int, default=1000,
                        help="calls per thread directly (on a local file ten times as many gets, half as many commits)")
    parser.add_argument("--relay-calls", type=int, default=100, help="calls per thread through the relay")
    parser.add_argument("--commits", type=int, default=30, help="remote commits per thread or process")
    parser.add_argument("--repeats", type=int, default=2, help="runs of each figure, the best kept")
    parser.add_argument("--rounds", type=int, default=21, help="rounds of the local runs, 1 and 8 threads each")
    options = parser.parse_args()

    folder = tempfile.mkdtemp(prefix="zlth", dir="/dev/shm" if os.path.isdir("/dev/shm") else None)
    os.chmod(folder, 0o700)
    processes = []
    try:
        served = os.path.join(folder, "served.db")
        head = make_history(served)
        template = os.path.join(folder, "template.db")
        shutil.copyfile(served, template)
        port = free_port()
        server, line = start_process(SERVER, served, port)
        processes.append(server)
        assert line == "serving", line
        relay, relay_port = start_process(RELAY, port, DELAY)
        processes.append(relay)
        links = {"direct": port, "relay": int(relay_port)}
        frames = Frames(port, head).calls

        print("%-14s %-6s %7s %12s %9s %12s %9s" % ("call", "link", "threads", "ours calls/s", "x 1 thr",
                                                   "bare calls/s", "ours/bare"))
        remote_rates = {}
        for name in ("ping", "commit_header", "commit"):
            for link, link_port in links.items():
                count = options.relay_calls if link == "relay" else options.calls
                if name == "commit":
                    count = options.commits
                    make, operation = (lambda p=link_port: StoreClient(p)), StoreClient.commit
                else:
                    make, operation = (lambda p=link_port: RemoteClient(p, head)), getattr(RemoteClient, name)
                for threads in THREADS:
                    ours = best_rate(make, operation, threads, count, options.repeats)
                    remote_rates[name, link, threads] = ours
                    bare_text = ratio_text = ""
                    if name in frames:
                        bare = best_rate(lambda p=link_port: BareClient(p, *frames[name]), BareClient.call, threads,
                                         count, options.repeats)
                        bare_text, ratio_text = "%12.0f" % bare, "%9.2f" % (ours / bare)
                    print("%-14s %-6s %7d %12.0f %9.2f %12s %9s" % (
                        name, link, threads, ours, ours / remote_rates[name, link, 1], bare_text, ratio_text),
                        flush=True)

        print()
        print("%-14s %7s %12s %12s %11s" % ("local file", "threads", "µs/call min", "µs/call med", "x 1 thr med"))
        paths = iter(range(1 << 30))

        def make_local():
            path = os.path.join(folder, "local%d.db" % next(paths))
            shutil.copyfile(template, path)
            return StoreClient(path=path)

        for name, make, operation, count in (
                ("get", make_local, StoreClient.get, options.calls * 10),
                ("commit", make_local, StoreClient.commit, options.calls // 2),
                ("python loop", PythonWork, PythonWork.call, options.calls // 2)):
            times = per_call_interleaved(make, operation, count, options.rounds)
            ratios = [eight / one for one, eight in zip(times[1], times[8])]
            for threads in (1, 8):
                ratio = "" if threads == 1 else "%.2f" % statistics.median(ratios)
                print("%-14s %7d %12.2f %12.2f %11s" % (name, threads, min(times[threads]),
                                                        statistics.median(times[threads]), ratio), flush=True)

        print()
        print("%-30s %12s" % ("commits through the relay", "commits/s"))
        for count in (1, 8):
            rate = committing_processes(links["relay"], count, options.commits, options.repeats)
            print("%-30s %12.0f" % ("%d process%s" % (count, "es" if count > 1 else ""), rate), flush=True)
            if count == 8:
                print("%-30s %12.2f" % ("8 threads / 8 processes", remote_rates["commit", "relay", 8] / rate))
    finally:
        for process in processes:
            stop_process(process)
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
