"""The blob records (BlobInfo, BlobStatistics, BlobData, BlobStream) and
zlzorun.BlobGetting, over the test module's blob store in memory and its makers of
records, whose objects are of the module's own classes."""
import hashlib
import struct

import pytest

import _zlzorun_testing as testing
import zlzorun
from conversion_support import core_error

UCHAR = zlzorun.BlobLayout()
FLOAT3 = zlzorun.BlobLayout("float", 3)


def blob_id_hex(data_type, components, data):
    return hashlib.sha1(struct.pack("<qQ", data_type, components) + data).hexdigest()


def blob_id(layout, data):
    return zlzorun.ValueBlobId(layout, zlzorun.ValueBlob(data))


@pytest.mark.parametrize("cls", [zlzorun.BlobInfo, zlzorun.BlobStatistics, zlzorun.BlobData,
                                 zlzorun.BlobStream, zlzorun.BlobGetting])
def test_classes_cannot_be_instantiated(cls):
    with pytest.raises(TypeError):
        cls()
    assert cls.__doc__.endswith("Note: Not directly instantiable.\n")


@pytest.fixture
def store():
    """Three blobs: 12 bytes of float-3, 5 and 0 bytes of uchar-1."""
    return testing.blob_getting([(FLOAT3, bytes(range(12))), (UCHAR, b"hello"), (UCHAR, b"")])


def test_blob_ids_and_infos(store):
    ids = store.blob_ids()
    assert type(ids) is set and all(type(i) is zlzorun.ValueBlobId for i in ids)
    assert {i.representation() for i in ids} == {
        blob_id_hex(9, 3, bytes(range(12))), blob_id_hex(0, 1, b"hello"), blob_id_hex(0, 1, b"")}
    info = store.blob_info(blob_id(FLOAT3, bytes(range(12))))
    assert type(info) is zlzorun.BlobInfo
    assert info.blob_id() == blob_id(FLOAT3, bytes(range(12)))
    assert type(info.blob_layout()) is zlzorun.BlobLayout and info.blob_layout() == FLOAT3
    assert info.blob_layout() is not info.blob_layout()
    assert (info.size(), info.chunked(), info.row_id()) == (12, False, 1)
    assert type(info.chunked()) is bool
    assert store.blob_info(blob_id=blob_id(UCHAR, b"hello")).row_id() == 2


def test_blob_infos_keep_the_stored_ids_in_byte_order(store):
    stored = [blob_id(UCHAR, b"hello"), blob_id(UCHAR, b""), blob_id(FLOAT3, bytes(range(12)))]
    missing = blob_id(UCHAR, b"missing")
    infos = store.blob_infos(stored + [missing, stored[0]])
    assert [i.blob_id().representation() for i in infos] == sorted(i.representation() for i in stored)
    assert store.blob_infos(set()) == [] and store.blob_infos([]) == []
    assert [i.size() for i in store.blob_infos(blob_ids=[missing.representation(), stored[0].representation()])] == [5]


@pytest.mark.parametrize("argument", [[1], ["not hex"], [zlzorun.ValueCommitId("0" * 40)]])
def test_blob_infos_refuse_elements_that_are_no_blob_ids(store, argument):
    core_error(store.blob_infos, argument)


@pytest.mark.parametrize("argument", [None, 3])
def test_blob_infos_refuse_objects_that_are_not_iterable(store, argument):
    """The set decoder's own TypeError for what it cannot iterate."""
    with pytest.raises(TypeError, match="is not iterable"):
        store.blob_infos(argument)


def test_blob_returns_a_new_copy_or_none(store):
    key = blob_id(UCHAR, b"hello")
    first, second = store.blob(key), store.blob(blob_id=key)
    assert type(first) is zlzorun.ValueBlob and first.encoded() == b"hello"
    assert first == second and first is not second
    assert store.blob(blob_id(UCHAR, b"missing")) is None
    assert store.blob_info(blob_id(UCHAR, b"missing")) is None


@pytest.mark.parametrize("method", ["blob", "blob_info"])
@pytest.mark.parametrize("argument", ["0" * 40, None, zlzorun.ValueCommitId("0" * 40)])
def test_blob_and_blob_info_take_only_blob_id_objects(store, method, argument):
    with pytest.raises(TypeError, match="zlzorun.ValueBlobId"):
        getattr(store, method)(argument)


def test_statistics(store):
    statistics = store.blob_statistics()
    assert type(statistics) is zlzorun.BlobStatistics
    assert (statistics.count(), statistics.total_size(), statistics.min_size(), statistics.max_size()) == (3, 17, 0, 12)
    empty = testing.blob_getting([])
    assert empty.blob_ids() == set()
    assert empty.blob_statistics().count() == 0


def test_getters_take_no_arguments(store):
    with pytest.raises(TypeError):
        store.blob_ids(1)
    with pytest.raises(TypeError):
        store.blob_statistics().count(1)
    with pytest.raises(TypeError):
        store.blob(blob_id(UCHAR, b""), 1)
    with pytest.raises(TypeError):
        store.blob(key=blob_id(UCHAR, b""))


def test_the_interface_keeps_its_store_alive():
    info = testing.blob_getting([(UCHAR, b"abc")]).blob_infos([blob_id(UCHAR, b"abc")])[0]
    assert info.size() == 3


def test_blob_data_copies_its_bytes_out():
    data = testing.blob_data(FLOAT3, b"\x00" * 24)
    assert type(data) is zlzorun.BlobData
    assert data.blob_id().representation() == blob_id_hex(9, 3, b"\x00" * 24)
    assert data.blob_layout() == FLOAT3 and data.size() == 24
    first, second = data.blob(), data.blob()
    assert first == second and first is not second and first.encoded() == b"\x00" * 24


def test_stream_of_size_zero():
    stream = testing.blob_stream(UCHAR, 0)
    assert (stream.remaining(), stream.offset(), stream.is_closed()) == (0, 0, False)
    testing.blob_stream_close(stream)
    assert stream.is_closed() is True
    assert stream.blob_id() == blob_id(UCHAR, b"")


def test_stream_counts_and_closes():
    content = bytes(range(25))
    stream = testing.blob_stream(UCHAR, 25)
    testing.blob_stream_write(stream, content[:10])
    assert (stream.offset(), stream.remaining()) == (10, 15)
    _, domain, _, message = core_error(stream.blob_id)
    assert (domain, message) == ("BlobStreamErrors", "the blob stream is not closed.")
    _, domain, _, message = core_error(testing.blob_stream_close, stream)
    assert domain == "BlobStreamErrors" and message.startswith("missing 15 bytes to close the stream")
    assert stream.is_closed() is False
    _, domain, _, message = core_error(testing.blob_stream_write, stream, content[9:])
    assert (domain, message) == ("BlobStreamErrors", "cannot write 16 bytes to the stream, only 15 bytes remain.")
    assert (stream.offset(), stream.remaining()) == (10, 15)
    testing.blob_stream_write(stream, content[10:])
    testing.blob_stream_close(stream)
    assert stream.blob_id() == stream.blob_id() == blob_id(UCHAR, content)
    assert stream.blob_id().representation() == blob_id_hex(0, 1, content)
    _, domain, _, message = core_error(testing.blob_stream_write, stream, b"x")
    assert (domain, message) == ("BlobStreamErrors", "the blob stream is closed.")
    assert (stream.offset(), stream.remaining()) == (25, 0)


def test_stream_id_depends_on_the_layout():
    stream = testing.blob_stream(FLOAT3, 12)
    testing.blob_stream_write(stream, bytes(12))
    testing.blob_stream_close(stream)
    assert stream.blob_id().representation() == blob_id_hex(9, 3, bytes(12))
