"""The scalar decoders and number converters, reached through the checked entry
points: the native forms each kind takes, its bounds, and the exact refusals."""
import array

import pytest

import _zlzorun_testing as testing
from conversion_support import core_error, decode_error, texts


class Real(float):
    pass


class Text(str):
    pass


class Number(int):
    pass


ACCEPTED = [
    ("uint8", 0, 0), ("uint8", 255, 255), ("uint8", True, 1), ("uint8", Number(7), 7),
    ("uint16", 65535, 65535), ("uint32", 4294967295, 4294967295),
    ("uint64", 2**64 - 1, 2**64 - 1), ("uint64", 2**63, 2**63),
    ("int8", -128, -128), ("int8", 127, 127), ("int16", -32768, -32768), ("int16", 32767, 32767),
    ("int32", -2147483648, -2147483648), ("int32", 2147483647, 2147483647),
    ("int64", -2**63, -2**63), ("int64", 2**63 - 1, 2**63 - 1), ("int64", True, 1), ("int64", False, 0),
    ("float", 3.4028234663852886e38, 3.4028234663852886e38), ("float", -3.4028234663852886e38, -3.4028234663852886e38),
    ("float", 1e-50, 0.0), ("float", 0.1, 0.10000000149011612), ("float", 2, 2.0), ("float", float("inf"), float("inf")),
    ("float", float("-inf"), float("-inf")),
    ("double", 1e308, 1e308), ("double", 2**53, 2.0**53), ("double", -0.0, -0.0),
    ("bool", True, True), ("bool", False, False),
    ("string", "", ""), ("string", "h\u00e9llo \u2603", "h\u00e9llo \u2603"), ("string", Text("sub"), "sub"),
    ("uuid", "00000000-0000-0000-0000-000000000000", "00000000-0000-0000-0000-000000000000"),
    ("uuid", "6A1D4B52-0C4E-4A3C-9A51-8D2E51F0A001", "6a1d4b52-0c4e-4a3c-9a51-8d2e51f0a001"),
]


@pytest.mark.parametrize("kind, given, expected", ACCEPTED)
def test_accepted_native_forms(kind, given, expected):
    result = testing.check(kind, given)
    assert result == expected and type(result) is type(expected)


def test_float_nan_passes_unchanged():
    assert testing.check("float", float("nan")) != testing.check("float", float("nan"))
    assert testing.check("double", float("nan")) != testing.check("double", float("nan"))


def range_error(kind, path):
    return 11, f"value is not in the range of '{kind}' while decoding '{path}'."


def conversion(name, path):
    return 10, f"Python As {name} failed while decoding '{path}'."


def expected_type(expected, got, path):
    return 0, f"expected type '{expected}', got '{got}' while decoding '{path}'."


REFUSED = [
    ("uint8", 256, range_error("uint8", "checkValue")),
    ("uint8", -1, conversion("UnsignedLongLong", "checkValue")),
    ("uint8", 1.0, expected_type("long", "float", "checkValue")),
    ("uint8", "1", expected_type("long", "str", "checkValue")),
    ("uint16", 65536, range_error("uint16", "checkValue.uint16")),
    ("uint16", -1, conversion("UnsignedLongLong", "checkValue.uint16")),
    ("uint32", 2**32, range_error("uint32", "checkValue.uint32")),
    ("uint64", 2**64, conversion("UnsignedLongLong", "checkValue.uint64")),
    ("uint64", -1, conversion("UnsignedLongLong", "checkValue.uint64")),
    ("int8", 128, range_error("int8", "checkValue.int8")),
    ("int8", -129, range_error("int8", "checkValue.int8")),
    ("int8", 300, range_error("int8", "checkValue.int8")),
    ("int16", 32768, range_error("int16", "checkValue.int16")),
    ("int16", -32769, range_error("int16", "checkValue.int16")),
    ("int32", -2147483649, range_error("int32", "checkValue.int32")),
    ("int32", 2147483648, range_error("int32", "checkValue.int32")),
    ("int64", 2**63, conversion("LongLong", "checkValue.int64")),
    ("int64", -2**63 - 1, conversion("LongLong", "checkValue.int64")),
    ("int64", None, expected_type("long", "NoneType", "checkValue.int64")),
    ("float", 3.4028235e38, range_error("float", "checkValue.float")),
    ("float", -3.4028235e38, range_error("float", "checkValue.float")),
    ("float", True, expected_type("float", "bool", "checkValue.float")),
    ("float", Real(1.5), expected_type("float", "Real", "checkValue.float")),
    ("float", 10**400, conversion("double", "checkValue.float")),
    ("double", 10**400, conversion("double", "checkValue.double")),
    ("double", Number(1), expected_type("float", "Number", "checkValue.double")),
    ("double", "1.0", expected_type("float", "str", "checkValue.double")),
    ("bool", 1, expected_type("bool", "int", "checkValue")),
    ("bool", "x", expected_type("bool", "str", "checkValue")),
    ("string", 5, expected_type("str", "int", "checkValue.string")),
    ("string", b"abc", expected_type("str", "bytes", "checkValue.string")),
    ("string", "a\0b", conversion("UTF8", "checkValue.string")),
    ("string", "lone \ud800", conversion("UTF8", "checkValue.string")),
    ("uuid", 5, expected_type("str", "int", "checkValue.uuid")),
    ("uuid", "00000000-0000-0000-0000-000000000000\0", conversion("UTF8", "checkValue.uuid")),
]


@pytest.mark.parametrize("kind, given, error", REFUSED)
def test_refused_with_the_decode_error_and_its_path(kind, given, error):
    assert decode_error(testing.check, kind, given) == error


def test_malformed_uuid_text_raises_the_core_uuid_error():
    assert core_error(testing.check, "uuid", "not a uuid") == (
        "Zorun.UUId", "UUIdErrors", 1, "The literal not a uuid is a malformed UUId.")


HEX = "0123456789abcdef0123456789abcdef01234567"


@pytest.mark.parametrize("kind", ["blob_id", "commit_id"])
def test_ids_read_forty_hex_digits_in_either_case(kind):
    assert testing.dumps(kind, HEX) == HEX
    assert testing.dumps(kind, HEX.upper()) == HEX
    assert testing.dumps(kind, Text(HEX)) == HEX


@pytest.mark.parametrize("kind, domain", [("blob_id", "BlobIdErrors"), ("commit_id", "CommitIdErrors")])
def test_ids_refuse_other_texts_and_objects(kind, domain):
    component, got_domain, code, message = core_error(testing.decode, kind, HEX[:39])
    assert (got_domain, code) == (domain, 0) and "got 39" in message
    assert decode_error(testing.decode, kind, 5) == expected_type(f"str or {kind}", "int", f"checkValue.{kind}")


BLOBS = [
    (b"", b""), (b"\x00\x01\x02", b"\x00\x01\x02"), (bytearray(b"ab"), b"ab"), (memoryview(b"xyz"), b"xyz"),
    (array.array("d", [1.0]), array.array("d", [1.0]).tobytes()), (array.array("H", [1, 2]), b"\x01\x00\x02\x00"),
    ("YWJj", b"abc"), ("", b""), ("AAEC", b"\x00\x01\x02"),
]


@pytest.mark.parametrize("given, expected", BLOBS)
def test_blobs_from_buffers_and_base64_text(given, expected):
    assert testing.dumps("blob", given) == expected


def test_blob_refusals():
    assert core_error(testing.decode, "blob", "abc") == ("Zorun.Base64", "Base64Errors", 0, "Invalid base64 length!")
    assert decode_error(testing.decode, "blob", Text("YWJj")) == expected_type(
        "buffer|str(base64)", "Text", "checkValue.blob")
    assert decode_error(testing.decode, "blob", 5) == expected_type("buffer|str(base64)", "int", "checkValue.blob")
    assert decode_error(testing.decode, "blob", memoryview(b"abcdef")[::2]) == (
        40, "require a not empty continuous buffer of unsigned byte 'checkValue.blob.blob'.")


@pytest.mark.parametrize("given", [None, 5, "x", object(), [1]])
def test_void_takes_any_object(given):
    assert texts(testing.decode("void", given)) == ("void", "void")


def test_wrapped_scalars_are_shared_and_other_kinds_refused():
    small = testing.decode("uint8", 7)
    assert testing.is_same(testing.decode("uint8", small), small)
    assert decode_error(testing.decode, "uint8", testing.decode("uint16", 7)) == expected_type(
        "long", "zlzorun.ValueUInt16", "checkValue")
    assert decode_error(testing.decode, "double", testing.decode("float", 1.5)) == expected_type(
        "float", "zlzorun.ValueFloat", "checkValue.double")
    text = testing.decode("string", "abc")
    assert testing.is_same(testing.decode("string", text), text)
    assert decode_error(testing.decode, "bool", testing.decode("int64", 1)) == expected_type(
        "bool", "zlzorun.ValueInt64", "checkValue")
