"""Where the error of a failed dispatch goes: to the notifier's notify_dispatch_error
when it has one, else to sys.unraisablehook, never nowhere; the dispatch itself
returns normally and commits nothing. The error of the commit of `dispatch`, after its
callable returned, is raised instead."""
import signal
import sqlite3
import sys
import threading

import pytest

import zlzorun as z
from attachment_support import path, shop_registry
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


def served_file(tmp_path, definitions):
    """The path of a new file that holds the definitions, for a server."""
    path = str(tmp_path / "served.db")
    made = z.CommitDatabase.create(path)
    made.extend_definitions(definitions)
    made.close()
    return path


def connected(served):
    """A connection to the server, which takes the client in a step of its own thread."""
    stepping = threading.Thread(target=served.server.step, args=(10,))
    stepping.start()
    database = served.connect()
    stepping.join()
    return database


def test_a_write_to_a_dead_server_is_not_acknowledged_in_silence(tmp_path, shop, unraisable):
    definitions, label = shop
    path = served_file(tmp_path, definitions)
    store = z.CommitStore()
    with serving(path, "inet") as served:
        store.use(connected(served))
        store.dispatch_set("before", label, label.create_key(), "kept")
    # The server is gone: the next write fails, and says so.
    store.dispatch_set("after", label, label.create_key(), "lost")
    assert len(unraisable) == 1 and isinstance(unraisable[0].exc_value, z.ZorunError)
    reopened = z.CommitDatabase.open(path)
    assert [reopened.commit_header(commit_id).label() for commit_id in reopened.commit_ids()] == ["before"]


def test_over_a_closed_connection_dispatch_raises_its_commit_s_error_and_dispatch_set_reports_it(tmp_path, shop,
                                                                                                  unraisable):
    definitions, label = shop
    path = served_file(tmp_path, definitions)
    store = z.CommitStore()
    key = label.create_key()
    ran = []

    def mutate(mutating):
        ran.append(mutating.set(label, key, "x"))
        return "what the callable returned"
    with serving(path, "inet") as served:
        database = connected(served)
        store.use(database)
        assert store.dispatch("kept", mutate) == "what the callable returned"
        database.close()
        with pytest.raises(z.ZorunError, match=r"The connection to the server is closed\.$"):
            store.dispatch("raised", mutate)
        assert len(ran) == 2 and unraisable == []
        assert store.dispatch_set("reported", label, key, "y") is None
    assert len(unraisable) == 1 and str(unraisable[0].exc_value).endswith("The connection to the server is closed.")
    plain = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        assert plain.execute("SELECT label FROM zl_commit").fetchall() == [("kept",)]
    finally:
        plain.close()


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


class Departing(BaseException):
    """An exception that derives from BaseException alone."""


def notified_store(path, definitions):
    """A store over a new file and the notifier that it tells."""
    store = new_store(path, definitions)
    made = Notifier()
    store.set_notifier(z.CommitStoreNotifying.create(made))
    return store, made


@pytest.mark.parametrize("raised", [GeneratorExit, Departing])
def test_every_exception_that_is_no_exception_leaves_a_dispatch_callable(tmp_path, shop, unraisable, raised):
    store, made = notified_store(tmp_path / "a.db", shop[0])
    label = shop[1]

    def mutate(mutating):
        mutating.set(label, label.create_key(), "x")
        raise raised()

    with pytest.raises(raised):
        store.dispatch("departing", mutate)
    assert len(store.database().commit_ids()) == 0 and made.errors == [] and unraisable == []


WRONG_DISPATCHES = {
    # name: (the dispatch, given label, card, key and path, and its error)
    "dispatch_set of an int": (lambda store, label, card, key, path: store.dispatch_set("wrong", label, key, 5),
                               "expected type 'str', got 'int'"),
    "dispatch_diff of an int": (lambda store, label, card, key, path: store.dispatch_diff("wrong", label, key, 5),
                                "expected type 'str', got 'int'"),
    "dispatch_update of an int": (
        lambda store, label, card, key, path: store.dispatch_update("wrong", card, key, path("title"), 5),
        "expected type 'str', got 'int'"),
    "dispatch_update at a field the type lacks": (
        lambda store, label, card, key, path: store.dispatch_update("wrong", card, key, path("nosuch"), "x"),
        "the field nosuch is not defined"),
}


@pytest.mark.parametrize("dispatching", sorted(WRONG_DISPATCHES))
def test_a_value_or_path_that_does_not_fit_is_raised_by_the_dispatch_and_nothing_is_dispatched(tmp_path, unraisable,
                                                                                              dispatching):
    definitions, _, _, attachments = shop_registry()
    store, made = notified_store(tmp_path / "a.db", definitions.const())
    label = attachments["label"]
    dispatch, message = WRONG_DISPATCHES[dispatching]
    with pytest.raises(z.ZorunError, match=message):
        dispatch(store, label, attachments["card"], label.create_key(), path)
    assert len(store.database().commit_ids()) == 0 and made.errors == [] and unraisable == []
    assert not store.can_undo()
