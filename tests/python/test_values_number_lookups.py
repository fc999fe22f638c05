"""The number sets, maps and vectors read a native int, float or bool without making a
value of it: `in`, indexing, get and contains of sets and maps, append and iteration of
vectors. Each must answer and raise exactly as the general path does, which the methods
at and index (sets) still take, and as the wrapped values and int subclasses take."""
import math
import struct

import pytest

import zlzorun as z
from zlzorun import Type
from test_reference_counts import assert_no_growth, failing

# The integer types with their bounds; then the real types.
INTEGERS = [(Type.UINT8, 0, 255), (Type.UINT16, 0, 65535), (Type.UINT32, 0, 2**32 - 1), (Type.UINT64, 0, 2**64 - 1),
            (Type.INT8, -128, 127), (Type.INT16, -32768, 32767), (Type.INT32, -2**31, 2**31 - 1),
            (Type.INT64, -2**63, 2**63 - 1)]
REALS = [Type.FLOAT, Type.DOUBLE]
CODES = [code for code, _, _ in INTEGERS] + REALS


def bounds(code):
    """The bounds of an integer type, None for a real one."""
    return next(((low, high) for integer, low, high in INTEGERS if integer is code), None)


class Int(int):
    pass


def probes(code):
    """The objects looked up in a container of that element type: the members, the
    native forms next to them, and the objects the native path must leave to the
    general one (bools, int subclasses, ints beyond the width, wrong kinds)."""
    common = [True, False, Int(1), Int(5), 2**64, -2**64 - 1, 2**200, "1", None, 1.0, [1], z.ValueString("1"),
              z.ValueInt64(1), z.ValueUInt8(1)]
    if bounds(code):
        low, high = bounds(code)
        return common + [low, high, low - 1, high + 1, 0, 1, 5, 6, -1]
    return common + [0, 1, 5, 6, -1, 0.0, -0.0, 1.5, 2.5, math.nan, -math.nan, math.inf, -math.inf, 1e300, -1e300,
                     3.4028234663852886e38, 2**1100, float(2**53 + 1), 2**53 + 1]


def members(code):
    if bounds(code):
        low, high = bounds(code)
        return [low, high, 0, 1, 5]
    return [0.0, 1.0, 2.5, -1024.0, math.inf, math.nan]


def outcome(call, *args):
    """A call's result, or its exception's class and text."""
    try:
        return ("result", call(*args))
    except Exception as error:  # noqa: BLE001 - the very exception is compared
        return ("raised", type(error), str(error))


def same_number(a, b):
    return a == b or (isinstance(a, float) and isinstance(b, float) and math.isnan(a) and math.isnan(b))


@pytest.mark.parametrize("code", CODES, ids=str)
def test_set_membership_answers_as_index_does(code):
    values = z.ValueSet(z.TypeSet(code), members(code))
    for probe in probes(code):
        general = outcome(values.index, probe)
        fast = outcome(values.__contains__, probe)
        if general[0] == "result":
            assert fast == ("result", general[1] is not None), probe
        else:
            assert fast == general, probe


@pytest.mark.parametrize("code", CODES, ids=str)
def test_map_lookups_answer_as_at_does(code):
    entries = z.ValueMap(z.TypeMap(code, Type.STRING))
    for number in members(code):
        entries[number] = repr(number)
    for probe in probes(code):
        general = outcome(entries.at, probe)
        found = general[0] == "result"
        assert outcome(entries.__getitem__, probe) == general, probe
        if found or "not found" in general[2]:
            assert outcome(entries.__contains__, probe) == ("result", found), probe
            assert outcome(entries.contains, probe) == ("result", found), probe
            assert outcome(entries.get, probe) == ("result", general[1] if found else None), probe
        else:
            for lookup in (entries.__contains__, entries.contains, entries.get):
                assert outcome(lookup, probe) == general, (lookup, probe)


def test_zeros_and_nans_are_one_member_each():
    values = z.ValueSet(z.TypeSet(Type.DOUBLE), [0.0, math.nan])
    assert -0.0 in values and -math.nan in values and float("nan") in values and 1.0 not in values
    entries = z.ValueMap(z.TypeMap(Type.FLOAT, Type.INT64), {-0.0: 1})
    entries[0.0] = 2
    entries[math.nan] = 3
    entries[-math.nan] = 4
    assert entries[-0.0] == 2 and entries[math.nan] == 4 and len(entries) == 2
    # A double finds the float it rounds to.
    entries[0.1] = 5
    assert entries[0.1] == 5 and entries.get(struct.unpack("f", struct.pack("f", 0.1))[0]) == 5


@pytest.mark.parametrize("code", CODES, ids=str)
def test_keys_added_in_any_order_keep_the_order(code):
    ordered = sorted(set(members(code) if bounds(code) else members(code)[:-1]))
    for sequence in (ordered, ordered[::-1], ordered[1::2] + ordered[::2]):
        values = z.ValueSet(z.TypeSet(code))
        entries = z.ValueMap(z.TypeMap(code, Type.INT64))
        for number in sequence + sequence:
            values.add(number)
            entries[number] = 1
        assert list(values) == ordered and list(entries) == ordered


@pytest.mark.parametrize("code", [Type.BOOL] + CODES, ids=str)
@pytest.mark.parametrize("packed", [False, True], ids=["generic", "packed"])
def test_vector_append_and_iteration_give_what_at_gives(code, packed):
    vector = z.ValueVector(z.TypeVector(code), pack_sized=packed)
    accepted = []
    for probe in [True, False] + probes(code):
        appended = outcome(vector.append, probe)
        general = outcome(z.ValueVector(z.TypeVector(code)).insert, 0, probe)
        assert appended == general, probe
        if appended[0] == "result":
            accepted.append(probe)
    walked = list(vector)
    assert len(walked) == len(accepted) == len(vector)
    for index, item in enumerate(walked):
        assert type(item) is type(vector.at(index)) and same_number(item, vector.at(index))


def test_vector_of_wrapped_elements_iterates_wrapped_values():
    vector = z.ValueVector(z.TypeVector(z.TypeSet(Type.INT64)), [[1], [2, 3]])
    walked = list(vector)
    assert [type(item) for item in walked] == [z.ValueSet, z.ValueSet] and [list(s) for s in walked] == [[1], [2, 3]]


@pytest.mark.parametrize("packed", [False, True], ids=["generic", "packed"])
def test_vector_iteration_refuses_a_change_of_size(packed):
    vector = z.ValueVector(z.TypeVector(Type.DOUBLE), [1.0, 2.0], pack_sized=packed)
    walk = iter(vector)
    assert next(walk) == 1.0
    vector.append(3.0)
    with pytest.raises(RuntimeError, match="^size changed during iteration$"):
        next(walk)
    vector.clear()
    vector.extend([4.0, 5.0])
    assert next(walk) == 5.0
    with pytest.raises(StopIteration):
        next(walk)


SET = z.TypeSet(Type.INT64)
MAP = z.TypeMap(Type.DOUBLE, Type.INT64)
NUMBERS = [1, 2, 300000]

ENTRY_POINTS = {
    "set lookups": lambda: (300000 in z.ValueSet(SET, NUMBERS), 7 in z.ValueSet(SET, NUMBERS),
                            failing(z.ValueSet(SET, NUMBERS).__contains__, 2**64)()),
    "map lookups": lambda: (z.ValueMap(MAP, {1.5: 300000})[1.5], z.ValueMap(MAP, {1.5: 3}).get(2.5),
                            2 in z.ValueMap(MAP, {1.5: 3}), failing(z.ValueMap(MAP).__getitem__, 1.5)(),
                            failing(z.ValueMap(MAP).contains, "x")()),
    "vectors": lambda: list(z.ValueVector(z.TypeVector(Type.INT64), NUMBERS)),
}


@pytest.mark.parametrize("call", ENTRY_POINTS.values(), ids=ENTRY_POINTS.keys())
def test_repeated_lookups_do_not_grow_memory(call):
    assert_no_growth(call, NUMBERS)
