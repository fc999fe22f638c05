"""zlzorun.ValueXArray: positions, holes and disabled positions, the subscript by
position or element index, and iteration over a snapshot."""
import operator

import pytest

import zlzorun as z
import _zlzorun_testing as testing

T = testing.wrap_type
INT32S = T("xarray<int32>")
NIL = "00000000-0000-0000-0000-000000000000"


@pytest.fixture
def xa():
    return z.ValueXArray(INT32S)


def test_new_xarray_holds_only_the_end_marker(xa):
    assert len(xa) == 0 and xa.positions() == [xa.END] and xa.items() == [] and list(xa) == []
    assert xa[0] is None and xa.position(0) is None and xa.at(xa.END) is None
    assert type(z.ValueXArray.END) is z.ValueUUId and z.ValueXArray.END == z.ValueUUId.INVALID
    assert xa.has_position(xa.END) and xa.index(xa.END) == 0


def test_positions_holes_and_disabled_positions(xa):
    p = xa.append(10)
    assert type(p) is z.ValueUUId and p != xa.END
    assert xa.positions() == [p, xa.END] and xa[p] == xa[0] == xa.at(p) == 10
    assert (xa.index(p), xa.index(xa.END), xa.position(0)) == (0, 1, p)
    q = xa.insert(p, 5)
    assert list(xa) == [5, 10] and xa.position(0) == q
    assert xa.insert(xa.END, 7) != xa.END and list(xa) == [5, 10, 7]
    xa.remove(q)
    assert len(xa) == 2 and xa.at(q) is None and xa.has_position(q)
    assert xa.index(p) == 1 and xa.position(0) == p
    xa.set(q, 6)
    assert list(xa) == [6, 10, 7]
    xa.disable_position(q)
    assert list(xa) == [10, 7] and xa.has_position(q) and xa.at(q) is None
    xa.set(q, 1)
    assert xa.at(q) == 1 and list(xa) == [10, 7] and 1 not in xa
    assert len(xa.items()) == len(xa) == 2 and len(xa.positions()) == 4
    assert [(type(position), value) for position, value in xa.items()] == [(z.ValueUUId, 10), (z.ValueUUId, 7)]


def test_given_positions(xa):
    before = xa.append(1)
    chosen = z.ValueXArray.create_position()
    assert chosen != xa.create_position() and xa.insert(before, 0, chosen) == chosen
    hole = xa.create_position()
    xa.insert_position(before, hole)
    assert xa.positions() == [chosen, hole, before, xa.END] and xa.at(hole) is None
    assert xa.position_of(1) == before and xa.position_of(99) is None


def position_error(operation, kind="not found"):
    return rf"Position \{{[0-9a-f-]{{36}}\}} {'is ready defined' if kind == 'defined' else kind} \[{operation}\]\.$"


@pytest.mark.parametrize("act, error, message", [
    (lambda xa, p, new: xa.at(new), z.ZorunError, position_error("at")),
    (lambda xa, p, new: xa[new], z.ZorunError, position_error("at")),
    (lambda xa, p, new: xa.set(new, 1), z.ZorunError, position_error("set")),
    (lambda xa, p, new: operator.setitem(xa, new, 1), z.ZorunError, position_error("set")),
    (lambda xa, p, new: xa.remove(new), z.ZorunError, position_error("remove")),
    (lambda xa, p, new: operator.delitem(xa, str(new)), z.ZorunError, position_error("remove")),
    (lambda xa, p, new: xa.insert(p, 1, p), z.ZorunError, position_error("insert", "defined")),
    (lambda xa, p, new: xa.insert(new, 1), z.ZorunError, position_error("insertPosition")),
    (lambda xa, p, new: xa.insert_position(new, p), z.ZorunError, position_error("insertPosition")),
    (lambda xa, p, new: xa.insert_position(xa.END, p), z.ZorunError, position_error("insertPosition", "defined")),
    (lambda xa, p, new: xa.disable_position(xa.END), z.ZorunError,
     rf"Position \{{{NIL}\}} not found \[disablePosition\]\.$"),
    (lambda xa, p, new: xa.insert(p, 1, None), TypeError, "must be zlzorun.ValueUUId, not NoneType"),
    (lambda xa, p, new: xa.at(str(p)), TypeError, "must be zlzorun.ValueUUId, not str"),
    (lambda xa, p, new: xa.at(p, False), TypeError, None),
    (lambda xa, p, new: xa.append("a"), z.ZorunError, "checkValue"),
    (lambda xa, p, new: xa.extend([1, "a"]), z.ZorunError, "checkValue"),
    (lambda xa, p, new: xa.extend(z.ValueXArray(INT32S, [1])), z.ZorunError, "seq type"),
    (lambda xa, p, new: "a" in xa, z.ZorunError, "checkValue"),
    (lambda xa, p, new: xa[True], z.ZorunError, "expected type 'str', got 'bool'"),
    (lambda xa, p, new: xa["not a uuid"], z.ZorunError, None),
    (lambda xa, p, new: operator.setitem(xa, 5, 1), z.ZorunError, "got 'int'"),
    (lambda xa, p, new: operator.setitem(xa, 0, "a"), z.ZorunError, "checkValue"),
    (lambda xa, p, new: xa[2**64], OverflowError, None),
])
def test_errors_leave_the_xarray_unchanged(xa, act, error, message):
    p = xa.append(10)
    before = (xa.positions(), list(xa))
    with pytest.raises(error, match=message):
        act(xa, p, z.ValueXArray.create_position())
    assert (xa.positions(), list(xa)) == before and xa.index(p) == 0


def test_subscript_by_element_index_and_text(xa):
    p = xa.append(10)
    q = xa.append(20)
    assert xa[-1] is None and xa[str(q)] == 20
    xa[0] = 11
    xa[str(q)] = 21
    assert list(xa) == [11, 21]
    del xa[0]
    assert xa[0] == 21 and xa.at(p) is None
    del xa[q]
    assert len(xa) == 0 and xa.positions() == [p, q, xa.END]


def test_extend_and_vectors(xa):
    assert xa.extend([1, 2]) == xa.END and list(xa) == [1, 2]
    other = z.ValueXArray(INT32S, [3])
    assert xa.extend(other.to_vector()) == xa.END and list(xa) == [1, 2, 3]
    vector = xa.to_vector()
    assert type(vector) is z.ValueVector and vector == [1, 2, 3]


def test_composite_elements_are_shared():
    xa = z.ValueXArray(T("xarray<vector<int64>>"), [[1]])
    xa[0].append(2)
    xa.to_vector()[0].append(3)
    assert xa[0] == [1, 2, 3]


def test_iteration_runs_over_a_snapshot(xa):
    xa.extend([1, 2, 3])
    seen = []
    for value in xa:
        seen.append(value)
        xa.append(value)
        xa.disable_position(xa.position(0))
    assert seen == [1, 2, 3] and list(xa) == [1, 2, 3]


def test_equality_copies_and_hashes():
    first = z.ValueXArray(INT32S, [1, 2])
    second = z.ValueXArray(INT32S, [1, 2])
    assert first != second and first.to_vector() == second.to_vector() and hash(first) == hash(second)
    assert z.ValueXArray(INT32S, first) == first.copy() == first
    assert z.ValueXArray(INT32S) == [] and first != [1, 2]


@pytest.mark.parametrize("store", [
    lambda xa, holder: xa.append(xa),
    lambda xa, holder: xa.insert(xa.END, [holder]),
    lambda xa, holder: xa.set(xa.position(0), holder),
    lambda xa, holder: operator.setitem(xa, 0, xa),
    lambda xa, holder: xa.extend([1, holder]),
])
def test_an_xarray_of_anys_never_holds_itself(store):
    xa = z.ValueXArray(T("xarray<any>"), [1])
    holder = z.ValueVector(T("vector<any>"), [xa])
    with pytest.raises(ValueError, match="^a container cannot hold itself$"):
        store(xa, holder)
    assert len(xa) == 1 and repr(xa) == "[Any(1)]"
