"""The commit-layer entry points run many times over, on their success and failure
paths: memory must not grow, nor the reference counts of their arguments."""
import pytest

import zlzorun as z
from attachment_support import shop_registry
from test_reference_counts import assert_no_growth, failing

DEFINITIONS, _, _, ATTACHMENTS = shop_registry()
LABEL = ATTACHMENTS["label"]
KEY = LABEL.create_key()
TEXT = "pen"
ABSENT = z.ValueCommitId("1" * 40)
DATABASE = z.CommitDatabase.create_in_memory()
DATABASE.extend_definitions(DEFINITIONS.const())
STORE = z.CommitStore()
STORE.use(DATABASE)


class Quiet:
    def __getattr__(self, name):
        return lambda *arguments: None


STORE.set_notifier(z.CommitStoreNotifying.create(Quiet()))


def commits():
    mutable = z.CommitMutableState(DATABASE.initial_state())
    mutable.attachment_mutating().set(LABEL, KEY, TEXT)
    commit_id = DATABASE.commit_mutations("c", mutable)
    state = DATABASE.state(commit_id)
    state.attachment_getting().get(LABEL, KEY), state.eval_actions(), state.traced_opcodes()
    DATABASE.commit_header(commit_id).label(), DATABASE.commit(commit_id).program()
    DATABASE.commit_databasing().commit_datas({commit_id}), DATABASE.enabled_by_commit_id(commit_id)


def refuse(mutating):
    raise ValueError("refused")


def store_undo_redo():
    STORE.dispatch_set("edit", LABEL, KEY, TEXT)
    STORE.undo()
    STORE.redo()
    STORE.dispatch("call", lambda mutating: mutating.set(LABEL, KEY, TEXT))
    STORE.dispatch("fail", refuse)
    STORE.undo_stack_ids()
    STORE.reset()


def small_history():
    """An in-memory database of a root and two children, and an empty one synced from it."""
    database = z.CommitDatabase.create_in_memory()
    database.extend_definitions(DEFINITIONS.const())
    mutable = z.CommitMutableState(database.initial_state())
    mutable.attachment_mutating().set(LABEL, KEY, TEXT)
    root = database.commit_mutations("root", mutable)
    for text in ["a", "b"]:
        mutable = z.CommitMutableState(database.state(root))
        mutable.attachment_mutating().set(LABEL, KEY, text)
        database.commit_mutations(text, mutable)
    copy = z.CommitDatabase.create_in_memory()
    z.CommitSynchronizer(database.commit_databasing(), copy.commit_databasing()).sync()
    return database, copy


HISTORY, COPY = small_history()
SYNCHRONIZER = z.CommitSynchronizer(HISTORY.commit_databasing(), COPY.commit_databasing(), "Sync", 10)
SILENT = z.Logging.create(Quiet())


def sync_and_grid():
    synchronizer = SYNCHRONIZER
    info = synchronizer.sync(logging=SILENT)
    info.fetch().extend_info().count(), info.push().commits(), info.updated_definitions()
    synchronizer.source(), synchronizer.mode()
    failing(z.CommitSynchronizer, HISTORY, COPY)()
    failing(z.CommitSynchronizer(HISTORY.commit_databasing(), COPY.commit_databasing()).sync, None)()
    builder = z.CommitNodeGridBuilder.build(z.CommitNode.build(COPY))
    for cell in builder.nodes().values():
        cell.parent(), cell.children(), cell.header().label(), cell.commit_id()
    builder.root().children()[0].children()


def refusals():
    failing(DATABASE.state, ABSENT)()
    failing(DATABASE.commit_header, KEY)()
    failing(z.CommitData.sort, [KEY])()
    failing(STORE.dispatch, 1, print)()


@pytest.mark.parametrize("call", [commits, store_undo_redo, sync_and_grid, refusals])
def test_repeated_calls_do_not_grow_memory(call):
    assert_no_growth(call, [DATABASE, STORE, LABEL, KEY, TEXT, ABSENT, HISTORY, COPY, SYNCHRONIZER, SILENT])
