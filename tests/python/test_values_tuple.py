"""zlzorun.ValueTuple and zlzorun.ValueTupleIter: indexing, set, replace, at and
iteration."""
import operator

import pytest

import zlzorun as z
import _zlzorun_testing as testing

PAIR = testing.wrap_type("tuple<int64, string>")
HOLDER = testing.wrap_type("tuple<vector<int64>, string>")
EMPTY = testing.wrap_type("tuple<>")


@pytest.fixture
def t():
    return z.ValueTuple(PAIR, (1, "a"))


def test_reads(t):
    assert (t[0], t[1], t[-1], t[-2]) == (1, "a", "a", 1)
    assert t.at(0) == 1 and type(t.at(0, encoded=False)) is z.ValueInt64
    assert len(t) == t.size() == 2 and not t.empty()
    assert list(t) == [1, "a"] and z.ValueTuple(PAIR, [2, "b"]) == (2, "b")


@pytest.mark.parametrize("act, error, message", [
    (lambda t: t[-3], IndexError, "^Tuple index out of range$"),
    (lambda t: t[2], IndexError, r"Index 2 is out of range \[at\]\.$"),
    (lambda t: t.at(-1), IndexError, "^Tuple index out of range$"),
    (lambda t: t.at(2), IndexError, "^Tuple index out of range$"),
    (lambda t: t.set(-1, 0), IndexError, "^Tuple index out of range$"),
    (lambda t: t.replace(2, 0), IndexError, "^Tuple index out of range$"),
    (lambda t: t.set(1, 5), z.ZorunError, "checkValue"),
    (lambda t: t.set(2**63, 5), OverflowError, None),
    (lambda t: t.at(0, False), TypeError, None),
    (lambda t: operator.setitem(t, 0, 1), TypeError, None),
    (lambda t: t[0:1], TypeError, None),
])
def test_errors_leave_the_tuple_unchanged(t, act, error, message):
    with pytest.raises(error, match=message):
        act(t)
    assert t == (1, "a")


def test_set_and_replace(t):
    u = t.replace(0, 7)
    assert u[0] == 7 and t[0] == 1 and u != t and type(u) is z.ValueTuple
    t.set(index=1, value="b")
    assert t == [1, "b"]


def test_composite_elements_are_shared_until_replaced():
    vector = z.ValueVector(testing.wrap_type("vector<int64>"), [1])
    t = z.ValueTuple(HOLDER, ([], "x"))
    t.set(0, vector)
    vector.append(2)
    t[0].append(3)
    assert t.at(0) == [1, 2, 3] == vector
    u = t.replace(1, "y")
    u[0].append(4)
    assert t[0] == [1, 2, 3] and u[0] == [1, 2, 3, 4]


def test_iterator_reads_the_live_tuple_and_stays_exhausted(t):
    it = iter(t)
    assert iter(it) is it and type(it) is z.ValueTupleIter
    assert next(it) == 1
    t.set(1, "b")
    assert next(it) == "b"
    for _ in range(2):
        with pytest.raises(StopIteration) as raised:
            next(it)
        assert str(raised.value) == ""
    with pytest.raises(TypeError):
        z.ValueTupleIter()
    assert z.ValueTupleIter.__doc__ == "Iterator for ValueTuple elements.\n\nNote: Not directly instantiable.\n"


def test_empty_tuple():
    e = z.ValueTuple(EMPTY)
    assert e.empty() and len(e) == e.size() == 0 and list(e) == []
    with pytest.raises(IndexError):
        e[0]
    with pytest.raises(IndexError):
        e.at(0)


def test_membership_compares_elements_through_their_classes(t):
    assert "a" in t and 1 in t and 5 not in t
    with pytest.raises(z.ZorunError):
        "x" in z.ValueTuple(HOLDER)  # the vector element compares first and cannot decode the str
