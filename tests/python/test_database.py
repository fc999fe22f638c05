"""zlzorun.Database end to end on a file and in memory, checked afterwards with
Python's own sqlite3; the driver classes Databasing and DatabaseSQLite; the errors
that bad input from Python gets."""
import hashlib
import sqlite3
import struct

import pytest

import zlzorun as z
from zlzorun import Type
from attachment_support import shop_registry
from definitions_support import SHOP

NIL_BLOB = z.ValueBlobId.INVALID


def content_id(data, data_type=0, components=1):
    """The blob id of the bytes, computed here from its definition."""
    return hashlib.sha1(struct.pack("<qQ", data_type, components) + data).hexdigest()


@pytest.fixture
def shop():
    return shop_registry()


@pytest.fixture(params=["file", "memory"])
def database(request, tmp_path, shop):
    definitions = shop[0]
    if request.param == "file":
        made = z.Database.create(str(tmp_path / "shop.db"), documentation="Shop data")
    else:
        made = z.Database.create_in_memory()
    made.extend_definitions(definitions.const())
    yield made
    made.close()


def test_metadata_and_definitions(database, shop, tmp_path):
    definitions = shop[0]
    assert database.codec_name() == "StreamBinary" and type(database.uuid()) is z.ValueUUId
    if database.in_memory():
        assert database.path() == "InMemory" and database.documentation() == "In Memory"
    else:
        assert database.path() == str(tmp_path / "shop.db") and database.documentation() == "Shop data"
    assert database.definitions_hexdigest() == definitions.const().hexdigest()
    assert database.definitions().hexdigest() == definitions.const().hexdigest()
    again = database.extend_definitions(definitions=definitions.const())
    assert type(again) is z.DefinitionsExtendInfo and again.attachment_runtime_ids() == set()


def test_documents_in_the_three_transaction_modes(database, shop):
    _, _, _, attachments = shop
    label, card = attachments["label"], attachments["card"]
    keys = [label.create_key() for _ in range(3)]
    for mode, key, text in zip([None, z.Databasing.TRANSACTION_IMMEDIATE, "Exclusive"], keys, "abc"):
        if mode is None:
            database.begin_transaction()
        else:
            database.begin_transaction(mode)
        assert database.in_transaction()
        assert database.set(label, key, text) is True
        database.commit()
        assert not database.in_transaction()
    assert {k.instance_id() for k in database.keys(label)} == {k.instance_id() for k in keys}
    assert database.has(label, keys[0]) and database.get(label, keys[1]).unwrap() == "b"
    database.begin_transaction(z.Databasing.TRANSACTION_DEFERRED)
    assert database.delete(label, keys[0]) is True and database.delete(label, keys[0]) is False
    database.set(card, keys[1], {"title": "Pen", "tags": {"blue"}, "scores": {"x": 1}})
    database.rollback()
    assert database.has(label, keys[0]) and not database.has(card, keys[1])
    absent = database.get(card, keys[1])
    assert type(absent) is z.ValueOptional and absent.is_nil()
    database.begin_transaction()
    database.set(card, keys[1], {"title": "Pen", "tags": {"blue"}, "scores": {"x": 1}})
    database.commit()
    document = database.get(card, keys[1]).unwrap()
    assert document.at("title") == "Pen" and document.at("tags") == {"blue"} and document.at("count") == 0


def test_blobs_from_buffers_read_back_in_pieces(database):
    assert database.blob_ids() == set()
    with pytest.raises(z.ZorunError) as raised:
        database.create_blob_from_buffer(b"abc")
    assert str(raised.value).endswith("attempt to mutate when no transaction is open [blobStreamCreate].")
    database.begin_transaction()
    blob_id = database.create_blob_from_buffer(b"abc")
    assert type(blob_id) is z.ValueBlobId and str(blob_id) == content_id(b"abc")
    assert database.create_blob_from_buffer(memoryview(b"abc")) == blob_id
    large = bytes(range(256)) * 64
    large_id = database.create_blob_from_buffer(bytearray(large))
    database.commit()
    assert database.blob_ids() == {blob_id, large_id}
    assert bytes(database.blob(blob_id)) == b"abc" and database.blob(NIL_BLOB) is None
    assert bytes(database.read_blob(large_id, 3, 255)) == bytes([255, 0, 1])
    assert bytes(database.read_blob(blob_id=blob_id, size=0, offset=0)) == b""
    with pytest.raises(z.ZorunError):
        database.read_blob(blob_id, 2, 2)
    with pytest.raises(z.ZorunError, match="exception"):
        database.read_blob(blob_id, 2 ** 63, 0)
    with pytest.raises(ValueError, match=r"require a contiguous buffer, got \(ndim=2, len=4\)"):
        database.create_blob_from_buffer(memoryview(b"abcd").cast("B", (2, 2)))
    database.begin_transaction()
    assert database.del_blob(blob_id) is True and database.del_blob(blob_id) is False
    database.commit()
    assert database.blob_ids() == {large_id}


def test_driver_reads_what_the_facade_wrote(database, shop):
    _, _, _, attachments = shop
    driver = database.databasing()
    assert type(driver) is z.Databasing and isinstance(driver.data_version(), int)
    key = attachments["label"].create_key()
    driver.begin_transaction(mode="Immediate")
    assert database.in_transaction()
    assert driver.set(attachments["label"], key, "Pen") is True
    driver.commit()
    assert database.get(attachments["label"], key).unwrap() == "Pen"
    assert driver.codec_name() == database.codec_name() and driver.uuid() == database.uuid()
    assert driver.definitions_hexdigest() == database.definitions_hexdigest()
    assert {k.instance_id() for k in driver.keys(attachments["label"])} == {key.instance_id()}
    driver.begin_transaction()
    assert driver.delete(attachments["label"], key) is True
    driver.commit()
    assert not database.has(attachments["label"], key)


def test_file_rows_seen_through_sqlite3(tmp_path, shop):
    definitions, item, _, attachments = shop
    path = str(tmp_path / "rows.db")
    database = z.Database.create(path)
    database.extend_definitions(definitions.const())
    key = attachments["label"].create_key()
    database.begin_transaction()
    database.set(attachments["label"], key, "Pen")
    blob_id = database.create_blob_from_buffer(b"abc")
    database.commit()
    database.close()
    assert database.is_closed()
    with sqlite3.connect(path) as connection:
        metadata = dict(connection.execute("SELECT identifier, data FROM zl_metadata"))
        blobs = connection.execute("SELECT identifier, layout, size, data FROM zl_blob").fetchall()
        documents = connection.execute("SELECT attachment_rid, instance_id, concept_rid, data FROM zl_attachment")
        documents = documents.fetchall()
    assert metadata["CodecName"] == b"StreamBinary"
    assert metadata["Documentation"] == b"not documented."
    assert metadata["DefinitionsHexDigest"] == definitions.const().hexdigest().encode()
    assert {"UUID", "Version", "Definitions"} <= set(metadata)
    assert blobs == [(content_id(b"abc"), "uchar-1", 3, b"abc")] and str(blob_id) == content_id(b"abc")
    assert documents == [(str(attachments["label"].runtime_id()), str(key.instance_id()), str(item.runtime_id()),
                          struct.pack("<Q", 3) + b"Pen")]
    reopened = z.Database.open(path, readonly=True)
    assert reopened.get(attachments["label"], key).unwrap() == "Pen"
    reopened.begin_transaction()
    with pytest.raises(z.ZorunError):
        reopened.set(attachments["label"], key, "Ink")
    reopened.rollback()
    reopened.close()


def test_empty_cells_are_zero_length_blobs_never_null(tmp_path):
    """A 0-byte document (a void one), an empty blob and the empty data of an undo
    commit are stored as zero-length blobs, which a blob handle opens."""
    definitions = z.Definitions()
    item = definitions.create_concept(SHOP, "Item")
    nothing = definitions.create_attachment(SHOP, "nothing", item, Type.VOID)
    key = nothing.create_key()
    documents_path, commits_path = str(tmp_path / "documents.db"), str(tmp_path / "commits.db")
    database = z.Database.create(documents_path)
    database.extend_definitions(definitions.const())
    database.begin_transaction()
    database.set(nothing, key, None)
    database.create_blob_from_buffer(b"")
    database.commit()
    assert database.get(nothing, key).unwrap() is None
    database.close()
    history = z.CommitDatabase.create(commits_path)
    history.extend_definitions(definitions.const())
    store = z.CommitStore()
    store.use(history)
    store.dispatch_set("nothing", nothing, key, None)
    store.undo()
    store.close()
    for path, table in [(documents_path, "zl_attachment"), (documents_path, "zl_blob"), (commits_path, "zl_commit")]:
        with sqlite3.connect(path) as connection:
            rows = connection.execute(f"SELECT rowid, typeof(data), length(data) FROM {table}").fetchall()
            empty = [row for row in rows if row[2] == 0]
            assert empty and all(kind == "blob" for _, kind, _ in empty), (table, rows)
            # Blob handles came to Python's sqlite3 in 3.11; the suite also runs on 3.10.
            for rowid, _, _ in empty if hasattr(connection, "blobopen") else []:
                with connection.blobopen(table, "data", rowid, readonly=True) as handle:
                    assert len(handle) == 0 and handle.read() == b""


def test_bad_input_gets_the_specified_exception(database, shop, tmp_path):
    _, _, _, attachments = shop
    label, card = attachments["label"], attachments["card"]
    key = label.create_key()
    for call in [lambda: database.set(label, "key", "x"), lambda: database.get("label", key),
                 lambda: database.blob("0" * 40), lambda: database.del_blob(None),
                 lambda: database.read_blob(NIL_BLOB, -1.0, 0), lambda: database.begin_transaction(1),
                 lambda: database.begin_transaction(None), lambda: database.create_blob_from_buffer("text"),
                 lambda: database.create_blob_from_buffer(memoryview(b"abcdef")[::2]),
                 lambda: database.extend_definitions(z.Definitions()), lambda: z.Database.create(None),
                 lambda: z.Database.create(str(tmp_path / "x.db"), documentation=None), lambda: z.Database(),
                 lambda: z.Databasing(), lambda: z.DatabaseSQLite(), lambda: database.close(1)]:
        with pytest.raises(TypeError):
            call()
    for word in ["deferred", "EXCLUSIVE", "Immediate ", "Deferred ", ""]:
        with pytest.raises(ValueError, match="mode must be 'Deferred', 'Immediate' or 'Exclusive'"):
            database.begin_transaction(word)
    assert not database.in_transaction()
    with pytest.raises(z.ZorunError) as raised:
        database.set(label, key, "x")
    assert str(raised.value).endswith("attempt to mutate when no transaction is open [set].")
    with pytest.raises(z.ZorunError, match="Commit attempt when no transaction is open."):
        database.commit()
    database.begin_transaction()
    with pytest.raises(z.ZorunError, match=r"transaction is already in progress \[extendDefinitions\]"):
        database.extend_definitions(shop[0].const())
    with pytest.raises(z.ZorunError, match="while decoding"):
        database.set(label, key, 5)
    with pytest.raises(z.ZorunError, match="while decoding"):
        database.set(card, key, {"title": 5})
    database.rollback()
    assert database.keys(label).__len__() == 0
    with pytest.raises(z.ZorunError):
        z.Database.open(str(tmp_path / "missing.db"))
    database.close()
    database.close()
    for call in [lambda: database.keys(label), lambda: database.begin_transaction(), lambda: database.blob_ids(),
                 lambda: database.documentation()]:
        with pytest.raises(z.ZorunError):
            call()


def test_sqlite_driver_class(tmp_path, shop):
    path = str(tmp_path / "driver.db")
    assert not z.DatabaseSQLite.is_compatible(path) and not z.Database.is_compatible(file_path=path)
    driver = z.DatabaseSQLite.create(path, documentation="Driver")
    assert z.DatabaseSQLite.is_compatible(path) and z.Database.is_compatible(path)
    with pytest.raises(z.ZorunError, match="exists"):
        z.DatabaseSQLite.create(path)
    databasing = driver.databasing()
    assert databasing.documentation() == "Driver" and databasing.path() == path
    connection = driver.sqlite()
    assert type(connection) is z.SQLite
    with pytest.raises(TypeError):
        driver.sqlite(1)
    del driver
    assert not databasing.is_closed()
    databasing.close()
    assert databasing.is_closed()
    opened = z.DatabaseSQLite.open(path)
    memory = z.DatabaseSQLite.create_in_memory()
    assert not memory.is_closed() and memory.databasing().path() == "InMemory"
    memory.close()
    memory.close()
    assert memory.is_closed() and not opened.is_closed()
    with open(tmp_path / "plain.db", "wb") as plain:
        plain.write(b"SQLite format 3\0" + bytes(100))
    sqlite3.connect(str(tmp_path / "other.db")).execute("CREATE TABLE t (x)").connection.close()
    with pytest.raises(z.ZorunError, match="not compatible with attachments"):
        z.DatabaseSQLite.open(str(tmp_path / "other.db"))


def test_interfaces_keep_the_database_alive(shop):
    definitions, _, _, attachments = shop
    database = z.Database.create_in_memory()
    database.extend_definitions(definitions.const())
    key = attachments["label"].create_key()
    database.begin_transaction()
    database.set(attachments["label"], key, "Pen")
    blob_id = database.create_blob_from_buffer(b"abc")
    database.commit()
    getting, driver, blobs = database.attachment_getting(), database.databasing(), database.blob_getting()
    del database
    assert getting.get(attachments["label"], key).unwrap() == "Pen" and bytes(blobs.blob(blob_id)) == b"abc"
    assert driver.get(attachments["label"], key).unwrap() == "Pen" and driver.has(attachments["label"], key)
    driver.close()
    with pytest.raises(z.ZorunError):
        getting.get(attachments["label"], key)


def test_blobs_written_whole_and_through_streams(database):
    layout = z.BlobLayout("uint", 2)
    data = bytes(range(16))
    database.begin_transaction()
    whole = database.create_blob(layout, z.ValueBlob(data))
    assert str(whole) == content_id(data, data_type=2, components=2)
    raw = database.create_blob(z.BlobLayout("uchar", 1), z.ValueBlob(b"abc"))
    assert raw == database.create_blob_from_buffer(b"abc")
    stream = database.blob_stream_create(layout, 16)
    assert type(stream) is z.BlobStream and stream.remaining() == 16
    database.blob_stream_append(stream, z.ValueBlob(data[:10]))
    with pytest.raises(z.ZorunError, match="missing 6 bytes"):
        database.blob_stream_close(database.blob_stream_create(layout, 6))
    database.blob_stream_append(stream, z.ValueBlob(data[10:]))
    assert stream.offset() == 16 and stream.remaining() == 0
    assert database.blob_stream_close(stream) == whole
    past = database.blob_stream_create(layout, 4)
    with pytest.raises(z.ZorunError):
        database.blob_stream_append(past, z.ValueBlob(b"12345"))
    database.commit()
    assert database.blob_ids() == {whole, raw}
    info = database.blob_info(whole)
    assert type(info) is z.BlobInfo and info.size() == 16 and info.blob_layout() == layout
    assert database.blob_info(NIL_BLOB) is None
    assert [i.blob_id() for i in database.blob_infos([str(whole), NIL_BLOB])] == [whole]
    assert database.blob_infos(set()) == []
    statistics = database.blob_statistics()
    assert (statistics.count(), statistics.total_size(), statistics.min_size(), statistics.max_size()) == (2, 19, 3, 16)
    assert bytes(database.read_blob(whole, 4, 12)) == data[12:]
    getting = database.blob_getting()
    assert type(getting) is z.BlobGetting and getting.blob_ids() == {whole, raw}
    assert bytes(getting.blob(raw)) == b"abc"
    for call in [lambda: database.create_blob("uchar-1", z.ValueBlob(b"x")),
                 lambda: database.create_blob(layout, b"x"), lambda: database.blob_stream_append(stream, b"x"),
                 lambda: database.blob_stream_create(layout, -1.5), lambda: database.blob_stream_close(None)]:
        with pytest.raises(TypeError):
            call()


def test_driver_blob_streams_and_zero_blobs(database):
    driver = database.databasing()
    layout = z.BlobLayout("uchar", 1)
    data = b"hello world"
    blob_id = z.ValueBlobId.try_parse(content_id(data))
    with pytest.raises(z.ZorunError) as raised:
        driver.create_blob(layout, z.ValueBlob(data))
    assert str(raised.value).endswith("attempt to mutate when no transaction is open [createBlob].")
    driver.begin_transaction()
    stream_id = driver.blob_stream_create(layout, len(data))
    assert type(stream_id) is z.ValueUUId
    driver.blob_stream_write(stream_id, z.ValueBlob(data[:5]), 0)
    driver.blob_stream_write(stream_id=stream_id, blob=z.ValueBlob(data[5:]), offset=5)
    with pytest.raises(z.ZorunError):
        driver.blob_stream_write(stream_id, z.ValueBlob(b"xx"), len(data) - 1)
    assert driver.blob_stream_close(stream_id, blob_id) is None
    again = driver.blob_stream_create(layout, len(data))
    driver.blob_stream_write(again, z.ValueBlob(data), 0)
    driver.blob_stream_close(again, blob_id)
    dropped = driver.blob_stream_create(layout, 3)
    driver.blob_stream_delete(dropped)
    zero_id = z.ValueBlobId.try_parse(content_id(b"\0\0\0\0"))
    assert driver.create_zero_blob(zero_id, layout, 4) is True
    assert zero_id not in driver.blob_ids()
    driver.write_blob(zero_id, z.ValueBlob(b"\0\0"), 2)
    assert driver.freeze_blob(zero_id) is True
    with pytest.raises(z.ZorunError):
        driver.create_zero_blob(NIL_BLOB, layout, 4)
    driver.commit()
    assert driver.blob_ids() == {blob_id, zero_id}
    assert [bytes(driver.blob(i)) for i in [blob_id, zero_id]] == [data, b"\0\0\0\0"]
    assert bytes(driver.read_blob(blob_id, 5, 6)) == b"world"
    assert driver.blob_info(blob_id).size() == len(data) and driver.blob_statistics().count() == 2
    for call in [lambda: driver.blob_stream_write(str(stream_id), z.ValueBlob(data), 0),
                 lambda: driver.blob_stream_delete(str(stream_id)), lambda: driver.freeze_blob(str(zero_id)),
                 lambda: driver.create_zero_blob(zero_id, "uchar-1", 4)]:
        with pytest.raises(TypeError):
            call()


def test_data_version_moves_with_commits_of_another_connection(tmp_path, shop):
    definitions, _, _, attachments = shop
    path = str(tmp_path / "shared.db")
    writer = z.Database.create(path)
    writer.extend_definitions(definitions.const())
    reader = z.Database.open(path).databasing()
    before = reader.data_version()
    writer.begin_transaction()
    writer.set(attachments["label"], attachments["label"].create_key(), "Pen")
    writer.commit()
    assert reader.data_version() != before
    writer.close()
    reader.close()


def test_a_document_refers_only_to_stored_blobs(shop):
    definitions, item, _, _ = shop
    picture = definitions.create_attachment(SHOP, "picture", item, Type.BLOB_ID)
    database = z.Database.create_in_memory()
    database.extend_definitions(definitions.const())
    key = picture.create_key()
    database.begin_transaction()
    missing = z.ValueBlobId.try_parse(content_id(b"never stored"))
    with pytest.raises(z.ZorunError):
        database.set(picture, key, missing)
    assert not database.has(picture, key)
    stored = database.create_blob_from_buffer(b"stored")
    assert database.set(picture, key, stored) and database.get(picture, key).unwrap() == stored
    database.commit()
