"""A close made while the interpreter ends (the __del__ of garbage that its last
collection finds) of a connection or a database that a daemon thread is waiting on:
the waiting thread is parked for good by the interpreter's end, and the close must
not wait for what it holds; the process ends with the main thread's exit code."""
import pytest

from server_support import run_child

CHILD = r"""
import os, socket, subprocess, sys, threading, time
import zlzorun as z
from attachment_support import shop_registry

kind, folder = sys.argv[1], sys.argv[2]
definitions, _, _, attachments = shop_registry()
label = attachments["label"]

# Holds the file's write lock until its input ends (with this process).
HOLDER = '''
import sqlite3, sys
plain = sqlite3.connect(sys.argv[1], isolation_level=None)
plain.execute("BEGIN IMMEDIATE")
print("locked", flush=True)
sys.stdin.read()
'''


class Closer:
    # Garbage in a cycle: only the collection at the interpreter's end runs __del__.
    def __init__(self, close):
        self.close, self.cycle = close, self

    def __del__(self):
        self.close()


if kind == "peer":
    listener = socket.create_server(("127.0.0.1", 0))
    remote = z.CommitDatabaseRemote.connect("127.0.0.1", str(listener.getsockname()[1]))
    peer, _ = listener.accept()
    threading.Thread(target=remote.ping, daemon=True).start()
    assert peer.recv(1)  # the request came: the ping waits for a reply that never comes
    Closer(remote.close)
else:
    path = os.path.join(folder, "a.db")
    database = z.CommitDatabase.create(path)
    database.extend_definitions(definitions.const())
    store = z.CommitStore()
    store.use(database)
    holder = subprocess.Popen([sys.executable, "-c", HOLDER, path], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              text=True)
    assert holder.stdout.readline() == "locked\n"
    threading.Thread(target=lambda: store.dispatch_set("waits", label, label.create_key(), "x"), daemon=True).start()
    time.sleep(0.5)  # the commit waits for the file's lock by now (or is about to)
    Closer(database.close)
print("exiting", flush=True)
sys.exit(3)
"""


@pytest.mark.parametrize("kind", ["peer", "file"])
def test_a_close_at_the_interpreters_end_never_waits_for_a_parked_thread(tmp_path, kind):
    code, out, err = run_child(CHILD, kind, tmp_path, timeout=60)
    assert (code, out) == (3, "exiting\n"), err[-3000:]
