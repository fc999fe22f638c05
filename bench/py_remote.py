"""Times small remote calls from Python: commit_header, commit_exists and
head_commit_ids on a commit database of a few commits, and ping, served in this process
on 127.0.0.1 and on a local socket, beside a bare Python socket echo in another process
answering messages of the sizes of a commit_header call (55 bytes out, 126 back). Each
figure is the best, over several interleaved rounds, of the mean time of a call.

Usage: .venv/bin/python bench/py_remote.py [calls] [rounds]"""
import os
import socket
import subprocess
import sys
import tempfile
import time

import zlzorun as z
from py_commits import KEYS, registry

REQUEST, REPLY = 55, 126
ECHO = f"""
import os, socket, sys, threading
def serve(listener):
    while True:
        connection, _ = listener.accept()
        def answer(connection=connection):
            with connection:
                while True:
                    got = 0
                    while got < {REQUEST}:
                        chunk = connection.recv({REQUEST} - got)
                        if not chunk:
                            return
                        got += len(chunk)
                    connection.sendall(bytes({REPLY}))
        threading.Thread(target=answer, daemon=True).start()
inet = socket.create_server(("127.0.0.1", 0))
local = socket.socket(socket.AF_UNIX)
local.bind(sys.argv[1])
local.listen()
print(inet.getsockname()[1], flush=True)
threading.Thread(target=serve, args=(local,), daemon=True).start()
serve(inet)
"""


def echo_call(connection):
    connection.sendall(bytes(REQUEST))
    got = 0
    while got < REPLY:
        got += len(connection.recv(REPLY - got))


def history(path):
    definitions, notes = registry()
    database = z.CommitDatabase.create(path, documentation="Served")
    database.extend_definitions(definitions.const())
    store = z.CommitStore()
    store.use(database)
    keys = [notes.create_key() for _ in range(KEYS)]
    for n in range(3):
        mutable = store.mutable_state()
        mutable.attachment_mutating().set(notes, keys[n], f"note {n}")
        store.commit_mutations("note", mutable)
    last = database.last_commit_id()
    store.close()
    database.close()
    return last


def mean_call(call, calls):
    start = time.perf_counter()
    for _ in range(calls):
        call()
    return (time.perf_counter() - start) / calls


def main():
    calls = int(sys.argv[1]) if len(sys.argv) > 1 else 2000
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    folder = tempfile.mkdtemp(prefix="zlbench")
    os.chmod(folder, 0o700)
    path = os.path.join(folder, "served.db")
    last = history(path)
    echo_socket = os.path.join(folder, "echo.sock")
    echo = subprocess.Popen([sys.executable, "-c", ECHO, echo_socket], stdout=subprocess.PIPE, text=True)
    echo_port = int(echo.stdout.readline())
    report = z.LoggerReport()
    servers, remotes, echoes = [], {}, {}
    for where in ("inet", "local"):
        if where == "inet":
            passive = z.Socket.create_passive_inet("127.0.0.1", "0")
        else:
            passive = z.Socket.create_passive_local(os.path.join(folder, "commits.sock"))
        cancelation = z.Cancelation()
        server = z.CommitDatabaseServer(path, passive, report.logging(), cancelation)
        server.start()
        servers.append((server, cancelation))
        if where == "inet":
            address = [m for m in report.messages() if "Waiting at " in m][-1].split("Waiting at ", 1)[1]
            host, port = address.rsplit(":", 1)
            remotes[where] = z.CommitDatabaseRemote.connect(host, service=port)
            # The connect sends nothing: the server accepts the client before the first call.
            assert server.step(5)
            echoes[where] = socket.create_connection(("127.0.0.1", echo_port))
            echoes[where].setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        else:
            remotes[where] = z.CommitDatabaseRemote.connect_local(os.path.join(folder, "commits.sock"))
            assert server.step(5)
            echoes[where] = socket.socket(socket.AF_UNIX)
            echoes[where].connect(echo_socket)
    try:
        best = {}
        for _ in range(rounds):
            for where, remote in remotes.items():
                driver = remote.commit_databasing()
                work = {"commit_header": lambda: driver.commit_header(last),
                        "commit_exists": lambda: driver.commit_exists(last),
                        "head_commit_ids": driver.head_commit_ids, "ping": remote.ping,
                        "echo": lambda: echo_call(echoes[where])}
                for name, call in work.items():
                    figure = mean_call(call, calls)
                    best[where, name] = min(best.get((where, name), figure), figure)
        print(f"small remote calls, mean of {calls} calls, best of {rounds} rounds (us):")
        for where in remotes:
            echo_figure = best[where, "echo"]
            print(f"  {where}: echo {echo_figure * 1e6:.1f}")
            for name in ("commit_header", "commit_exists", "head_commit_ids", "ping"):
                print(f"    {name:16s} {best[where, name] * 1e6:8.1f}  ratio {best[where, name] / echo_figure:.2f}")
    finally:
        for remote in remotes.values():
            remote.close()
        for connection in echoes.values():
            connection.close()
        for server, cancelation in servers:
            cancelation.cancel()
            server.finish()
        echo.kill()
        echo.wait()


if __name__ == "__main__":
    main()
