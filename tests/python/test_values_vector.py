"""zlzorun.ValueVector and zlzorun.ValueVectorIter: the index rules of each entry point,
searching, concatenation, the two stores and iteration."""
import operator

import pytest

import zlzorun as z
import _zlzorun_testing as testing

T = testing.wrap_type
INT64S = T("vector<int64>")
VECS = T("vector<vec<float, 3>>")
EMPTY_MESSAGE = r"container is empty \[{}\]\.$"


@pytest.fixture(params=[False, True], ids=["generic", "packed"])
def v(request):
    return z.ValueVector(INT64S, [1, 2, 3], pack_sized=request.param)


def test_reads(v):
    assert v.at(0) == 1 and type(v.at(0, encoded=False)) is z.ValueInt64
    assert v.front() == 1 and v.back() == 3 and type(v.back(encoded=False)) is z.ValueInt64
    assert v[-1] == 3 and len(v) == v.size() == 3 and not v.empty()
    assert v.index(2) == 1 and v.count(2) == 1 and v.contains(3) and 3 in v
    assert (v.count(99), v.contains(99), 99 in v) == (0, False, False)


def test_writes(v):
    v.set(0, 10)
    v[1] = 20
    v.insert(0, 0)
    v.insert(len(v), 40)
    v.append(z.ValueInt64(50))
    assert v == [0, 10, 20, 3, 40, 50]
    assert v.pop() == 50 and v.pop(0) == 0 and v.pop(-1, encoded=False) == z.ValueInt64(40)
    del v[0]
    v.exchange(0, 1)
    assert v == [3, 20]
    v.remove(3)
    assert v == [20]
    v.clear()
    assert v.empty()


def test_empty_vector_errors():
    v = z.ValueVector(INT64S)
    assert len(v) == 0 and v.empty() and not v.is_pack_sized()
    for act, operation in [(v.pop, "pop"), (lambda: v.pop(-5), "pop"), (v.front, "front"), (v.back, "back"),
                           (lambda: v.at(0), "at"), (lambda: v[0], "at"), (lambda: v.set(0, 1), "set")]:
        with pytest.raises(IndexError, match=EMPTY_MESSAGE.format(operation)):
            act()
    for act in [lambda: v[-1], lambda: operator.delitem(v, -1)]:
        with pytest.raises(IndexError, match="^vector index out of range$"):
            act()


@pytest.mark.parametrize("act, error, message", [
    (lambda v: v.at(-1), IndexError, "^Vector index out of range$"),
    (lambda v: v.set(-1, 0), IndexError, "^Vector index out of range$"),
    (lambda v: v.set(-1, "not converted"), IndexError, "^Vector index out of range$"),
    (lambda v: v.insert(-1, 0), IndexError, "^Vector index out of range$"),
    (lambda v: v.pop(-4), IndexError, "^Vector index out of range$"),
    (lambda v: v[-4], IndexError, "^vector index out of range$"),
    (lambda v: operator.setitem(v, -4, "not converted"), IndexError, "^vector index out of range$"),
    (lambda v: v.at(3), IndexError, r"Index 3 is out of range \[at\]\.$"),
    (lambda v: v[3], IndexError, r"Index 3 is out of range \[at\]\.$"),
    (lambda v: operator.delitem(v, 3), IndexError, r"Index 3 is out of range \[pop\]\.$"),
    (lambda v: v.insert(4, 0), IndexError, r"Index 4 is out of range \[insert\]\.$"),
    (lambda v: v.exchange(-1, 0), IndexError, r"Index 18446744073709551615 is out of range \[exchange\]\.$"),
    (lambda v: v.exchange(0, 3), IndexError, r"Index 3 is out of range \[exchange\]\.$"),
    (lambda v: v.index(99), ValueError, "^the value 99 is not in the vector$"),
    (lambda v: v.remove(99), z.ZorunError, r"99 not in container \[remove\]\.$"),
    (lambda v: "a" in v, z.ZorunError, "checkValue"),
    (lambda v: v.count("a"), z.ZorunError, "checkValue"),
    (lambda v: v.append("a"), z.ZorunError, "checkValue"),
    (lambda v: v.extend([4, "a"]), z.ZorunError, "checkValue"),
    (lambda v: operator.iadd(v, ["a"]), z.ZorunError, "checkValue"),
    (lambda v: v.extend(z.ValueVector(T("vector<int32>"), [4])), z.ZorunError, "expected vector<int64>, got "),
    (lambda v: v.at(2**63), OverflowError, None),
    (lambda v: v.at("0"), TypeError, None),
    (lambda v: v.at(0, False), TypeError, None),
    (lambda v: v[0:2], TypeError, None),
    (lambda v: v * 2, TypeError, None),
    (lambda v: [0] + v, TypeError, None),
    (lambda v: v.resize(2**62), z.ZorunError, "exception"),
    (lambda v: v.reserve(-1), z.ZorunError, "exception"),
])
def test_errors_leave_the_vector_unchanged(v, act, error, message):
    with pytest.raises(error, match=message):
        act(v)
    assert v == [1, 2, 3]


def test_concatenation(v):
    w = v + [4]
    assert w == [1, 2, 3, 4] and v == [1, 2, 3] and not w.is_pack_sized()
    v += [4, 5]
    assert v == [1, 2, 3, 4, 5]
    v += v
    v.extend(z.ValueVector(INT64S, [6]))
    assert len(v) == 11 and v[-1] == 6


def test_self_extension_doubles(v):
    v.extend(v)
    assert v == [1, 2, 3, 1, 2, 3]


def test_resize_reserve_capacity(v):
    v.resize(5)
    assert v == [1, 2, 3, 0, 0]
    v.reserve(100)
    assert v.capacity() >= 100
    v.shrink_to_fit()
    v.resize(0)
    assert v.empty()


def test_constructor():
    assert z.ValueVector(INT64S, (1, 2)) == z.ValueVector(INT64S, [1, 2])
    assert z.ValueVector(INT64S, pack_sized=True).is_pack_sized()
    assert not z.ValueVector(T("vector<string>"), pack_sized=True).is_pack_sized()
    # An element type of no encoded bytes cannot be packed.
    assert not z.ValueVector(T("vector<tuple<>>"), [(), ()], pack_sized=True).is_pack_sized()
    packed = z.ValueVector(INT64S, [1, 2], pack_sized=True)
    unpacked = z.ValueVector(INT64S, packed)
    assert not unpacked.is_pack_sized() and unpacked == packed
    unpacked.append(3)
    assert packed == [1, 2]
    with pytest.raises(TypeError, match="^expect type vector<int64> for initial_value, got vector<int32>$"):
        z.ValueVector(INT64S, z.ValueVector(T("vector<int32>")))
    with pytest.raises(z.ZorunError, match="P_Zorun_ValueVector.tp_new"):
        z.ValueVector(INT64S, 5)
    with pytest.raises(TypeError, match="at most 2 positional arguments"):
        z.ValueVector(INT64S, None, True)
    with pytest.raises(TypeError, match="stream_codec_instancing"):
        z.ValueVector(INT64S, stream_codec_instancing=None)


def test_constructor_from_a_vector_shares_elements_but_not_the_container():
    inner = z.ValueVec(T("vec<float, 3>"))
    first = z.ValueVector(VECS, [inner])
    second = z.ValueVector(VECS, first)
    first[0].set(0, 1.0)
    assert second[0].to_tuple() == (1.0, 0.0, 0.0) and inner[0] == 1.0
    first.append(inner)
    assert len(second) == 1


def test_generic_elements_are_shared_and_packed_ones_are_copies():
    generic = z.ValueVector(VECS, [[0, 0, 0]])
    packed = z.ValueVector(VECS, [[0, 0, 0]], pack_sized=True)
    assert packed.is_pack_sized() and not generic.is_pack_sized()
    generic[0].set(0, 1.0)
    packed[0].set(0, 1.0)
    assert generic[0][0] == 1.0 and packed[0][0] == 0.0
    stored = z.ValueVec(T("vec<float, 3>"))
    packed.append(stored)
    stored.set(1, 2.0)
    assert packed[1].to_tuple() == (0.0, 0.0, 0.0)


def test_iteration_refuses_a_changed_size(v):
    it = iter(v)
    assert iter(it) is it and type(it) is z.ValueVectorIter and next(it) == 1
    v.set(1, 20)
    assert next(it) == 20
    v.append(4)
    for _ in range(2):
        with pytest.raises(RuntimeError, match="^size changed during iteration$"):
            next(it)
    v.pop()
    assert next(it) == 3
    for _ in range(2):
        with pytest.raises(StopIteration):
            next(it)
    assert list(it) == []
    with pytest.raises(TypeError):
        z.ValueVectorIter()


def test_iteration_keeps_the_core_vector_alive():
    it = iter(z.ValueVector(INT64S, [7, 8]))
    assert list(it) == [7, 8]


def test_docstrings():
    assert z.ValueVector.pop.__text_signature__ == "($self, index=-1, *, encoded=True)"
    assert z.ValueVector.pop.__doc__ == ("Remove and return item at index (default last).\n"
                                         "Raises error if the vector is empty or the index is out of range.")
    assert z.ValueVector.is_pack_sized.__doc__.endswith("contiguous array of\nbinary encoded elements.")
    assert z.ValueVectorIter.__doc__ == "Iterator for ValueVector elements.\n\nNote: Not directly instantiable.\n"


@pytest.mark.parametrize("store", [
    lambda v, w: v.append(v),
    lambda v, w: v.insert(0, [v]),
    lambda v, w: operator.setitem(v, 0, w),
    lambda v, w: v.extend([w]),
    lambda v, w: operator.iadd(v, [[1, v]]),
])
def test_a_vector_of_anys_never_holds_itself(store):
    v = z.ValueVector(T("vector<any>"), [1])
    w = z.ValueVector(T("vector<any>"), [v])
    with pytest.raises(ValueError, match="^a container cannot hold itself$"):
        store(v, w)
    assert v == [1] and repr(v) == "[Any(1)]"
    v.extend(v)
    assert len(v) == 2


@pytest.mark.parametrize("codec", [z.Codec.STREAM_BINARY, z.Codec.STREAM_RAW, z.Codec.STREAM_TOKEN_BINARY], ids=repr)
def test_packed_vectors_of_each_codec(codec):
    v = z.ValueVector(INT64S, [1, 2, 3], pack_sized=True, stream_codec_instancing=codec)
    assert v.is_pack_sized() and v.index(3) == 2 and v.count(1) == 1
    other = z.ValueVector(INT64S, v, pack_sized=True)  # the binary codec: copied element by element
    other.extend(v)
    v += other
    assert other == [1, 2, 3, 1, 2, 3] and len(v) == 9 and (v + v).is_pack_sized() is False
    generic = z.ValueVector(INT64S, v, stream_codec_instancing=codec)
    assert not generic.is_pack_sized() and generic == v


@pytest.mark.parametrize("make, method", [(lambda: z.ValueVector(INT64S), "append"),
                                          (lambda: z.ValueSet(z.TypeSet(z.Type.INT64)), "add")])
def test_one_argument_methods_take_it_by_position_or_by_keyword(make, method):
    container = make()
    getattr(container, method)(1)
    getattr(container, method)(value=2)
    assert list(container) == [1, 2]
    for args, kwargs, message in [((), {}, "'value'"), ((1, 2), {}, "at most 1 argument"),
                                  ((1,), {"value": 2}, "argument"), ((), {"other": 1}, "argument")]:
        with pytest.raises(TypeError, match=message):
            getattr(container, method)(*args, **kwargs)
    assert list(container) == [1, 2]
