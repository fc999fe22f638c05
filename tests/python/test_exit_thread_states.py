"""The interpreter's end beside threads that Python does not know (a server's), which
call into Python with thread states the module makes for them: none is made once the
end has begun, so the end never frees one as it is made. And on Python 3.10, where
the end reads the interpreter lock's state through the layout of the release the
module was built against, a process that runs another release takes the end's bounded
wait instead of reading it."""
import sys
import time

import pytest

from server_support import run_child
from test_exit_closes import IN_C_CODE

# A server on a local socket in the folder sys.argv[1] names, stepped by a daemon
# thread, logging into the list lines; the code before it imports os, sys, tempfile,
# threading and time, and zlzorun as z.
SERVING = r"""
lines = []


class Lines:
    def log(self, level, message):
        lines.append(message)


folder = tempfile.mkdtemp(dir=sys.argv[1])
served = os.path.join(folder, "served.db")
z.CommitDatabase.create(served).close()
sock = os.path.join(folder, "commits.sock")
server = z.CommitDatabaseServer(served, z.Socket.create_passive_local(sock), z.Logging.create(Lines()),
                                z.Cancelation(), finish_grace_period=1)
server.start()
threading.Thread(target=lambda: [server.step(1) for _ in iter(int, 1)], daemon=True).start()
"""

# The server logs each line on a client's server thread. An atexit callback registered
# before the module's import runs after the module's own (atexit runs the last
# registered first), once the end has begun: a client served then is answered, and
# its server thread logs nothing, as no thread state is made for it any more.
LATE_CLIENT_CODE = r"""
import atexit, json, os, sys, tempfile, threading, time


def at_end():
    before = len(lines)
    remote = z.CommitDatabaseRemote.connect_local(sock)
    remote.ping()
    remote.close()
    time.sleep(0.5)  # a server thread that got a thread state would have logged by now
    print(json.dumps({"before": pings(lines[:before]), "at end": pings(lines[before:])}), flush=True)


pings = lambda logged: sum("CallPing" in line for line in logged)
atexit.register(at_end)
import zlzorun as z
""" + SERVING + r"""
remote = z.CommitDatabaseRemote.connect_local(sock)
remote.ping()
remote.close()
deadline = time.monotonic() + 20
while not pings(lines) and time.monotonic() < deadline:
    time.sleep(0.01)
"""


def test_a_server_thread_makes_no_python_thread_state_once_the_interpreter_ends(tmp_path):
    code, out, err = run_child(LATE_CLIENT_CODE, tmp_path, timeout=60)
    assert code == 0, err[-3000:]
    assert out.splitlines()[-1] == '{"before": 1, "at end": 0}', (out, err[-3000:])


# The exit of test_exit_closes.py beside daemon threads inside a long query of Python's
# sqlite3 (C code that let the interpreter lock go), the module imported while
# sys.hexversion names another release than the one it was built against (as a later
# 3.10.x answers): the end cannot tell such a thread from one between two waits for the
# lock without reading the lock's state, and waits for them within its bound (2 s).
# With the release built against it does not wait.
OTHER_RELEASE_CODE = IN_C_CODE.replace("import zlzorun\n", """
running = sys.hexversion
sys.hexversion = running + 1
import zlzorun
sys.hexversion = running
""")


@pytest.mark.skipif(sys.version_info[:2] != (3, 10), reason="only Python 3.10's end reads the interpreter lock's state")
def test_on_another_3_10_release_the_end_takes_its_bounded_wait_without_reading_the_lock():
    assert OTHER_RELEASE_CODE != IN_C_CODE
    code, out, err = run_child(OTHER_RELEASE_CODE, timeout=60)
    ended = time.monotonic()
    assert code == 3, err[-3000:]
    assert 1.5 < ended - float(out) < 6.0


# The interpreter's end while tracemalloc traces, or while an allocator hook takes the
# interpreter lock as tracemalloc's does: a server thread making its thread state
# (for a line it logs to Python, as clients come and go all the time) then waits for
# that lock with the mutex of the making held, and the end, noting that no state is
# made any more, waits for that mutex with the interpreter lock given up. No thread is
# then still in the making when the end begins to end threads (one ended there, in
# code that may not be unwound, ended the process). Each of the children exits with
# the main thread's code; a hang is killed at its time-out.
TRACED_EXIT_CODE = r"""
import os, sys, tempfile, threading, time, tracemalloc
import zlzorun as z
""" + SERVING + r"""

def come_and_go():
    while True:
        remote = z.CommitDatabaseRemote.connect_local(sock)
        remote.ping()
        remote.close()


for _ in range(4):
    threading.Thread(target=come_and_go, daemon=True).start()
deadline = time.monotonic() + 20
while len(lines) < 20 and time.monotonic() < deadline:
    time.sleep(0.01)
if sys.argv[2] == "tracemalloc":
    tracemalloc.start()
else:
    import _zlzorun_testing
    _zlzorun_testing.lock_taking_allocator(True)
time.sleep(0.2)
print("exiting", len(lines) >= 20, flush=True)
sys.exit(3)
"""


@pytest.mark.parametrize("hook", ["tracemalloc", "lock-taking allocator"])
def test_the_end_beside_server_threads_making_states_under_an_allocator_hook_exits(tmp_path, hook):
    outcomes = [run_child(TRACED_EXIT_CODE, tmp_path, hook, timeout=60) for _ in range(5)]
    assert [(code, out) for code, out, _ in outcomes] == [(3, "exiting True\n")] * 5, [err[-2000:] for *_, err in outcomes]
