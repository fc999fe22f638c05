"""The encoders of results: hashes, type codes, numbers, texts, ids, buffer formats,
the numeric tuples and the result form of values."""
import pytest

import _zlzorun_testing as testing
from conversion_support import core_error


@pytest.mark.parametrize("hash_value, expected", [(0xFFFFFFFFFFFFFFFF, 1), (0xFFFFFFFFFFFFFFFE, -2), (5, 5),
                                                  (0x8000000000000000, -2**63), (0, 0)])
def test_hashes(hash_value, expected):
    assert testing.encode_hash(hash_value) == (expected, expected)


KEYWORDS = ["void", "bool", "uint8", "uint16", "uint32", "uint64", "int8", "int16", "int32", "int64", "float",
            "double", "blob_id", "commit_id", "uuid", "string", "blob", "vec", "mat", "tuple", "optional", "vector",
            "set", "map", "xarray", "any", "variant", "enum", "struct", "key", "concept", "club", "any_concept"]


def test_type_codes():
    assert [testing.encode_type_code(code) for code in range(33)] == KEYWORDS
    assert testing.encode_type_code(40) == "???"
    assert testing.encode_type_code(255) == "???"


def test_number_optional_and_collection_samples():
    samples = testing.encode_samples()
    assert samples[0] == 18446744073709551615 and samples[1] == -128
    assert samples[2] == 0.10000000149011612
    assert samples[3] is None and samples[4] == 0
    assert samples[5] == [] and samples[6] == set() and type(samples[6]) is set
    assert samples[7] == ["a", "b"] and samples[8] == {"a", "b"}
    assert samples[9] == []


def test_strings_stop_at_the_first_nul_and_must_be_utf8():
    assert testing.encode_string(b"a\0b") == "a"
    assert testing.encode_string("h\u00e9".encode()) == "h\u00e9"
    with pytest.raises(UnicodeDecodeError):
        testing.encode_string(b"bad \xff")


@pytest.mark.parametrize("data_type, expected", list(enumerate("BHIQbhiqHfd")) + [(11, "b"), (255, "b")])
def test_buffer_formats(data_type, expected):
    assert testing.buffer_format(data_type) == expected


U1 = "00000000-0000-0000-0000-000000000001"
U2 = "00000000-0000-0000-0000-000000000002"
A = "0123456789abcdef0123456789abcdef01234567"
B = "1123456789abcdef0123456789abcdef01234567"


def test_id_lists_and_sets_hold_value_objects():
    uuids = testing.encode_ids("uuids", [U2, U1, U2])
    assert [u.representation() for u in uuids] == [U2, U1, U2]
    assert sorted(u.representation() for u in testing.encode_ids("uuid_set", [U2, U1])) == [U1, U2]
    blob_ids = testing.encode_ids("blob_id_set", [B, A])
    assert type(blob_ids) is set and len(blob_ids) == 2
    assert {testing.type_representation(b) for b in blob_ids} == {"blob_id"}
    commits = testing.encode_ids("commit_ids", [B, A])
    assert [c.representation() for c in commits] == [B, A]
    assert len(testing.encode_ids("commit_id_set", [A])) == 1


def test_numeric_tuples():
    assert testing.dumps("vec<uint8, 3>", [1, 2, 255]) == (1, 2, 255)
    assert testing.dumps("vec<float, 3>", [0.1, 0, 0])[0] == 0.10000000149011612
    assert testing.dumps("mat<int32, 2, 3>", [[1, 2, 3], [4, 5, 6]]) == ((1, 2, 3), (4, 5, 6))
    assert testing.encode_tuple_mat_column("mat<int32, 2, 3>", [[1, 2, 3], [4, 5, 6]], 1) == (4, 5, 6)


NATIVE = [
    ("void", None, None), ("bool", True, True), ("uint16", 42, 42), ("uint64", 2**64 - 1, 2**64 - 1),
    ("int8", -128, -128), ("float", 0.5, 0.5), ("double", 0.1, 0.1), ("string", "abc", "abc"),
]


@pytest.mark.parametrize("type_text, given, expected", NATIVE)
def test_encode_or_wrap_gives_natives_for_scalars(type_text, given, expected):
    result = testing.encode_or_wrap(type_text, given)
    assert result == expected and type(result) is type(expected)


WRAPPED = [
    ("uuid", U1, "zlzorun.ValueUUId"),
    ("blob_id", A, "zlzorun.ValueBlobId"),
    ("commit_id", A, "zlzorun.ValueCommitId"),
    ("blob", b"x", "zlzorun.ValueBlob"),
    ("optional<int64>", 5, "zlzorun.ValueOptional"),
    ("vec<float, 2>", [1, 2], "zlzorun.ValueVec"),
    ("any", 1, "zlzorun.ValueAny"),
    ("Test::Color", "Red", "zlzorun.ValueEnumeration"),
    ("bool|int64", 1, "zlzorun.ValueVariant"),
]


@pytest.mark.parametrize("type_text, given, class_name", WRAPPED)
def test_encode_or_wrap_wraps_the_other_kinds(type_text, given, class_name):
    result = testing.encode_or_wrap(type_text, given)
    assert f"{type(result).__module__}.{type(result).__name__}" == class_name


def test_wrap_or_encode_follows_the_flag():
    assert testing.encode_or_wrap("bool", True, True) is True
    assert type(testing.encode_or_wrap("bool", True, False)).__name__ == "ValueBool"
    assert type(testing.encode_or_wrap("void", None, False)).__name__ == "ValueVoid"


def test_attachments_become_a_list_of_attachment_objects():
    assert testing.encode_attachments(0) == []
    attachments = testing.encode_attachments(2)
    assert [type(attachment) for attachment in attachments] == [testing.Attachment] * 2
    assert attachments[0] is not attachments[1]
    assert [attachment.identifier() for attachment in attachments] == ["Test::Item.Notes"] * 2
