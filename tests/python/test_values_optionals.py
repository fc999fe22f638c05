"""zlzorun.ValueOptional: construction, get with and without a default, wrap and
unwrap sharing the wrapped value, truth, comparison with None, and refusal of an
optional that would hold itself."""
import pytest

import zlzorun as z
from zlzorun import Type
from conversion_support import core_error, decode_error

T = z.TypeOptional(Type.INT64)
STRINGS = z.TypeOptional(Type.STRING)
OF_SETS = z.TypeOptional(z.TypeSet(Type.INT64))
OF_ANY = z.TypeOptional(Type.ANY)
UNWRAP_EMPTY = ("Zorun.ValueOptional", "ContainerErrors", 10, "Try to unwrap empty optional<int64> [unwrap].")


def test_construction():
    for nil in (z.ValueOptional(T), z.ValueOptional(T, None), z.ValueOptional(type_optional=T)):
        assert nil.is_nil() and not nil and repr(nil) == "nil"
    five = z.ValueOptional(T, 5)
    assert not five.is_nil() and five.unwrap() == 5 and repr(five) == "Optional(5)"
    assert five.type_code() == "optional" and five.type() == T and five.type_optional() == T
    assert type(five.type_optional()) is z.TypeOptional
    assert five.description() == "Optional(5):optional<int64>"
    assert z.ValueOptional.__text_signature__ == "(type_optional [, initial_value])"


def test_construction_copies_an_optional_of_the_same_type_and_refuses_another():
    source = z.ValueOptional(OF_SETS, [1])
    copy = z.ValueOptional(OF_SETS, source)
    copy.unwrap().add(2)
    assert source.representation() == "Optional({1})" and copy.representation() == "Optional({1, 2})"
    with pytest.raises(TypeError, match=r"^expect type optional<int64> for initial_value, got optional<string>$"):
        z.ValueOptional(T, z.ValueOptional(STRINGS, "x"))
    assert decode_error(z.ValueOptional, T, "x")[1] == (
        "expected type 'long', got 'str' while decoding 'P_Zorun_ValueOptional.tp_new.optional.int64'.")
    with pytest.raises(TypeError):
        z.ValueOptional(Type.INT64)


def test_get():
    nil = z.ValueOptional(T)
    assert core_error(nil.get) == UNWRAP_EMPTY
    assert nil.get(7) == 7 and nil.get(default=7) == 7 and nil.is_nil()
    assert type(nil.get(7, encoded=False)) is z.ValueInt64
    three = z.ValueOptional(T, 3)
    assert three.get("x") == 3
    assert decode_error(z.ValueOptional(STRINGS).get, None)[1] == (
        "expected type 'str', got 'NoneType' while decoding 'unwrap.string'.")
    with pytest.raises(TypeError):
        nil.get(7, False)


def test_unwrap_and_wrap():
    optional = z.ValueOptional(T)
    assert core_error(optional.unwrap) == UNWRAP_EMPTY
    assert optional.wrap(4) is None and optional.unwrap() == 4
    assert type(optional.unwrap(False)) is z.ValueInt64 and type(optional.unwrap(encoded=False)) is z.ValueInt64
    assert optional.wrap(value=5) is None and optional.unwrap() == 5
    assert decode_error(optional.wrap, "x")[1] == "expected type 'long', got 'str' while decoding 'wrap.int64'."
    assert optional.unwrap() == 5
    assert optional.clear() is None and optional.is_nil() and optional.clear() is None and optional.is_nil()


def test_the_wrapped_value_is_shared_both_ways():
    optional = z.ValueOptional(OF_SETS, [1])
    optional.unwrap().add(2)
    elements = z.ValueSet(z.TypeSet(Type.INT64), [7])
    shared = z.ValueOptional(OF_SETS)
    shared.wrap(elements)
    elements.add(8)
    assert optional.representation() == "Optional({1, 2})" and shared.representation() == "Optional({7, 8})"
    cast = z.ValueOptional.cast(optional)
    cast.clear()
    assert optional.is_nil()


@pytest.mark.parametrize("wrapped", [0, ""])
def test_truth_is_being_set(wrapped):
    kind = T if wrapped == 0 else STRINGS
    assert bool(z.ValueOptional(kind, wrapped)) and not z.ValueOptional(kind)


def test_comparison():
    nil, five = z.ValueOptional(T), z.ValueOptional(T, 5)
    assert nil == None and not (five == None) and five == 5 and five != 6  # noqa: E711
    assert nil < five and five > nil and five <= 5 and five >= z.ValueOptional(T, 4)
    assert decode_error(lambda: five == "x")[1] == (
        "expected type 'long', got 'str' while decoding 'checkValue.optional.int64'.")


def test_hash_without_a_method():
    assert hash(z.ValueOptional(T, 5)) == hash(z.ValueInt64(5)) and hash(z.ValueOptional(T)) == 0
    assert not hasattr(z.ValueOptional(T), "hash")
    copy = z.ValueOptional(T, 5).copy()
    assert type(copy) is z.ValueOptional and copy == 5


def test_an_optional_cannot_hold_itself():
    optional = z.ValueOptional(OF_ANY)
    holder = z.ValueAny(optional)
    with pytest.raises(ValueError, match="an optional cannot hold itself"):
        optional.wrap(holder)
    assert optional.is_nil()
    optional.wrap(z.ValueAny(1))
    assert optional.unwrap(False).unwrap() == 1


def test_docs_and_signatures():
    assert z.ValueOptional.__doc__.startswith("A class used to represent a value of type optional<element_type>.")
    assert z.ValueOptional.get.__text_signature__ == "($self, default=None, *, encoded=True)"
    assert z.ValueOptional.unwrap.__text_signature__ == "($self, encoded=True)"
    with pytest.raises(TypeError):
        type("Sub", (z.ValueOptional,), {})
