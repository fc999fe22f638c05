"""Where the error of a failed dispatch goes: to the notifier's notify_dispatch_error
when it has one, else to sys.unraisablehook, never nowhere; the dispatch itself
returns normally and commits nothing."""
import signal
import sys
import threading

import pytest

import zlzorun as z
from attachment_support import shop_registry
from server_support import serving

METHODS = ["notify_database_did_open", "notify_database_did_close", "notify_state_did_change",
           "notify_definitions_did_change", "notify_dispatch_error", "notify_stop_live", "notify_reset_database",
           "notify_database_will_reset", "notify_database_did_reset"]


class Notifier:
    def __init__(self):
        self.errors = []
        for name in METHODS:
            setattr(self, name, lambda *arguments: None)
        self.notify_dispatch_error = lambda error: self.errors.append(error.message())


@pytest.fixture
def unraisable(monkeypatch):
    seen = []
    monkeypatch.setattr(sys, "unraisablehook", lambda report: seen.append(report))
    return seen


@pytest.fixture
def shop():
    definitions, _, _, attachments = shop_registry()
    return definitions.const(), attachments["label"]


def new_store(path, definitions):
    database = z.CommitDatabase.create(str(path))
    database.extend_definitions(definitions)
    store = z.CommitStore()
    store.use(database)
    return store


def fail_by_state(store, label):
    # A database and no state: the mutable state cannot be made.
    database = store.database()
    store.close()
    store.set_database(database)
    store.dispatch_set("no state", label, label.create_key(), "x")


def fail_in_callable(store, label):
    def mutate(mutating):
        mutating.set(label, label.create_key(), "x")
        raise RuntimeError("the callable failed")
    assert store.dispatch("raising", mutate) is None


FAILURES = {
    "dispatch_set without a state": (fail_by_state, "No state specified [mutableState]."),
    "dispatch of a raising callable": (fail_in_callable, "the callable failed"),
}


@pytest.mark.parametrize("notifier", ["none", "without notify_dispatch_error", "with notify_dispatch_error"])
@pytest.mark.parametrize("failure", sorted(FAILURES))
def test_a_failed_dispatch_reaches_the_notifier_or_the_unraisable_hook(tmp_path, shop, unraisable, notifier,
                                                                       failure):
    definitions, label = shop
    store = new_store(tmp_path / "a.db", definitions)
    made = None
    if notifier != "none":
        made = Notifier()
        store.set_notifier(z.CommitStoreNotifying.create(made))
        if notifier == "without notify_dispatch_error":
            del made.notify_dispatch_error
    commits = len(store.database().commit_ids())
    fail, message = FAILURES[failure]
    fail(store, label)
    assert len(store.database().commit_ids()) == commits
    if notifier == "with notify_dispatch_error":
        assert made.errors == [message] and unraisable == []
        return
    assert len(unraisable) == 1
    report = unraisable[0]
    assert isinstance(report.exc_value, z.ZorunError) and message in str(report.exc_value)
    assert "zlzorun.CommitStore" in str(report.object)


def test_a_write_to_a_dead_server_is_not_acknowledged_in_silence(tmp_path, shop, unraisable):
    definitions, label = shop
    path = str(tmp_path / "served.db")
    made = z.CommitDatabase.create(path)
    made.extend_definitions(definitions)
    made.close()
    store = z.CommitStore()
    with serving(path, "inet") as served:
        # The server takes the client in a step of its own thread.
        stepping = threading.Thread(target=served.server.step, args=(10,))
        stepping.start()
        store.use(served.connect())
        stepping.join()
        store.dispatch_set("before", label, label.create_key(), "kept")
    # The server is gone: the next write fails, and says so.
    store.dispatch_set("after", label, label.create_key(), "lost")
    assert len(unraisable) == 1 and isinstance(unraisable[0].exc_value, z.ZorunError)
    reopened = z.CommitDatabase.open(path)
    assert [reopened.commit_header(commit_id).label() for commit_id in reopened.commit_ids()] == ["before"]


@pytest.mark.parametrize("interruption", ["KeyboardInterrupt", "SystemExit", "SIGINT"])
def test_ctrl_c_or_an_exit_inside_a_dispatch_callable_ends_the_dispatch(tmp_path, shop, unraisable, interruption):
    definitions, label = shop
    store = new_store(tmp_path / "a.db", definitions)
    made = Notifier()
    store.set_notifier(z.CommitStoreNotifying.create(made))

    def mutate(mutating):
        mutating.set(label, label.create_key(), "x")
        if interruption == "SIGINT":
            signal.raise_signal(signal.SIGINT)
        elif interruption == "SystemExit":
            raise SystemExit(3)
        else:
            raise KeyboardInterrupt()
        return "not reached"

    previous = signal.signal(signal.SIGINT, signal.default_int_handler)
    try:
        with pytest.raises(SystemExit if interruption == "SystemExit" else KeyboardInterrupt):
            store.dispatch("interrupted", mutate)
    finally:
        signal.signal(signal.SIGINT, previous)
    # Nothing committed, and no error handed on: the interruption was the caller's.
    assert len(store.database().commit_ids()) == 0 and made.errors == [] and unraisable == []
    store.dispatch_set("after", label, label.create_key(), "kept")
    assert len(store.database().commit_ids()) == 1
