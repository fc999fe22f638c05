"""What a commit database file holds while a writer has it open: every commit the
writer reported is read by a new reader, in this process or another, kept when Python's
sqlite3 read the file in the writer's own process and the writer then died without
closing, and held by a plain copy of the file taken between commits; a closed file
leaves no side files. Commits are counted through the module and through Python's
sqlite3 opened read-only."""
import shutil
import sqlite3
import subprocess

import pytest

import zlzorun as z
from attachment_support import shop_registry
from server_support import kill_in_a_transaction, start_python

SIDE_FILE_ENDINGS = ("-wal", "-shm", "-journal")

# Writes a commit, reads a row with Python's sqlite3 read-write (the default) and closes
# it, writes two more commits, reports each commit's id as it is made, and then dies
# without closing anything once told to on its input.
WRITER_BESIDE_SQLITE3 = """
import os, sqlite3, sys
import zlzorun as z
from attachment_support import shop_registry

path = sys.argv[1]
definitions, _, _, attachments = shop_registry()
label = attachments["label"]
database = z.CommitDatabase.create(path)
database.extend_definitions(definitions.const())
store = z.CommitStore()
store.use(database)
key = label.create_key()


def commit(text):
    mutable = store.mutable_state()
    mutable.attachment_mutating().set(label, key, text)
    store.commit_mutations(text, mutable)
    print(store.state().commit_id().encoded(), flush=True)


commit("first")
plain = sqlite3.connect(path)
assert plain.execute("SELECT commit_id FROM zl_commit").fetchone() is not None
plain.close()
commit("second")
commit("third")
sys.stdin.readline()
os._exit(0)
"""


def read_only_commit_ids(path):
    """The commit ids in the file as (the module's read-only open, Python's sqlite3
    read-only), each a set of encoded ids."""
    database = z.CommitDatabase.open(str(path), readonly=True)
    try:
        through_module = {commit_id.encoded() for commit_id in database.commit_ids()}
    finally:
        database.close()
    plain = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        through_sqlite3 = {row[0] for row in plain.execute("SELECT commit_id FROM zl_commit")}
        assert plain.execute("PRAGMA integrity_check").fetchone() == ("ok",)
    finally:
        plain.close()
    return through_module, through_sqlite3


def side_files(folder):
    return sorted(entry.name for entry in folder.iterdir() if entry.name.endswith(SIDE_FILE_ENDINGS))


def test_commits_after_python_sqlite3_closed_the_file_in_the_writers_process_are_kept(tmp_path):
    """The sqlite3 connection closing in the writer's process takes no commit of the
    writer's with it: a new reader sees all three while the writer runs and after it
    died, and the next writer's close leaves no side files."""
    path = tmp_path / "history.db"
    writer = start_python(WRITER_BESIDE_SQLITE3, path, stdin=subprocess.PIPE)
    try:
        reported = {writer.stdout.readline().strip() for _ in range(3)}
        while_running = read_only_commit_ids(path)
    finally:
        _, errors = writer.communicate("\n", timeout=60)
    assert writer.returncode == 0, errors
    assert len(reported) == 3 and "" not in reported, errors
    assert while_running == (reported, reported)
    assert read_only_commit_ids(path) == (reported, reported)
    reopened = z.CommitDatabase.open(str(path))
    assert {commit_id.encoded() for commit_id in reopened.commit_ids()} == reported
    reopened.close()
    assert side_files(tmp_path) == []


@pytest.mark.parametrize("readonly_reader", [False, True])
def test_a_copy_of_the_open_file_taken_between_commits_holds_every_commit(tmp_path, tmp_path_factory,
                                                                         readonly_reader):
    """24 commits through a store, the file copied alone after each while the store and
    (in one case) a read-only facade hold it open: each copy opens with every commit
    made before it. Closing every connection leaves the file alone in its folder."""
    definitions, _, _, attachments = shop_registry()
    label = attachments["label"]
    path = tmp_path / "history.db"
    database = z.CommitDatabase.create(str(path))
    database.extend_definitions(definitions.const())
    reader = z.CommitDatabase.open(str(path), readonly=True) if readonly_reader else None
    store = z.CommitStore()
    store.use(database)
    key = label.create_key()
    copies = tmp_path_factory.mktemp("copies")
    made = []
    for n in range(24):
        mutable = store.mutable_state()
        mutable.attachment_mutating().set(label, key, f"edit {n}")
        store.commit_mutations(f"edit {n}", mutable)
        made.append(store.state().commit_id())
        shutil.copyfile(path, copies / f"copy-{n}.db")
        if reader is not None:
            assert reader.commit_ids() == set(made)
    for n in range(24):
        encoded = {commit_id.encoded() for commit_id in made[:n + 1]}
        assert read_only_commit_ids(copies / f"copy-{n}.db") == (encoded, encoded)
    copy = z.CommitDatabase.open(str(copies / "copy-23.db"))
    assert copy.state(made[-1]).attachment_getting().get(label, key) == "edit 23"
    copy.close()
    store.close()
    database.close()
    if reader is not None:
        reader.close()
    assert [entry.name for entry in tmp_path.iterdir()] == ["history.db"]
    assert side_files(copies) == []


def test_after_a_writer_killed_in_a_transaction_read_only_opens_refuse_the_file_until_a_writer_opens_it(tmp_path):
    path = tmp_path / "killed.db"
    kill_in_a_transaction(path, "create")
    assert (tmp_path / "killed.db-journal").stat().st_size > 0
    with pytest.raises(z.ZorunError, match="attempt to write a readonly database"):
        z.CommitDatabase.open(str(path), readonly=True)
    plain = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        with pytest.raises(sqlite3.OperationalError, match="attempt to write a readonly database"):
            plain.execute("SELECT count(*) FROM zl_blob").fetchone()
    finally:
        plain.close()
    # A read-write open rolls the journal back: the file holds nothing of the
    # transaction, and read-only opens read it again.
    z.CommitDatabase.open(str(path)).close()
    assert read_only_commit_ids(path) == (set(), set())
    plain = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        assert plain.execute("SELECT count(*) FROM zl_blob").fetchone() == (0,)
    finally:
        plain.close()
