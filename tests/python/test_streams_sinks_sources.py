"""Byte sinks and sources over blobs, files and shared memory, and the binary, raw and
token-binary writers and readers built on their handles. Expected bytes are written
out by hand from the formats."""
import gc
import itertools
import os
import struct

import pytest

import zlzorun as z
import _zlzorun_testing as testing

WRITERS = [z.StreamBinaryWriter, z.StreamRawWriter, z.StreamTokenBinaryWriter]
READERS = [z.StreamBinaryReader, z.StreamRawReader, z.StreamTokenBinaryReader]
ALL_BITS = 2 ** 64 - 1
_names = itertools.count()


@pytest.fixture
def segment():
    """Makes shared-memory segments of unique names and unlinks them afterwards."""
    names = []

    def make(size):
        name = "/zorun-streams-%d-%d" % (os.getpid(), next(_names))
        names.append(name)
        return z.SharedMemory.create(name, size)

    yield make
    for name in names:
        z.SharedMemory.unlink(name)


def blob_writer(cls=z.StreamBinaryWriter):
    sink = z.StreamWriterBlob()
    return sink, cls(sink.stream_raw_writing())


def test_class_documentation():
    assert z.StreamWriterBlob.__doc__ == "A class used to write data to a blob."
    assert z.StreamWriterBlob.__text_signature__ == "()"
    assert z.StreamWriterFile.__text_signature__ == "(path)"
    assert z.StreamWriterSharedMemory.__doc__ == "A class used to write data to a shared memory region."
    assert z.StreamReaderBlob.__text_signature__ == "(blob)"
    assert z.StreamReaderSharedMemory.__text_signature__ == "(shared_memory)"
    assert z.StreamRawWriting.__doc__ == "An interface to write data.\n\nNote: Not directly instantiable.\n"
    assert z.StreamRawReading.__doc__ == "An interface used to read data.\n\nNote: Not directly instantiable.\n"
    assert z.StreamBinaryWriter.__doc__ == ("A class used to write data through the StreamRawWriting interface\n"
                                            "(handle endianness).")
    assert z.StreamRawReader.__doc__ == "An class used to read data through the StreamRawReading interface."
    assert z.StreamTokenBinaryWriter.__text_signature__ == "(stream_raw_writing)"
    assert z.StreamWriterSharedMemory.stream_raw_writing.__doc__ == "Return StreamRawWriting interface."
    assert z.StreamBinaryReader.read_float.__doc__ == "Read and return a Python float."
    assert z.StreamBinaryReader.read_uuid.__doc__ == "Read and return uuid."
    assert z.StreamTokenBinaryReader.read_float.__doc__ == "Read aan return a float."
    assert z.StreamTokenBinaryReader.read_doubles.__doc__ == "Read an array of double and return a vec<double, size>."
    assert z.StreamRawReader.read_float.__doc__ == "Read aan return a Python float."
    assert z.StreamRawReader.stream_reading.__doc__ == "Return the StreamReading interface."


@pytest.mark.parametrize("cls", [z.StreamRawWriting, z.StreamRawReading])
def test_handles_cannot_be_made(cls):
    with pytest.raises(TypeError):
        cls()


WRITES = [
    # method, arguments, binary, raw, token-binary
    ("write_bool", (True,), b"\x01", b"\x01", b"\x00\x01"),
    ("write_uint16", (1,), b"\x01\x00", b"\x01\x00", b"\x02\x01\x00"),
    ("write_string", ("ab",), b"\x02" + bytes(7) + b"ab", b"\x02" + bytes(7) + b"ab",
     b"\x0e\x02" + bytes(7) + b"ab"),
    ("write_string", ("",), bytes(8), bytes(8), b"\x0e" + bytes(8)),
    ("write_uint8s", ([1, 2], 2), b"\x01\x02", b"\x01\x02", b"\x10\x01\x04\x02" + bytes(7) + b"\x01\x02"),
    ("write_uint8s", ([], 0), b"", b"", b"\x10\x01\x04" + bytes(8)),
]


@pytest.mark.parametrize("method, arguments, binary, raw, token", WRITES)
def test_writers_on_a_blob_sink_give_the_bytes_of_their_format(method, arguments, binary, raw, token):
    for cls, expected in zip(WRITERS, (binary, raw, token)):
        sink, writer = blob_writer(cls)
        getattr(writer, method)(*arguments)
        assert bytes(sink.blob()) == expected, cls


def test_blob_sink_copies_what_was_written_so_far():
    assert bytes(z.StreamWriterBlob(1, ignored=2).blob()) == b""
    sink, writer = blob_writer()
    first, second = sink.blob(), sink.blob()
    assert bytes(first) == b"" and first == second and first is not second
    writer.write_uint8(7)
    assert bytes(sink.blob())[-1] == 7 and bytes(first) == b""


def test_writers_and_their_writing_interfaces_make_one_stream():
    sink = z.StreamWriterBlob()
    binary = z.StreamBinaryWriter(stream_raw_writing=sink.stream_raw_writing())
    token = z.StreamTokenBinaryWriter(sink.stream_raw_writing())
    writing = binary.stream_writing()
    assert type(writing) is z.StreamWriting and writing is not binary.stream_writing()
    binary.write_uint8(1)
    writing.write_uint8(2)
    token.write_uint8(3)
    assert bytes(sink.blob()) == b"\x01\x02\x01\x03"


def test_writer_constructors_take_only_a_handle():
    sink = z.StreamWriterBlob()
    for cls in WRITERS:
        for wrong in (sink, None, z.StreamReaderBlob(z.ValueBlob(b"")).stream_raw_reading()):
            with pytest.raises(TypeError):
                cls(wrong)
        with pytest.raises(TypeError):
            cls()


def test_a_writer_keeps_its_sink_after_the_handle_and_sink_object_are_gone(tmp_path):
    path = tmp_path / "kept.bin"
    sink = z.StreamWriterFile(str(path))
    writer = z.StreamRawWriter(sink.stream_raw_writing())
    del sink
    gc.collect()
    writer.write_uint32(0x0a0b0c0d)
    del writer
    gc.collect()
    assert path.read_bytes() == b"\x0d\x0c\x0b\x0a"


def test_file_sink_cuts_the_file_and_fails_once_closed(tmp_path):
    path = tmp_path / "out.bin"
    path.write_bytes(b"\xee" * 100)
    sink = z.StreamWriterFile(path=str(path))
    assert path.stat().st_size == 0 and sink.offset() == 0
    writer = z.StreamBinaryWriter(sink.stream_raw_writing())
    writer.write_uint16s([1, 2], 2)
    assert sink.offset() == 4
    assert sink.close() is None
    assert path.read_bytes() == b"\x01\x00\x02\x00"
    assert sink.close() is None
    assert sink.offset() == ALL_BITS
    with pytest.raises(z.ZorunError, match=r"Zorun.StreamWriterFile.*Prematurely reached the end of the stream "
                                           r"\[write\]"):
        writer.write_uint8(1)


def test_file_sink_close_reports_bytes_it_could_not_write_out():
    sink = z.StreamWriterFile("/dev/full")
    z.StreamBinaryWriter(sink.stream_raw_writing()).write_uint8(1)
    with pytest.raises(z.ZorunError, match=r"Prematurely reached the end of the stream \[close\]"):
        sink.close()
    assert sink.close() is None and sink.offset() == ALL_BITS


@pytest.mark.parametrize("cls", [z.StreamWriterFile, z.StreamReaderFile])
def test_file_paths_are_refused_or_fail_to_open(cls, tmp_path):
    missing = str(tmp_path / "no-such-folder" / "file.bin")
    with pytest.raises(z.ZorunError) as raised:
        cls(missing)
    assert str(raised.value).endswith("fail to open a stream for %s." % missing)
    with pytest.raises(ValueError):
        cls(str(tmp_path / "a\0b"))
    for wrong in (missing.encode(), tmp_path / "file.bin", None):
        with pytest.raises(TypeError):
            cls(wrong)
    assert not (tmp_path / "a").exists()


def test_file_sink_on_a_folder_fails_to_open(tmp_path):
    with pytest.raises(z.ZorunError, match="fail to open a stream for"):
        z.StreamWriterFile(str(tmp_path))


def test_shared_memory_sink_stops_at_the_end_of_the_segment(segment):
    memory = segment(8)
    sink = z.StreamWriterSharedMemory(memory)
    writer = z.StreamRawWriter(sink.stream_raw_writing())
    writer.write_uint64(0x0102030405060708)
    assert sink.offset() == 8
    with pytest.raises(z.ZorunError, match=r"Zorun.StreamWriterSharedMemory.*\[write\]"):
        writer.write_uint8(1)
    assert sink.offset() == 8
    sink.rewind()
    writer.write_uint8(0xaa)
    source = z.StreamReaderSharedMemory(shared_memory=memory)
    reader = z.StreamRawReader(source.stream_raw_reading())
    assert reader.read_uint8s.__name__ == "read_uint8s"
    assert reader.read_uint8() == 0xaa
    assert [reader.read_uint8() for _ in range(7)] == [7, 6, 5, 4, 3, 2, 1]


def test_binary_writers_write_arrays_element_by_element_and_raw_writers_in_one_piece(segment):
    for cls, offset in [(z.StreamBinaryWriter, 2), (z.StreamRawWriter, 0)]:
        memory = segment(4)
        sink = z.StreamWriterSharedMemory(memory)
        writer = cls(sink.stream_raw_writing())
        writer.write_uint16(0xffff)
        with pytest.raises(z.ZorunError, match="Prematurely reached the end of the stream"):
            writer.write_uint8s([1, 2, 3], 3)
        assert sink.offset() == 2 + offset, cls


def test_a_string_that_does_not_fit_leaves_its_length_written(segment):
    sink = z.StreamWriterSharedMemory(segment(10))
    writer = z.StreamBinaryWriter(sink.stream_raw_writing())
    with pytest.raises(z.ZorunError):
        writer.write_string("abc")
    assert sink.offset() == 8


def test_shared_memory_sink_and_source_keep_the_segment_mapped(segment):
    memory = segment(4)
    writer = z.StreamBinaryWriter(z.StreamWriterSharedMemory(memory).stream_raw_writing())
    reader = z.StreamBinaryReader(z.StreamReaderSharedMemory(memory).stream_raw_reading())
    del memory
    gc.collect()
    writer.write_uint32(99)
    assert reader.read_uint32() == 99


@pytest.mark.parametrize("cls", [z.StreamWriterSharedMemory, z.StreamReaderSharedMemory])
def test_shared_memory_sink_and_source_take_only_a_segment(cls):
    with pytest.raises(TypeError):
        cls(z.ValueBlob(b"1234"))
    with pytest.raises(TypeError):
        cls()


def test_blob_source_positions_and_blob():
    blob = z.ValueBlob(b"\x01\x00\x02\x00\x03")
    source = z.StreamReaderBlob(blob=blob)
    assert source.blob() == blob and source.blob() is not source.blob()
    binary = z.StreamBinaryReader(source.stream_raw_reading())
    raw = z.StreamRawReader(source.stream_raw_reading())
    assert binary.read_uint16() == 1
    assert raw.read_uint16() == 2
    assert source.offset() == 4
    assert binary.read_uint8() == 3 and source.offset() == 5
    with pytest.raises(z.ZorunError, match=r"Zorun.StreamReaderBlob.*Prematurely reached the end of the stream "
                                           r"\[read\]"):
        binary.read_bool()
    assert source.offset() == 5
    with pytest.raises(TypeError):
        z.StreamReaderBlob(b"\x01")


def test_empty_blob_source_fails_without_moving():
    source = z.StreamReaderBlob(z.ValueBlob(b""))
    with pytest.raises(z.ZorunError, match="Prematurely reached the end of the stream"):
        z.StreamRawReader(source.stream_raw_reading()).read_uint8()
    assert source.offset() == 0


def test_handle_and_reader_keep_the_blob_bytes_alive():
    source = z.StreamReaderBlob(z.ValueBlob(bytes(range(256)) * 40))
    handle = source.stream_raw_reading()
    del source
    gc.collect()
    filler = [z.ValueBlob(b"\xee" * 10240) for _ in range(20)]
    reader = z.StreamBinaryReader(handle)
    del handle
    gc.collect()
    assert [reader.read_uint8() for _ in range(256)] == list(range(256))
    assert filler


def test_binary_and_raw_array_reads_fail_at_different_points():
    for cls, consumed in [(z.StreamBinaryReader, 4), (z.StreamRawReader, 0)]:
        source = testing.StreamReaderBlob(testing.ValueBlob(b"\x01" * 5))
        reader = getattr(testing, cls.__name__)(source.stream_raw_reading())
        with pytest.raises(z.ZorunError, match="Prematurely reached the end of the stream"):
            reader.read_uint16s(4)
        assert source.offset() == consumed, cls


def test_reader_array_reads_give_vecs():
    data = struct.pack("<2h", -5, 6)
    for name in ("StreamBinaryReader", "StreamRawReader"):
        source = testing.StreamReaderBlob(testing.ValueBlob(data))
        vec = getattr(testing, name)(source.stream_raw_reading()).read_int16s(2)
        assert vec.representation() == "(-5, 6)"
    token = testing.StreamReaderBlob(testing.ValueBlob(b"\x10\x06\x04\x02" + bytes(7) + data))
    assert testing.StreamTokenBinaryReader(token.stream_raw_reading()).read_int16s(2).representation() == "(-5, 6)"


def test_token_reader_errors_name_its_operations():
    def reader(data):
        return z.StreamTokenBinaryReader(z.StreamReaderBlob(z.ValueBlob(data)).stream_raw_reading())

    with pytest.raises(z.ZorunError, match=r"Zorun.StreamTokenBinaryReader.*Expected token uint8, got uint16 "
                                           r"\[readUInt8\]"):
        reader(b"\x02\x01\x00").read_uint8()
    with pytest.raises(z.ZorunError, match=r"Zorun.StreamTokenBinaryReader.*Prematurely reached the end of the "
                                           r"stream \[readBool\]"):
        reader(b"").read_bool()
    with pytest.raises(z.ZorunError, match=r"Expected token uint8, got \?\?\? \[readUInt8\]"):
        reader(b"\x10").read_uint8()
    with pytest.raises(z.ZorunError, match="count == size"):
        testing.StreamTokenBinaryReader(testing.StreamReaderBlob(testing.ValueBlob(
            b"\x10\x01\x04\x04" + bytes(7) + b"\x01\x02\x03\x04")).stream_raw_reading()).read_uint8s(3)


def test_reader_constructors_take_only_a_handle():
    source = z.StreamReaderBlob(z.ValueBlob(b""))
    for cls in READERS:
        for wrong in (source, z.StreamWriterBlob().stream_raw_writing(), None):
            with pytest.raises(TypeError):
                cls(wrong)


def test_reading_interfaces_of_a_reader_share_its_position():
    reader = z.StreamBinaryReader(z.StreamReaderBlob(z.ValueBlob(b"\x01\x02\x03")).stream_raw_reading())
    first, second = reader.stream_reading(), reader.stream_reading()
    assert first is not second and type(first) is z.StreamReading
    assert (first.read_uint8(), second.read_uint8(), reader.read_uint8()) == (1, 2, 3)


def test_file_source_reads_closes_and_keeps_the_file_open_for_its_readers(tmp_path):
    path = tmp_path / "in.bin"
    path.write_bytes(b"\x03\x00\x00\x00abc\x09")
    source = z.StreamReaderFile(str(path))
    reader = z.StreamBinaryReader(source.stream_raw_reading())
    assert reader.read_uint32() == 3 and source.offset() == 4
    other = z.StreamReaderFile(str(path))
    kept = z.StreamRawReader(other.stream_raw_reading())
    del other
    gc.collect()
    assert kept.read_uint32() == 3
    assert source.close() is None and source.close() is None
    assert source.offset() == ALL_BITS
    with pytest.raises(z.ZorunError, match=r"Zorun.StreamReaderFile.*\[read\]"):
        reader.read_uint8()


def test_file_round_trip_in_every_format(tmp_path):
    for index, (writer_class, reader_class) in enumerate(zip(WRITERS, READERS)):
        path = str(tmp_path / ("round-%d.bin" % index))
        sink = z.StreamWriterFile(path)
        writer = writer_class(sink.stream_raw_writing())
        writer.write_string("zé")
        writer.write_doubles([1.5, -2.0], 2)
        writer.write_uuid(z.ValueUUId("00112233-4455-6677-8899-aabbccddeeff"))
        sink.close()
        reader = getattr(testing, reader_class.__name__)(testing.StreamReaderFile(path).stream_raw_reading())
        assert reader.read_string() == "zé"
        assert reader.read_doubles(2).representation() == "(1.5, -2.0)"
        assert str(reader.read_uuid()) == "00112233-4455-6677-8899-aabbccddeeff"


def test_shared_memory_source_rewinds_and_stops_at_the_end(segment):
    memory = segment(4)
    z.StreamRawWriter(z.StreamWriterSharedMemory(memory).stream_raw_writing()).write_uint32(0x11223344)
    source = z.StreamReaderSharedMemory(memory)
    reader = z.StreamBinaryReader(source.stream_raw_reading())
    assert reader.read_uint16() == 0x3344
    with pytest.raises(z.ZorunError, match=r"Zorun.StreamReaderSharedMemory.*\[read\]"):
        reader.read_uint32()
    assert source.offset() == 2
    source.rewind()
    assert reader.read_uint32() == 0x11223344


def test_type_write_takes_a_writer_stream_writing():
    sink = z.StreamWriterBlob()
    z.Type.write(z.Type.UINT32, z.StreamBinaryWriter(sink.stream_raw_writing()).stream_writing())
    assert sink.blob() == z.Type.encode(z.Type.UINT32, stream_codec_instancing=z.Codec.STREAM_BINARY)
    with pytest.raises(TypeError):
        z.Type.write(z.Type.UINT32, z.StreamBinaryWriter(sink.stream_raw_writing()))
