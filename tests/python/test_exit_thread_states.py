"""The interpreter's end beside threads that Python does not know (a server's), which
call into Python with thread states the module makes for them: none is made once the
end has begun, so the end never frees one as it is made. And on Python 3.10, where
the end reads the interpreter lock's state through the layout of the release the
module was built against, a process that runs another release takes the end's bounded
wait instead of reading it."""
from server_support import run_child

# A server logging to a Python logger, each line on a client's server thread. An
# atexit callback registered before the module's import runs after the module's own
# (atexit runs the last registered first), once the end has begun: a client served
# then is answered, and its server thread logs nothing, as no thread state is made
# for it any more.
LATE_CLIENT_CODE = r"""
import atexit, json, os, sys, tempfile, threading, time


def at_end():
    before = len(lines)
    remote = z.CommitDatabaseRemote.connect_local(sock)
    remote.ping()
    remote.close()
    time.sleep(0.5)  # a server thread that got a thread state would have logged by now
    print(json.dumps({"before": pings(lines[:before]), "at end": pings(lines[before:])}), flush=True)


atexit.register(at_end)
import zlzorun as z

lines = []
pings = lambda logged: sum("CallPing" in line for line in logged)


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
