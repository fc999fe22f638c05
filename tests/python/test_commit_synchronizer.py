"""zlzorun.CommitSynchronizer between two file databases: fetch, push and sync with
definitions, commits and blobs, the counts of what travelled, a repeated sync that
sends nothing, different codecs refused; the records and the argument errors."""
import sqlite3

import pytest

import zlzorun as z
from attachment_support import shop_with_picture


class Recorder:
    def __init__(self):
        self.lines = []

    def log(self, level, message):
        self.lines.append(message)


@pytest.fixture
def shop():
    return shop_with_picture()


@pytest.fixture
def pair(tmp_path, shop):
    """A source holding the shop's definitions and a target without any."""
    source = z.CommitDatabase.create(str(tmp_path / "source.db"))
    source.extend_definitions(shop[0].const())
    target = z.CommitDatabase.create(str(tmp_path / "target.db"))
    yield source, target
    source.close()
    target.close()


def commit_set(database, label, attachment, key, value):
    """A commit on the database's last commit (or a root) that sets the document."""
    last = database.last_commit_id()
    state = database.initial_state() if last is None else database.state(last)
    mutable = z.CommitMutableState(state)
    mutable.attachment_mutating().set(attachment, key, value)
    return database.commit_mutations(label, mutable)


def counts(transmit):
    return (transmit.commits(), transmit.commit_bytes(), transmit.blobs(), transmit.blob_bytes(),
            transmit.extend_info().count())


def data_bytes(database, commit_ids):
    return sum(len(bytes(record.data())) for record in database.commit_databasing().commit_datas(commit_ids))


NOTHING = (0, 0, 0, 0, 0)


def test_constructor_defaults_and_mode_words(pair):
    source, target = (database.commit_databasing() for database in pair)
    synchronizer = z.CommitSynchronizer(source, target)
    assert (synchronizer.mode(), synchronizer.size_of_packed_blobs()) == ("Sync", 25_000_000)
    assert (z.CommitSynchronizer.MODE_FETCH, z.CommitSynchronizer.MODE_PUSH, z.CommitSynchronizer.MODE_SYNC) == (
        "Fetch", "Push", "Sync")
    for word in ["Fetch", "Push", "Sync"]:
        assert z.CommitSynchronizer(source, target, word).mode() == word
    pushing = z.CommitSynchronizer(target=target, source=source, mode=z.CommitSynchronizer.MODE_PUSH,
                                   size_of_packed_blobs=2**31 - 1)
    assert (pushing.mode(), pushing.size_of_packed_blobs()) == ("Push", 2**31 - 1)
    for word in ["sync", "FETCH", "", "Fetch "]:
        with pytest.raises(ValueError, match=r"^mode must be Fetch, Push or Sync\.$"):
            z.CommitSynchronizer(source, target, word)


def test_argument_errors(pair):
    facade, _ = pair
    source, target = (database.commit_databasing() for database in pair)
    for bad in [None, facade, 5]:
        with pytest.raises(TypeError):
            z.CommitSynchronizer(bad, target)
        with pytest.raises(TypeError):
            z.CommitSynchronizer(source, bad)
    with pytest.raises(TypeError):
        z.CommitSynchronizer(source, target, 2)
    with pytest.raises(TypeError):
        z.CommitSynchronizer(source)
    for size in [2**31, -2**31 - 1]:
        with pytest.raises(OverflowError):
            z.CommitSynchronizer(source, target, "Sync", size)
    # A pack size below one byte would never move a streamed blob forward.
    for size in [0, -1]:
        with pytest.raises(z.ZorunError, match=r"The size of packed blobs must be at least 1 \[make\]\."):
            z.CommitSynchronizer(source, target, "Sync", size)
    synchronizer = z.CommitSynchronizer(source, target)
    for bad in [None, 5, Recorder()]:
        with pytest.raises(TypeError):
            synchronizer.sync(logging=bad)
    for name in ["CommitSynchronizerInfo", "CommitSynchronizerInfoTransmit"]:
        with pytest.raises(TypeError):
            getattr(z, name)()


def test_fetch_sends_definitions_commits_and_blobs_then_nothing(pair, shop):
    source, target = pair
    label, picture = shop[1]["label"], shop[1]["picture"]
    image = b"\x89PNG" + bytes(range(200))
    blob_id = source.create_blob_from_buffer(image)
    first = commit_set(source, "picture", picture, picture.create_key(), blob_id)
    key = label.create_key()
    second = commit_set(source, "label", label, key, "chair")
    synchronizer = z.CommitSynchronizer(source.commit_databasing(), target.commit_databasing(), "Fetch")
    recorder = Recorder()
    info = synchronizer.sync(logging=z.Logging.create(recorder))

    assert info.need_transmit() and info.updated_definitions()
    fetched = info.fetch()
    assert counts(fetched)[:4] == (2, data_bytes(source, {first, second}), 1, len(image))
    expected = z.Definitions().extend(definitions=shop[0].const())
    added = fetched.extend_info()
    assert added.count() == expected.count() > 0
    assert added.attachment_runtime_ids() == expected.attachment_runtime_ids() == {
        attachment.runtime_id() for attachment in shop[1].values()}
    assert added.concept_runtime_ids() == expected.concept_runtime_ids()
    assert counts(info.push()) == NOTHING
    assert recorder.lines[0] == "sync started." and recorder.lines[-1] == "sync ended."
    assert sum(line.startswith("fetch:commit ") for line in recorder.lines) == 2

    assert target.commit_ids() == {first, second} and target.definitions_hexdigest() == source.definitions_hexdigest()
    assert bytes(target.blob(blob_id)) == image
    assert target.state(second).attachment_getting().get(label, key) == "chair"
    # Each call makes a new record of its own over equal counts.
    assert fetched is not info.fetch() and counts(info.fetch()) == counts(fetched)

    again = synchronizer.sync()
    assert not again.need_transmit() and not again.updated_definitions()
    assert counts(again.fetch()) == NOTHING and counts(again.push()) == NOTHING


def test_push_and_sync_each_side_receive_what_it_lacks(pair, shop):
    source, target = pair
    target.extend_definitions(shop[0].const())
    label, picture = shop[1]["label"], shop[1]["picture"]
    on_target = commit_set(target, "target", label, label.create_key(), "lamp")
    blob_id = target.create_blob_from_buffer(b"0123456789")
    with_blob = commit_set(target, "blob", picture, picture.create_key(), blob_id)

    pushing = z.CommitSynchronizer(source.commit_databasing(), target.commit_databasing(), "Push")
    info = pushing.sync()
    assert counts(info.fetch()) == NOTHING and not info.updated_definitions()
    assert counts(info.push()) == (2, data_bytes(target, {on_target, with_blob}), 1, 10, 0)
    assert source.commit_ids() == {on_target, with_blob} and bytes(source.blob(blob_id)) == b"0123456789"

    # Both sides gain a commit of their own; one sync in both directions swaps them.
    on_source = commit_set(source, "source", label, label.create_key(), "desk")
    later = commit_set(target, "later", label, label.create_key(), "rug")
    syncing = z.CommitSynchronizer(source.commit_databasing(), target.commit_databasing())
    info = syncing.sync()
    assert info.need_transmit()
    assert counts(info.fetch()) == (1, data_bytes(source, {on_source}), 0, 0, 0)
    assert counts(info.push()) == (1, data_bytes(target, {later}), 0, 0, 0)
    assert source.commit_ids() == target.commit_ids() == {on_target, with_blob, on_source, later}
    assert counts(syncing.sync().fetch()) == NOTHING


def test_a_commit_through_the_facade_is_sent_by_the_next_sync(pair, shop):
    source, target = pair
    label = shop[1]["label"]
    synchronizer = z.CommitSynchronizer(source.commit_databasing(), target.commit_databasing(), "Fetch")
    commit_set(source, "one", label, label.create_key(), "a")
    assert synchronizer.sync().fetch().commits() == 1
    assert not synchronizer.sync().need_transmit()
    added = commit_set(source, "two", label, label.create_key(), "b")
    info = synchronizer.sync()
    assert info.need_transmit() and info.fetch().commits() == 1 and added in target.commit_ids()


def test_a_commit_by_another_connection_as_the_sync_ends_is_sent_by_the_next(tmp_path, pair, shop):
    source, target = pair
    label = shop[1]["label"]
    first = commit_set(source, "one", label, label.create_key(), "a")
    late = []

    class CommitAtEnd:
        def log(self, level, message):
            if message == "sync ended." and not late:
                other = z.CommitDatabase.open(str(tmp_path / "source.db"))
                late.append(commit_set(other, "two", label, label.create_key(), "b"))
                other.close()

    synchronizer = z.CommitSynchronizer(source.commit_databasing(), target.commit_databasing(), "Fetch")
    assert synchronizer.sync(logging=z.Logging.create(CommitAtEnd())).fetch().commits() == 1
    assert source.commit_ids() == {first, late[0]}
    info = synchronizer.sync()
    assert info.need_transmit() and info.fetch().commits() == 1
    assert target.commit_ids() == {first, late[0]}


def test_different_codecs_are_refused_before_anything_is_written(tmp_path, pair, shop):
    source, _ = pair
    label = shop[1]["label"]
    commit_set(source, "one", label, label.create_key(), "a")
    path = str(tmp_path / "token.db")
    z.CommitDatabase.create(path).close()
    definitions = z.Definitions().const().encode(stream_codec_instancing=z.Codec.STREAM_TOKEN_BINARY)
    with sqlite3.connect(path) as connection:
        connection.execute("UPDATE zl_metadata SET data=? WHERE identifier='CodecName'", (b"StreamTokenBinary",))
        connection.execute("UPDATE zl_metadata SET data=? WHERE identifier='Definitions'", (bytes(definitions),))
    connection.close()
    token = z.CommitDatabase.open(path)
    assert token.codec_name() == "StreamTokenBinary"
    synchronizer = z.CommitSynchronizer(source.commit_databasing(), token.commit_databasing())
    with pytest.raises(z.ZorunError,
                       match=r"The databases use different codecs, StreamBinary and StreamTokenBinary \[sync\]\."):
        synchronizer.sync()
    assert token.commit_ids() == set() and token.definitions_hexdigest() != source.definitions_hexdigest()
    token.close()


def test_source_and_target_share_the_synchronizers_drivers(pair):
    source, target = (database.commit_databasing() for database in pair)
    synchronizer = z.CommitSynchronizer(source, target)
    assert synchronizer.source().uuid() == source.uuid() and synchronizer.target().uuid() == target.uuid()
    synchronizer.source().begin_transaction(z.Databasing.TRANSACTION_DEFERRED)
    assert source.in_transaction()
    source.rollback()
    synchronizer.target().close()
    assert target.is_closed()
