"""zlzorun.CommitDatabase end to end on a file: commits of mutations, Disable, Enable
and merges, heads, states at any commit, traces, the driver and its records, blobs;
the stored commits checked with Python's sqlite3 and hashlib; bad input from Python."""
import hashlib
import shutil
import sqlite3
import struct
import subprocess
import sys
import time

import pytest

import zlzorun as z
from attachment_support import shop_registry, shop_with_picture
from definitions_support import SHOP

INVALID = z.ValueCommitId.INVALID


@pytest.fixture
def shop():
    return shop_with_picture()


@pytest.fixture
def database(tmp_path, shop):
    made = z.CommitDatabase.create(str(tmp_path / "history.db"), documentation="History")
    made.extend_definitions(shop[0].const())
    yield made
    made.close()


def commit_set(database, parent, label, attachment, key, value):
    """The id of a commit on parent (None: a root) that sets the document."""
    state = database.initial_state() if parent is None else database.state(parent)
    mutable = z.CommitMutableState(state)
    mutable.attachment_mutating().set(attachment, key, value)
    return database.commit_mutations(label, mutable)


def document(state, attachment, key):
    return state.attachment_getting().get(attachment, key)


def test_metadata_and_factories(database, tmp_path):
    path = str(tmp_path / "history.db")
    assert database.path() == path and database.documentation() == "History" and not database.in_memory()
    assert database.codec_name() == "StreamBinary" and type(database.uuid()) is z.ValueUUId
    assert type(database.stream_codec_instancing()) is z.StreamCodecInstancing
    assert z.CommitDatabase.is_compatible(path) and not z.CommitDatabase.is_compatible(str(tmp_path / "none.db"))
    with pytest.raises(z.ZorunError):
        z.CommitDatabase.create(path)
    with pytest.raises(TypeError):
        z.CommitDatabase.create(str(tmp_path / "other.db"), documentation=None)
    memory = z.CommitDatabase.create_in_memory()
    assert memory.in_memory() and memory.path() == "InMemory" and memory.documentation() == "In Memory"
    assert z.CommitDatabase.create(str(tmp_path / "plain.db")).documentation() == "not documented."
    # The constructor builds a second facade over the same driver.
    driver = memory.commit_databasing()
    again = z.CommitDatabase(driver)
    assert again.uuid() == memory.uuid()
    driver.close()
    assert memory.is_closed() and again.is_closed()
    with pytest.raises(z.ZorunError):
        z.CommitDatabase(driver)
    for bad in [None, memory, 5]:
        with pytest.raises(TypeError):
            z.CommitDatabase(bad)


def test_empty_database(database):
    assert database.commit_ids() == set() and database.head_commit_ids() == set()
    assert database.first_commit_id() is None and database.last_commit_id() is None
    assert database.reduce_heads() is None
    state = database.initial_state()
    assert state.commit_id() == INVALID and state.eval_actions() == []
    assert database.state(INVALID).commit_id() == INVALID
    assert database.enabled_by_commit_id(INVALID) == {}


def test_commits_disable_enable_and_states(database, shop):
    label = shop[1]["label"]
    key = label.create_key()
    first = commit_set(database, None, "first", label, key, "pen")
    second = commit_set(database, first, "second", label, key, "ink")
    assert database.first_commit_id() == first and database.last_commit_id() == second
    assert database.head_commit_ids() == {second} and database.children_commit_ids(first) == {second}
    header = database.commit_header(second)
    assert (header.commit_id(), header.parent_commit_id(), header.target_commit_id()) == (second, first, INVALID)
    assert header.label() == "second" and header.commit_type() == "Mutations"
    assert database.commit_header(first).parent_commit_id() == INVALID
    assert isinstance(header.timestamp(), float) and round(header.timestamp(), 3) == header.timestamp()
    assert document(database.state(first), label, key) == "pen"
    assert document(database.state(second), label, key) == "ink"

    disabled = database.disable_commit("undo", second, second)
    assert database.commit_header(disabled).commit_type() == "Disable"
    assert database.commit_header(disabled).target_commit_id() == second
    assert document(database.state(disabled), label, key) == "pen"
    assert database.enabled_by_commit_id(disabled)[second] is False
    enabled = database.enable_commit("redo", disabled, second)
    assert document(database.state(enabled), label, key) == "ink"
    assert database.enabled_by_commit_id(enabled)[second] is True

    actions = database.state(enabled).eval_actions()
    assert [action.header().commit_id() for action in actions] == [second, first]
    assert all(action.enabled() for action in actions)
    assert type(actions[0].program()) is z.ValueProgram
    commit = database.commit(second)
    assert commit.header().label() == "second" and len(commit.program().all_opcodes()) == 1
    assert database.commit(disabled).program() is None
    assert database.forward(first) == enabled and database.fast_forward(first) == enabled


def test_branches_merge_and_reduce_heads(database, shop):
    label = shop[1]["label"]
    key = label.create_key()
    root = commit_set(database, None, "root", label, key, "a")
    one = commit_set(database, root, "one", label, key, "b")
    two = commit_set(database, root, "two", label, key, "c")
    assert database.head_commit_ids() == {one, two}
    smaller, larger = sorted([one, two], key=lambda commit_id: commit_id.encoded())
    assert database.fast_forward(root) == smaller and database.forward(root) == smaller
    assert database.is_ancestor(root, root) and database.is_ancestor(root, one) and not database.is_ancestor(one, root)
    assert database.is_mergeable(one, two) and not database.is_mergeable(root, one)
    assert not database.is_mergeable(one, one)
    with pytest.raises(z.ZorunError):
        database.merge_commit("bad", one, one)
    with pytest.raises(z.ZorunError):
        database.merge_commit("bad", one, root)

    merged = database.reduce_heads()
    header = database.commit_header(merged)
    assert header.commit_type() == "Merge" and header.label() == "merge of " + header.target_commit_id().encoded()
    assert {header.parent_commit_id(), header.target_commit_id()} == {one, two}
    assert header.parent_commit_id() == two  # the later child is the running result
    assert database.head_commit_ids() == {merged} and database.nephew_commit_ids(header.target_commit_id()) == {merged}
    assert database.forward(one) == merged
    assert database.reduce_heads() is None

    # A head can be deleted, any other commit not.
    database.delete_commit(merged)
    assert database.head_commit_ids() == {one, two}
    with pytest.raises(z.ZorunError):
        database.delete_commit(root)
    database.reset_commits()
    assert database.commit_ids() == {root}


def test_stored_commit_ids_are_sha1_of_their_identity(database, shop, tmp_path):
    label = shop[1]["label"]
    key = label.create_key()
    root = commit_set(database, None, "root", label, key, "a")
    child = commit_set(database, root, "child", label, key, "b")
    database.disable_commit("off", child, root)
    database.merge_commit("merge", child, commit_set(database, root, "side", label, key, "c"))
    with sqlite3.connect(str(tmp_path / "history.db")) as connection:
        rows = connection.execute("SELECT commit_id, parent_id, type, target_id, data FROM zl_commit").fetchall()
    assert len(rows) == 5
    for commit_id, parent_id, commit_type, target_id, data in rows:
        identity = (bytes.fromhex(parent_id) + bytes([commit_type]) + bytes.fromhex(target_id) +
                    struct.pack("<Q", len(data)) + data)
        assert commit_id == hashlib.sha1(identity).hexdigest()
    assert {row[0] for row in rows} == {commit_id.encoded() for commit_id in database.commit_ids()}


def test_mutable_state_views(database, shop):
    label = shop[1]["label"]
    key = label.create_key()
    base = database.state(commit_set(database, None, "root", label, key, "old"))
    mutable = z.CommitMutableState(base)
    program = mutable.mutations()
    assert len(program.all_opcodes()) == 0
    mutating = mutable.attachment_mutating()
    del mutable
    mutating.set(label, key, "new")
    assert len(program.all_opcodes()) == 1
    other = z.CommitMutableState(base)
    assert len(other.mutations().all_opcodes()) == 0 and document(other, label, key) == "old"
    assert mutating.get(label, key) == "new" and document(base, label, key) == "old"
    for bad in [(), (database,), (None,)]:
        with pytest.raises(TypeError):
            z.CommitMutableState(*bad)


def test_traces(database, shop):
    label = shop[1]["label"]
    key, untouched = label.create_key(), label.create_key()
    state = database.state(commit_set(database, None, "root", label, key, "a"))
    trace = state.commit_state_tracing().trace(label, key)
    assert trace.key() == key and trace.attachment().runtime_id() == label.runtime_id()
    assert trace.value().get() == "a"
    [program] = trace.programs()
    assert program.header().label() == "root" and len(program.trace().opcodes()) == 1
    assert [type(opcode) for opcode in state.traced_opcodes()] == [z.ValueOpcodeDocumentSet]
    empty = state.commit_state_tracing().trace(label, untouched)
    assert empty.value().get("absent") == "absent" and empty.programs() == []

    mutable = z.CommitMutableState(state)
    mutable.attachment_mutating().set(label, key, "b")
    headers = [program.header() for program in mutable.commit_state_tracing().trace(label, key).programs()]
    assert headers[-1] is None
    with pytest.raises(TypeError):
        state.commit_state_tracing().trace(key, label)


def test_state_cache_counters(database, shop):
    label = shop[1]["label"]
    keys = [label.create_key() for _ in range(3)]
    commit_id = None
    for index, key in enumerate(keys):
        commit_id = commit_set(database, commit_id, str(index), label, key, str(index))
    state = database.state(commit_id)
    assert (state.cache_requests(), state.cache_hits(), state.cache_hit_rate()) == (0, 0, 0.0)
    assert isinstance(state.cache_preload(), float)
    assert state.cache_requests() == 3 and state.cache_hits() == 0
    state.cache_preload()
    assert state.cache_hits() == 3 and state.cache_hit_rate() == 0.5
    bare = z.CommitState(database.definitions())
    assert bare.commit_id() == INVALID and bare.eval_actions() == [] and bare.traced_opcodes() == []
    for bad in [(), (z.Definitions(),)]:
        with pytest.raises(TypeError):
            z.CommitState(*bad)


def test_commit_records_through_the_driver(database, shop):
    label, picture = shop[1]["label"], shop[1]["picture"]
    key = label.create_key()
    blob_id = database.create_blob_from_buffer(b"image")
    root = commit_set(database, None, "root", picture, picture.create_key(), blob_id)
    child = commit_set(database, root, "child", label, key, "x")
    merge = database.merge_commit("merge", child, commit_set(database, root, "side", label, key, "y"))
    driver = database.commit_databasing()
    codec, definitions = database.stream_codec_instancing(), database.definitions()
    records = {record.header().commit_id(): record for record in driver.commit_datas()}
    assert len(records) == 4 and len(driver.commit_datas(set())) == 0
    assert records[root].blob_ids(codec, definitions) == {blob_id}
    assert [type(opcode) for opcode in records[child].opcodes(codec, definitions)] == [z.ValueOpcodeDocumentSet]
    assert bytes(records[merge].data()) == b"" and records[merge].opcodes(codec, definitions) == []
    assert records[merge].blob_ids(codec, definitions) == set()
    chain = [records[child], records[root]]
    assert [record.header().commit_id() for record in z.CommitData.sort(tuple(chain))] == [root, child]
    assert z.CommitData.sort([]) == []
    with pytest.raises(TypeError, match="element at index 0 must be CommitData, not str"):
        z.CommitData.sort("ab")
    with pytest.raises(TypeError, match="commit_datas must be a sequence, not int"):
        z.CommitData.sort(5)

    assert driver.commit_header(INVALID) is None and driver.commit_data(INVALID) is None
    assert not driver.commit_exists(INVALID) and driver.head_commit_ids() == {merge}
    sync = driver.sync_data({root})
    assert sync.codec_name() == "StreamBinary" and sync.definitions_hexdigest() == database.definitions_hexdigest()
    assert [record.header().commit_id() for record in sync.commit_datas()] == [root]

    # The records travel to another database, which then evaluates the same states.
    other = z.CommitDatabase.create_in_memory()
    other.extend_definitions(database.definitions())
    target = other.commit_databasing()
    assert target.create_blobs(driver.blob_datas({blob_id})) == {blob_id}
    for record in z.CommitData.sort(list(records.values())):
        assert target.create_commit_data(record)
    assert not target.create_commit_data(records[root])
    assert document(other.state(merge), label, key) == document(database.state(merge), label, key)
    with pytest.raises(TypeError, match="blob_datas is not a seq"):
        target.create_blobs(5)
    with pytest.raises(TypeError, match="element at index 0 must be a BlobData, not str"):
        target.create_blobs("ab")
    with pytest.raises(TypeError):
        driver.commit_datas(None)


def test_driver_transactions_and_blobs(database):
    driver = database.commit_databasing()
    assert not driver.in_transaction()
    driver.begin_transaction()
    assert driver.in_transaction()
    with pytest.raises(z.ZorunError):
        database.reduce_heads()
    driver.rollback()
    with pytest.raises(ValueError):
        driver.begin_transaction("exclusive")
    assert isinstance(driver.data_version(), int)
    layout = z.BlobLayout("uchar", 1)
    blob_id = database.create_blob(layout, z.ValueBlob(b"0123456789"))
    stream = driver.blob_stream_create(layout, 10)
    driver.blob_stream_write(stream, z.ValueBlob(b"0123456789"), 0)
    driver.blob_stream_close(stream, blob_id)
    assert bytes(driver.read_blob(blob_id, 4, 2)) == b"2345" and bytes(driver.read_blob(blob_id, 0, 0)) == b""
    assert driver.unknown_blob_ids({blob_id}) == set()


def test_blobs(database):
    layout = z.BlobLayout("uchar", 1)
    blob_id = database.create_blob(layout, z.ValueBlob(b"0123456789"))
    assert database.create_blob(layout, z.ValueBlob(b"0123456789")) == blob_id
    assert database.create_blob_from_buffer(b"0123456789") == blob_id
    assert database.blob_ids() == {blob_id} and bytes(database.blob(blob_id)) == b"0123456789"
    assert database.blob_info(blob_id) is not None and len(database.blob_infos({blob_id})) == 1
    assert database.blob_infos(set()) == []
    stream = database.blob_stream_create(layout, 10)
    database.blob_stream_append(stream, z.ValueBlob(b"0123"))
    database.blob_stream_append(stream, z.ValueBlob(b"456789"))
    assert database.blob_stream_close(stream) == blob_id
    short = database.blob_stream_create(layout, 10)
    database.blob_stream_append(short, z.ValueBlob(b"0123"))
    with pytest.raises(z.ZorunError):
        database.blob_stream_close(short)
    assert bytes(database.read_blob(blob_id, 3, 7)) == b"789" and bytes(database.read_blob(blob_id, 0, 0)) == b""
    with pytest.raises(z.ZorunError, match=r"^exception cannot create std::vector larger than max_size\(\)$"):
        database.read_blob(blob_id, -1, 0)
    absent = z.ValueBlobId.try_parse("0" * 39 + "1")
    assert database.blob(absent) is None and database.blob_info(absent) is None
    with pytest.raises(ValueError, match=r"ndim=2, len=4"):
        database.create_blob_from_buffer(memoryview(b"abcd").cast("B", (2, 2)))
    with pytest.raises(TypeError):
        database.create_blob_from_buffer(memoryview(b"abcd")[::2])
    assert type(database.blob_getting()) is z.BlobGetting


def test_blob_ids_of_states(database, shop):
    picture = shop[1]["picture"]
    blob_id = database.create_blob_from_buffer(b"image")
    state = database.state(commit_set(database, None, "root", picture, picture.create_key(), blob_id))
    assert z.Value.collect_blob_ids(state) == {blob_id}
    mutable = z.CommitMutableState(state)
    assert z.Value.collect_blob_ids(mutable) == set()
    other = database.create_blob_from_buffer(b"other")
    mutable.attachment_mutating().set(picture, picture.create_key(), other)
    assert z.Value.collect_blob_ids(mutable) == {other}


def test_refusals(database, shop, tmp_path):
    label = shop[1]["label"]
    key = label.create_key()
    root = commit_set(database, None, "root", label, key, "a")
    absent = z.ValueCommitId("1" * 40)
    for call in [lambda: database.state(absent), lambda: database.commit_header(absent),
                 lambda: database.commit(absent), lambda: database.disable_commit("x", root, absent),
                 lambda: database.enable_commit("x", absent, root)]:
        with pytest.raises(z.ZorunError):
            call()
    for call in [lambda: database.state(root.encoded()), lambda: database.state(None),
                 lambda: database.commit_mutations("x", database.state(root)),
                 lambda: database.merge_commit("x", root, "root")]:
        with pytest.raises(TypeError):
            call()
    # A mutable state on a missing commit, or on definitions no longer the database's.
    stale = z.CommitMutableState(database.state(root))
    stale.attachment_mutating().set(label, key, "b")
    database.extend_definitions(z.Definitions().const())
    with pytest.raises(z.ZorunError, match="The Definitions used by the state is not the Database Definitions."):
        database.commit_mutations("stale", stale)
    with pytest.raises(z.ZorunError, match="Missing blob"):
        picture = shop[1]["picture"]
        mutable = z.CommitMutableState(database.initial_state())
        mutable.attachment_mutating().set(picture, picture.create_key(), z.ValueBlobId.try_parse("2" * 40))
        database.commit_mutations("blob", mutable)
    assert database.commit_ids() == {root}
    database.close()
    assert database.is_closed()
    with pytest.raises(z.ZorunError):
        database.commit_ids()
    reopened = z.CommitDatabase.open(str(tmp_path / "history.db"), readonly=True)
    assert reopened.commit_ids() == {root}


def test_states_keep_the_database_s_definitions_and_a_commit_on_them_is_checked_against_the_file_s(database, shop,
                                                                                                    tmp_path):
    label = shop[1]["label"]
    key = label.create_key()
    root = commit_set(database, None, "root", label, key, "a")
    held = database.state(root).definitions().hexdigest()
    wider, item, _, _ = shop_registry()
    wider.create_attachment(SHOP, "extra", item, z.Type.STRING)
    other = z.CommitDatabase.open(str(tmp_path / "history.db"))
    other.extend_definitions(wider.const())
    on_file = other.definitions().hexdigest()
    other.close()
    assert on_file != held

    # Made after another connection extended the file's definitions, the states are on
    # the ones the database holds, which it has not taken up again yet...
    states = [database.state(root), database.initial_state()]
    assert [state.definitions().hexdigest() for state in states] == [held, held]
    # ... and a commit, checked against the file's, refuses them, writing nothing.
    for state in states:
        mutable = z.CommitMutableState(state)
        mutable.attachment_mutating().set(label, key, "refused")
        with pytest.raises(z.ZorunError) as raised:
            database.commit_mutations("refused", mutable)
        assert ":CommitErrors:30:The Definitions used by the state is not the Database Definitions." in (
            raised.value.args[0])
    assert database.commit_ids() == {root}
    # The check took the file's up: the states made now are on them and commit.
    states = [database.state(root), database.initial_state()]
    assert [state.definitions().hexdigest() for state in states] == [on_file, on_file]
    child = commit_set(database, root, "child", label, key, "b")
    assert document(database.state(child), label, key) == "b"


def test_sqlite_driver(tmp_path):
    path = str(tmp_path / "driver.db")
    driver = z.CommitDatabaseSQLite.create(path, documentation="Driver")
    assert z.CommitDatabaseSQLite.is_compatible(path)
    (tmp_path / "plain.txt").write_text("not a database")
    assert not z.CommitDatabaseSQLite.is_compatible(str(tmp_path / "plain.txt"))
    with pytest.raises(z.ZorunError):
        z.CommitDatabaseSQLite.open(str(tmp_path / "plain.txt"))
    assert not driver.in_transaction()
    driver.begin_transaction()
    assert driver.in_transaction() and driver.commit_databasing().in_transaction()
    with pytest.raises(z.ZorunError):
        driver.begin_transaction()
    driver.rollback()
    assert not driver.in_transaction()
    assert type(driver.sqlite()) is z.SQLite
    facade = z.CommitDatabase(driver.commit_databasing())
    assert facade.documentation() == "Driver" and facade.commit_ids() == set()
    driver.close()
    assert driver.is_closed() and facade.is_closed()
    memory = z.CommitDatabaseSQLite.create_in_memory()
    assert z.CommitDatabase(memory.commit_databasing()).in_memory()
    reopened = z.CommitDatabaseSQLite.open(path, readonly=True)
    assert not reopened.is_closed()


def stored_commit_ids(path):
    with sqlite3.connect(path) as connection:
        return {row[0] for row in connection.execute("SELECT commit_id FROM zl_commit")}


def test_a_file_open_for_writing_is_read_by_every_other_connection_and_closes_clean(tmp_path, tmp_path_factory,
                                                                                   shop):
    """While writers hold the file open, a read-only facade, a second writer and Python's
    sqlite3 read every commit either writer made, and so does a copy of the file alone;
    once all are closed the file is in its rollback journal with no side files."""
    path = tmp_path / "shared.db"
    writer = z.CommitDatabase.create(str(path))
    writer.extend_definitions(shop[0].const())
    label = shop[1]["label"]
    key = label.create_key()
    first = commit_set(writer, None, "first", label, key, "a")
    reader = z.CommitDatabase.open(str(path), readonly=True)
    second = z.CommitDatabase.open(str(path))
    last = commit_set(second, first, "second", label, key, "b")
    plain = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    stored = {row[0] for row in plain.execute("SELECT commit_id FROM zl_commit")}
    plain.close()
    assert stored == {first.encoded(), last.encoded()}
    alone = tmp_path_factory.mktemp("alone") / "shared.db"
    shutil.copyfile(path, alone)
    assert stored_commit_ids(alone) == stored
    for database in (writer, reader, second):
        assert database.commit_ids() == {first, last}
        assert document(database.state(last), label, key) == "b"
    for database in (reader, second, writer):
        database.close()
    assert [entry.name for entry in tmp_path.iterdir()] == ["shared.db"]
    plain = sqlite3.connect(path)
    assert plain.execute("PRAGMA journal_mode").fetchone() == ("delete",)
    assert plain.execute("PRAGMA integrity_check").fetchone() == ("ok",)
    plain.close()


HOLD_WRITE_LOCK = """
import sqlite3, sys
connection = sqlite3.connect(sys.argv[1], isolation_level=None)
connection.execute("BEGIN IMMEDIATE")
print("held", flush=True)
sys.stdin.readline()
connection.execute("ROLLBACK")
"""


def read_only_commit_ids(path):
    """The commit ids in the file, read by Python's sqlite3 read-only."""
    connection = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        return {row[0] for row in connection.execute("SELECT commit_id FROM zl_commit")}
    finally:
        connection.close()


def file_in_log(path):
    """Whether the file's header marks it as kept in a write-ahead log (its bytes, read
    without a lock)."""
    with open(path, "rb") as file:
        return file.read(20)[18] == 2


def test_a_writer_keeps_the_file_in_its_rollback_journal_and_removes_the_journal_as_it_closes(tmp_path, shop):
    """A file that Python's sqlite3 left in a write-ahead log returns to the rollback
    journal when opened for writing, with its commits, and stays there while written;
    the writer keeps the journal's file between its commits and removes it as it
    closes. While another process holds the write lock the close waits for nothing and
    leaves the journal, which the next writer's close removes."""
    path = tmp_path / "history.db"
    made = z.CommitDatabase.create(str(path))
    made.extend_definitions(shop[0].const())
    label = shop[1]["label"]
    key = label.create_key()
    first = commit_set(made, None, "first", label, key, "a")
    made.close()
    assert [entry.name for entry in tmp_path.iterdir()] == ["history.db"]
    plain = sqlite3.connect(path)
    assert plain.execute("PRAGMA journal_mode=WAL").fetchone() == ("wal",)
    plain.close()
    assert file_in_log(path)

    writer = z.CommitDatabase.open(str(path))
    last = commit_set(writer, first, "second", label, key, "b")
    assert not file_in_log(path)
    assert sorted(entry.name for entry in tmp_path.iterdir()) == ["history.db", "history.db-journal"]
    assert read_only_commit_ids(path) == {first.encoded(), last.encoded()}

    # Another process holds the write lock until told (a lock taken by Python's sqlite3
    # in this process would not bind the module's).
    holder = subprocess.Popen([sys.executable, "-c", HOLD_WRITE_LOCK, str(path)], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, text=True)
    try:
        assert holder.stdout.readline() == "held\n"
        started = time.monotonic()
        writer.close()
        assert time.monotonic() - started < 5  # the busy time-out is 10 s
        assert (tmp_path / "history.db-journal").exists()
    finally:
        holder.communicate("\n", timeout=30)
    writer = z.CommitDatabase.open(str(path))
    assert writer.commit_ids() == {first, last}
    writer.close()
    assert [entry.name for entry in tmp_path.iterdir()] == ["history.db"]


def test_a_new_facade_reads_long_and_merged_lines_as_their_writer(tmp_path, shop):
    """States read on newly opened facades, whose walks load the commits in runs along
    their parents, equal those of the facade that wrote them: along a line longer than
    several runs, a side line merged back, and a disabled commit."""
    path = str(tmp_path / "lines.db")
    writer = z.CommitDatabase.create(path)
    writer.extend_definitions(shop[0].const())
    label = shop[1]["label"]
    keys = [label.create_key() for _ in range(5)]
    line = [commit_set(writer, None, "0", label, keys[0], "main 0")]
    for n in range(1, 90):
        line.append(commit_set(writer, line[-1], str(n), label, keys[n % 5], f"main {n}"))
    side = [line[10]]
    for n in range(40):
        side.append(commit_set(writer, side[-1], f"side {n}", label, keys[n % 3], f"side {n}"))
    merged = writer.merge_commit("merge", line[-1], side[-1])
    disabled = writer.disable_commit("off", merged, line[50])
    for commit_id in line[::13] + side[::9] + [merged, disabled]:
        expected = [document(writer.state(commit_id), label, key) for key in keys]
        reader = z.CommitDatabase.open(path, readonly=True)
        assert [document(reader.state(commit_id), label, key) for key in keys] == expected
        reader.close()
    writer.close()
