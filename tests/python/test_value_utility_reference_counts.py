"""zlzorun.Value's functions, run many times over on their success and failure paths:
neither memory nor the arguments' reference counts may grow."""
import pytest

import zlzorun as z
from zlzorun import Type, Value
from definitions_support import SHOP, structure_descriptor
from test_reference_counts import assert_no_growth, failing

REGISTRY = z.Definitions()
POINT = REGISTRY.create_structure(SHOP, structure_descriptor("Point", x=Type.INT32, tags=z.TypeVector(Type.STRING)))
CONCEPT = REGISTRY.create_concept(SHOP, "Thing")
DEFINITIONS = REGISTRY.const()
DATA = {"x": 3, "tags": ["a", "b"]}
POINT_VALUE = Value.create(POINT, DATA)
BLOB = Value.encode(POINT_VALUE)
BSON = Value.bson_encode(POINT_VALUE)
TEXT = Value.json_encode(POINT_VALUE)
HASHING = z.HashSHA1().hashing()
KEY = z.TypeKey(CONCEPT)
UUID = "00000000-0000-0000-0000-0000000000aa"
BLOB_ID = z.ValueBlobId.try_parse("aa" * 20)


def through_streams():
    encoder = z.Codec.STREAM_TOKEN_BINARY.create_encoder()
    Value.write(POINT_VALUE, encoder.stream_writing())
    decoder = z.Codec.STREAM_TOKEN_BINARY.create_decoder(encoder.end_encoding())
    return Value.read(POINT, decoder.stream_reading(), DEFINITIONS, pack_sized=True)


ENTRY_POINTS = {
    "functions": lambda: (Value.create(POINT), Value.create(POINT, DATA), Value.create(KEY, UUID),
                          Value.deduce([1, "x", None]), Value.loads(DATA, POINT, DEFINITIONS),
                          Value.dumps(POINT_VALUE, json=True), Value.decode(BLOB, POINT, DEFINITIONS),
                          through_streams(), Value.json_decode(TEXT, POINT, DEFINITIONS), Value.json_encode(POINT_VALUE, 2),
                          Value.bson_decode(Value.bson_encode(POINT_VALUE), POINT, DEFINITIONS),
                          Value.succ(POINT_VALUE), Value.copy(POINT_VALUE),
                          Value.hexdigest(POINT_VALUE, hashing=HASHING),
                          Value.collect_blob_ids(Value.create(z.TypeVector(Type.BLOB_ID), [BLOB_ID])),
                          Value.collect_blob_ids(z.Path.from_key(BLOB_ID))),
    "failures": lambda: (failing(Value.create, Type.INT8, 300)(), failing(Value.create, 5)(),
                         failing(Value.create, z.TypeKey(Type.ANY_CONCEPT))(), failing(Value.deduce, object())(),
                         failing(Value.loads, {"x": "a"}, POINT, DEFINITIONS)(), failing(Value.encode, 1)(),
                         failing(Value.decode, z.ValueBlob(b"\x01"), POINT, DEFINITIONS)(),
                         failing(Value.json_decode, "{", POINT, DEFINITIONS)(),
                         failing(Value.bson_decode, z.ValueBlob(bytes(BSON)[:-1]), POINT, DEFINITIONS)(),
                         failing(Value.bson_encode, z.ValueInt8(1))(), failing(Value.hexdigest, 1, hashing=HASHING)(),
                         failing(Value.collect_blob_ids, z.Path().const())()),
}


@pytest.mark.parametrize("call", ENTRY_POINTS.values(), ids=ENTRY_POINTS.keys())
def test_repeated_calls_do_not_grow_memory(call):
    assert_no_growth(call, [POINT_VALUE, BLOB, HASHING, DATA, TEXT, BLOB_ID])
