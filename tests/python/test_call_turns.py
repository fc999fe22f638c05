"""Calls that share a connection or a store take turns: beside a thread that dispatches
through a store in a loop, the main thread's and another thread's calls on the same
database object and on the same store each get their turn within a few of the loop's
dispatches, over a server of this test run and on a file. The verdict counts the loop's
dispatches made during each call; the loop stops after a bounded number, so that a call
kept out for ever ends too (and fails). The interpreter lock switches threads every
0.5 ms meanwhile, so that its own turns (every 5 ms by default, several dispatches on a
fast file) count for little beside the module's."""
import os
import sys
import threading

import pytest

import zlzorun as z
from attachment_support import shop_registry
from server_support import private_folder, serving

# The loop's dispatches during one call that still count as its turn, and the most the
# loop makes before it stops waiting for the calls to end.
MOST_DISPATCHES_DURING_A_CALL = 20
LOOP_LIMIT = 3000
CALLS = 5

definitions, _, _, attachments = shop_registry()
label = attachments["label"]


class DispatchLoop:
    """A thread that dispatches through the store until stopped (or LOOP_LIMIT times)."""

    def __init__(self, store):
        self.store, self.count, self.stopped = store, 0, False
        self.key = label.create_key()
        self.started = threading.Event()
        self.thread = threading.Thread(target=self.run, daemon=True)

    def run(self):
        while not self.stopped and self.count < LOOP_LIMIT:
            self.store.dispatch_set("loop", label, self.key, str(self.count))
            self.count += 1
            if self.count == 3:
                self.started.set()
        self.started.set()

    def __enter__(self):
        self.thread.start()
        assert self.started.wait(30)
        return self

    def __exit__(self, *exception):
        self.stopped = True
        self.thread.join(60)
        assert not self.thread.is_alive()

    def dispatches_during(self, call):
        before = self.count
        call()
        return self.count - before


@pytest.fixture
def short_switch_interval():
    before = sys.getswitchinterval()
    sys.setswitchinterval(0.0005)
    yield
    sys.setswitchinterval(before)


@pytest.fixture(params=["served", "file"])
def shared(request, short_switch_interval):
    """(database object, store over it) that the loop and the calls share."""
    folder = private_folder()
    path = os.path.join(folder, "turns.db")
    database = z.CommitDatabase.create(path)
    database.extend_definitions(definitions.const())
    database.close()
    try:
        if request.param == "served":
            with serving(path, "local") as served:
                stop = threading.Event()
                stepper = threading.Thread(target=lambda: [served.server.step(1) for _ in iter(stop.is_set, True)])
                stepper.start()
                try:
                    database = served.connect()
                    yield database, use(database)
                    database.close()
                finally:
                    stop.set()
                    stepper.join(30)
        else:
            database = z.CommitDatabase.open(path)
            yield database, use(database)
            database.close()
    finally:
        for name in os.listdir(folder):
            os.remove(os.path.join(folder, name))
        os.rmdir(folder)


def use(database):
    store = z.CommitStore()
    store.use(database)
    return store


@pytest.mark.parametrize("on", ["main thread", "another thread"])
def test_calls_beside_a_dispatching_loop_get_their_turn(shared, on):
    database, store = shared
    key = label.create_key()
    calls = {
        "database object": lambda: database.last_commit_id(),
        "store": lambda: store.dispatch_set("call", label, key, "call"),
    }
    most = {}
    with DispatchLoop(store) as loop:
        for name, call in calls.items():
            if on == "main thread":
                counts = [loop.dispatches_during(call) for _ in range(CALLS)]
            else:
                counts = []
                caller = threading.Thread(
                    target=lambda: counts.extend(loop.dispatches_during(call) for _ in range(CALLS)))
                caller.start()
                caller.join(60)
                assert not caller.is_alive()
            most[name] = max(counts)
        assert loop.count < LOOP_LIMIT, most
    assert all(count <= MOST_DISPATCHES_DURING_A_CALL for count in most.values()), most
    # The calls' dispatch made its commit among the loop's.
    assert store.attachment_getting().get(label, key) == "call"
