"""The enumeration and structure descriptors and the case and field records, and the
type name record."""
import pytest

import zlzorun as z
from zlzorun import Type
import _zlzorun_testing as testing


def raises_code(call, code, tail):
    with pytest.raises(z.ZorunError) as raised:
        call()
    assert raised.value.args[0].endswith(f":TypeErrors:{code}:{tail}")
    return raised.value.args[0]


def test_enumeration_descriptor_collects_cases_in_order():
    d = z.TypeEnumerationDescriptor("Color")
    assert (d.name(), d.documentation(), d.cases(), d.description(), repr(d)) == ("Color", "", [], "{}:Color",
                                                                                  "{}:Color")
    d.add_case("Red")
    d.add_case(name="Green", documentation="like grass")
    d.add_case("Blue", "like sky")
    cases = d.cases()
    assert [c.name() for c in cases] == ["Red", "Green", "Blue"] and repr(cases[0]) == ".Red"
    assert [c.documentation() for c in cases] == ["", "like grass", "like sky"]
    assert type(cases[0]) is z.TypeEnumerationCase and cases[0] != d.cases()[0] and hash(cases[0]) is not None
    assert d.description() == "{.Red, .Green, .Blue}:Color"
    assert z.TypeEnumerationDescriptor("C", documentation="doc").documentation() == "doc"


def test_enumeration_descriptor_refusals_leave_it_unchanged():
    d = z.TypeEnumerationDescriptor("Color")
    d.add_case("Red")
    text = raises_code(lambda: d.add_case("Red"), 30, "the case Red is already defined.")
    assert ":Zorun.TypeEnumerationDescriptor:" in text
    d.add_case("red")
    d.add_case("")
    d.add_case("class")
    assert len(d.cases()) == 4


def test_enumeration_descriptor_holds_at_most_256_cases():
    d = z.TypeEnumerationDescriptor("Many")
    for index in range(256):
        d.add_case(f"c{index}")
    raises_code(lambda: d.add_case("extra"), 31, "the enum cases are limited to 256.")
    raises_code(lambda: d.add_case("c0"), 31, "the enum cases are limited to 256.")
    assert len(d.cases()) == 256


@pytest.mark.parametrize("cls", [z.TypeEnumerationDescriptor, z.TypeStructureDescriptor])
def test_descriptor_constructor_arguments(cls):
    with pytest.raises(TypeError):
        cls("X", documentation=None)
    with pytest.raises(TypeError):
        cls("X", "positional documentation")
    with pytest.raises(TypeError):
        cls()
    with pytest.raises(ValueError):
        cls("X\0Y")
    assert cls("").name() == ""
    assert cls.__text_signature__ == "(name, *, documentation=None)"


def test_structure_descriptor_fields_from_types():
    d = z.TypeStructureDescriptor("Point", documentation="a place")
    d.add_field("x", Type.INT32)
    d.add_field(field_name="y", type_or_value=Type.INT32, documentation="up")
    d.add_field("tag", z.TypeKey(testing.wrap_type("Test::Item")))
    d.add_field("Type", Type.BLOB_ID)
    fields = d.fields()
    assert [f.name() for f in fields] == ["x", "y", "tag", "Type"]
    assert fields[0].type() == Type.INT32 and fields[0].default_value() is None and repr(fields[0]) == "x:int32"
    assert fields[1].documentation() == "up" and type(fields[2].type()) is z.TypeKey
    assert type(fields[0]) is z.TypeStructureField and fields[0] != d.fields()[0]
    assert d.description() == repr(d) == "{x:int32, y:int32, tag:key<Test::Item>, Type:blob_id}:Point"
    assert d.documentation() == "a place"


@pytest.mark.parametrize("name, given, code, tail", [
    ("v", Type.VOID, 43, "the type void for field v is not supported."),
    ("c", "Test::Item", 1, "expected key<Test::Item>, got Test::Item [addField]."),
    ("c", "Test::Shelf", 1, "expected key<Test::Shelf>, got Test::Shelf [addField]."),
    ("c", Type.ANY_CONCEPT, 1, "expected key<any_concept>, got any_concept [addField]."),
    ("type", Type.INT32, 120, "the  term type is a reserved for struct."),
    ("None", Type.INT32, 120, "the  term None is a reserved for struct."),
    ("class", Type.INT32, 120, "the  term class is a reserved for struct."),
    ("x", Type.DOUBLE, 40, "the field x is already defined."),
])
def test_structure_descriptor_refusals(name, given, code, tail):
    d = z.TypeStructureDescriptor("S")
    d.add_field("x", Type.INT32)
    given = testing.wrap_type(given) if isinstance(given, str) else given
    text = raises_code(lambda: d.add_field(name, given), code, tail)
    assert ":Zorun.TypeStructureDescriptor:" in text
    assert [f.name() for f in d.fields()] == ["x"]


@pytest.mark.parametrize("given, name", [(5, "int"), (None, "NoneType"), ("int32", "str")])
def test_add_field_refuses_native_values(given, name):
    d = z.TypeStructureDescriptor("S")
    with pytest.raises(RuntimeError) as raised:
        d.add_field("x", given)
    assert raised.value.args[0] == f"the type must be a Zorun type, not {name}"
    with pytest.raises(TypeError):
        d.add_field("x", Type.INT32, None)
    assert d.fields() == []


def test_record_classes_cannot_be_instantiated():
    for cls in (z.TypeEnumerationCase, z.TypeStructureField, z.TypeName):
        with pytest.raises(TypeError):
            cls()
        assert cls.__doc__.endswith("\n\nNote: Not directly instantiable.\n")
    assert z.TypeStructureField.default_value.__doc__ == "Return the default value or None."
    assert z.TypeStructureDescriptor.add_field.__text_signature__ == (
        "($self, field_name, type_or_value, documentation=None)")


def test_type_names_compare_and_hash_by_content():
    a, b = Type.BOOL.type_name(), Type.BOOL.type_name()
    assert a is not b and a == b and hash(a) == hash(b) and len({a, b}) == 1
    assert repr(a) == "bool" and a.name() == "bool"
    point, color = testing.wrap_type("Test::Point").type_name(), testing.wrap_type("Test::Color").type_name()
    assert repr(point) == "Test::Point" and point.name() == "Point"
    assert color < point and not point < color and color <= point and point >= color and point != color
    assert point > Type.BOOL.type_name() and Type.BOOL.type_name() < color  # the nil name space first
    assert Type.INT16.type_name() < Type.INT8.type_name()  # bytes, not numbers: "int1" before "int8"
    assert (a == "bool") is False and (a != Type.BOOL) is True
    with pytest.raises(TypeError):
        a < "bool"
    assert all(hash(t.type_name()) != -1 for t in (Type.BOOL, Type.ANY, Type.ANY_CONCEPT))


def test_type_name_order_is_byte_order():
    names = sorted(getattr(Type, attribute).type_name() for attribute in ("UINT8", "BLOB", "ANY", "BOOL"))
    assert [n.name() for n in names] == ["any", "blob", "bool", "uint8"]
    assert z.TypeName.name_space.__doc__ == "Return the namespace."
