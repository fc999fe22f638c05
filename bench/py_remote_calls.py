"""Times small remote calls from Python: ping, commit_header, commit_exists and
head_commit_ids of a commit database with a small history (16 commits), served by a
zlzorun.CommitDatabaseServer stepped in a thread of this process, over 127.0.0.1 and
over a local socket; beside a bare Python socket echo in another process that answers
frames of the very sizes that each call sends and receives (an 8-byte big-endian
length, then the body; the sizes are read from the server's trace of one call each).

Each sample times many calls in a row; ours and the echo's samples alternate, and each
figure is the best sample. The file lives in /dev/shm when there is one.

Usage: .venv/bin/python bench/py_remote_calls.py [calls per sample] [samples]"""
import os
import re
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time

import zlzorun as z

SPACE = z.NameSpace(z.ValueUUId("5c0e7d2a-1f3b-4a6c-8d9e-0b1c2d3e4f5a"), "RemoteBench")
COMMITS = 16

# The echo peer: reads a frame whose body starts with the body size of its answer (4
# bytes, big-endian) and answers a frame of that size.
ECHO = r"""
import socket, struct, sys, threading
kind, where = sys.argv[1], sys.argv[2]
if kind == "inet":
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    address = "%s:%d" % listener.getsockname()
else:
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(where)
    address = where
listener.listen(4)
print(address, flush=True)

def receive(peer, size):
    data = bytearray()
    while len(data) < size:
        piece = peer.recv(size - len(data))
        if not piece:
            return None
        data += piece
    return data

def answer(peer):
    if kind == "inet":
        peer.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    replies = {}
    while True:
        header = receive(peer, 8)
        if header is None:
            return
        body = receive(peer, struct.unpack(">Q", header)[0])
        size = struct.unpack(">I", body[:4])[0]
        reply = replies.get(size)
        if reply is None:
            reply = replies[size] = struct.pack(">Q", size) + bytes(size)
        peer.sendall(reply)

while True:
    peer, _ = listener.accept()
    threading.Thread(target=answer, args=(peer,), daemon=True).start()
"""


def make_history(path):
    """A file of COMMITS commits in a chain, each setting the note of one of 4 keys."""
    definitions = z.Definitions()
    post = definitions.create_concept(SPACE, "Post")
    notes = definitions.create_attachment(SPACE, "notes", post, z.Type.STRING)
    database = z.CommitDatabase.create(path)
    database.extend_definitions(definitions.const())
    store = z.CommitStore()
    store.use(database)
    keys = [notes.create_key() for _ in range(4)]
    for n in range(COMMITS):
        store.dispatch_set("note %d" % n, notes, keys[n % 4], "note %d" % n)
    head = store.state().commit_id()
    store.close()
    database.close()
    return head


def free_port():
    """A port on 127.0.0.1 where nothing listens (it was bound and let go)."""
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Served:
    """The file served in this process on 127.0.0.1 or a local socket, with a driver."""

    def __init__(self, path, kind, folder, logging):
        self.socket_path = None if kind == "inet" else os.path.join(folder, "served.sock")
        self.port = None
        if kind == "inet":
            port = self.port = free_port()
            passive = z.Socket.create_passive_inet("127.0.0.1", str(port))
        else:
            passive = z.Socket.create_passive_local(self.socket_path)
        self.report = z.LoggerReport()
        self.server = z.CommitDatabaseServer(path, passive, logging or self.report.logging(), z.Cancelation(),
                                             finish_grace_period=1)
        self.server.start()
        self.stop = threading.Event()
        self.stepper = threading.Thread(target=lambda: [self.server.step(1) for _ in iter(self.stop.is_set, True)])
        self.stepper.start()
        if kind == "inet":
            self.remote = z.CommitDatabaseRemote.connect("127.0.0.1", str(port))
        else:
            self.remote = z.CommitDatabaseRemote.connect_local(self.socket_path)
        self.driver = self.remote.commit_databasing()

    def close(self):
        self.remote.close()
        self.stop.set()
        self.stepper.join()
        self.server.finish()
        if self.socket_path and os.path.exists(self.socket_path):
            os.unlink(self.socket_path)


CALLS = ("ping", "commit_header", "commit_exists", "head_commit_ids")


def calls(driver, remote, head):
    return {
        "ping": remote.ping,
        "commit_header": lambda: driver.commit_header(head),
        "commit_exists": lambda: driver.commit_exists(head),
        "head_commit_ids": driver.head_commit_ids,
    }


def frame_sizes(path, kind, folder, head):
    """(request, reply) frame sizes of each call, from the trace of a logging server."""
    served = Served(path, kind, folder, None)
    try:
        for call in calls(served.driver, served.remote, head).values():
            call()
    finally:
        served.close()
    sizes = [tuple(int(n) + 8 for n in re.search(r"\[(\d+) -> (\d+)\]$", line).groups())
             for line in served.report.messages() if re.search(r"\[\d+ -> \d+\]$", line)]
    return dict(zip(CALLS, sizes[-len(CALLS):]))


class Echo:
    """The echo peer process and one connection to it."""

    def __init__(self, kind, folder):
        where = os.path.join(folder, "echo.sock")
        self.process = subprocess.Popen([sys.executable, "-c", ECHO, kind, where], stdout=subprocess.PIPE, text=True)
        address = self.process.stdout.readline().strip()
        if kind == "inet":
            host, port = address.rsplit(":", 1)
            self.socket = socket.create_connection((host, int(port)))
            self.socket.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        else:
            self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            self.socket.connect(address)

    def call_of(self, request_size, reply_size):
        """One round trip of a request frame and its reply frame of the sizes."""
        request = struct.pack(">Q", request_size - 8) + struct.pack(">I", reply_size - 8) + bytes(request_size - 12)
        sock = self.socket
        buffer = bytearray(reply_size)
        view = memoryview(buffer)

        def call():
            sock.sendall(request)
            got = 0
            while got < reply_size:
                got += sock.recv_into(view[got:])
        return call

    def close(self):
        self.socket.close()
        self.process.kill()
        self.process.wait()


def best_per_call(call, count):
    start = time.perf_counter()
    for _ in range(count):
        call()
    return (time.perf_counter() - start) / count


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 2000
    samples = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    folder = tempfile.mkdtemp(prefix="zlrb", dir="/dev/shm" if os.path.isdir("/dev/shm") else None)
    os.chmod(folder, 0o700)
    try:
        path = os.path.join(folder, "history.db")
        head = make_history(path)
        print("%-16s %-6s %11s %9s %9s %6s" % ("call", "link", "frames (B)", "ours µs", "echo µs", "ratio"))
        for kind in ("inet", "local"):
            sizes = frame_sizes(path, kind, folder, head)
            served = Served(path, kind, folder, z.LoggerNull(20).logging())
            echo = Echo(kind, folder)
            try:
                ours = calls(served.driver, served.remote, head)
                for name, call in ours.items():
                    peer = echo.call_of(*sizes[name])
                    best_ours, best_peer = float("inf"), float("inf")
                    for _ in range(samples):
                        best_ours = min(best_ours, best_per_call(call, count))
                        best_peer = min(best_peer, best_per_call(peer, count))
                    print("%-16s %-6s %11s %9.1f %9.1f %6.2f" % (
                        name, "tcp" if kind == "inet" else "local", "%d/%d" % sizes[name], best_ours * 1e6,
                        best_peer * 1e6, best_ours / best_peer))
            finally:
                echo.close()
                served.close()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
