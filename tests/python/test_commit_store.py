"""zlzorun.CommitStore with a Python notifier: use, commits, undo and redo on a file,
the notifications in order, the store's refusals; zlzorun.CommitStoreNotifying."""
import pytest

import zlzorun as z
from attachment_support import shop_registry
from definitions_support import SHOP

PROTOCOL = ["notify_database_did_open", "notify_database_did_close", "notify_state_did_change",
            "notify_definitions_did_change", "notify_dispatch_error", "notify_stop_live", "notify_reset_database",
            "notify_database_will_reset", "notify_database_did_reset"]


class Recorder:
    """A notifier that records the names of the notifications it receives."""

    def __init__(self):
        self.received = []
        for name in PROTOCOL:
            setattr(self, name, lambda *arguments, name=name: self.received.append((name, *arguments)))


@pytest.fixture
def shop():
    definitions, _, _, attachments = shop_registry()
    return definitions, attachments["label"]


@pytest.fixture
def store(tmp_path, shop):
    database = z.CommitDatabase.create(str(tmp_path / "store.db"))
    database.extend_definitions(shop[0].const())
    made = z.CommitStore()
    recorder = Recorder()
    made.set_notifier(z.CommitStoreNotifying.create(recorder))
    made.use(database)
    return made, recorder


def edit(store, label, key, text):
    mutable = store.mutable_state()
    mutable.attachment_mutating().set(label, key, text)
    store.commit_mutations("set " + text, mutable)


def test_commits_undo_and_redo_notify_in_order(store, shop):
    store, recorder = store
    label = shop[1]
    key = label.create_key()
    assert recorder.received == [("notify_database_did_open",)]
    assert not store.can_undo() and store.undo_stack_ids() == ([], None)
    edit(store, label, key, "a")
    edit(store, label, key, "b")
    ids, current = store.undo_stack_ids()
    assert len(ids) == 2 and current == 1 and store.state().commit_id() == ids[1]
    store.undo()
    assert store.attachment_getting().get(label, key) == "a" and store.can_redo()
    store.redo()
    assert store.attachment_getting().get(label, key) == "b"
    store.undo()
    store.undo()
    assert not store.attachment_getting().has(label, key) and not store.can_undo()
    store.undo()  # nothing to undo: no commit, no notification
    assert recorder.received == [("notify_database_did_open",)] + [("notify_state_did_change",)] * 6
    labels = [store.database().commit_header(commit_id).label() for commit_id in store.database().commit_ids()]
    assert sorted(labels) == sorted(["set a", "set b", "Undo [set b]", "Redo [set b]", "Undo [set b]",
                                     "Undo [set a]"])
    store.close()
    assert recorder.received[-1] == ("notify_database_did_close",) and not store.has_database()


def test_notifier_errors_do_not_stop_the_store(store, shop):
    store, recorder = store
    label = shop[1]

    def fail():
        raise RuntimeError("notifier failure")
    recorder.notify_state_did_change = fail
    assert edit(store, label, label.create_key(), "x") is None
    assert store.can_undo()


def test_store_refusals():
    store = z.CommitStore()
    assert not store.has_database() and not store.has_state() and store.state() is None
    assert store.notifier() is None
    for call, context in [(store.database, "checkDatabase"), (store.mutable_state, "mutableState"),
                          (store.forward, "forward"), (store.reset, "reset")]:
        with pytest.raises(z.ZorunError, match=r"No database specified \[%s\]\." % context):
            call()
    store.set_database(z.CommitDatabase.create_in_memory())
    with pytest.raises(z.ZorunError, match=r"No state specified \[attachmentGetting\]\."):
        store.attachment_getting()
    for bad in [None, 5, z.CommitDatabase]:
        with pytest.raises(TypeError):
            store.use(bad)
    with pytest.raises(TypeError):
        store.set_notifier(Recorder())
    assert type(z.CommitStore.instance()) is z.CommitStore
    assert z.CommitStore.instance().has_state() == z.CommitStore.instance().has_state()


def test_notifying_create_checks_the_protocol():
    with pytest.raises(TypeError, match="the method notify_database_did_open is not implemented by object."):
        z.CommitStoreNotifying.create(object())
    partial = Recorder()
    del partial.notify_database_did_reset
    with pytest.raises(TypeError, match="notify_database_did_reset"):
        z.CommitStoreNotifying.create(partial)
    plain = Recorder()
    plain.notify_stop_live = 5
    notifying = z.CommitStoreNotifying.create(plain)
    notifying.notify_stop_live()  # not callable: the notification is lost, nothing raised
    notifying.notify_reset_database()
    assert plain.received == [("notify_reset_database",)]
    with pytest.raises(TypeError):
        notifying.notify_dispatch_error("error")


def test_dispatch_of_a_callable(store, shop):
    store, recorder = store
    label = shop[1]
    key = label.create_key()
    seen = []
    marker = object()

    def action(mutating, first, second, x=None):
        seen.append((type(mutating), first, second, x))
        mutating.set(label, key, "dispatched")
        return marker
    assert store.dispatch("L", action, 1, 2, x=3) is marker
    assert seen == [(z.AttachmentMutating, 1, 2, 3)]
    assert store.attachment_getting().get(label, key) == "dispatched"
    assert store.database().commit_header(store.state().commit_id()).label() == "L"
    store.undo()
    assert not store.attachment_getting().has(label, key)

    before = store.undo_stack_ids()
    recorder.received.clear()

    def failing(mutating):
        mutating.set(label, key, "lost")
        raise ValueError("bad")
    assert store.dispatch("F", failing) is None
    assert store.undo_stack_ids() == before and not store.attachment_getting().has(label, key)
    [(name, error)] = recorder.received
    assert name == "notify_dispatch_error" and type(error) is z.Error
    assert (error.component(), error.domain(), error.code(), error.message()) == (
        "Zorun.CommitStore", "GeneralErrors", 0, "bad")


def test_dispatch_refusals(store, shop):
    store, recorder = store
    label = shop[1]
    with pytest.raises(ValueError, match="require label and callable arguments."):
        store.dispatch(label="L", callable=print)
    with pytest.raises(TypeError, match="the first argument must be a str, got int."):
        store.dispatch(1, print)
    with pytest.raises(TypeError, match="the second argument must be a callable, got int."):
        store.dispatch("L", 1)
    # Without a current state the store's error is raised and the callable never runs.
    bare = z.CommitStore()
    bare.set_database(store.database())
    called = []
    with pytest.raises(z.ZorunError, match=r"No state specified \[mutableState\]\."):
        bare.dispatch("L", lambda mutating: called.append(mutating))
    assert called == []


def test_dispatch_of_mutations_and_enable(store, shop):
    store, recorder = store
    label = shop[1]
    key = label.create_key()
    store.dispatch_set("set", label, key, "a")
    first = store.state().commit_id()
    store.dispatch_diff("diff", label, key, "b", recursive=True)
    assert store.attachment_getting().get(label, key) == "b"
    with pytest.raises(Exception):
        store.dispatch_set("bad", label, key, 5)
    assert store.attachment_getting().get(label, key) == "b"
    store.dispatch_enable_commit(first, False)
    header = store.database().commit_header(store.state().commit_id())
    assert header.commit_type() == "Disable" and header.label() == "Disable [set]"
    store.undo()
    assert store.attachment_getting().get(label, key) == "b"
    no_database = z.CommitStore()
    with pytest.raises(z.ZorunError, match=r"No database specified \[dispatchSet\]\."):
        no_database.dispatch_set("x", label, key, "a")


def attachment_names(definitions):
    return sorted(str(attachment.type_name()) for attachment in definitions.attachments())


def label_and_note():
    """Definitions of a label alone, and of the same label with a note beside it."""
    narrow, wider = z.Definitions(), z.Definitions()
    for definitions in (narrow, wider):
        item = definitions.create_concept(SHOP, "Item")
        label = definitions.create_attachment(SHOP, "label", item, z.Type.STRING)
    note = wider.create_attachment(SHOP, "note", item, z.Type.STRING)
    return narrow, wider, label, note


def extend_on_the_store_s_database(store, wider, note, folder):
    store.database().extend_definitions(wider.const())


def extend_through_a_second_connection(store, wider, note, folder):
    second = z.CommitDatabase.open(str(folder / "store.db"), False)
    second.extend_definitions(wider.const())
    second.close()


def fetch_a_peer_s_commits_and_definitions(store, wider, note, folder):
    peer = z.CommitStore()
    peer.use(z.CommitDatabase.create(str(folder / "peer.db")))
    peer.extend_definitions(wider.const())
    peer.use(peer.database())
    peer.dispatch_set("peer's note", note, note.create_key(), "from the peer")
    z.CommitSynchronizer(peer.database().commit_databasing(), store.database().commit_databasing(),
                         mode="Fetch").sync()


def set_a_state_from_before_an_extension(store, wider, note, folder):
    earlier = store.state()
    store.extend_definitions(wider.const())
    store.set_state(earlier)


@pytest.mark.parametrize("change", [extend_on_the_store_s_database, extend_through_a_second_connection,
                                    fetch_a_peer_s_commits_and_definitions, set_a_state_from_before_an_extension])
def test_definitions_answer_the_file_s_and_the_next_dispatch_is_checked_against_them(tmp_path, change):
    narrow, wider, label, note = label_and_note()
    database = z.CommitDatabase.create(str(tmp_path / "store.db"))
    database.extend_definitions(narrow.const())
    store = z.CommitStore()
    recorder = Recorder()
    store.set_notifier(z.CommitStoreNotifying.create(recorder))
    store.use(database)
    key = label.create_key()
    store.dispatch_set("before", label, key, "before")
    assert attachment_names(store.definitions()) == ["Shop::label"]

    change(store, wider, note, tmp_path)
    on_file = z.CommitDatabase.open(str(tmp_path / "store.db"), True).definitions()
    assert attachment_names(on_file) == ["Shop::label", "Shop::note"]
    assert store.definitions().hexdigest() == on_file.hexdigest()
    assert attachment_names(store.definitions()) == ["Shop::label", "Shop::note"]

    # The current state is on the definitions from before: its mutations are refused.
    commits = set(database.commit_ids())
    recorder.received.clear()
    store.dispatch_set("refused", label, key, "refused")
    [(name, error)] = recorder.received
    assert name == "notify_dispatch_error"
    assert (error.domain(), error.code(), error.message()) == (
        "CommitErrors", 30, "The Definitions used by the state is not the Database Definitions.")
    assert set(database.commit_ids()) == commits and store.attachment_getting().get(label, key) == "before"

    # Taken up again, the state is on the file's definitions and the dispatch commits.
    store.use_commit(store.state().commit_id())
    assert store.state().definitions().hexdigest() == on_file.hexdigest()
    recorder.received.clear()
    store.dispatch_set("after", label, key, "after")
    assert recorder.received == [("notify_state_did_change",)]
    assert store.attachment_getting().get(label, key) == "after" and len(database.commit_ids()) == len(commits) + 1
