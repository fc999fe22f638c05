"""zlzorun.Value: the sixteen static functions over tables of types, each stored form
checked against bytes written out by hand, Python's json and hashlib, or the BSON
reader of the test support."""
import base64
import hashlib
import json
import struct
import uuid

import pytest

import zlzorun as z
import _zlzorun_testing as testing
from zlzorun import Type, Value
from bson_support import bson_kinds, read_bson
from definitions_support import SHOP, structure_descriptor

BINARY, RAW, TOKEN = z.Codec.STREAM_BINARY, z.Codec.STREAM_RAW, z.Codec.STREAM_TOKEN_BINARY
EMPTY = z.Definitions().const()


def le64(number):
    return struct.pack("<Q", number)


def text_bytes(text):
    data = text.encode()
    return le64(len(data)) + data


# The registry of the structure cases: a row of the five benchmark fields and a frame
# nesting a row, a map and an optional.
REGISTRY = z.Definitions()
ROW = REGISTRY.create_structure(SHOP, structure_descriptor(
    "Row", id=Type.INT64, score=Type.DOUBLE, name=Type.STRING, flag=Type.BOOL, values=z.TypeVector(Type.INT32)))
FRAME = REGISTRY.create_structure(SHOP, structure_descriptor(
    "Frame", row=ROW, weights=z.TypeMap(Type.STRING, Type.DOUBLE), note=z.TypeOptional(Type.STRING)))
ITEM = REGISTRY.create_concept(SHOP, "Item")
PARTY = REGISTRY.create_club(SHOP, "Party")
DEFINITIONS = REGISTRY.const()

ROW_DATA = {"id": -(2**40), "score": 2.5, "name": "héllo", "flag": True, "values": [1, -2, 3, 2**31 - 1]}
# The fields in the order of the type (the binary form follows it).
ROW_BYTES = (struct.pack("<q", -(2**40)) + struct.pack("<d", 2.5) + text_bytes("héllo") + b"\x01"
             + le64(4) + struct.pack("<4i", 1, -2, 3, 2**31 - 1))

# (type, Python data given to create and loads, its plain dump, its JSON-ready dump,
#  binary bytes, token-binary bytes or None where not written out)
CASES = [
    (Type.BOOL, True, True, True, b"\x01", b"\x00\x01"),
    (Type.UINT8, 255, 255, 255, b"\xff", b"\x01\xff"),
    (Type.INT8, -7, -7, -7, b"\xf9", b"\x05\xf9"),
    (Type.UINT16, 513, 513, 513, b"\x01\x02", b"\x02\x01\x02"),
    (Type.INT32, -2, -2, -2, struct.pack("<i", -2), b"\x07" + struct.pack("<i", -2)),
    (Type.UINT64, 2**64 - 1, 2**64 - 1, 2**64 - 1, b"\xff" * 8, b"\x04" + b"\xff" * 8),
    (Type.INT64, -(2**63), -(2**63), -(2**63), struct.pack("<q", -(2**63)), b"\x08" + struct.pack("<q", -(2**63))),
    (Type.FLOAT, 0.5, 0.5, 0.5, struct.pack("<f", 0.5), b"\x09" + struct.pack("<f", 0.5)),
    (Type.DOUBLE, -1.25, -1.25, -1.25, struct.pack("<d", -1.25), b"\x0a" + struct.pack("<d", -1.25)),
    (Type.STRING, "héllo \"q\"", "héllo \"q\"", "héllo \"q\"", text_bytes("héllo \"q\""),
     b"\x0e" + text_bytes("héllo \"q\"")),
    (Type.BLOB, b"\x00\x01\xfe", b"\x00\x01\xfe", "AAH+", le64(3) + b"\x00\x01\xfe", b"\x0f" + le64(3) + b"\x00\x01\xfe"),
    (z.TypeVector(Type.INT32), [1, -2, 3], [1, -2, 3], [1, -2, 3], le64(3) + struct.pack("<3i", 1, -2, 3),
     b"\x04" + le64(3) + b"".join(b"\x07" + struct.pack("<i", n) for n in (1, -2, 3))),
    (z.TypeVector(Type.STRING), ["a", ""], ["a", ""], ["a", ""], le64(2) + text_bytes("a") + text_bytes(""),
     b"\x04" + le64(2) + b"\x0e" + text_bytes("a") + b"\x0e" + text_bytes("")),
    (z.TypeSet(Type.INT16), {3, 1}, {1, 3}, [1, 3], le64(2) + struct.pack("<2h", 1, 3), None),
    (z.TypeMap(Type.STRING, Type.INT8), {"b": 2, "a": 1}, {"a": 1, "b": 2}, [("a", 1), ("b", 2)],
     le64(2) + text_bytes("a") + b"\x01" + text_bytes("b") + b"\x02", None),
    (z.TypeOptional(Type.UINT8), 9, 9, 9, b"\x01\x09", None),
    (z.TypeOptional(Type.UINT8), None, None, None, b"\x00", None),
    (z.TypeTuple([Type.BOOL, Type.STRING]), (False, "x"), (False, "x"), (False, "x"), b"\x00" + text_bytes("x"),
     None),
    (z.TypeVec(Type.FLOAT, 2), [1.0, 2.0], (1.0, 2.0), (1.0, 2.0), struct.pack("<2f", 1, 2), None),
    (ROW, ROW_DATA, ROW_DATA, ROW_DATA, ROW_BYTES, None),
    (FRAME, {"row": ROW_DATA, "weights": {"w": 0.25}, "note": "n"},
     {"row": ROW_DATA, "weights": {"w": 0.25}, "note": "n"},
     {"row": ROW_DATA, "weights": [("w", 0.25)], "note": "n"},
     ROW_BYTES + le64(1) + text_bytes("w") + struct.pack("<d", 0.25) + b"\x01" + text_bytes("n"), None),
]
IDS = [f"{index}-{case[0].representation()}" for index, case in enumerate(CASES)]


def listed(data):
    """The data with tuples as lists, for comparing with parsed JSON."""
    if isinstance(data, (list, tuple)):
        return [listed(item) for item in data]
    if isinstance(data, dict):
        return {key: listed(item) for key, item in data.items()}
    return data


# ---- the class, its docs and text signatures

SIGNATURES = {
    "deduce": ("($module, value)", "Return a strong typed conversion of a Python object."),
    "loads": ("($module, object, type, definitions)", "Return a value by decoding the Python object."),
    "dumps": ("($module, value, *, json=False)",
              "Return a projection to Python objects of the strong typed value.\nIf json is True then:\n"
              "- a set is converted to a list.\n- a map is converted to a list of (key, value)."),
    "encode": ("($module, value, *, stream_codec_instancing=None)",
               "Return a blob that encodes the value with a StreamBinaryCodec if not\nspecified."),
    "decode": ("($module, blob, type, definitions, *, stream_codec_instancing=None, pack_sized=False)",
               "Return a Value by decoding the blob with a StreamBinaryCodec if not\nspecified.\n\n"
               "If pack_sized is True, then the vector<T> where T is a Sized type keeps\nan element in the binary "
               "encoded representation. This feature is only\nused for decoding huge immutable resource by "
               "deferred the decoding cost\nto the method ValueVector.at(index)."),
    "write": ("($module, value, stream_writing)", "Write the value to the stream."),
    "read": ("($module, type, stream_reading, definitions, *, pack_sized=False)", "Read the value from the stream."),
    "json_encode": ("($module, value, indent=-1)", "Return the JSON encoded string for the value."),
    "json_decode": ("($module, string, type, definitions)", "Return a value by decoding the json encoded string."),
    "bson_encode": ("($module, value)", "Return the bson encoded blob of the value."),
    "bson_decode": ("($module, blob, type_structure, definitions)",
                    "Return a value by decoding the bson encoded blob of a structure."),
    "succ": ("($module, value)", "Return the successor of a value."),
    "create": ("($module, type [, initial_value])", "Return an initialized value from the type."),
    "copy": ("($module, value)", "Return a copy of a value (deepcopy)."),
    "collect_blob_ids": ("($module, object)",
                         "Return the set of blob_id of all referenced blob_id by the object,\nwhere object must be a "
                         "Value, a Path, a CommitState,\na CommitMutableState or a ValueProgram."),
    "hexdigest": ("($module, value, *, hashing=None)",
                  "Hash the value with the hashing interface if specified else use SHA1."),
}


def test_class_doc_and_method_table_in_registration_order():
    assert Value.__doc__ == ("A utility class to handle value instantiation and representation.\n\n"
                             "Note: Not directly instantiable.")
    assert [name for name in vars(Value) if not name.startswith("__")] == list(SIGNATURES)
    with pytest.raises(TypeError):
        Value()
    with pytest.raises(TypeError):
        type("Derived", (Value,), {})


@pytest.mark.parametrize("name", list(SIGNATURES))
def test_every_function_has_its_text_signature_and_doc(name):
    function = getattr(Value, name)
    assert (function.__text_signature__, function.__doc__) == SIGNATURES[name]


# ---- create and deduce

@pytest.mark.parametrize("case", CASES, ids=IDS)
def test_create_gives_the_default_or_the_decoded_value(case):
    value_type, data, plain = case[:3]
    default = Value.create(value_type)
    assert type(default) is type(Value.create(value_type, None)) and default == Value.create(value_type, None)
    assert default.type() == value_type and default == Value.create(type=value_type)
    made = Value.create(value_type, data)
    assert made.type() == value_type and Value.dumps(made) == plain
    assert Value.create(value_type, initial_value=made) == made


def test_create_of_scalars_void_and_any():
    zero = Value.create(Type.INT8)
    assert type(zero) is z.ValueInt8 and zero == 0
    assert type(Value.create(Type.VOID)) is z.ValueVoid
    nil = Value.create(Type.ANY)
    assert type(nil) is z.ValueAny and nil.is_nil()
    held = Value.create(Type.ANY, "x")
    assert not held.is_nil() and held.unwrap() == "x"
    assert type(Value.create(Type.STRING, "s")) is z.ValueString


def test_create_reports_decode_errors_under_the_create_root():
    for value_type, data in [(Type.INT8, 300), (z.TypeVector(Type.INT8), [1, "x"])]:
        with pytest.raises(z.ZorunError) as raised:
            Value.create(value_type, data)
        assert "while decoding 'create." in str(raised.value)
    with pytest.raises(RuntimeError) as raised:
        Value.create(5)
    assert str(raised.value) == "the type must be a Zorun type, not int"


def test_create_of_keys():
    key_type = z.TypeKey(ITEM)
    default = Value.create(key_type)
    assert type(default) is z.ValueKey and default.instance_id() == z.ValueUUId()
    text = "00000000-0000-0000-0000-0000000000aa"
    for initial in [text, z.ValueUUId(text)]:
        key = Value.create(key_type, initial)
        assert key.instance_id() == z.ValueUUId(text) and key.type_concept() == ITEM
    with pytest.raises(z.ZorunError):
        Value.create(key_type, key)
    for club_key in [z.TypeKey(PARTY), z.TypeKey(Type.ANY_CONCEPT)]:
        for initial in [(), (text,)]:
            with pytest.raises(TypeError) as raised:
                Value.create(club_key, *initial)
            assert str(raised.value) == (f"{club_key.element_type().representation()} is not a concept in "
                                         f"{club_key.representation()}")


@pytest.mark.parametrize("data, cls, text", [
    (5, z.ValueInt64, "5"), (5.0, z.ValueDouble, "5.0"), (True, z.ValueBool, "true"), (None, z.ValueVoid, None),
    ("s", z.ValueString, "'s'"), (b"\x01", z.ValueBlob, None), (bytearray(b"\x01"), z.ValueBlob, None),
    ([1, 2], z.ValueVector, "[1, 2]"), ((1, "a"), z.ValueTuple, None), ({"a": 1}, z.ValueMap, None),
    ({1, 2}, z.ValueSet, "{1, 2}")])
def test_deduce_infers_the_type_from_the_python_object(data, cls, text):
    value = Value.deduce(data)
    assert type(value) is cls
    if text is not None:
        assert value.representation() == text
    assert Value.deduce(value=data) == value


def test_deduce_shares_a_value_object_and_refuses_other_objects():
    s = z.ValueSet(z.TypeSet(Type.INT32), [1])
    shared = Value.deduce(s)
    assert shared is not s and testing.is_same(shared, s)
    shared.add(2)
    assert 2 in s
    with pytest.raises(z.ZorunError) as raised:
        Value.deduce(object())
    assert "unhandled Python type 'object'" in str(raised.value)


# ---- loads and dumps

@pytest.mark.parametrize("case", CASES, ids=IDS)
def test_dumps_and_loads_are_inverse(case):
    value_type, data, plain, ready = case[:4]
    value = Value.create(value_type, data)
    assert Value.dumps(value) == plain
    assert Value.dumps(value=value, json=True) == ready
    assert json.loads(json.dumps(Value.dumps(value, json=True))) == listed(ready)
    for form in [plain, ready]:
        loaded = Value.loads(form, value_type, DEFINITIONS)
        assert loaded.type() == value_type and loaded == value
    assert Value.loads(object=plain, type=value_type, definitions=DEFINITIONS) == value


def test_loads_and_dumps_refuse_bad_arguments():
    value = z.ValueInt8(1)
    with pytest.raises(TypeError):
        Value.dumps(value, True)
    with pytest.raises(RuntimeError) as raised:
        Value.dumps(1)
    assert str(raised.value) == "type must be a Zorun value, not int"
    with pytest.raises(TypeError):
        Value.loads(1, Type.INT8, REGISTRY)
    with pytest.raises(RuntimeError):
        Value.loads(1, "int8", DEFINITIONS)
    with pytest.raises(z.ZorunError):
        Value.loads("x", Type.INT8, DEFINITIONS)


# ---- encode, decode, write and read

@pytest.mark.parametrize("case", CASES, ids=IDS)
def test_encode_writes_the_stored_form_in_each_codec(case):
    value_type, data = case[:2]
    binary, token = case[4:]
    value = Value.create(value_type, data)
    assert type(Value.encode(value)) is z.ValueBlob
    assert bytes(Value.encode(value)) == binary
    assert bytes(Value.encode(value, stream_codec_instancing=BINARY)) == binary
    assert bytes(Value.encode(value, stream_codec_instancing=RAW)) == binary
    tokened = Value.encode(value, stream_codec_instancing=TOKEN)
    if token is not None:
        assert bytes(tokened) == token
    for codec, blob in [(BINARY, Value.encode(value)), (RAW, Value.encode(value, stream_codec_instancing=RAW)),
                        (TOKEN, tokened)]:
        decoded = Value.decode(blob, value_type, DEFINITIONS, stream_codec_instancing=codec)
        assert Value.create(value_type, decoded) == value
        packed = Value.decode(blob, value_type, DEFINITIONS, stream_codec_instancing=codec, pack_sized=True)
        assert Value.create(value_type, packed) == value


def test_decode_gives_native_scalars_and_read_gives_value_objects():
    blob = Value.encode(z.ValueInt8(7))
    assert bytes(blob) == b"\x07"
    decoded = Value.decode(blob, Type.INT8, EMPTY)
    assert type(decoded) is int and decoded == 7
    assert Value.decode(Value.encode(z.ValueVoid()), Type.VOID, EMPTY) is None
    assert type(Value.decode(Value.encode(z.ValueString("s")), Type.STRING, EMPTY)) is str
    vector = Value.decode(z.ValueBlob(le64(2) + struct.pack("<2i", 5, 6)), z.TypeVector(Type.INT32), EMPTY)
    assert type(vector) is z.ValueVector and vector == [5, 6]
    read = Value.read(Type.INT8, BINARY.create_decoder(blob).stream_reading(), EMPTY)
    assert type(read) is z.ValueInt8 and read == 7


def test_pack_sized_decode_keeps_elements_encoded_until_read():
    values = list(range(-3, 1000))
    data = le64(len(values)) + struct.pack(f"<{len(values)}i", *values)
    for codec in [BINARY, RAW]:
        # The blob goes away at once: the vector must not read its bytes in place.
        packed = Value.decode(z.ValueBlob(data), z.TypeVector(Type.INT32), EMPTY, stream_codec_instancing=codec,
                              pack_sized=True)
        assert type(packed) is z.ValueVector and len(packed) == len(values)
        assert packed.at(0) == -3 and packed.at(1002) == 999 and list(packed) == values
        assert bytes(Value.encode(packed)) == data


@pytest.mark.parametrize("case", CASES, ids=IDS)
def test_write_and_read_through_stream_objects(case):
    value_type, data, binary = case[0], case[1], case[4]
    value = Value.create(value_type, data)
    for codec in [BINARY, TOKEN]:
        encoder = codec.create_encoder()
        encoder.write_uint8(0xAB)
        assert Value.write(value, encoder.stream_writing()) is None
        encoder.write_uint8(0xCD)
        blob = encoder.end_encoding()
        if codec is BINARY:
            assert bytes(blob) == b"\xab" + binary + b"\xcd"
        decoder = codec.create_decoder(blob)
        assert decoder.read_uint8() == 0xAB
        read = Value.read(value_type, decoder.stream_reading(), DEFINITIONS, pack_sized=codec is BINARY)
        assert read == value and read.type() == value_type
        assert decoder.read_uint8() == 0xCD
    sink = z.StreamWriterBlob()
    Value.write(value=value, stream_writing=z.StreamRawWriter(sink.stream_raw_writing()).stream_writing())
    assert bytes(sink.blob()) == binary
    reader = z.StreamRawReader(z.StreamReaderBlob(sink.blob()).stream_raw_reading())
    assert Value.read(type=value_type, stream_reading=reader.stream_reading(), definitions=DEFINITIONS) == value


@pytest.mark.parametrize("call, error", [
    (lambda: Value.encode(7), RuntimeError),
    (lambda: Value.encode(z.ValueInt8(1), stream_codec_instancing=None), TypeError),
    (lambda: Value.encode(z.ValueInt8(1), BINARY), TypeError),
    (lambda: Value.decode(b"\x07", Type.INT8, EMPTY), TypeError),
    (lambda: Value.decode(z.ValueBlob(b"\x07"), Type.INT8, REGISTRY), TypeError),
    (lambda: Value.decode(z.ValueBlob(b"\x07"), Type.INT8, EMPTY, BINARY), TypeError),
    (lambda: Value.decode(z.ValueBlob(b"\x07"), Type.INT8, EMPTY, pack_sized=None), None),
    (lambda: Value.decode(z.ValueBlob(b"\x07"), 6, EMPTY), RuntimeError),
    (lambda: Value.decode(z.ValueBlob(b"\x07"), Type.INT32, EMPTY), z.ZorunError),
    (lambda: Value.decode(z.ValueBlob(le64(2**40)), z.TypeVector(Type.INT8), EMPTY), z.ZorunError),
    (lambda: Value.decode(z.ValueBlob(b"\x07"), Type.INT8, EMPTY, stream_codec_instancing=TOKEN), z.ZorunError),
    (lambda: Value.write(z.ValueInt8(1), z.StreamWriterBlob()), TypeError),
    (lambda: Value.write(1, BINARY.create_encoder().stream_writing()), RuntimeError),
    (lambda: Value.read(Type.INT8, BINARY.create_decoder(z.ValueBlob(b"")).stream_reading(), EMPTY), z.ZorunError),
    (lambda: Value.read(Type.INT8, BINARY.create_decoder(z.ValueBlob(b"\x01")).stream_reading(), EMPTY, True),
     TypeError),
])
def test_codec_functions_refuse_bad_arguments_and_bad_bytes(call, error):
    if error is None:
        assert call() == 7
    else:
        with pytest.raises(error):
            call()


def test_a_failed_write_keeps_what_the_writer_already_took():
    encoder = BINARY.create_encoder()
    encoder.end_encoding()
    with pytest.raises(z.ZorunError):
        Value.write(z.ValueInt8(1), encoder.stream_writing())


# ---- JSON

@pytest.mark.parametrize("case", CASES, ids=IDS)
def test_json_encode_gives_the_values_document(case):
    value_type, data, ready = case[0], case[1], case[3]
    value = Value.create(value_type, data)
    compact = Value.json_encode(value)
    assert "\n" not in compact
    assert json.loads(compact) == listed(ready)
    indented = Value.json_encode(value, 2)
    assert json.loads(indented) == listed(ready)
    if isinstance(ready, (dict, list)) and ready:
        assert indented.splitlines()[1].startswith("  ") and not indented.splitlines()[1].startswith("   ")
        assert json.loads(Value.json_encode(value=value, indent=0)) == listed(ready)
    decoded = Value.json_decode(compact, value_type, DEFINITIONS)
    assert Value.create(value_type, decoded) == value
    assert Value.json_decode(string=indented, type=value_type, definitions=DEFINITIONS) == decoded


@pytest.mark.parametrize("last", ["plain", "é", "\U0001d11e"])
def test_json_encode_of_a_long_text_gives_every_byte(last):
    # Long enough to outgrow the text's first room several times.
    texts = [f"text {index}" for index in range(20000)] + [last]
    text = Value.json_encode(Value.create(z.TypeVector(Type.STRING), texts))
    assert text == json.dumps(texts, ensure_ascii=False, separators=(",", ":"))


@pytest.mark.parametrize("texts", [
    ["é"] + [f"text {index}" for index in range(20000)],
    [f"text {index}" for index in range(3000)] + ["\U0001d11e\n\"€"] + [f"after {index}" for index in range(3000)],
    ["\t\u00ff\\", "плоский", "", "中文\x01"],
], ids=["first", "middle", "escapes"])
@pytest.mark.parametrize("indent", [-1, 2])
def test_json_encode_of_non_ascii_texts_matches_pythons_json(texts, indent):
    # A non-ASCII text moves out of the ASCII str it began in, before or after that grew.
    text = Value.json_encode(Value.create(z.TypeVector(Type.STRING), texts), indent)
    expected = json.dumps(texts, ensure_ascii=False, **({"separators": (",", ":")} if indent < 0 else {"indent": indent}))
    assert text == expected and not text.isascii()
    assert text.encode() == expected.encode() and {expected: 1}[text] == 1


def test_json_keeps_non_ascii_text_as_utf8_and_numbers_exact():
    assert Value.json_encode(z.ValueString("é€")) == '"é€"'
    assert Value.json_encode(z.ValueUInt64(2**64 - 1)) == str(2**64 - 1)
    assert Value.json_encode(z.ValueInt64(-(2**63))) == str(-(2**63))
    decoded = Value.json_decode("1", Type.INT8, EMPTY)
    assert type(decoded) is int and decoded == 1
    assert type(Value.json_decode("[1]", z.TypeVector(Type.INT8), EMPTY)) is z.ValueVector


@pytest.mark.parametrize("call, error", [
    (lambda: Value.json_encode(1), RuntimeError),
    (lambda: Value.json_encode(z.ValueInt8(1), "2"), TypeError),
    (lambda: Value.json_encode(z.ValueInt8(1), 2**40), OverflowError),
    (lambda: Value.json_decode("1\x00", Type.INT8, EMPTY), ValueError),
    (lambda: Value.json_decode(b"1", Type.INT8, EMPTY), TypeError),
    (lambda: Value.json_decode("1", Type.INT8, REGISTRY), TypeError),
    (lambda: Value.json_decode("{", Type.INT8, EMPTY), z.ZorunError),
    (lambda: Value.json_decode('"x"', Type.INT8, EMPTY), z.ZorunError),
    (lambda: Value.json_decode("300", Type.INT8, EMPTY), z.ZorunError),
    (lambda: Value.json_decode("[" * 5000 + "]" * 5000, z.TypeVector(Type.ANY), EMPTY), z.ZorunError),
])
def test_json_functions_refuse_bad_arguments_and_bad_text(call, error):
    with pytest.raises(error):
        call()


# ---- BSON

def test_bson_encode_gives_the_structure_document():
    frame = Value.create(FRAME, {"row": ROW_DATA, "weights": {"w": 0.25}})
    blob = Value.bson_encode(frame)
    assert type(blob) is z.ValueBlob
    document = read_bson(blob)
    assert document == {"row": ROW_DATA, "weights": [["w", 0.25]], "note": None}
    assert bson_kinds(blob) == {"note": 0x0A, "row": 0x03, "weights": 0x04}
    row_kinds = bson_kinds(Value.bson_encode(Value.create(ROW, ROW_DATA)))
    assert row_kinds == {"flag": 0x08, "id": 0x12, "name": 0x02, "score": 0x01, "values": 0x04}
    decoded = Value.bson_decode(blob, FRAME, DEFINITIONS)
    assert type(decoded) is z.ValueStructure and decoded == frame
    assert Value.bson_decode(blob=blob, type_structure=FRAME, definitions=DEFINITIONS) == frame


# One structure per case, holding the case's value in its field "f".
HOLDERS = [REGISTRY.create_structure(SHOP, structure_descriptor(f"Holder{index}", f=case[0]))
           for index, case in enumerate(CASES)]


@pytest.mark.parametrize("index", range(len(CASES)), ids=IDS)
def test_bson_holds_the_json_document_of_every_field(index):
    value_type, data, ready = CASES[index][0], CASES[index][1], CASES[index][3]
    holder = Value.create(HOLDERS[index], {"f": data})
    if value_type == Type.UINT64:
        with pytest.raises(z.ZorunError):
            Value.bson_encode(holder)
        return
    blob = Value.bson_encode(holder)
    assert read_bson(blob) == {"f": listed(ready)}
    assert Value.bson_decode(blob, HOLDERS[index], REGISTRY.const()) == holder


@pytest.mark.parametrize("call, error", [
    (lambda: Value.bson_encode(z.ValueInt8(1)), TypeError),
    (lambda: Value.bson_encode({"id": 1}), TypeError),
    (lambda: Value.bson_decode(z.ValueBlob(b"\x05\x00\x00\x00\x00"), Type.INT8, DEFINITIONS), TypeError),
    (lambda: Value.bson_decode(b"\x05\x00\x00\x00\x00", ROW, DEFINITIONS), TypeError),
    (lambda: Value.bson_decode(z.ValueBlob(b"\x05\x00\x00\x00\x00"), ROW, REGISTRY), TypeError),
    (lambda: Value.bson_decode(z.ValueBlob(b"\x09\x00\x00\x00\x00"), ROW, DEFINITIONS), z.ZorunError),
    (lambda: Value.bson_decode(z.ValueBlob(b""), ROW, DEFINITIONS), z.ZorunError),
])
def test_bson_functions_refuse_bad_arguments_and_bad_bytes(call, error):
    with pytest.raises(error):
        call()


# ---- succ, copy and hexdigest

@pytest.mark.parametrize("value, successor", [
    (z.ValueInt8(5), z.ValueInt8(6)), (z.ValueInt8(127), z.ValueInt8(-128)), (z.ValueBool(True), z.ValueBool(False)),
    (z.ValueString("a"), z.ValueString("a+")), (z.ValueDouble(1.5), z.ValueDouble(2.5))])
def test_succ_gives_a_wrapped_successor(value, successor):
    following = Value.succ(value)
    assert type(following) is type(successor) and following == successor
    assert Value.succ(value=value) == successor


def test_succ_of_containers_leaves_the_value_unchanged():
    vector = Value.create(z.TypeVector(Type.INT32), [1])
    assert Value.succ(vector) == [1, 0] and vector == [1]


def test_copy_shares_scalars_and_copies_containers_deeply():
    s = z.ValueString("x")
    copied = Value.copy(s)
    assert type(copied) is z.ValueString and copied == s and copied is not s
    assert testing.is_same(copied, s)
    values = Value.create(z.TypeSet(Type.INT32), [1])
    other = Value.copy(value=values)
    other.add(2)
    assert values == {1} and other == {1, 2}
    frame = Value.create(FRAME, {"row": ROW_DATA})
    deep = Value.copy(frame)
    deep.row.values.append(9)
    assert frame.row.values == ROW_DATA["values"]


@pytest.mark.parametrize("case", CASES, ids=IDS)
def test_hexdigest_is_sha1_of_the_type_id_and_the_binary_form(case):
    value_type, data = case[:2]
    value = Value.create(value_type, data)
    type_id = uuid.UUID(value_type.runtime_id().encoded()).bytes
    expected = hashlib.sha1(type_id + bytes(Value.encode(value))).hexdigest()
    assert Value.hexdigest(value) == expected
    hasher = z.HashSHA1()
    assert Value.hexdigest(value, hashing=hasher.hashing()) == expected
    assert Value.hexdigest(value, hashing=z.HashSHA256().hashing()) == hashlib.sha256(
        type_id + bytes(Value.encode(value))).hexdigest()


def test_hexdigest_resets_the_hashing_and_tells_types_apart():
    hashing = z.HashSHA1().hashing()
    hashing.update(z.ValueBlob(b"earlier"))
    assert Value.hexdigest(z.ValueInt32(1), hashing=hashing) == Value.hexdigest(z.ValueInt32(1))
    assert hashing.hexdigest() == Value.hexdigest(z.ValueInt32(1))
    assert Value.hexdigest(z.ValueInt32(1)) != Value.hexdigest(z.ValueUInt32(1))


@pytest.mark.parametrize("call, error", [
    (lambda: Value.succ(5), RuntimeError),
    (lambda: Value.copy("x"), RuntimeError),
    (lambda: Value.copy(z.ValueInt8(1), z.ValueInt8(1)), TypeError),
    (lambda: Value.hexdigest(1.0), RuntimeError),
    (lambda: Value.hexdigest(z.ValueInt8(1), hashing=None), TypeError),
    (lambda: Value.hexdigest(z.ValueInt8(1), z.HashSHA1().hashing()), TypeError),
    (lambda: Value.hexdigest(z.ValueInt8(1), hashing=z.HashSHA1()), TypeError),
])
def test_value_functions_refuse_native_objects_and_bad_arguments(call, error):
    with pytest.raises(error) as raised:
        call()
    if error is RuntimeError:
        assert str(raised.value).startswith("type must be a Zorun value, not ")


# ---- collect_blob_ids

FIRST_ID = z.ValueBlobId.try_parse("aa" * 20)
SECOND_ID = z.ValueBlobId.try_parse("0b" * 20)


def test_collect_blob_ids_of_values():
    assert Value.collect_blob_ids(z.ValueString("x")) == set()
    ids = Value.create(z.TypeVector(Type.BLOB_ID), [SECOND_ID, FIRST_ID, SECOND_ID, z.ValueBlobId.INVALID])
    collected = Value.collect_blob_ids(ids)
    assert type(collected) is set and collected == {FIRST_ID, SECOND_ID}
    assert all(type(item) is z.ValueBlobId for item in collected)
    assert Value.collect_blob_ids(object=Value.create(Type.ANY, FIRST_ID)) == {FIRST_ID}


def test_collect_blob_ids_of_paths_and_programs():
    path = z.Path.from_key(FIRST_ID).field("a")
    assert Value.collect_blob_ids(path) == {FIRST_ID}
    with pytest.raises(RuntimeError) as raised:
        Value.collect_blob_ids(path.const())
    assert str(raised.value) == "type must be a Zorun value, not zlzorun.PathConst"
    # Programs are made by the test module only, over its own copies of the classes.
    from opcode_support import DOCUMENT_SET, DOCUMENT_UPDATE, opcode
    first, second = testing.ValueBlobId.try_parse("aa" * 20), testing.ValueBlobId.try_parse("0b" * 20)
    program = testing.program([
        opcode(DOCUMENT_UPDATE, path=testing.Path.from_key(first).field("b"), value=second),
        opcode(DOCUMENT_SET, value=testing.ValueInt32(7))])
    collected = testing.Value.collect_blob_ids(program)
    assert {item.representation() for item in collected} == {"aa" * 20, "0b" * 20}
    assert testing.Value.collect_blob_ids(testing.program([])) == set()


@pytest.mark.parametrize("arguments", [(5,), ("x",), (), (z.ValueInt8(1), 2)])
def test_collect_blob_ids_refuses_other_objects(arguments):
    with pytest.raises((RuntimeError, TypeError)) as raised:
        Value.collect_blob_ids(*arguments)
    if len(arguments) == 1:
        assert type(raised.value) is RuntimeError
        assert str(raised.value) == f"type must be a Zorun value, not {type(arguments[0]).__name__}"
    else:
        assert type(raised.value) is TypeError
