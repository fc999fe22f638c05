"""The protocol every value class shares: type codes, texts, hashes, cast, copy and
the rich comparison, over a table of the scalar kinds. Sharing of core values is seen
through the test module, whose own registrations of the same classes it can look
into (testing.ValueInt8 is zlzorun.ValueInt8's code registered there)."""
import pytest

import _zlzorun_testing as testing
import zlzorun
from conversion_support import core_error, decode_error

U = "6a1d4b52-0c4e-4a3c-9a51-8d2e51f0a001"
C = "0123456789abcdef0123456789abcdef01234567"

# (class name, constructor argument, type code name, representation, doc article)
KINDS = [
    ("ValueVoid", None, "void", "void", None),
    ("ValueBool", True, "bool", "true", "a bool"),
    ("ValueUInt8", 200, "uint8", "200", "an uint8"),
    ("ValueUInt16", 65535, "uint16", "65535", "an uint16"),
    ("ValueUInt32", 7, "uint32", "7", "an uint32"),
    ("ValueUInt64", 2**64 - 1, "uint64", "18446744073709551615", "an uint64"),
    ("ValueInt8", -5, "int8", "-5", "an int8"),
    ("ValueInt16", -300, "int16", "-300", "an int16"),
    ("ValueInt32", 12, "int32", "12", "an int32"),
    ("ValueInt64", -(2**63), "int64", "-9223372036854775808", "an int64"),
    ("ValueFloat", 0.5, "float", "0.5", "a float"),
    ("ValueDouble", 2, "double", "2.0", "a double"),
    ("ValueCommitId", C, "commit_id", C, "a commit_id"),
    ("ValueUUId", U, "uuid", U, "an uuid"),
    ("ValueString", "abc", "string", "'abc'", "a string"),
    ("ValueBlob", b"abc", "blob", "blob(3)", "a blob"),
    ("ValueAny", 5, "any", "Any(5)", "an any"),
]
IDS = [kind[0] for kind in KINDS]


def make(module, name, argument):
    return getattr(module, name)() if argument is None else getattr(module, name)(argument)


@pytest.mark.parametrize("name, argument, code, text, article", KINDS, ids=IDS)
def test_type_code_texts_and_hash(name, argument, code, text, article):
    value = make(zlzorun, name, argument)
    assert value.type_code() == code
    assert value.representation() == repr(value) == str(value) == text
    assert value.description() == {"void": "void", "any": "5:int64:any"}.get(code, f"{text}:{code}")
    assert hash(value) == value.hash() != -1


@pytest.mark.parametrize("name, argument, code, text, article", KINDS, ids=IDS)
def test_copy_and_cast_share_the_core_value(name, argument, code, text, article):
    value = make(testing, name, argument)
    copied = value.copy()
    cast = getattr(testing, name).cast(value)
    assert type(copied) is type(cast) is type(value)
    assert copied is not value and cast is not value
    assert copied == value and cast == value
    assert testing.is_same(cast, value)
    # The immutable kinds share their value on copy; an any is copied deep.
    assert testing.is_same(copied, value) == (code != "any")


@pytest.mark.parametrize("name, argument, code, text, article", KINDS, ids=IDS)
def test_common_method_docs(name, argument, code, text, article):
    cls = getattr(zlzorun, name)
    assert cls.type_code.__doc__ == "Return the type code."
    assert cls.type.__doc__ == "Return the type."
    assert cls.representation.__doc__ == "Return the representation."
    assert cls.description.__doc__ == "Return the description."
    assert cls.description.__text_signature__ == "($self, *, namespace=None)"
    assert cls.hash.__doc__ == "Return the hash value."
    assert cls.copy.__doc__ == "Return a deep copy."
    assert cls.cast.__text_signature__ == "($self, value)"
    assert cls.cast.__doc__ == (f"Return {article} or raise." if article else "Return void or raise.")


@pytest.mark.parametrize("cls, number, expected", [
    (zlzorun.ValueInt64, -1, 1), (zlzorun.ValueInt64, -2, -2), (zlzorun.ValueUInt64, 2**64 - 1, 1),
    (zlzorun.ValueUInt64, 2**63, -(2**63)), (zlzorun.ValueInt8, -1, 1), (zlzorun.ValueUInt32, 2**32 - 1, 2**32 - 1),
])
def test_hash_replaces_minus_one_by_one(cls, number, expected):
    value = cls(number)
    assert hash(value) == value.hash() == expected


def test_cast_takes_only_value_objects_of_its_own_kind():
    with pytest.raises(RuntimeError, match=r"^type must be a Zorun value, not int$"):
        zlzorun.ValueInt8.cast(5)
    with pytest.raises(RuntimeError, match=r"^type must be a Zorun value, not bool$"):
        zlzorun.ValueBool.cast(True)
    assert core_error(zlzorun.ValueInt8.cast, zlzorun.ValueInt16(1)) == (
        "Zorun.ValueInt8", "TypeErrors", 110, "expected int8, got int16 [cast].")
    assert core_error(zlzorun.ValueFloat.cast, zlzorun.ValueDouble.ONE)[3] == "expected float, got double [cast]."
    # Static: callable on an object too, by keyword.
    assert zlzorun.ValueInt8(3).cast(value=zlzorun.ValueInt8(4)) == 4
    with pytest.raises(TypeError):
        zlzorun.ValueInt8.cast()


def test_comparison_decodes_the_other_operand_or_raises():
    one = zlzorun.ValueInt8(1)
    assert one == 1 and 1 == one and one < 2 and 2 > one and one <= 1 and one >= 1 and one != 2
    assert not (one != 1) and not (one > 1) and not (one < 1)
    assert zlzorun.ValueInt8(2) > zlzorun.ValueInt8(1)
    for other, given in [("1", "str"), (None, "NoneType"), (zlzorun.ValueInt16(1), "zlzorun.ValueInt16")]:
        for compare in [lambda: one == other, lambda: one != other, lambda: one < other]:
            assert decode_error(compare) == (
                0, f"expected type 'long', got '{given}' while decoding 'checkValue.int8'.")


def test_equal_values_find_each_other_in_dicts_and_sets():
    assert {zlzorun.ValueInt8(5): "five"}[5] == "five"
    assert zlzorun.ValueInt8(5) in {5}
    assert hash(zlzorun.ValueInt64(-1)) != hash(-1)


def test_description_takes_only_a_keyword_name_space():
    value = zlzorun.ValueInt8(-5)
    assert value.description() == "-5:int8"
    with pytest.raises(TypeError, match="zlzorun.NameSpace"):
        value.description(namespace=None)
    with pytest.raises(TypeError, match="zlzorun.NameSpace"):
        value.description(namespace="Test")
    with pytest.raises(TypeError):
        value.description(None)


def test_value_objects_have_no_truth_slot_nor_number_protocol():
    assert bool(zlzorun.ValueInt8(0)) and bool(zlzorun.ValueBool.FALSE) and bool(zlzorun.ValueDouble.ZERO)
    with pytest.raises(TypeError):
        float(zlzorun.ValueDouble(1.5))
    with pytest.raises(TypeError):
        int(zlzorun.ValueInt8(1))
    with pytest.raises(TypeError):
        zlzorun.ValueInt8(1) + 1


def test_classes_are_final():
    for name in IDS:
        with pytest.raises(TypeError):
            type("Derived", (getattr(zlzorun, name),), {})
