"""The any, void and enumeration value classes. Enumeration values come from the test
module's decoder over its enumeration Test::Color (cases Red, Green); their
constructor from an enumeration type object is tested in test_values_types.py."""
import pytest

import _zlzorun_testing as testing
import zlzorun
from conversion_support import core_error, decode_error


def test_nil_any():
    for nil in [zlzorun.ValueAny(), zlzorun.ValueAny(None), zlzorun.ValueAny(initial_value=None)]:
        assert nil.is_nil() and not bool(nil) and repr(nil) == "nil"
        assert core_error(nil.unwrap) == ("Zorun.ValueAny", "ContainerErrors", 10, "Try to unwrap empty any [unwrap].")


def test_any_holding_void_is_not_nil():
    any_ = zlzorun.ValueAny()
    assert any_.wrap(None) is None
    assert not any_.is_nil() and bool(any_)
    assert any_.unwrap() is None and type(any_.unwrap(encoded=False)) is zlzorun.ValueVoid
    with pytest.raises(TypeError):
        any_.unwrap(False)


@pytest.mark.parametrize("given, native, wrapped_class", [
    (5, 5, zlzorun.ValueInt64), (True, True, zlzorun.ValueBool), (False, False, zlzorun.ValueBool),
    (1.5, 1.5, zlzorun.ValueDouble), ("abc", "abc", zlzorun.ValueString),
])
def test_any_unwraps_native_or_wrapped(given, native, wrapped_class):
    any_ = zlzorun.ValueAny(given)
    assert bool(any_)
    result = any_.unwrap()
    assert result == native and type(result) is type(native)
    assert type(any_.unwrap(encoded=False)) is wrapped_class
    assert any_.unwrap(encoded=0) == native


def test_any_holds_a_value_object_shared_and_copies_an_any():
    held = testing.ValueInt8(3)
    any_ = testing.ValueAny(held)
    assert testing.is_same(any_.unwrap(encoded=False), held)
    source = zlzorun.ValueAny(1)
    copy = zlzorun.ValueAny(source)
    copy.wrap(2)
    assert source.unwrap() == 1 and copy.unwrap() == 2


def test_clear_is_seen_through_a_cast():
    any_ = testing.ValueAny(5)
    cast = testing.ValueAny.cast(any_)
    assert any_.clear() is None
    assert any_.is_nil() and cast.is_nil()


def test_any_comparison_deduces_the_operand():
    assert zlzorun.ValueAny(5) == 5 and zlzorun.ValueAny(5) != 6
    assert zlzorun.ValueAny() == zlzorun.ValueAny()
    assert zlzorun.ValueAny() != None  # noqa: E711
    assert zlzorun.ValueAny(5) != zlzorun.ValueAny()
    assert decode_error(lambda: zlzorun.ValueAny(1) == object()) == (
        23, "unhandled Python type 'object' while decoding 'checkValue'.")


def test_any_refuses_what_cannot_be_deduced():
    assert decode_error(zlzorun.ValueAny, object())[1] == (
        "unhandled Python type 'object' while decoding 'P_Zorun_ValueAny.tp_new'.")
    any_ = zlzorun.ValueAny(1)
    assert decode_error(any_.wrap, object())[1] == "unhandled Python type 'object' while decoding ''."
    assert any_.unwrap() == 1


def test_any_cannot_be_made_to_hold_itself():
    first = zlzorun.ValueAny(1)
    with pytest.raises(ValueError, match="an any cannot hold itself"):
        first.wrap(first)
    second = zlzorun.ValueAny()
    second.wrap(first)
    with pytest.raises(ValueError, match="an any cannot hold itself"):
        first.wrap(second)
    with pytest.raises(ValueError, match="an any cannot hold itself"):
        first.wrap(zlzorun.ValueAny.cast(first))
    assert first.unwrap() == 1
    first.wrap(first.copy())
    assert repr(first) == "Any(Any(1))"


def test_any_docs():
    assert zlzorun.ValueAny.__doc__ == (
        "A class used to represent a value of any type.\nSeamless with many Python objects.\n\n"
        "Or use Value.create(Type.ANY [, initial_value]).")
    assert zlzorun.ValueAny.unwrap.__text_signature__ == "($self, *, encoded=True)"
    names = [name for name in vars(zlzorun.ValueAny) if not name.startswith("__")]
    assert names == ["type_code", "type", "representation", "description", "hash", "cast", "copy", "is_nil",
                     "unwrap", "wrap", "clear"]


def test_void_equals_everything_and_ignores_its_arguments():
    void = zlzorun.ValueVoid(1, 2, key=3)
    assert void == 42 and void <= "x" and void >= None and not (void != None)  # noqa: E711
    assert not (void < 1) and not (void > 1) and bool(void)
    assert type(void.encoded()) is zlzorun.ValueVoid and void.encoded() is not void
    assert testing.is_same(testing.ValueVoid(), testing.ValueVoid(5))
    assert zlzorun.ValueVoid.__doc__.startswith(
        "A class used to represent a value of type void. Seamless with Python None. Or\nuse Value.create(Type.VOID).")
    names = [name for name in vars(zlzorun.ValueVoid) if not name.startswith("__")]
    assert names == ["type_code", "type", "representation", "description", "hash", "cast", "encoded", "copy"]


def color(given):
    return testing.decode("Test::Color", given)


def test_enumeration_value_members():
    red, green = color("Red"), color(1)
    assert type(red) is testing.ValueEnumeration
    assert (red.name(), red.index(), repr(red), red.representation()) == ("Red", 0, ".Red", ".Red")
    assert (green.name(), green.index()) == ("Green", 1)
    assert red.type_code() == "enum" and red.description() == ".Red:Test::Color"
    assert not hasattr(red, "hash") and not hasattr(red, "encoded")
    assert hash(red) == hash(color("Test::Color.Red")) and hash(red) != hash(green)
    assert testing.is_same(red.copy(), red) and testing.is_same(testing.ValueEnumeration.cast(red), red)


def test_enumeration_comparison_decodes_names_and_indexes():
    red = color("Red")
    assert red == "Red" and red == 0 and red == "Test::Color.Red" and red != "Green" and red != 1
    # Order follows the case names, not their positions.
    assert color("Green") < red
    assert core_error(lambda: red == "Blue")[1:3] == ("TypeErrors", 33)
    assert decode_error(lambda: red == 1.5)[1].startswith("expected type 'str | int', got 'float'")


def test_enumeration_constructor_takes_an_enumeration_type_first():
    with pytest.raises(TypeError, match="zlzorun.TypeEnumeration"):
        zlzorun.ValueEnumeration("Red")
    with pytest.raises(TypeError):
        zlzorun.ValueEnumeration()
    with pytest.raises(TypeError, match="zlzorun.TypeEnumeration"):
        zlzorun.ValueEnumeration.try_parse("Red", None)
    names = [name for name in vars(zlzorun.ValueEnumeration) if not name.startswith("__")]
    assert names == ["type_code", "type", "representation", "description", "type_enumeration", "cast",
                     "try_parse", "name", "index", "copy"]
    assert zlzorun.ValueEnumeration.__text_signature__ == "(type_enumeration [, initial_value])"
