"""What the value classes hand out of the type classes: type() of every scalar kind,
and the enumeration values made from their enumeration type object."""
import pytest

import _zlzorun_testing as testing
import zlzorun

U = "6a1d4b52-0c4e-4a3c-9a51-8d2e51f0a001"

# (value, its type class, the Type constant of that type)
TYPES = [
    (zlzorun.ValueVoid(), "TypeVoid", "VOID"), (zlzorun.ValueBool(True), "TypeBool", "BOOL"),
    (zlzorun.ValueUInt8(1), "TypeUInt8", "UINT8"), (zlzorun.ValueUInt16(1), "TypeUInt16", "UINT16"),
    (zlzorun.ValueUInt32(1), "TypeUInt32", "UINT32"), (zlzorun.ValueUInt64(1), "TypeUInt64", "UINT64"),
    (zlzorun.ValueInt8(1), "TypeInt8", "INT8"), (zlzorun.ValueInt16(1), "TypeInt16", "INT16"),
    (zlzorun.ValueInt32(1), "TypeInt32", "INT32"), (zlzorun.ValueInt64(1), "TypeInt64", "INT64"),
    (zlzorun.ValueFloat(1), "TypeFloat", "FLOAT"), (zlzorun.ValueDouble(1), "TypeDouble", "DOUBLE"),
    (zlzorun.ValueBlobId.INVALID, "TypeBlobId", "BLOB_ID"), (zlzorun.ValueCommitId(), "TypeCommitId", "COMMIT_ID"),
    (zlzorun.ValueUUId(U), "TypeUUId", "UUID"), (zlzorun.ValueString("x"), "TypeString", "STRING"),
    (zlzorun.ValueBlob(b"x"), "TypeBlob", "BLOB"), (zlzorun.ValueAny(5), "TypeAny", "ANY"),
]


@pytest.mark.parametrize("value, class_name, constant", TYPES, ids=[row[1] for row in TYPES])
def test_type_is_a_new_object_of_the_type_class(value, class_name, constant):
    first, second = value.type(), value.type()
    assert type(first) is getattr(zlzorun, class_name)
    assert first == getattr(zlzorun.Type, constant) and first is not second
    assert repr(first) == value.type_code()


COLOR = testing.wrap_type("Test::Color")
SHADE = testing.wrap_type("Test::Shade")


def test_enumeration_constructor():
    for first in [zlzorun.ValueEnumeration(COLOR), zlzorun.ValueEnumeration(COLOR, None)]:
        assert first.name() == "Red" and first.index() == 0
    assert zlzorun.ValueEnumeration(COLOR, "Green").index() == 1
    assert zlzorun.ValueEnumeration(type_enumeration=COLOR, initial_value=1).name() == "Green"
    assert zlzorun.ValueEnumeration(COLOR, "Test::Color.Green") == "Green"
    given = testing.decode("Test::Color", "Green")
    assert testing.is_same(testing.ValueEnumeration(COLOR, given), given)
    shade = testing.decode("Test::Shade", "Dark")
    with pytest.raises(TypeError, match=r"^expect type Test::Color for initial_value, got Test::Shade$"):
        testing.ValueEnumeration(COLOR, shade)
    with pytest.raises(zlzorun.ZorunError, match="TypeErrors:33:"):
        zlzorun.ValueEnumeration(COLOR, "Blue")
    with pytest.raises(zlzorun.ZorunError, match="P_Zorun_ValueEnumeration.tp_new"):
        zlzorun.ValueEnumeration(COLOR, 1.5)
    with pytest.raises(TypeError):
        zlzorun.ValueEnumeration(zlzorun.Type.INT8)


def test_enumeration_type_and_try_parse():
    red = zlzorun.ValueEnumeration(COLOR)
    assert type(red.type_enumeration()) is zlzorun.TypeEnumeration and red.type_enumeration() == COLOR
    assert red.type() == COLOR
    assert red != zlzorun.ValueEnumeration(COLOR, "Green")
    assert zlzorun.ValueEnumeration.try_parse("Green", COLOR) == "Green"
    assert zlzorun.ValueEnumeration.try_parse(string="Red", type_enumeration=COLOR).index() == 0
    for text in [".Red", "Test::Color.Red", "Blue", "red", ""]:
        assert zlzorun.ValueEnumeration.try_parse(text, COLOR) is None, text
    with pytest.raises(TypeError):
        zlzorun.ValueEnumeration.try_parse(1, COLOR)
    with pytest.raises(TypeError):
        zlzorun.ValueEnumeration.try_parse("Red", SHADE.representation())
