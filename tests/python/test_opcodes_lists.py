"""zlzorun.ValueOpcode: opcode lists into and out of blobs and along streams, in their
stored form written out by hand."""
import struct

import pytest

import zlzorun as z
import _zlzorun_testing as testing
from opcode_support import (BEFORE, DEFINITIONS, POSITION, DOCUMENT_SET, DOCUMENT_UPDATE, SET_UNION, XARRAY_INSERT,
                            XARRAY_REMOVE, field_path_bytes, key_bytes, le64, opcode, uuid_bytes)

BINARY = testing.Codec.STREAM_BINARY
TOKEN = testing.Codec.STREAM_TOKEN_BINARY


def sample():
    return [opcode(DOCUMENT_SET, value=testing.ValueInt32(7)),
            opcode(DOCUMENT_UPDATE, path="tag", value=testing.ValueString("x")),
            opcode(SET_UNION, path="labels", value=testing.decode("set<string>", ["a"])),
            opcode(XARRAY_INSERT, path="spots", before_position=BEFORE, position=POSITION),
            opcode(XARRAY_REMOVE, path="spots", position=POSITION)]


# The sample's stored form: the count, then per opcode its kind byte, the key's three
# ids and the body (type codes: int32 8, string 15, set 22).
SAMPLE_BYTES = (le64(5)
                + b"\x00" + key_bytes() + b"\x08" + struct.pack("<i", 7)
                + b"\x01" + key_bytes() + field_path_bytes("tag") + b"\x0f" + le64(1) + b"x"
                + b"\x02" + key_bytes() + field_path_bytes("labels") + bytes([22, 15]) + le64(1) + le64(1) + b"a"
                + b"\x07" + key_bytes() + field_path_bytes("spots") + uuid_bytes(BEFORE) + uuid_bytes(POSITION)
                + b"\x09" + key_bytes() + field_path_bytes("spots") + uuid_bytes(POSITION))


def summary(opcodes):
    """What a list says: per opcode its class, kind, key and parts as texts."""
    rows = []
    for made in opcodes:
        parts = [getattr(made, name)() for name in ["path", "before_position", "position", "value"]
                 if hasattr(made, name)]
        rows.append((type(made).__name__, made.type(), made.key(), [part.representation() for part in parts]))
    return rows


def test_class_docs_and_signatures():
    assert z.ValueOpcode.__doc__ == ("A utility class to handle opcodes encoder and streamer.\n\n"
                                     "Note: Not directly instantiable.\n")
    assert z.ValueOpcode.encode.__text_signature__ == "($module, opcodes, *, stream_codec_instancing=None)"
    assert z.ValueOpcode.encode.__doc__ == ("Return a blob that encodes the list of opcodes with a StreamBinaryCodec "
                                            "if not\nspecified.")
    assert z.ValueOpcode.decode.__text_signature__ == "($module, blob, definitions, stream_codec_instancing=None)"
    assert z.ValueOpcode.write.__text_signature__ == "($module, opcodes, stream_writing)"
    assert z.ValueOpcode.write.__doc__ == "Write the list of opcodes to the stream."
    assert z.ValueOpcode.read.__text_signature__ == "($module, stream_reading, definitions)"
    assert z.ValueOpcode.read.__doc__ == "Read and return the list of opcodes from the stream."
    with pytest.raises(TypeError):
        z.ValueOpcode()


def test_encode_writes_the_stored_form():
    opcodes = sample()
    blob = testing.ValueOpcode.encode(opcodes)
    assert type(blob) is testing.ValueBlob and bytes(blob) == SAMPLE_BYTES
    assert bytes(testing.ValueOpcode.encode(tuple(opcodes), stream_codec_instancing=BINARY)) == SAMPLE_BYTES
    for empty in [[], ()]:
        assert bytes(testing.ValueOpcode.encode(empty)) == le64(0)
        assert bytes(z.ValueOpcode.encode(empty)) == le64(0)
    twice = testing.ValueOpcode.encode([opcodes[0], opcodes[0]])
    one = SAMPLE_BYTES[8:8 + 1 + 48 + 5]
    assert bytes(twice) == le64(2) + one + one


def test_decode_reads_the_stored_form_into_new_objects():
    decoded = testing.ValueOpcode.decode(testing.ValueBlob(SAMPLE_BYTES), DEFINITIONS)
    assert type(decoded) is list and summary(decoded) == summary(sample())
    assert [type(made).__name__ for made in decoded] == [
        "ValueOpcodeDocumentSet", "ValueOpcodeDocumentUpdate", "ValueOpcodeSetUnion", "ValueOpcodeXArrayInsert",
        "ValueOpcodeXArrayRemove"]
    assert decoded[0].value() == 7 and decoded[2].value().representation() == "{'a'}"
    positional = testing.ValueOpcode.decode(testing.ValueBlob(SAMPLE_BYTES), DEFINITIONS, BINARY)
    by_keyword = testing.ValueOpcode.decode(blob=testing.ValueBlob(SAMPLE_BYTES), definitions=DEFINITIONS,
                                            stream_codec_instancing=BINARY)
    assert summary(positional) == summary(by_keyword) == summary(decoded)
    assert testing.ValueOpcode.decode(testing.ValueBlob(le64(0)), DEFINITIONS) == []
    # Bytes after a complete list are left alone.
    longer = testing.ValueOpcode.decode(testing.ValueBlob(SAMPLE_BYTES + b"\xff\xff"), DEFINITIONS)
    assert summary(longer) == summary(decoded)


def test_a_list_goes_through_another_codec_and_back():
    blob = testing.ValueOpcode.encode(sample(), stream_codec_instancing=TOKEN)
    assert bytes(blob) != SAMPLE_BYTES
    assert summary(testing.ValueOpcode.decode(blob, DEFINITIONS, TOKEN)) == summary(sample())


CORRUPT = {
    "cut short": (SAMPLE_BYTES[:-1], "StreamErrors:2:Prematurely reached the end of the stream [readUUId]."),
    "count only": (le64(1), "StreamErrors:2:Prematurely reached the end of the stream [readUInt8]."),
    "count past the bytes": (le64(1 << 62) + SAMPLE_BYTES[8:],
                             "StreamErrors:2:Prematurely reached the end of the stream [readUInt8]."),
    "kind above 9": (le64(1) + b"\x0a" + key_bytes(),
                     "Zorun.ValueOpcodeReader:PanicErrors:2:Panic: unhandled opcode type 10 [readOpcode]."),
    "unregistered enumeration": (le64(1) + b"\x00" + key_bytes() + bytes([27]) + uuid_bytes(BEFORE) + le64(0),
                                 "unregistered TypeEnumeration {%s} [checkEnumeration]." % BEFORE),
}


@pytest.mark.parametrize("data, message", CORRUPT.values(), ids=CORRUPT.keys())
def test_decode_of_corrupt_bytes_raises_the_core_error(data, message):
    with pytest.raises(z.ZorunError) as raised:
        testing.ValueOpcode.decode(testing.ValueBlob(data), DEFINITIONS)
    assert str(raised.value).endswith(message)
    reader = BINARY.create_decoder(testing.ValueBlob(data))
    with pytest.raises(z.ZorunError) as raised:
        testing.ValueOpcode.read(reader.stream_reading(), DEFINITIONS)
    assert str(raised.value).endswith(message)


def test_write_appends_at_the_writer_and_read_stops_after_the_list():
    encoder = BINARY.create_encoder()
    encoder.write_uint8(0xAB)
    assert testing.ValueOpcode.write(sample(), encoder.stream_writing()) is None
    encoder.write_uint8(0xCD)
    blob = encoder.end_encoding()
    assert bytes(blob) == b"\xab" + SAMPLE_BYTES + b"\xcd"
    decoder = BINARY.create_decoder(blob)
    assert decoder.read_uint8() == 0xAB
    read = testing.ValueOpcode.read(stream_reading=decoder.stream_reading(), definitions=DEFINITIONS)
    assert summary(read) == summary(sample())
    assert decoder.read_uint8() == 0xCD


def test_an_ended_writer_raises_its_error():
    encoder = BINARY.create_encoder()
    encoder.end_encoding()
    with pytest.raises(z.ZorunError) as raised:
        testing.ValueOpcode.write([], encoder.stream_writing())
    assert ":StreamErrors:" in str(raised.value)


class RaisingSequence:
    def __len__(self):
        return 2

    def __getitem__(self, index):
        raise LookupError("item %d" % index)


class BoastingSequence:
    """Claims far more items than it has."""
    def __init__(self, items):
        self.items = items

    def __len__(self):
        return 1 << 60

    def __getitem__(self, index):
        return self.items[index]


def test_opcode_sequences_are_checked_before_anything_is_written():
    opcodes = sample()
    encoder = BINARY.create_encoder()
    writing = encoder.stream_writing()
    for bad in [opcodes[:2] + ["x"], (opcodes[0], opcodes[1], "x")]:
        for call in [lambda: testing.ValueOpcode.encode(bad), lambda: testing.ValueOpcode.write(bad, writing)]:
            with pytest.raises(TypeError) as raised:
                call()
            assert str(raised.value) == "element at index 2 must be an opcode, not str"
    with pytest.raises(TypeError) as raised:
        testing.ValueOpcode.encode([testing.ValueInt32(1)])
    assert str(raised.value) == "element at index 0 must be an opcode, not zlzorun.ValueInt32"
    assert bytes(encoder.end_encoding()) == b""
    for not_a_sequence in [5, iter(opcodes), {1: opcodes[0]}]:
        with pytest.raises(TypeError):
            testing.ValueOpcode.encode(not_a_sequence)
    with pytest.raises(LookupError, match="item 0"):
        testing.ValueOpcode.encode(RaisingSequence())
    # The length a sequence claims reserves nothing beyond what arrives.
    with pytest.raises(IndexError):
        testing.ValueOpcode.encode(BoastingSequence(opcodes))


def test_arguments_are_checked_by_class():
    blob = testing.ValueBlob(le64(0))
    encoder = BINARY.create_encoder()
    decoder = BINARY.create_decoder(blob)
    calls = [
        lambda: testing.ValueOpcode.encode([], BINARY),
        lambda: testing.ValueOpcode.encode([], stream_codec_instancing=None),
        lambda: testing.ValueOpcode.encode(),
        lambda: testing.ValueOpcode.decode(le64(0), DEFINITIONS),
        lambda: testing.ValueOpcode.decode(blob),
        lambda: testing.ValueOpcode.decode(blob, None),
        lambda: testing.ValueOpcode.decode(blob, DEFINITIONS, None),
        lambda: testing.ValueOpcode.write([], encoder),
        lambda: testing.ValueOpcode.write([]),
        lambda: testing.ValueOpcode.read(decoder, DEFINITIONS),
        lambda: testing.ValueOpcode.read(decoder.stream_reading()),
    ]
    for call in calls:
        with pytest.raises(TypeError):
            call()
    # The module's own class takes the module's registry class.
    assert z.ValueOpcode.decode(z.ValueBlob(le64(0)), DEFINITIONS) == []
