"""zlzorun.ValueVariant: decoding order of the alternatives, wrap and unwrap."""
import pytest

import zlzorun as z
import _zlzorun_testing as testing

T = testing.wrap_type


@pytest.mark.parametrize("type_text, given, held_type, held", [
    ("string|int64", 3, "int64", 3),
    ("string|int64", "a", "string", "a"),
    ("double|int64", 3, "int64", 3),
    ("double|int64", 3.5, "double", 3.5),
    ("bool|int64", True, "bool", True),
    ("bool|int64", 1, "int64", 1),
    ("string|int32|int64", 7, "int32", 7),
    ("string|int32|int64", 2**40, "int64", 2**40),
])
def test_alternatives_are_tried_in_type_code_order(type_text, given, held_type, held):
    v = z.ValueVariant(T(type_text), given)
    assert v.unwrap() == held and type(v.unwrap()) is type(held)
    assert v.unwrap(False).type() == T(held_type)
    w = z.ValueVariant(T(type_text))
    w.wrap(given)
    assert w == v


def test_default_is_the_first_declared_alternative_and_none_is_never_decoded():
    assert z.ValueVariant(T("string|int32|int64")).unwrap() == ""
    v = z.ValueVariant(T("int64|optional<string>"), None)
    assert v.unwrap() == 0
    v.wrap(None)
    assert v.description().endswith(":optional<string>")


def test_no_alternative_names_the_variant_and_the_path():
    with pytest.raises(z.ZorunError, match="expected type 'string|int64', got 'float' while decoding "
                                           "'P_Zorun_ValueVariant.tp_new.variant'"):
        z.ValueVariant(T("string|int64"), 3.5)


def test_wrap_with_a_type():
    v = z.ValueVariant(T("string|int32|int64"), "a")
    v.wrap(7, type=z.Type.INT64)
    assert v.unwrap(encoded=False).type() == z.Type.INT64
    with pytest.raises(z.ZorunError, match="is not a member of variant"):
        v.wrap(7, z.Type.INT8)
    with pytest.raises(RuntimeError, match="^the type must be a Zorun type, not NoneType$"):
        v.wrap(7, type=None)
    with pytest.raises(z.ZorunError, match="'wrap"):
        v.wrap("x", z.Type.INT64)
    with pytest.raises(z.ZorunError, match=r"'wrap\.variant'"):
        v.wrap(1.5)
    assert v.unwrap(False).type() == z.Type.INT64 and v.unwrap() == 7
    assert v != 7  # 7 decodes to the int32 alternative, which is another value


def test_unwrap_shares_the_held_composite():
    v = z.ValueVariant(T("int64|any"), [1])
    held = v.unwrap()
    assert type(held) is z.ValueAny
    copy = z.ValueVariant(T("int64|any"), v)
    held.unwrap().append(2)
    assert v.unwrap().unwrap() == [1, 2] and copy.unwrap().unwrap() == [1]
    v.wrap(5)
    assert copy.unwrap().unwrap() == [1] and v == 5


def test_comparisons_decode_into_the_variant():
    v = z.ValueVariant(T("string|int64"), 3)
    assert v == 3 and v != "3"
    with pytest.raises(z.ZorunError):
        v == 3.5
    with pytest.raises(z.ZorunError, match="expected string|int64, got bool|int64"):
        v == z.ValueVariant(T("bool|int64"))


def test_a_variant_never_holds_itself():
    v = z.ValueVariant(T("int64|any"), 1)
    holder = z.ValueVector(T("vector<any>"), [v])
    for act in [lambda: v.wrap(v, z.Type.ANY), lambda: v.wrap(holder)]:
        with pytest.raises(ValueError, match="^a container cannot hold itself$"):
            act()
    assert v == 1
