"""zlzorun.ValueVec: components by index, to_tuple and the sequence protocol."""
import operator

import pytest

import zlzorun as z
import _zlzorun_testing as testing

FLOAT3 = testing.wrap_type("vec<float, 3>")


@pytest.fixture
def v():
    return z.ValueVec(FLOAT3, [1, 2, 3])


def test_defaults_and_reads(v):
    zero = z.ValueVec(FLOAT3)
    assert zero.to_tuple() == (0.0, 0.0, 0.0) and len(zero) == zero.size() == 3
    assert v.at(2) == v[2] == v[-1] == 3.0 and type(v.at(2)) is float
    assert type(v.at(2, encoded=False)) is z.ValueFloat
    assert list(v) == [1.0, 2.0, 3.0] and 2.0 in v and 4.0 not in v
    assert v == [1, 2, 3] and v == (1.0, 2.0, 3.0)


@pytest.mark.parametrize("type_text, given, expected", [
    ("vec<uint8, 3>", [255, 0, 1], (255, 0, 1)),
    ("vec<int8, 2>", [-1, -128], (-1, -128)),
    ("vec<double, 3>", [0.1, 1e300, -2], (0.1, 1e300, -2.0)),
    ("vec<float, 3>", [0.1, 0, 0], (0.10000000149011612, 0.0, 0.0)),
])
def test_to_tuple_reads_the_numbers_of_each_kind(type_text, given, expected):
    v = z.ValueVec(testing.wrap_type(type_text), given)
    assert v.to_tuple() == expected and v[0] == expected[0] and type(v[0]) is type(expected[0])


def test_set_replaces_in_place_for_every_holder(v):
    cast = z.ValueVec.cast(v)
    v.set(0, 9)
    v[1] = z.ValueFloat(8)
    v[-1] = 7.5
    assert cast.to_tuple() == (9.0, 8.0, 7.5)


@pytest.mark.parametrize("act, error, message", [
    (lambda v: v.at(-1), IndexError, "^Vec index out of range$"),
    (lambda v: v.set(-1, 1.0), IndexError, "^Vec index out of range$"),
    (lambda v: v[-4], IndexError, "^vec index out of range$"),
    (lambda v: operator.setitem(v, -4, 1.0), IndexError, "^vec index out of range$"),
    (lambda v: v.at(3), IndexError, r"Index 3 is out of range \[at\]\.$"),
    (lambda v: v[3], IndexError, r"Index 3 is out of range \[at\]\.$"),
    (lambda v: operator.setitem(v, 3, 1.0), IndexError, r"Index 3 is out of range \[set\]\.$"),
    (lambda v: operator.delitem(v, 0), TypeError, "^object doesn't support item deletion$"),
    (lambda v: v.set(0, "a"), z.ZorunError, "checkValue"),
    (lambda v: v.set(0, 1e39), z.ZorunError, "float"),
    (lambda v: v.at(2**63), OverflowError, None),
    (lambda v: v + v, TypeError, None),
    (lambda v: v * 2, TypeError, None),
    (lambda v: v == [0.0, 0.0], z.ZorunError, "expected seq of size 3, got 2"),
])
def test_errors_leave_the_vec_unchanged(v, act, error, message):
    with pytest.raises(error, match=message):
        act(v)
    assert v.to_tuple() == (1.0, 2.0, 3.0)


def test_constructor_errors():
    with pytest.raises(z.ZorunError, match="expected seq of size 3, got 2 while decoding 'P_Zorun_ValueVec.tp_new"):
        z.ValueVec(FLOAT3, [1, 2])
    with pytest.raises(TypeError, match="^expect type vec<float, 3> for initial_value, got vec<float, 4>$"):
        z.ValueVec(FLOAT3, z.ValueVec(testing.wrap_type("vec<float, 4>")))
