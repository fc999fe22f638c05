"""The stream entry points run many times over, on their success and failure paths:
memory must not grow, nor the reference counts of their arguments."""
import os

import pytest

import zlzorun as z
import _zlzorun_testing as testing
from test_reference_counts import assert_no_growth, failing

BLOB = z.ValueBlob(b"\x02" + bytes(7) + b"ab" + b"\x01\x02\x03\x04")
UUID = z.ValueUUId("00112233-4455-6677-8899-aabbccddeeff")
ITEMS = [1, 2, 3]
TEXT = "ab"
SEGMENT_NAME = "/zorun-counts-%d" % os.getpid()
ENDED = z.Codec.STREAM_RAW.create_encoder()
ENDED.end_encoding()


def encode_everything():
    encoder = z.Codec.STREAM_TOKEN_BINARY.create_encoder()
    encoder.write_string(TEXT)
    encoder.write_uuid(UUID)
    encoder.write_blob(BLOB)
    encoder.write_uint8s(ITEMS, 3)
    encoder.stream_writing().write_double(1.5)
    encoder.end_encoding()


def decode_everything():
    decoder = z.Codec.STREAM_BINARY.create_decoder(BLOB)
    decoder.read_string()
    decoder.stream_reading().read_uint32()
    decoder.blob()
    decoder.rewind()


def read_arrays():
    decoder = testing.Codec.STREAM_RAW.create_decoder(testing.ValueBlob(b"\x01\x02\x03\x04"))
    decoder.read_uint16s(2)


def write_and_read_through_sinks_and_sources():
    sink = z.StreamWriterBlob()
    writer = z.StreamBinaryWriter(sink.stream_raw_writing())
    writer.write_string(TEXT)
    writer.stream_writing().write_uint8s(ITEMS, 3)
    source = z.StreamReaderBlob(sink.blob())
    reader = z.StreamTokenBinaryReader(source.stream_raw_reading())
    try:
        reader.read_string()
    except z.ZorunError:
        pass
    source.blob()


def shared_memory_round_trip():
    memory = z.SharedMemory.create(SEGMENT_NAME, 16)
    try:
        z.StreamRawWriter(z.StreamWriterSharedMemory(memory).stream_raw_writing()).write_uint64(7)
        z.StreamRawReader(z.StreamReaderSharedMemory(memory).stream_raw_reading()).read_uint64()
        memory.name()
    finally:
        z.SharedMemory.unlink(SEGMENT_NAME)


def sizes():
    sizer = z.Codec.STREAM_BINARY.create_sizer()
    sizer.size_of_uuid()
    sizer.size_of_doubles(size=4)


ENTRY_POINTS = {
    "encode": encode_everything,
    "decode": decode_everything,
    "read_arrays": read_arrays,
    "sinks_sources": write_and_read_through_sinks_and_sources,
    "shared_memory": shared_memory_round_trip,
    "sizes": sizes,
    "codec_look_up": lambda: (z.Codec.query(TEXT), z.Codec.check("StreamRaw")),
    "refused_write": failing(z.Codec.STREAM_BINARY.create_encoder().write_uint8s, ITEMS, 2),
    "refused_uuid": failing(z.Codec.STREAM_BINARY.create_encoder().write_uuid, TEXT),
    "premature_end": failing(z.Codec.STREAM_BINARY.create_decoder(z.ValueBlob(b"\x01")).read_uint32),
    "ended_encoder": failing(ENDED.end_encoding),
    "ended_write": failing(ENDED.write_string, TEXT),
    "unknown_codec": failing(z.Codec.check, TEXT),
    "missing_file": failing(z.StreamReaderFile, "/no/such/folder/file"),
    "missing_segment": failing(z.SharedMemory.open, SEGMENT_NAME + "-missing", 16),
    "missing_semaphore": failing(z.Semaphore.open, SEGMENT_NAME + "-missing"),
    "wrong_handle": failing(z.StreamBinaryReader, BLOB),
}


@pytest.mark.parametrize("call", ENTRY_POINTS.values(), ids=ENTRY_POINTS.keys())
def test_repeated_stream_calls_do_not_grow_memory(call):
    assert_no_growth(call, [BLOB, UUID, ITEMS, TEXT])
