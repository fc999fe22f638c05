"""Python code that the module runs (a dispatch callable, a notifier, a sequence's
__getitem__, a logging handler) while other threads call the module: only what that
code was handed is locked, so a worker thread making a value, another store over
another file, or a logger's handler never waits for it; the store's own lock keeps
another thread's call on the same store out of a dispatch until its commit. Each case
runs in a child interpreter with a timeout, so that a deadlock fails it."""
import subprocess
import sys

import pytest

from server_support import python_environment

CHILD = r"""
import logging, os, subprocess, sys, threading, time
import zlzorun as z
from attachment_support import shop_registry
from definitions_support import SHOP
from wait_support import WRITE_LOCK_HOLDER

case, folder = sys.argv[1], sys.argv[2]
# How long a thread is waited for before the case counts it stuck.
WAIT = 10
definitions, _, _, attachments = shop_registry()
label = attachments["label"]
key = label.create_key()


def in_worker(work):
    # What work returns on another thread, waited for; "stuck" when it does not end.
    box = []
    worker = threading.Thread(target=lambda: box.append(work()), daemon=True)
    worker.start()
    worker.join(WAIT)
    return box[0] if box else "stuck"


def new_store(name, notifier=None):
    database = z.CommitDatabase.create(os.path.join(folder, name))
    database.extend_definitions(definitions.const())
    store = z.CommitStore()
    if notifier is not None:
        store.set_notifier(z.CommitStoreNotifying.create(notifier))
    store.use(database)
    return store


def text_of(store):
    return store.attachment_getting().get(label, key)


def dispatch_hands_a_value_to_a_worker():
    store = new_store("a.db")
    made = []

    def mutate(mutating):
        made.append(in_worker(lambda: z.ValueInt32(1)))
        mutating.set(label, key, "done")

    store.dispatch("worker", mutate)
    return made == [z.ValueInt32(1)] and text_of(store) == "done"


def sequence_item_made_by_a_worker():
    class Items:
        def __len__(self):
            return 3

        def __getitem__(self, index):
            if index >= 3:
                raise IndexError(index)
            made = in_worker(lambda: z.ValueInt32(index))
            if made != z.ValueInt32(index):
                raise RuntimeError("the worker is stuck")
            return index

    numbers = z.TypeVector(z.Type.INT32)
    return z.Value.create(numbers, Items()) == z.Value.create(numbers, [0, 1, 2])


def handler_formats_a_value_while_the_bridge_logs():
    class Formatting(logging.Handler):
        def __init__(self):
            super().__init__()
            self.lines = []
            self.inside = threading.Event()

        def emit(self, record):
            # Runs holding the handler's lock.
            if record.getMessage() == "from python":
                self.inside.set()
                time.sleep(0.3)  # the bridge's call reaches the handler's lock meanwhile
                self.lines.append(repr(z.ValueInt32(1)))
            else:
                self.lines.append(record.getMessage())

    logger = logging.getLogger("store-locks")
    logger.propagate = False
    logger.setLevel(logging.DEBUG)
    handler = Formatting()
    logger.addHandler(handler)
    bridge = z.Logging.create(logger)
    from_module = threading.Thread(target=lambda: handler.inside.wait(WAIT) and bridge.info("from the module"),
                                   daemon=True)
    from_python = threading.Thread(target=lambda: logger.info("from python"), daemon=True)
    from_module.start()
    from_python.start()
    from_python.join(WAIT)
    from_module.join(WAIT)
    return not from_python.is_alive() and not from_module.is_alive() and sorted(handler.lines) == sorted(
        [repr(z.ValueInt32(1)), "from the module"])


def nested_calls(store):
    # Calls into the store whose Python code runs, and through it into its database.
    return [store.has_state(), store.state() is not None, not store.can_redo(),
            store.database().commit_exists(store.state().commit_id()) or not store.state().commit_id().is_valid()]


def dispatch_calls_its_store_while_another_store_commits():
    own, other = new_store("a.db"), new_store("b.db")
    seen = []

    def mutate(mutating):
        seen.extend(nested_calls(own))
        seen.append(in_worker(lambda: other.dispatch_set("other", label, key, "b") or text_of(other)))
        mutating.set(label, key, "a")

    own.dispatch("own", mutate)
    return seen == [True] * 4 + ["b"] and text_of(own) == "a"


def notifier_calls_its_store_while_another_file_is_read():
    other = z.CommitDatabase.create(os.path.join(folder, "b.db"))
    seen = []

    class Notifier:
        def __init__(self):
            for name in ["notify_database_did_open", "notify_database_did_close", "notify_definitions_did_change",
                         "notify_dispatch_error", "notify_stop_live", "notify_reset_database",
                         "notify_database_will_reset", "notify_database_did_reset"]:
                setattr(self, name, lambda *arguments: None)

        def notify_state_did_change(self):
            seen.append(nested_calls(own) + [in_worker(lambda: len(other.commit_ids())) != "stuck"])

    own = new_store("a.db", Notifier())
    own.dispatch_set("own", label, key, "a")
    return seen != [] and all(calls == [True] * 5 for calls in seen) and text_of(own) == "a"


def files_used_by_two_threads_never_wait():
    own, other = new_store("a.db"), new_store("b.db")
    committed = threading.Event()
    waited = []

    def mutate(mutating):
        waited.append(committed.wait(WAIT))
        mutating.set(label, key, "a")

    def other_commit():
        other.dispatch_set("other", label, key, "b")
        committed.set()

    holding = threading.Thread(target=lambda: own.dispatch("own", mutate), daemon=True)
    committing = threading.Thread(target=other_commit, daemon=True)
    holding.start()
    committing.start()
    holding.join(WAIT + 5)
    committing.join(WAIT + 5)
    return waited == [True] and text_of(own) == "a" and text_of(other) == "b"


def same_store_waits_for_the_dispatch():
    store = new_store("a.db")
    order = []
    later = threading.Thread(target=lambda: (store.dispatch_set("later", label, key, "later"),
                                             order.append("later")), daemon=True)

    def mutate(mutating):
        later.start()
        later.join(0.3)
        # The other thread's dispatch waits for the store until this one commits.
        order.append("waiting" if later.is_alive() else "came between")
        mutating.set(label, key, "first")

    store.dispatch("first", mutate)
    order.append("committed")
    later.join(WAIT)
    ids, current = store.undo_stack_ids()
    labels = [store.database().commit_header(commit_id).label() for commit_id in ids]
    return order == ["waiting", "committed", "later"] and labels == ["first", "later"]


def sync_logger_reads_the_receiving_file_on_a_worker():
    source = new_store("a.db")
    for text in ["a", "b", "c"]:
        source.dispatch_set("set " + text, label, key, text)
    target = z.CommitDatabase.create(os.path.join(folder, "b.db"))
    lines, reads = [], []

    class Recorder:
        def log(self, level, message):
            lines.append(message)
            # The sync's transaction on the receiving file is open now and then: a
            # worker's read of that file must still be answered.
            reads.append(in_worker(lambda: len(target.commit_ids())))

    synchronizer = z.CommitSynchronizer(source.database().commit_databasing(), target.commit_databasing(),
                                        mode="Fetch")
    synchronizer.sync(logging=z.Logging.create(Recorder()))
    commits = [line for line in lines if line.startswith("fetch:commit ")]
    return ("stuck" not in reads and len(commits) == len(source.database().commit_ids())
            and set(target.commit_ids()) == set(source.database().commit_ids()))


def both_inside(work_a, work_b):
    # Runs work_a and work_b on two threads, each once both have begun (a barrier
    # handed to each); what each returned, or "stuck", and the seconds from the barrier.
    barrier = threading.Barrier(2, timeout=WAIT)
    passed = []
    box = {}

    def run(name, work):
        box[name] = work(lambda: passed.append(time.monotonic()) if barrier.wait() == 0 else None)

    threads = [threading.Thread(target=run, args=(name, work), daemon=True)
               for name, work in (("a", work_a), ("b", work_b))]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join(WAIT)
    ended = time.monotonic()
    return box.get("a", "stuck"), box.get("b", "stuck"), ended - passed[0] if passed else None


def reads_of(store):
    return [store.has_database(), store.has_state(), store.state() is not None, store.database() is not None,
            store.definitions() is not None, store.can_undo(), store.can_redo(), store.undo_stack_ids()[1],
            store.notifier() is None]


def dispatch_reads_the_other_store_while_it_dispatches():
    a, b = new_store("a.db"), new_store("b.db")
    a.dispatch_set("first", label, key, "a")

    def reading(own, other):
        def work(meet):
            seen = []

            def mutate(mutating):
                meet()
                seen.append(reads_of(other))
                mutating.set(label, key, "read")
            own.dispatch("reading", mutate)
            return seen
        return work
    seen_a, seen_b, _ = both_inside(reading(a, b), reading(b, a))
    # Each read answers at once (the other store's commit may have come before it or not).
    return (len(seen_a) == 1 and len(seen_b) == 1
            and all(reads[:5] == [True] * 5 and not reads[6] and reads[8] for reads in seen_a + seen_b)
            and text_of(a) == "read" and text_of(b) == "read")


def callables_dispatching_on_each_others_store():
    a, b = new_store("a.db"), new_store("b.db")

    def crossing(own, other, name):
        def work(meet):
            refused = []

            def mutate(mutating):
                meet()
                try:
                    other.dispatch_set("inner " + name, label, key, "inner " + name)
                except z.ZorunError as error:
                    refused.append(str(error))
                mutating.set(label, key, "outer " + name)
            own.dispatch("outer " + name, mutate)
            return refused
        return work
    refused_a, refused_b, seconds = both_inside(crossing(a, b, "a"), crossing(b, a, "b"))
    if "stuck" in (refused_a, refused_b):
        return "stuck"
    [deadlock] = refused_a + refused_b
    # The refused thread's inner dispatch left nothing; the other's committed after it.
    winner, loser = ("b", "a") if refused_a else ("a", "b")
    labels = {name: sorted(store.database().commit_header(commit_id).label()
                           for commit_id in store.database().commit_ids()) for name, store in (("a", a), ("b", b))}
    print("deadlock seconds", seconds, flush=True)
    # At once, not after a wait for a lock (the threads' joins give up after WAIT s).
    return ("deadlock: " in deadlock and seconds < WAIT / 2
            and labels[loser] == sorted(["outer " + loser, "inner " + winner])
            and labels[winner] == ["outer " + winner])


def synchronized_stores(mode):
    # A store over a file with one commit, a new target file and a synchroniser of them.
    source = new_store("a.db")
    source.dispatch_set("first", label, key, "first")
    target = z.CommitDatabase.create(os.path.join(folder, "b.db"))
    return source, target, z.CommitSynchronizer(source.database().commit_databasing(), target.commit_databasing(),
                                                mode=mode)


def sync_logger_calls_a_store_whose_dispatch_syncs():
    source, _, synchronizer = synchronized_stores("Sync")
    logger_inside, dispatch_inside = threading.Event(), threading.Event()
    outcome = {}

    class Recorder:
        def log(self, level, message):
            if not logger_inside.is_set():
                logger_inside.set()
                dispatch_inside.wait(WAIT)
                # The store's dispatch holds its lock and waits for this sync.
                source.dispatch_set("from the logger", label, key, "logger")
                outcome["logger"] = "done"

    def mutate(mutating):
        logger_inside.wait(WAIT)
        dispatch_inside.set()
        synchronizer.sync()
        mutating.set(label, key, "dispatch")
        outcome["dispatch"] = "done"

    syncing = threading.Thread(target=lambda: synchronizer.sync(logging=z.Logging.create(Recorder())), daemon=True)
    syncing.start()
    dispatching = threading.Thread(target=lambda: source.dispatch("syncing", mutate), daemon=True)
    dispatching.start()
    syncing.join(WAIT)
    dispatching.join(WAIT)
    return outcome == {"logger": "done", "dispatch": "done"} and text_of(source) == "logger"


def sync_logger_waits_for_a_sync_of_another_thread():
    source, target, synchronizer = synchronized_stores("Fetch")
    other = []

    class Recorder:
        def log(self, level, message):
            if not other:
                other.append(in_worker(lambda: synchronizer.sync().need_transmit))

    synchronizer.sync(logging=z.Logging.create(Recorder()))
    return other != ["stuck"] and set(target.commit_ids()) == set(source.database().commit_ids())


def definitions_read_while_another_thread_s_commit_waits_on_the_file():
    store = new_store("a.db")
    path = os.path.join(folder, "a.db")
    wider, item, _, _ = shop_registry()
    wider.create_attachment(SHOP, "extra", item, z.Type.STRING)
    store.extend_definitions(wider.const())
    store.use_commit(store.state().commit_id())
    on_file = z.CommitDatabase.open(path, True).definitions().hexdigest()
    holder = subprocess.Popen([sys.executable, "-c", WRITE_LOCK_HOLDER, path], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, text=True)
    assert holder.stdout.readline() == "locked\n"
    committing = threading.Event()

    def mutate(mutating):
        mutating.set(label, key, "waited")
        committing.set()

    dispatching = threading.Thread(target=lambda: store.dispatch("waits", mutate), daemon=True)
    dispatching.start()
    committing.wait(WAIT)
    # By now the dispatch most likely waits inside its commit for the other process's
    # lock, holding its database's lock; the reads answer at once either way.
    time.sleep(0.2)
    seen = in_worker(lambda: (store.definitions().hexdigest(), reads_of(store)))
    holder.stdin.write("\n")
    holder.stdin.flush()
    holder.wait(WAIT)
    dispatching.join(WAIT)
    return (seen != "stuck" and seen[0] == on_file and seen[1][:5] == [True] * 5
            and text_of(store) == "waited")


CASES = {
    "definitions read while another thread's commit waits on the file":
        definitions_read_while_another_thread_s_commit_waits_on_the_file,
    "dispatch reads the other store while it dispatches": dispatch_reads_the_other_store_while_it_dispatches,
    "callables dispatching on each other's store": callables_dispatching_on_each_others_store,
    "sync logger calls a store whose dispatch syncs": sync_logger_calls_a_store_whose_dispatch_syncs,
    "sync logger waits for a sync of another thread": sync_logger_waits_for_a_sync_of_another_thread,
    "sync logger reads the receiving file on a worker": sync_logger_reads_the_receiving_file_on_a_worker,
    "dispatch hands a value to a worker": dispatch_hands_a_value_to_a_worker,
    "sequence item made by a worker": sequence_item_made_by_a_worker,
    "handler formats a value while the bridge logs": handler_formats_a_value_while_the_bridge_logs,
    "dispatch calls its store while another store commits": dispatch_calls_its_store_while_another_store_commits,
    "notifier calls its store while another file is read": notifier_calls_its_store_while_another_file_is_read,
    "files used by two threads never wait": files_used_by_two_threads_never_wait,
    "same store waits for the dispatch": same_store_waits_for_the_dispatch,
}
print("RESULT", CASES[case](), flush=True)
"""


@pytest.mark.parametrize("case", [
    "dispatch hands a value to a worker", "sequence item made by a worker",
    "handler formats a value while the bridge logs", "dispatch calls its store while another store commits",
    "notifier calls its store while another file is read", "files used by two threads never wait",
    "same store waits for the dispatch", "sync logger reads the receiving file on a worker",
    "dispatch reads the other store while it dispatches", "callables dispatching on each other's store",
    "sync logger calls a store whose dispatch syncs", "sync logger waits for a sync of another thread",
    "definitions read while another thread's commit waits on the file",
])
def test_python_code_run_by_the_module_beside_other_threads(tmp_path, case):
    child = subprocess.Popen([sys.executable, "-c", CHILD, case, str(tmp_path)], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True, env=python_environment())
    try:
        out, err = child.communicate(timeout=60)
    except subprocess.TimeoutExpired:
        child.kill()
        out, err = child.communicate(timeout=10)
        pytest.fail("the child hangs: %r %r" % (out[-2000:], err[-2000:]))
    assert child.returncode == 0, err[-3000:]
    assert "RESULT True" in out.splitlines(), (out[-2000:], err[-2000:])
