"""The codecs and the objects they make: encoders, decoders, sizers and the reading and
writing interfaces, with the read and write families they share. Expected bytes are
written out by hand from the three formats: binary (little-endian, strings and blobs
as an 8-byte length and the bytes, arrays with no count), raw (the same on this
little-endian host) and token-binary (a token byte before every value, an array
header of token 16, the element's token and the tokened count)."""
import gc
import inspect
import math
import struct

import pytest

import zlzorun as z
import _zlzorun_testing as testing

BINARY, RAW, TOKEN = z.Codec.STREAM_BINARY, z.Codec.STREAM_RAW, z.Codec.STREAM_TOKEN_BINARY
CODECS = [BINARY, RAW, TOKEN]
UUID_TEXT = "00112233-4455-6677-8899-aabbccddeeff"
ID_TEXT = "0123456789abcdef0123456789abcdef01234567"
ZEROS7 = bytes(7)


def encoded(codec, *writes):
    encoder = codec.create_encoder()
    for method, *arguments in writes:
        getattr(encoder, method)(*arguments)
    return bytes(encoder.end_encoding())


def decoder_over(codec, data):
    return codec.create_decoder(z.ValueBlob(data))


def test_codec_constants_and_look_ups_share_the_process_wide_codecs():
    assert [c.name() for c in CODECS] == ["StreamBinary", "StreamRaw", "StreamTokenBinary"]
    assert [repr(c) for c in CODECS] == ["StreamBinary", "StreamRaw", "StreamTokenBinary"]
    for codec in CODECS:
        assert z.Codec.query(codec.name()).name() == codec.name()
        assert z.Codec.check(codec.name()).name() == codec.name()
    assert z.Codec.query(BINARY.name()) is not z.Codec.query(BINARY.name())
    assert z.Codec.query(RAW.name()) != RAW and RAW == RAW
    assert z.Codec.query("streambinary") is None
    with pytest.raises(z.ZorunError, match="unknown codec named StreamBinar"):
        z.Codec.check("StreamBinar")
    with pytest.raises(TypeError):
        z.Codec.query(1)


@pytest.mark.parametrize("cls", [z.Codec, z.StreamCodecInstancing, z.StreamEncoding, z.StreamDecoding,
                                 z.StreamSizing, z.StreamWriting, z.StreamReading])
def test_interface_classes_cannot_be_instantiated_or_subclassed(cls):
    with pytest.raises(TypeError):
        cls()
    with pytest.raises(TypeError):
        type("Derived", (cls,), {})
    assert cls.__doc__.endswith("\n\nNote: Not directly instantiable.\n")


def test_documentation_and_text_signatures():
    assert z.StreamCodecInstancing.__doc__.startswith("An interface used to create encoder, decoder and sizer.")
    assert z.StreamEncoding.__doc__ == ("An interface used to write data to a blob.\n\n"
                                        "Note: Not directly instantiable.\n")
    assert z.StreamDecoding.__doc__ == ("An interface used to read data from a blob.\n\n"
                                        "Note: Not directly instantiable.\n")
    assert z.StreamReading.__doc__ == "An interface used to read data.\n\nNote: Not directly instantiable.\n"
    assert str(inspect.signature(z.StreamCodecInstancing.create_decoder)) == "(self, /, blob)"
    assert z.StreamWriting.write_bool.__text_signature__ == "($self, value)"
    assert z.StreamWriting.write_uint8s.__doc__ == "Write an array of uint8."
    assert z.StreamEncoding.write_uuid.__doc__ == "Write an uuid."
    assert z.StreamEncoding.end_encoding.__doc__ == "Return the blob and set the flag ended to True."
    assert z.StreamReading.read_float.__doc__ == "Read aan return a Python float."
    assert z.StreamReading.read_doubles.__doc__ == "Read an array of doubles and return a vec<double, size>."
    assert z.StreamReading.read_uint8s.__text_signature__ == "($self, size)"
    assert z.StreamDecoding.read_string.__doc__ == "Read a return a Python str."
    assert z.StreamReading.read_string.__doc__ == "Read and return a Python str."
    assert z.StreamSizing.size_of_uint16s.__doc__ == "Return the size for an array of uint16."
    assert z.Codec.check.__text_signature__ == "($module, name)"
    assert z.Codec.__doc__.startswith("A class used to instantiate a codec. Use the static factory method check(...)\n")


def test_write_and_read_families_are_in_order_on_every_class():
    scalars = ["bool", "uint8", "uint16", "uint32", "uint64", "int8", "int16", "int32", "int64", "float",
               "double", "blob_id", "commit_id", "uuid", "string", "blob"]
    arrays = ["uint8s", "uint16s", "uint32s", "uint64s", "int8s", "int16s", "int32s", "int64s", "floats", "doubles"]
    for cls in [z.StreamWriting, z.StreamEncoding, z.StreamBinaryWriter, z.StreamRawWriter,
                z.StreamTokenBinaryWriter]:
        names = [n for n in vars(cls) if n.startswith("write_")]
        assert names == ["write_" + n for n in scalars + arrays], cls
    for cls in [z.StreamReading, z.StreamDecoding, z.StreamBinaryReader, z.StreamRawReader,
                z.StreamTokenBinaryReader]:
        names = [n for n in vars(cls) if n.startswith("read_")]
        assert names == ["read_" + n for n in scalars + arrays], cls


SCALAR_CASES = [
    # method, value, binary bytes, token
    ("write_bool", True, b"\x01", 0),
    ("write_bool", z.ValueBool(False), b"\x00", 0),
    ("write_uint8", True, b"\x01", 1),
    ("write_uint8", 255, b"\xff", 1),
    ("write_uint16", 1, b"\x01\x00", 2),
    ("write_uint32", 0x01020304, b"\x04\x03\x02\x01", 3),
    ("write_uint64", 2 ** 64 - 1, b"\xff" * 8, 4),
    ("write_int8", -128, b"\x80", 5),
    ("write_int16", z.ValueInt16(-2), b"\xfe\xff", 6),
    ("write_int32", -2 ** 31, b"\x00\x00\x00\x80", 7),
    ("write_int64", -2, b"\xfe" + b"\xff" * 7, 8),
    ("write_float", 1, b"\x00\x00\x80\x3f", 9),
    ("write_float", 3.4028234663852886e38, b"\xff\xff\x7f\x7f", 9),
    ("write_float", math.inf, b"\x00\x00\x80\x7f", 9),
    ("write_double", 3, b"\x00" * 6 + b"\x08\x40", 10),
    ("write_double", -0.5, b"\x00" * 6 + b"\xe0\xbf", 10),
    ("write_blob_id", z.ValueBlobId.try_parse(ID_TEXT), bytes.fromhex(ID_TEXT), 11),
    ("write_commit_id", z.ValueCommitId(ID_TEXT), bytes.fromhex(ID_TEXT), 12),
    ("write_uuid", z.ValueUUId(UUID_TEXT), bytes.fromhex(UUID_TEXT.replace("-", "")), 13),
    ("write_string", "ab", b"\x02" + ZEROS7 + b"ab", 14),
    ("write_string", "", bytes(8), 14),
    ("write_string", "é", b"\x02" + ZEROS7 + "é".encode(), 14),
    ("write_blob", z.ValueBlob(b"\x07"), b"\x01" + ZEROS7 + b"\x07", 15),
]


@pytest.mark.parametrize("method, value, binary, token", SCALAR_CASES)
def test_scalar_writes_give_the_bytes_of_each_format(method, value, binary, token):
    assert encoded(BINARY, (method, value)) == binary
    assert encoded(RAW, (method, value)) == binary
    assert encoded(TOKEN, (method, value)) == bytes([token]) + binary


READ_BACK = [
    ("bool", True), ("uint8", 255), ("uint16", 65535), ("uint32", 2 ** 32 - 1), ("uint64", 2 ** 64 - 1),
    ("int8", -128), ("int16", -32768), ("int32", -2 ** 31), ("int64", -2 ** 63), ("float", 0.5),
    ("double", 1e300), ("string", "zé\u4e2d"),
]


@pytest.mark.parametrize("codec", CODECS, ids=repr)
def test_every_scalar_reads_back_in_every_codec(codec):
    encoder = codec.create_encoder()
    for kind, value in READ_BACK:
        getattr(encoder, "write_" + kind)(value)
    encoder.write_blob_id(z.ValueBlobId.try_parse(ID_TEXT))
    encoder.write_commit_id(z.ValueCommitId(ID_TEXT))
    encoder.write_uuid(z.ValueUUId(UUID_TEXT))
    encoder.write_blob(z.ValueBlob(b"\x00\x01"))
    decoder = codec.create_decoder(encoder.end_encoding())
    for kind, value in READ_BACK:
        got = getattr(decoder, "read_" + kind)()
        assert got == value and type(got) is type(value), kind
    assert str(decoder.read_blob_id()) == ID_TEXT
    assert str(decoder.read_commit_id()) == ID_TEXT
    uuid = decoder.read_uuid()
    assert type(uuid) is z.ValueUUId and str(uuid) == UUID_TEXT
    blob = decoder.read_blob()
    assert type(blob) is z.ValueBlob and bytes(blob) == b"\x00\x01"
    assert not decoder.has_more()


REFUSED_WRITES = [
    ("write_bool", 1, z.ZorunError, "expected type 'bool', got 'int'"),
    ("write_uint8", 256, z.ZorunError, "value is not in the range of 'uint8'"),
    ("write_uint8", -1, z.ZorunError, "Python As UnsignedLongLong failed"),
    ("write_uint8", 1.0, z.ZorunError, "expected type 'long', got 'float'"),
    ("write_int8", 128, z.ZorunError, "value is not in the range of 'int8'"),
    ("write_uint64", 2 ** 64, z.ZorunError, "Python As UnsignedLongLong failed"),
    ("write_int64", 2 ** 63, z.ZorunError, "Python As LongLong failed"),
    ("write_double", True, z.ZorunError, "expected type 'float', got 'bool'"),
    ("write_double", 2 ** 1024, z.ZorunError, "Python As double failed"),
    ("write_float", 1e39, z.ZorunError, "value is not in the range of 'float'"),
    ("write_string", b"ab", z.ZorunError, "expected type 'str', got 'bytes'"),
    ("write_uuid", UUID_TEXT, TypeError, r"write_uuid\(\) argument 'value' must be zlzorun.ValueUUId, not str"),
    ("write_blob_id", ID_TEXT, TypeError, "zlzorun.ValueBlobId"),
    ("write_commit_id", ID_TEXT, TypeError, "zlzorun.ValueCommitId"),
    ("write_blob", b"ab", TypeError, "zlzorun.ValueBlob"),
]


@pytest.mark.parametrize("method, value, error, text", REFUSED_WRITES)
def test_refused_values_write_nothing(method, value, error, text):
    encoder = BINARY.create_encoder()
    encoder.write_uint8(9)
    with pytest.raises(error, match=text):
        getattr(encoder, method)(value)
    encoder.write_uint8(10)
    assert bytes(encoder.end_encoding()) == b"\x09\x0a"


def test_write_arguments_are_checked_by_the_parser():
    encoder = BINARY.create_encoder()
    encoder.write_uint8(value=1)
    with pytest.raises(TypeError):
        encoder.write_uint8()
    with pytest.raises(TypeError):
        encoder.write_uint8(1, 2)
    with pytest.raises(TypeError):
        encoder.write_uint8(v=1)
    assert bytes(encoder.end_encoding()) == b"\x01"


def test_float_writes_round_to_single_precision_and_keep_nan():
    decoder = BINARY.create_decoder(z.ValueBlob(encoded(BINARY, ("write_float", 0.1), ("write_float", math.nan))))
    assert decoder.read_float() == 0.10000000149011612
    assert math.isnan(decoder.read_float())


ARRAY_CASES = [
    # method, items, element format of struct, token of the element
    ("write_uint8s", [1, 2], "B", 1),
    ("write_uint16s", [1, 65535], "H", 2),
    ("write_uint32s", [7], "I", 3),
    ("write_uint64s", [2 ** 64 - 1, 0], "Q", 4),
    ("write_int8s", [-1, 5], "b", 5),
    ("write_int16s", [-2], "h", 6),
    ("write_int32s", [-3, 3, 0], "i", 7),
    ("write_int64s", [-4], "q", 8),
    ("write_floats", [0.5, -1.0], "f", 9),
    ("write_doubles", [0.25], "d", 10),
]


@pytest.mark.parametrize("method, items, element, token", ARRAY_CASES)
def test_array_writes_give_the_bytes_of_each_format(method, items, element, token):
    body = struct.pack("<%d%s" % (len(items), element), *items)
    assert encoded(BINARY, (method, items, len(items))) == body
    assert encoded(RAW, (method, tuple(items), len(items))) == body
    header = bytes([16, token, 4]) + struct.pack("<Q", len(items))
    assert encoded(TOKEN, (method, items, len(items))) == header + body


def test_array_write_sizes_and_sequences():
    assert encoded(BINARY, ("write_uint8s", b"\x05\x06", 2)) == b"\x05\x06"
    assert encoded(BINARY, ("write_uint8s", [], 0)) == b""
    assert encoded(TOKEN, ("write_uint8s", [], 0)) == bytes([16, 1, 4]) + bytes(8)
    encoder = BINARY.create_encoder()
    with pytest.raises(z.ZorunError, match="expected seq of size 2, got 3"):
        encoder.write_uint8s([1, 2, 3], 2)
    with pytest.raises(ValueError):
        encoder.write_uint8s([], -1)
    with pytest.raises(OverflowError):
        encoder.write_uint8s([], 2 ** 31)
    with pytest.raises(TypeError):
        encoder.write_uint8s([1], 1.0)
    with pytest.raises(z.ZorunError, match="expected type 'seq type'"):
        encoder.write_uint8s(5, 1)
    with pytest.raises(z.ZorunError, match="value is not in the range of 'uint8'"):
        encoder.write_uint8s([1, 256], 2)
    encoder.write_uint8s(value=[3], size=1)
    assert bytes(encoder.end_encoding()) == b"\x03"


def test_array_writes_take_a_vec_of_exactly_their_type():
    reader = testing.Codec.STREAM_BINARY.create_decoder(testing.ValueBlob(struct.pack("<3f", 1, 2, 3)))
    floats = reader.read_floats(3)
    encoder = testing.Codec.STREAM_BINARY.create_encoder()
    encoder.write_floats(floats, 3)
    assert bytes(encoder.end_encoding()) == struct.pack("<3f", 1, 2, 3)
    reader.rewind()
    doubles = testing.Codec.STREAM_BINARY.create_decoder(testing.ValueBlob(bytes(24))).read_doubles(3)
    with pytest.raises(z.ZorunError, match="expected vec<float, 3>, got vec<double, 3>"):
        testing.Codec.STREAM_BINARY.create_encoder().write_floats(doubles, 3)


@pytest.mark.parametrize("codec", [testing.Codec.STREAM_BINARY, testing.Codec.STREAM_RAW,
                                   testing.Codec.STREAM_TOKEN_BINARY], ids=repr)
def test_array_reads_fill_a_vec_of_the_requested_size(codec):
    encoder = codec.create_encoder()
    encoder.write_int16s([-1, 2, 300], 3)
    encoder.write_doubles([0.5], 1)
    encoder.write_uint8s([], 0)
    decoder = codec.create_decoder(encoder.end_encoding())
    vec = decoder.read_int16s(size=3)
    assert vec.representation() == "(-1, 2, 300)" and testing.type_representation(vec) == "vec<int16, 3>"
    assert testing.type_representation(decoder.read_doubles(1)) == "vec<double, 1>"
    assert testing.type_representation(decoder.read_uint8s(0)) == "vec<uint8, 0>"
    assert not decoder.has_more()


def test_array_read_arguments_and_failures():
    decoder = testing.Codec.STREAM_BINARY.create_decoder(testing.ValueBlob(b"\x01\x02\x03"))
    with pytest.raises(TypeError):
        decoder.read_uint8s(3.0)
    with pytest.raises(TypeError):
        decoder.read_uint8s()
    with pytest.raises(z.ZorunError, match="exception"):
        decoder.read_uint8s(-1)
    assert decoder.offset() == 0
    with pytest.raises(z.ZorunError, match=r"Prematurely reached the end of the stream \["):
        decoder.read_uint16s(2)
    assert decoder.offset() == 2
    token = testing.Codec.STREAM_TOKEN_BINARY
    stored = token.create_encoder()
    stored.write_uint8s([1, 2, 3, 4], 4)
    with pytest.raises(z.ZorunError, match="count == size"):
        token.create_decoder(stored.end_encoding()).read_uint8s(3)


def test_reads_of_stored_bytes():
    decoder = decoder_over(BINARY, b"\x02\xff\xff" + b"\xff" * 8 + b"\xcd\xcc\xcc\x3d")
    assert decoder.read_bool() is True
    assert decoder.read_int8() == -1
    assert decoder.read_uint8() == 255
    assert decoder.read_uint64() == 2 ** 64 - 1
    assert decoder.read_float() == 0.10000000149011612


def test_string_that_is_not_utf8_raises_after_it_was_consumed():
    decoder = decoder_over(BINARY, b"\x01" + ZEROS7 + b"\xff" + b"\x07")
    with pytest.raises(UnicodeDecodeError):
        decoder.read_string()
    assert decoder.read_uint8() == 7


def test_premature_end_and_token_errors():
    with pytest.raises(z.ZorunError, match=r"Prematurely reached the end of the stream \["):
        decoder_over(BINARY, b"").read_uint8()
    with pytest.raises(z.ZorunError, match=r"Expected token uint8, got uint16 \[readUInt8\]"):
        decoder_over(TOKEN, b"\x02\x01\x00").read_uint8()
    with pytest.raises(z.ZorunError, match=r"Unknown token 18 \[readBool\]"):
        decoder_over(TOKEN, b"\x12\x01").read_bool()


def test_decoder_offset_has_more_and_rewind():
    decoder = decoder_over(BINARY, struct.pack("<I", 77))
    assert (decoder.offset(), decoder.has_more()) == (0, True)
    assert decoder.read_uint32() == 77
    assert (decoder.offset(), decoder.has_more()) == (4, False)
    decoder.rewind()
    assert decoder.read_uint32() == 77
    empty = decoder_over(RAW, b"")
    assert (empty.offset(), empty.has_more()) == (0, False)
    assert testing.Codec.STREAM_RAW.create_decoder(testing.ValueBlob(b"")).read_uint8s(0).representation() == "()"
    with pytest.raises(TypeError):
        decoder.offset(1)


def test_decoder_blob_shares_the_value_given():
    blob = z.ValueBlob(b"\x01\x02")
    decoder = BINARY.create_decoder(blob=blob)
    first, second = decoder.blob(), decoder.blob()
    assert first == blob and first is not second and bytes(second) == b"\x01\x02"
    with pytest.raises(TypeError):
        BINARY.create_decoder(b"\x01\x02")
    with pytest.raises(TypeError):
        BINARY.create_decoder()


def test_decoder_and_its_reading_interfaces_share_one_position():
    decoder = decoder_over(BINARY, b"\x01\x02\x03")
    first, second = decoder.stream_reading(), decoder.stream_reading()
    assert type(first) is z.StreamReading and first is not second
    assert first.read_uint8() == 1
    assert second.read_uint8() == 2
    assert decoder.offset() == 2
    decoder.rewind()
    assert first.read_uint8() == 1


def test_reading_interface_keeps_the_blob_bytes_alive():
    decoder = BINARY.create_decoder(z.ValueBlob(bytes(range(200)) * 50))
    reading = decoder.stream_reading()
    del decoder
    gc.collect()
    # Allocations that would reuse freed bytes.
    filler = [z.ValueBlob(b"\xee" * 10000) for _ in range(20)]
    assert [reading.read_uint8() for _ in range(200)] == list(range(200))
    assert filler


def test_decoder_keeps_its_blob_after_the_blob_object_is_gone():
    blob = z.ValueBlob(b"\x05\x06")
    decoder = RAW.create_decoder(blob)
    del blob
    gc.collect()
    assert decoder.read_uint8() == 5 and decoder.read_uint8() == 6


def test_value_read_and_type_read_take_only_a_reading_interface():
    blob = z.ValueBlob(encoded(BINARY, ("write_uint8", 1)))
    decoder = BINARY.create_decoder(blob)
    with pytest.raises(TypeError):
        z.Type.read(decoder, None)


def test_encoder_ends_once():
    encoder = TOKEN.create_encoder()
    writing = encoder.stream_writing()
    assert type(writing) is z.StreamWriting and encoder.is_ended() is False
    encoder.write_uint8(1)
    writing.write_uint8(2)
    encoder.write_uint8(3)
    blob = encoder.end_encoding()
    assert bytes(blob) == b"\x01\x01\x01\x02\x01\x03"
    assert encoder.is_ended() is True
    with pytest.raises(z.ZorunError, match=r"Stream is ended \[endEncoding\]"):
        encoder.end_encoding()
    for target in (encoder, writing):
        with pytest.raises(z.ZorunError, match=r"Stream is ended \[writeBool\]"):
            target.write_bool(True)
        with pytest.raises(z.ZorunError, match="value is not in the range of 'uint8'"):
            target.write_uint8(300)
    assert encoder.is_ended() and bytes(blob) == b"\x01\x01\x01\x02\x01\x03"


def test_encoders_are_independent_and_live_on_through_their_writing_interface():
    assert bytes(BINARY.create_encoder().end_encoding()) == b""
    first, second = BINARY.create_encoder(), BINARY.create_encoder()
    first.write_uint8(1)
    assert bytes(second.end_encoding()) == b""
    writing = first.stream_writing()
    del first
    gc.collect()
    writing.write_uint8(2)


def test_binary_encoder_on_an_ended_stream_writes_empty_arrays_without_error():
    binary, raw = BINARY.create_encoder(), RAW.create_encoder()
    binary.end_encoding()
    raw.end_encoding()
    binary.write_uint8s([], 0)
    with pytest.raises(z.ZorunError, match=r"Stream is ended \[writeUInt8s\]"):
        raw.write_uint8s([], 0)


SIZES = [
    # method, argument, binary and raw, token-binary
    ("size_of_bool", None, 1, 2), ("size_of_uint8", None, 1, 2), ("size_of_uint16", None, 2, 3),
    ("size_of_uint32", None, 4, 5), ("size_of_uint64", None, 8, 9), ("size_of_int8", None, 1, 2),
    ("size_of_int16", None, 2, 3), ("size_of_int32", None, 4, 5), ("size_of_int64", None, 8, 9),
    ("size_of_float", None, 4, 5), ("size_of_double", None, 8, 9), ("size_of_blob_id", None, 20, 21),
    ("size_of_commit_id", None, 20, 21), ("size_of_uuid", None, 16, 17),
    ("size_of_uint8s", 5, 5, 16), ("size_of_uint16s", 3, 6, 17), ("size_of_uint32s", 2, 8, 19),
    ("size_of_uint64s", 1, 8, 19), ("size_of_int8s", True, 1, 12), ("size_of_int16s", 0, 0, 11),
    ("size_of_int32s", 1, 4, 15), ("size_of_int64s", 2, 16, 27), ("size_of_floats", 1, 4, 15),
    ("size_of_doubles", 0, 0, 11),
]


@pytest.mark.parametrize("method, argument, binary, token", SIZES)
def test_sizers_of_the_three_codecs(method, argument, binary, token):
    arguments = () if argument is None else (argument,)
    assert getattr(BINARY.create_sizer(), method)(*arguments) == binary
    assert getattr(RAW.create_sizer(), method)(*arguments) == binary
    assert getattr(TOKEN.create_sizer(), method)(*arguments) == token


def test_sizer_counts_wrap_modulo_2_64_and_arguments_are_checked():
    sizer = BINARY.create_sizer()
    assert sizer.size_of_uint8s(-1) == 2 ** 64 - 1
    assert sizer.size_of_uint16s(-1) == 2 ** 64 - 2
    assert sizer.size_of_doubles(2 ** 61) == 0
    assert sizer.size_of_uint8s(size=5) == 5
    for call in (lambda: sizer.size_of_uint8s(5.0), lambda: sizer.size_of_uint8s(), lambda: sizer.size_of_bool(1)):
        with pytest.raises(TypeError):
            call()


def test_type_size_of_takes_a_sizer():
    assert z.Type.size_of(z.Type.UINT32, TOKEN.create_sizer()) == 5


@pytest.mark.parametrize("codec", ["STREAM_BINARY", "STREAM_RAW", "STREAM_TOKEN_BINARY"])
def test_array_reads_of_the_module_hand_out_its_vec_values(codec):
    codec = getattr(z.Codec, codec)
    encoder = codec.create_encoder()
    encoder.write_int16s([-1, 2, 300], 3)
    read = codec.create_decoder(encoder.end_encoding()).read_int16s(3)
    assert type(read) is z.ValueVec
    assert read.representation() == "(-1, 2, 300)"
