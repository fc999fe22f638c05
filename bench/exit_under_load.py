"""Runs children under load (on two CPUs with two busy loops beside them), each with
daemon threads inside dispatch callables, notifiers, sync loggers and remote waits when
its main thread calls sys.exit(3) after 0.3 to 1.5 s, and counts how the children end.
A tool, not a test: python bench/exit_under_load.py [COUNT] (the module of the
interpreter that runs it; ZORUN_TESTING_MODULE_DIR is not needed)."""
import collections
import os
import subprocess
import sys
import tempfile
import time

CHILD = r"""
import os, random, socket, sys, threading, time
import zlzorun as z
from attachment_support import shop_registry

folder = sys.argv[1]
random.seed(int(sys.argv[2]))
definitions, _, _, attachments = shop_registry()
label = attachments["label"]
store = z.CommitStore()
database = z.CommitDatabase.create(os.path.join(folder, "a.db"))
database.extend_definitions(definitions.const())
store.use(database)


class Notifier:
    pass


notifier = Notifier()
for name in dir(z.CommitStoreNotifying):
    if name.startswith("notify_"):
        setattr(notifier, name, lambda *arguments: None)
store.set_notifier(z.CommitStoreNotifying.create(notifier))


class Logger:
    def log(self, level, message):
        pass


def forever(step):
    def run():
        while True:
            step()
    threading.Thread(target=run, daemon=True).start()


def mutate(mutating):
    mutating.set(label, label.create_key(), "x" * random.randint(1, 100))


source = z.CommitDatabase.create(os.path.join(folder, "source.db"))
source.extend_definitions(definitions.const())
synchronizer = z.CommitSynchronizer(source.commit_databasing(), database.commit_databasing(), mode="Fetch")


def commit_and_sync():
    mutable = z.CommitMutableState(source.initial_state())
    mutate(mutable.attachment_mutating())
    source.commit_mutations("s", mutable)
    synchronizer.sync(logging=z.Logging.create(Logger()))


listener = socket.create_server(("127.0.0.1", 0))
remote = z.CommitDatabaseRemote.connect("127.0.0.1", str(listener.getsockname()[1]))
peer, _ = listener.accept()

forever(lambda: store.dispatch_set("set", label, label.create_key(), "x"))
forever(lambda: store.dispatch("dispatch", mutate))
forever(commit_and_sync)
forever(synchronizer.sync)
threading.Thread(target=remote.ping, daemon=True).start()
time.sleep(random.uniform(0.3, 1.5))
sys.exit(3)
"""


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 200
    cpus = ["taskset", "-c", "0,1"]
    busy = [subprocess.Popen(cpus + [sys.executable, "-c", "while True: pass"]) for _ in range(2)]
    # The tests' registry of attachments.
    environment = dict(os.environ, PYTHONPATH=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                                           "python"))
    codes = collections.Counter()
    failures = []
    started = time.monotonic()
    try:
        for index in range(count):
            with tempfile.TemporaryDirectory() as folder:
                child = subprocess.Popen(cpus + [sys.executable, "-c", CHILD, folder, str(index)],
                                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=environment)
                try:
                    _, err = child.communicate(timeout=60)
                    code = child.returncode
                except subprocess.TimeoutExpired:
                    child.kill()
                    _, err = child.communicate()
                    code = "hang"
            codes[code] += 1
            if code != 3:
                failures.append((index, code, err[-500:]))
    finally:
        for loop in busy:
            loop.kill()
            loop.wait()
    print("%d children in %.0f s: %s" % (count, time.monotonic() - started,
                                         ", ".join("%s: %d" % item for item in sorted(codes.items(), key=str))))
    for index, code, err in failures[:5]:
        print("child %d ended with %s:\n%s" % (index, code, err))
    return 0 if codes[3] == count else 1


if __name__ == "__main__":
    sys.exit(main())
