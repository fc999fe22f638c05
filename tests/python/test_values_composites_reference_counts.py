"""The composite value classes' entry points, run many times over on their success and
failure paths: neither memory nor the arguments' reference counts may grow."""
import operator

import pytest

import zlzorun as z
import _zlzorun_testing as testing
from test_reference_counts import assert_no_growth, failing

T = testing.wrap_type
POINT, FRAME = T("Test::Point"), T("Test::Frame")
INT64S, VECS, PAIR, XA = T("vector<int64>"), T("vector<vec<float, 3>>"), T("tuple<int64, string>"), T("xarray<int32>")
VARIANT, VEC = T("string|int32|int64"), T("vec<float, 3>")
FIELDS = {"x": 1, "y": 2}
ITEMS = [1, 2, 3]
TEXT = "a"
S = z.ValueStructure(POINT, FIELDS)
V = z.ValueVector(INT64S, ITEMS)
X = z.ValueXArray(XA, ITEMS)
P = X.position(0)


def structures():
    frame = z.ValueStructure(FRAME, {"origin": S})
    frame.tags = [TEXT]
    return (S.x, S.at("y", encoded=False), S == FIELDS, dir(frame), frame.origin, frame.copy(), S.set("x", 1),
            z.ValueStructure.cast(S), repr(frame), hash(frame))


def missing_attribute():
    try:
        S.z
    except AttributeError:
        return
    raise AssertionError("the attribute was expected to be missing")


def structure_failures():
    return (missing_attribute(), failing(S.set, "z", 1)(), failing(S.at, "z")(),
            failing(setattr, S, "x", TEXT)(), failing(delattr, S, "x")(), failing(z.ValueStructure, POINT, {5: 1})(),
            failing(z.ValueStructure, POINT, z.ValueStructure(T("Test::Scene")))(), failing(operator.eq, S, None)())


def sequences():
    t = z.ValueTuple(PAIR, (1, TEXT))
    vec = z.ValueVec(VEC, ITEMS)
    vector = z.ValueVector(INT64S, V, pack_sized=True)
    vector += V
    return (list(t), t.replace(1, TEXT), t.at(0, encoded=False), list(vec), vec.to_tuple(), vector.pop(0),
            V + ITEMS, list(V), V.index(2), 2 in V, z.ValueVector(VECS, [ITEMS])[0], V.front(), V.copy())


def sequence_failures():
    return (failing(operator.getitem, z.ValueTuple(PAIR), 5)(), failing(z.ValueTuple(PAIR).set, 1, 5)(),
            failing(z.ValueVec(VEC).set, 0, TEXT)(), failing(operator.delitem, z.ValueVec(VEC), 0)(),
            failing(V.index, 99)(), failing(V.remove, 99)(), failing(operator.contains, V, TEXT)(),
            failing(V.extend, [1, TEXT])(), failing(z.ValueVector(INT64S).pop)(), failing(V.at, -1)(),
            next(iter(z.ValueVector(INT64S)), None), failing(z.ValueVector, INT64S, 5)())


def variants_and_xarrays():
    variant = z.ValueVariant(VARIANT, TEXT)
    variant.wrap(7)
    variant.wrap(7, z.Type.INT64)
    xa = z.ValueXArray(XA, X)
    position = xa.append(4)
    xa[position] = 5
    del xa[0]
    return (variant.unwrap(False), variant == TEXT, xa.items(), list(xa), xa[P], X.positions(), xa.to_vector(),
            xa.insert(position, 1), xa.position_of(5), xa.extend(ITEMS))


def variant_and_xarray_failures():
    variant = z.ValueVariant(VARIANT)
    xa = z.ValueXArray(XA, ITEMS)
    return (failing(variant.wrap, 1.5)(), failing(variant.wrap, 7, z.Type.INT8)(), failing(variant.wrap, 7, None)(),
            failing(xa.at, z.ValueXArray.create_position())(), failing(xa.insert, P, 1, P)(),
            failing(operator.getitem, xa, True)(), failing(xa.disable_position, xa.END)(),
            failing(operator.setitem, xa, 9, 1)(), failing(xa.extend, X)())


ENTRY_POINTS = {
    "structures": structures,
    "structure failures": structure_failures,
    "sequences": sequences,
    "sequence failures": sequence_failures,
    "variants and xarrays": variants_and_xarrays,
    "variant and xarray failures": variant_and_xarray_failures,
}


@pytest.mark.parametrize("call", ENTRY_POINTS.values(), ids=ENTRY_POINTS.keys())
def test_repeated_calls_do_not_grow_memory(call):
    assert_no_growth(call, [FIELDS, ITEMS, TEXT, S, V, P])
