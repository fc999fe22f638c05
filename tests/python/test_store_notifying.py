"""The store notification bridge: one call per notification, the dispatch error as a
zlzorun.Error, raised errors cleared, and the notifier kept alive by its bridge."""
import gc
import sys
import threading
import weakref

import _zlzorun_testing as testing
import zlzorun

METHODS = ["notify_database_did_open", "notify_database_did_close", "notify_state_did_change",
           "notify_definitions_did_change", "notify_dispatch_error", "notify_stop_live", "notify_reset_database",
           "notify_database_will_reset", "notify_database_did_reset"]


class Recorder:
    def __init__(self, raising=False):
        self.calls = []
        self.lock = threading.Lock()
        for name in METHODS:
            setattr(self, name, self._recorder(name, raising))

    def _recorder(self, name, raising):
        def record(*args):
            with self.lock:
                self.calls.append((name, args))
            if raising:
                raise ValueError(name)
            return "ignored"
        return record


def test_every_notification_calls_its_method_once():
    recorder = Recorder()
    testing.notify_all(recorder)
    assert [name for name, _ in recorder.calls] == METHODS
    assert all(args == () for name, args in recorder.calls if name != "notify_dispatch_error")
    (error,) = dict(recorder.calls)["notify_dispatch_error"]
    # The test module's own copy of the class zlzorun.Error.
    assert type(error) is testing.Error and type(error).__name__ == "Error"
    assert (error.component(), error.domain(), error.code(), error.message()) == (
        "Zorun.Testing", "TestingErrors", 7, "dispatch failed")
    assert error.hostname() and error.process_name()


def test_raising_and_missing_methods_are_cleared(monkeypatch):
    # A dispatch error that no notifier takes goes to sys.unraisablehook, once.
    reported = []
    monkeypatch.setattr(sys, "unraisablehook", lambda report: reported.append(report))
    raising = Recorder(raising=True)
    testing.notify_all(raising)
    assert len(raising.calls) == len(METHODS)
    assert reported == []
    testing.notify_all(object())
    assert [(type(report.exc_value), report.object) for report in reported] == [
        (zlzorun.ZorunError, "a dispatch of zlzorun.CommitStore (no notifier took its error)")]
    assert "dispatch failed" in str(reported[0].exc_value)
    assert testing.notify_with_pending_error(raising).args == ("kept",)


def test_notifications_from_other_threads():
    recorder = Recorder()
    testing.notify_from_threads(recorder, 4, 50)
    assert len(recorder.calls) == 200


def test_the_bridge_keeps_its_notifier_alive():
    recorder = Recorder()
    calls = recorder.calls
    capsule = testing.hold_notifier(recorder)
    del recorder
    gc.collect()
    testing.notify_held(capsule)
    assert [name for name, _ in calls] == ["notify_state_did_change"]


def test_releasing_the_bridge_releases_its_notifier():
    recorder = Recorder()
    watched = weakref.ref(recorder)
    capsule = testing.hold_notifier(recorder)
    del recorder
    gc.collect()
    assert watched() is not None
    del capsule
    gc.collect()
    assert watched() is None
