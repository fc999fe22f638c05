"""Calls that a signal handler makes while the main thread waits for a store another
thread holds: the store is never handed to the main thread while its handler runs, so a
handler that waits for a third thread, which itself waits for that store, ends as soon
as the holder lets go; and while the handler runs the main thread waits for nothing, so
another thread that asks for what the handler holds is not refused as a deadlock. The
threads meet in a fixed order (each waits until the one before it sleeps in its wait).
Each case runs in a child interpreter with a time-out, so that a hang fails it."""
import json

import pytest

from server_support import run_child

CHILD = r"""
import json, os, signal, sys, threading, time
import zlzorun as z
from attachment_support import shop_registry
from wait_support import FileLock

case, _, variant = sys.argv[1].partition(":")
handler_call, folder = sys.argv[2], sys.argv[3]
WAIT = 10
definitions, _, _, attachments = shop_registry()
label = attachments["label"]
key = label.create_key()
main_id = threading.main_thread().ident
main_native = threading.get_native_id()


def new_store(name):
    database = z.CommitDatabase.create(os.path.join(folder, name))
    database.extend_definitions(definitions.const())
    store = z.CommitStore()
    store.use(database)
    return store, database


def asleep(native_id):
    # Whether the thread sleeps in a futex wait (a lock's, the interpreter lock's),
    # seen twice 50 ms apart.
    def once():
        try:
            with open("/proc/self/task/%d/syscall" % native_id) as status:
                return status.read().split()[0] == "202"
        except OSError:
            return False
    return once() and not time.sleep(0.05) and once()


def until(condition):
    deadline = time.monotonic() + WAIT
    while not condition():
        if time.monotonic() > deadline:
            raise RuntimeError("the threads did not meet")
        time.sleep(0.01)


def in_thread(work):
    box = {}
    ready = threading.Event()

    def run():
        box["native"] = threading.get_native_id()
        ready.set()
        try:
            box["result"] = work()
        except BaseException as error:
            box["result"] = type(error).__name__ + ": " + str(error)
    thread = threading.Thread(target=run, daemon=True)
    thread.start()
    ready.wait(WAIT)
    return thread, box


def texts(database):
    return sorted(database.commit_header(commit_id).label() for commit_id in database.commit_ids())


def handler_waits_for_a_waiter_of_the_store():
    # W2 holds A in a callable; the main thread waits for A first; W1 holds B in a
    # callable and waits for A after it; the main thread's handler then calls B, which
    # waits for W1; W2 lets go of A last.
    a, a_database = new_store("a.db")
    b, b_database = new_store("b.db")
    a_free, w2_inside, handler_inside = threading.Event(), threading.Event(), threading.Event()

    def w2():
        a.dispatch("w2", lambda mutating: (w2_inside.set(), a_free.wait(WAIT), mutating.set(label, key, "w2")))
        return "done"

    def w1():
        b.dispatch("w1", lambda mutating: (a.dispatch_set("w1 inner", label, key, "w1"),
                                           mutating.set(label, key, "w1")))
        return "done"

    def handler(number, frame):
        handler_inside.set()
        if handler_call == "close":
            b.close()
        else:
            b.dispatch_set("handler", label, key, "handler")

    signal.signal(signal.SIGALRM, handler)
    w2_thread, w2_box = in_thread(w2)
    assert w2_inside.wait(WAIT)

    def meet():
        until(lambda: asleep(main_native))
        w1_thread, w1_box = in_thread(w1)
        until(lambda: asleep(w1_box["native"]))
        signal.pthread_kill(main_id, signal.SIGALRM)
        assert handler_inside.wait(WAIT)
        until(lambda: asleep(main_native))
        a_free.set()
        w1_thread.join(WAIT)
        return w1_box.get("result")
    meeting, meeting_box = in_thread(meet)
    started = time.monotonic()
    a.dispatch_set("main", label, key, "main")
    seconds = time.monotonic() - started
    meeting.join(WAIT)
    w2_thread.join(WAIT)
    return {"w1": meeting_box.get("result"), "w2": w2_box.get("result"), "seconds": seconds,
            "a": texts(a_database), "b": texts(b_database)}


def handler_holds_the_connection_while_the_file_is_locked():
    # A holds the store in a callable; the main thread waits for it; the main thread's
    # handler ("waited") first waits for the database's connection, which C holds while
    # another process keeps the file locked, and then (or "at once") holds it while a
    # process locks the file again; meanwhile A's commit asks for the connection.
    store, database = new_store("a.db")
    path = os.path.join(folder, "a.db")
    a_commits, a_inside = threading.Event(), threading.Event()
    handler_reads, second_locked = threading.Event(), threading.Event()
    first_lock, second = FileLock(path, "EXCLUSIVE"), []

    def a():
        store.dispatch("a", lambda mutating: (a_inside.set(), a_commits.wait(WAIT), mutating.set(label, key, "a")))
        return "done"

    def handler(number, frame):
        if variant == "waited":
            database.last_commit_id()  # waits for the connection that C holds
        assert second_locked.wait(WAIT)
        handler_reads.set()
        database.commit_ids()  # waits on the file, holding the connection

    signal.signal(signal.SIGALRM, handler)
    a_thread, a_box = in_thread(a)
    assert a_inside.wait(WAIT)
    c_thread, c_box = in_thread(lambda: len(database.commit_ids()) >= 0 and "done")

    def meet():
        until(lambda: asleep(main_native))
        time.sleep(0.5)  # C's read waits on the file, holding the connection
        signal.pthread_kill(main_id, signal.SIGALRM)
        if variant == "waited":
            time.sleep(0.3)  # the handler waits for the connection
        first_lock.release()
        c_thread.join(WAIT)
        second.append(FileLock(path, "EXCLUSIVE"))
        second_locked.set()
        assert handler_reads.wait(WAIT)
        time.sleep(0.3)  # the handler's read waits on the file, holding the connection
        a_commits.set()
        time.sleep(0.5)  # A's commit asks for the connection
        second[0].release()
    meeting, _ = in_thread(meet)
    store.dispatch_set("main", label, key, "main")
    meeting.join(WAIT)
    a_thread.join(WAIT)
    return {"a": a_box.get("result"), "c": c_box.get("result"), "texts": texts(database)}


CASES = {"handler waits for a waiter of the store": handler_waits_for_a_waiter_of_the_store,
         "handler holds the connection": handler_holds_the_connection_while_the_file_is_locked}
print("RESULT " + json.dumps(CASES[case]()), flush=True)
"""


def found_in_child(tmp_path, case, handler_call):
    status, out, err = run_child(CHILD, case, handler_call, tmp_path, timeout=60)
    assert status == 0, err[-3000:]
    [line] = [line for line in out.splitlines() if line.startswith("RESULT ")]
    return json.loads(line[len("RESULT "):])


@pytest.mark.parametrize("handler_call", ["close", "dispatch_set"])
def test_a_handler_that_waits_for_a_waiter_of_the_store_ends_when_the_holder_lets_go(tmp_path, handler_call):
    found = found_in_child(tmp_path, "handler waits for a waiter of the store", handler_call)
    assert found["w1"] == "done" and found["w2"] == "done", found
    # W1 had A before the main thread, whose handler waited for W1's B.
    assert found["a"] == ["main", "w1 inner", "w2"], found
    expected_b = ["w1"] if handler_call == "close" else ["handler", "w1"]
    assert found["b"] == expected_b, found


@pytest.mark.parametrize("case", ["waited", "at once"])
def test_a_handler_holding_the_connection_is_not_taken_for_a_waiter_of_the_store(tmp_path, case):
    found = found_in_child(tmp_path, "handler holds the connection:" + case, "-")
    assert found["a"] == "done" and found["c"] == "done", found
    assert found["texts"] == ["a", "main"], found
