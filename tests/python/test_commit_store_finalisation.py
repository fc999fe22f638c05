"""An interpreter that ends while a commit store, its Python notifier, a dispatched
callable's store or a synchroniser's logger are still alive exits cleanly: no crash,
no hang (each child is bounded by a time-out), no output on stderr."""
import sqlite3
import subprocess
import sys
import textwrap
import time

import pytest

PRELUDE = textwrap.dedent("""
    import sys
    import zlzorun as z
    sys.path.insert(0, {support!r})
    from attachment_support import shop_registry

    PROTOCOL = ["notify_database_did_open", "notify_database_did_close", "notify_state_did_change",
                "notify_definitions_did_change", "notify_dispatch_error", "notify_stop_live",
                "notify_reset_database", "notify_database_will_reset", "notify_database_did_reset"]

    class Notifier:
        def __init__(self, store=None):
            self.store = store  # may close a cycle through the store
            self.seen = []
            for name in PROTOCOL:
                setattr(self, name, lambda *arguments, name=name: self.seen.append(name))

    definitions, _, _, attachments = shop_registry()
    label = attachments["label"]
    database = z.CommitDatabase.create({path!r})
    database.extend_definitions(definitions.const())

    def edit(store, text):
        mutable = store.mutable_state()
        mutable.attachment_mutating().set(label, label.create_key(), text)
        store.commit_mutations("set " + text, mutable)
""")

CASES = {
    # The process-wide store keeps the notifier and the database past the interpreter.
    "process-wide store": """
        store = z.CommitStore.instance()
        store.set_notifier(z.CommitStoreNotifying.create(Notifier()))
        store.use(database)
        edit(store, "a")
        store.undo()
        store.redo()
    """,
    # A store and its notifier that refer to each other, left to the final collection.
    "store in a cycle with its notifier": """
        store = z.CommitStore()
        notifier = Notifier(store)
        store.set_notifier(z.CommitStoreNotifying.create(notifier))
        store.use(database)
        edit(store, "a")
        notifier.keep = notifier
    """,
    # A notifier whose every method raises, and a dispatched callable that fails.
    "raising notifier and dispatch": """
        class Raising:
            def __getattr__(self, name):
                def fail(*arguments):
                    raise RuntimeError(name)
                return fail
        store = z.CommitStore.instance()
        store.set_notifier(z.CommitStoreNotifying.create(Raising()))
        store.use(database)
        def broken(attachment_mutating):
            raise ValueError("broken")
        store.dispatch("broken", broken)
        edit(store, "a")
    """,
    # A synchroniser holding both drivers, with a Python logger used once.
    "synchroniser and logger": """
        class Lines:
            def log(self, level, message):
                pass
        other = z.CommitDatabase.create_in_memory()
        store = z.CommitStore.instance()
        store.set_notifier(z.CommitStoreNotifying.create(Notifier()))
        store.use(database)
        edit(store, "a")
        synchronizer = z.CommitSynchronizer(database.commit_databasing(), other.commit_databasing())
        logging = z.Logging.create(Lines())
        synchronizer.sync(logging)
    """,
}


@pytest.mark.parametrize("case", sorted(CASES))
def test_interpreter_exits_cleanly_with_live_store(case, tmp_path):
    support = str(__import__("pathlib").Path(__file__).parent)
    code = PRELUDE.format(support=support, path=str(tmp_path / "live.db")) + textwrap.dedent(CASES[case]) + \
        "\nprint('done', flush=True)\n"
    done = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=30)
    assert (done.returncode, done.stdout, done.stderr) == (0, "done\n", "")


# The process-wide store over a file, the program keeping its own reference to the
# database until the end, or none: the end closes the file, which takes its journal
# away, and every commit is in the file.
INSTANCE_CASES = {
    "database kept by the program": "store.use(database)",
    "database kept by the store alone": "store.use(database)\ndel database",
}


@pytest.mark.parametrize("case", sorted(INSTANCE_CASES))
def test_the_process_wide_store_closes_its_file_at_exit(case, tmp_path):
    support = str(__import__("pathlib").Path(__file__).parent)
    code = PRELUDE.format(support=support, path=str(tmp_path / "live.db")) + textwrap.dedent("""
        store = z.CommitStore.instance()
        {use}
        for text in ("a", "b", "c"):
            edit(store, text)
        print(sorted(commit_id.encoded() for commit_id in store.database().commit_ids()), flush=True)
    """.format(use=INSTANCE_CASES[case].replace("\n", "\n        ")))
    done = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=30)
    assert (done.returncode, done.stderr) == (0, "")
    assert [entry.name for entry in tmp_path.iterdir()] == ["live.db"]
    connection = sqlite3.connect(tmp_path / "live.db")
    stored = sorted(row[0] for row in connection.execute("SELECT commit_id FROM zl_commit"))
    connection.close()
    assert len(stored) >= 3 and done.stdout == "%r\n" % stored


# A daemon thread inside the process-wide store as the main thread exits: its dispatch's
# callable sleeps past the end or waits for an event that nobody sets. The end does not
# wait for it, and the commits made before are in the file.
HELD_CASES = {
    "callable sleeping": "time.sleep(8)",
    "callable waiting for ever": "threading.Event().wait()",
}


@pytest.mark.parametrize("case", sorted(HELD_CASES))
def test_the_exit_never_waits_for_a_thread_inside_the_process_wide_store(case, tmp_path):
    support = str(__import__("pathlib").Path(__file__).parent)
    code = PRELUDE.format(support=support, path=str(tmp_path / "live.db")) + textwrap.dedent("""
        import threading, time
        store = z.CommitStore.instance()
        store.use(database)
        for text in ("a", "b"):
            edit(store, text)
        inside = threading.Event()
        def hold(mutating):
            inside.set()
            {hold}
        threading.Thread(target=lambda: store.dispatch("held", hold), daemon=True).start()
        inside.wait(10)
        print("inside", flush=True)
        sys.exit(3)
    """.format(hold=HELD_CASES[case]))
    started = time.monotonic()
    done = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=60)
    seconds = time.monotonic() - started
    assert (done.returncode, done.stdout, done.stderr) == (3, "inside\n", "")
    # The sleeping case would end by itself after 8 s; the other never would.
    assert seconds < 6, seconds
    connection = sqlite3.connect(tmp_path / "live.db")
    stored = sorted(row[0] for row in connection.execute("SELECT label FROM zl_commit"))
    assert connection.execute("PRAGMA integrity_check").fetchall() == [("ok",)]
    connection.close()
    assert stored == ["set a", "set b"]
