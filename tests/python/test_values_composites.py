"""The members that the structure, tuple, variant, vec, vector and xarray classes share:
the constructor, type_code, type, representation, description, hash, copy, cast, the
type accessor and the comparisons."""
import inspect

import pytest

import zlzorun as z
import _zlzorun_testing as testing

T = testing.wrap_type

# class, type text, type accessor, an initial value, its representation, a change
# made in place, a native operand equal to the initial value.
KINDS = [
    (z.ValueStructure, "Test::Point", "type_structure", {"x": 1}, "{x=1, y=0}", lambda v: setattr(v, "x", 9),
     {"x": 1, "y": 0}),
    (z.ValueTuple, "tuple<int64, string>", "type_tuple", (1, "a"), "(1, 'a')", lambda v: v.set(0, 9), [1, "a"]),
    (z.ValueVariant, "string|int64", "type_variant", 3, "3", lambda v: v.wrap("b"), 3),
    (z.ValueVec, "vec<float, 3>", "type_vec", [1, 2, 3], "(1.0, 2.0, 3.0)", lambda v: v.set(0, 9), (1, 2, 3)),
    (z.ValueVector, "vector<int64>", "type_vector", [1, 2], "[1, 2]", lambda v: v.append(9), [1, 2]),
    (z.ValueXArray, "xarray<int32>", "type_xarray", [1, 2], "[1, 2]", lambda v: v.append(9), None),
]
CODES = {z.ValueStructure: "struct", z.ValueTuple: "tuple", z.ValueVariant: "variant", z.ValueVec: "vec",
         z.ValueVector: "vector", z.ValueXArray: "xarray"}
IDS = [kind[0].__name__ for kind in KINDS]


@pytest.mark.parametrize("cls, type_text, accessor, initial, text, change, native", KINDS, ids=IDS)
def test_shared_members(cls, type_text, accessor, initial, text, change, native):
    t = T(type_text)
    v = cls(t, initial)
    assert v.type_code() == CODES[cls]
    assert v.type() == t and getattr(v, accessor)() == t and type(getattr(v, accessor)()) is type(t)
    assert v.representation() == repr(v) == str(v) == text
    # A variant describes the value it holds, the others themselves.
    described = "int64" if cls is z.ValueVariant else t.representation()
    assert v.description().endswith(f":{described}")
    assert v.hash() == hash(v) and isinstance(v.hash(), int)
    assert cls(t) == cls(t, None)
    if native is not None:
        assert v == native and not (v != native) and v <= native and v >= native


@pytest.mark.parametrize("cls, type_text, accessor, initial, text, change, native", KINDS, ids=IDS)
def test_copies_are_independent_and_casts_share(cls, type_text, accessor, initial, text, change, native):
    t = T(type_text)
    v = cls(t, initial)
    copies = [v.copy(), cls(t, v)]
    cast = cls.cast(v)
    assert cast is not v and type(cast) is cls
    change(cast)
    assert v == cast and v.representation() != text
    for copy in copies:
        assert copy.representation() == text and copy != v


@pytest.mark.parametrize("cls, type_text, accessor, initial, text, change, native", KINDS, ids=IDS)
def test_constructor_refuses_a_value_of_another_type(cls, type_text, accessor, initial, text, change, native):
    other = {z.ValueStructure: ("Test::Scene", None), z.ValueTuple: ("tuple<int32, string>", None),
             z.ValueVariant: ("bool|int64", None), z.ValueVec: ("vec<float, 2>", None),
             z.ValueVector: ("vector<int32>", None), z.ValueXArray: ("xarray<vector<int64>>", None)}[cls][0]
    with pytest.raises(TypeError) as raised:
        cls(T(type_text), cls(T(other)))
    assert str(raised.value) == f"expect type {T(type_text).representation()} for initial_value, got {other}"


@pytest.mark.parametrize("cls, type_text, accessor, initial, text, change, native", KINDS, ids=IDS)
def test_argument_errors(cls, type_text, accessor, initial, text, change, native):
    t = T(type_text)
    v = cls(t, initial)
    with pytest.raises(TypeError):
        cls(T("int64") if cls is not z.ValueTuple else T("vector<int64>"))
    with pytest.raises(TypeError):
        cls()
    with pytest.raises(TypeError):
        v.description(namespace=None)
    with pytest.raises(RuntimeError, match="^type must be a Zorun value, not int$"):
        cls.cast(3)
    with pytest.raises(z.ZorunError, match=r"expected \w+, got int64 \[cast\]"):
        v.cast(z.ValueInt64(3))
    with pytest.raises(z.ZorunError):
        v == object()
    with pytest.raises(z.ZorunError):
        v < None


@pytest.mark.parametrize("cls, type_text, accessor, initial, text, change, native", KINDS, ids=IDS)
def test_docstrings_and_signatures(cls, type_text, accessor, initial, text, change, native):
    assert cls.type_code.__doc__ == "Return the type code." and cls.type_code.__text_signature__ == "($self)"
    assert str(inspect.signature(cls.description)) == "(self, /, *, namespace=None)"
    assert cls.cast.__text_signature__ == "($self, value)"
    assert getattr(cls, accessor).__doc__.startswith("Return the type ")
    with pytest.raises(TypeError):
        type("Sub", (cls,), {})


def test_class_docs_without_a_signature():
    assert z.ValueVariant.__doc__.startswith("ValueVariant(type_variant, initial_value).\nA class used")
    assert z.ValueVec.__doc__.startswith("ValueVec(type_vec [, initial_value]).\nA class used")
    assert z.ValueStructure.__doc__.endswith("Or use Value.create(type_structure [, initial_value]).")
    assert str(inspect.signature(z.ValueXArray.insert)) == "(self, /, before_position, value, new_position=None)"


def test_comparisons_order_by_the_core():
    t = T("vector<int64>")
    small, large = z.ValueVector(t, [1]), z.ValueVector(t, [2])
    assert small < large and small <= large and large > small and large >= small and small != large
    assert small < [2] and not small > [2]
    assert [2] > small  # reflected: the vector is the receiver
