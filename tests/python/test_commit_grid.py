"""zlzorun.CommitNode, CommitNodeGrid and CommitNodeGridBuilder: the tree of a
database's commits and its grid layout, checked against positions worked out by hand;
weak parents, fresh wrappers and argument errors."""
import gc
import time

import pytest

import zlzorun as z
from attachment_support import shop_registry

INVALID = z.ValueCommitId.INVALID


class History:
    """A file database and the label attachment its commits set."""

    def __init__(self, path):
        definitions, _, _, attachments = shop_registry()
        self.database = z.CommitDatabase.create(path)
        self.database.extend_definitions(definitions.const())
        self.label = attachments["label"]

    def commit(self, parent, value):
        """A commit on parent (None: a root) that sets a new document to value, labelled
        value; sleeps a little first so that siblings have distinct timestamps."""
        time.sleep(0.002)
        state = self.database.initial_state() if parent is None else self.database.state(parent)
        mutable = z.CommitMutableState(state)
        mutable.attachment_mutating().set(self.label, self.label.create_key(), value)
        return self.database.commit_mutations(value, mutable)


@pytest.fixture
def history(tmp_path):
    made = History(str(tmp_path / "grid.db"))
    yield made
    made.database.close()


def test_empty_database_gives_the_root_alone(history):
    database = history.database
    root = z.CommitNode.build(database)
    header = root.header()
    assert (header.label(), header.commit_type(), header.timestamp()) == ("Root", "Mutations", 0.0)
    assert header.commit_id() == header.parent_commit_id() == header.target_commit_id() == INVALID
    assert root.children() == []
    builder = z.CommitNodeGridBuilder.build(root)
    assert (builder.row_max(), builder.column_max()) == (0, 0)
    nodes = builder.nodes()
    assert list(nodes) == [INVALID]
    cell = builder.root()
    assert (cell.row(), cell.column(), cell.parent(), cell.child_count(), cell.has_children()) == (0, 0, None, 0, False)
    assert cell.commit_id() == INVALID and nodes[INVALID].header().label() == "Root"


def test_linear_history_stays_in_column_zero(history):
    database = history.database
    ids = []
    for value in ["one", "two", "three"]:
        ids.append(history.commit(ids[-1] if ids else None, value))
    builder = z.CommitNodeGridBuilder.build(z.CommitNode.build(database))
    assert (builder.row_max(), builder.column_max()) == (3, 0)
    nodes = builder.nodes()
    assert [(nodes[commit_id].row(), nodes[commit_id].column()) for commit_id in ids] == [(1, 0), (2, 0), (3, 0)]
    assert nodes[ids[0]].parent().commit_id() == INVALID and builder.root().parent() is None
    assert nodes[ids[1]].parent().commit_id() == ids[0]


def test_branches_and_a_merge_are_placed_as_worked_by_hand(history):
    database = history.database
    # A ─┬─ B ── D ── M (merges E)
    #    ├─ C ── E ─┬─ G
    #    │          └─ H
    #    └─ F
    a = history.commit(None, "a")
    b = history.commit(a, "b")
    c = history.commit(a, "c")
    d = history.commit(b, "d")
    e = history.commit(c, "e")
    time.sleep(0.002)
    m = database.merge_commit("m", d, e)
    f = history.commit(a, "f")
    g = history.commit(e, "g")
    h = history.commit(e, "h")

    root = z.CommitNode.build(database)
    (node_a,) = root.children()
    assert [child.header().commit_id() for child in node_a.children()] == [b, c, f]
    node_d = node_a.children()[0].children()[0]
    assert [child.header().commit_id() for child in node_d.children()] == [m]
    assert node_d.children()[0].header().commit_type() == "Merge"

    builder = z.CommitNodeGridBuilder.build(root)
    nodes = builder.nodes()
    assert set(nodes) == {INVALID, a, b, c, d, e, m, f, g, h}
    expected = {INVALID: (0, 0), a: (1, 0), b: (2, 0), d: (3, 0), m: (4, 0), c: (2, 1), e: (3, 1), g: (4, 1),
                h: (4, 2), f: (2, 3)}
    assert {commit_id: (cell.row(), cell.column()) for commit_id, cell in nodes.items()} == expected
    assert (builder.row_max(), builder.column_max()) == (4, 3)
    cell_e = nodes[e]
    assert cell_e.has_children() and cell_e.child_count() == 2 and cell_e.parent().commit_id() == c
    assert [child.commit_id() for child in cell_e.children()] == [g, h]
    assert nodes[h].header().label() == "h" and nodes[m].header().target_commit_id() == e
    # Every call makes new wrappers over the same cells.
    first, second = cell_e.children(), cell_e.children()
    assert first[0] is not second[0] and first[0].header().commit_id() == second[0].header().commit_id()


def test_a_grid_node_does_not_keep_its_parent_alive(history):
    database = history.database
    a = history.commit(None, "a")
    b = history.commit(a, "b")
    builder = z.CommitNodeGridBuilder.build(z.CommitNode.build(database))
    child = builder.nodes()[b]
    assert child.parent().commit_id() == a
    del builder
    gc.collect()
    assert child.parent() is None and child.commit_id() == b and child.row() == 2


def test_snapshot_and_argument_errors(history):
    database = history.database
    a = history.commit(None, "a")
    root = z.CommitNode.build(database)
    history.commit(a, "b")
    assert len(root.children()[0].children()) == 0
    cell = z.CommitNodeGridBuilder.build(root).root()
    for bad in [None, database.commit_databasing(), 5]:
        with pytest.raises(TypeError):
            z.CommitNode.build(bad)
    for bad in [None, cell, database]:
        with pytest.raises(TypeError):
            z.CommitNodeGridBuilder.build(bad)
    for name in ["CommitNode", "CommitNodeGrid", "CommitNodeGridBuilder"]:
        with pytest.raises(TypeError):
            getattr(z, name)()
    closed = z.CommitDatabase.create_in_memory()
    closed.close()
    with pytest.raises(z.ZorunError):
        z.CommitNode.build(closed)
