"""zlzorun.ValueSet and its iterator: construction, ordered access, the set algebra
with its operators, decoding of operands, and iterators over a set that changes."""
import pytest

import zlzorun as z
from zlzorun import Type
from conversion_support import core_error, decode_error

T = z.TypeSet(Type.INT64)
SETS = z.TypeSet(z.TypeSet(Type.INT64))


def s(*elements):
    return z.ValueSet(T, list(elements))


def test_construction():
    for empty in (z.ValueSet(T), z.ValueSet(T, None), z.ValueSet(type_set=T, initial_value=None)):
        assert len(empty) == 0 and not empty and empty.empty() and repr(empty) == "{}"
    made = z.ValueSet(T, (3, 1, 2, 2))
    assert list(made) == [1, 2, 3] and made.size() == len(made) == 3 and bool(made)
    assert z.ValueSet(T, {5, 4}).representation() == "{4, 5}"
    assert made.type_code() == "set" and made.type() == T and made.type_set() == T
    assert type(made.type_set()) is z.TypeSet
    assert z.ValueSet.__text_signature__ == "(type_set [, initial_value])"


def test_construction_copies_a_set_of_the_same_type_and_refuses_another():
    source = s(1, 2)
    copy = z.ValueSet(T, source)
    copy.add(3)
    assert list(source) == [1, 2] and list(copy) == [1, 2, 3]
    cast = z.ValueSet.cast(source)
    cast.add(4)
    assert list(source) == [1, 2, 4]
    other = z.ValueSet(z.TypeSet(Type.STRING), ["a"])
    with pytest.raises(TypeError, match=r"^expect type set<int64> for initial_value, got set<string>$"):
        z.ValueSet(T, other)


@pytest.mark.parametrize("call, error", [
    (lambda: z.ValueSet(Type.INT64), TypeError),
    (lambda: z.ValueSet(), TypeError),
    (lambda: z.ValueSet(T, 5), TypeError),
    (lambda: z.ValueSet(T, [1], 2), TypeError),
    (lambda: s(1).at(2**63), OverflowError),
    (lambda: s(1).at("0"), TypeError),
    (lambda: s(1).pop(True), TypeError),
    (lambda: z.ValueSet.cast(5), RuntimeError),
])
def test_argument_errors(call, error):
    with pytest.raises(error):
        call()


def test_element_decode_errors_leave_the_set_unchanged():
    values = s(1, 2)
    assert decode_error(z.ValueSet, T, [1, "a"]) == (
        0, "expected type 'long', got 'str' while decoding 'P_Zorun_ValueSet.tp_new.set.at(1).int64'.")
    for call in (values.add, values.remove, values.discard, values.index, values.__contains__):
        assert decode_error(call, "a")[1] == "expected type 'long', got 'str' while decoding 'checkValue.int64'."
    assert decode_error(values.update, [3, "x"])[0] == 0
    assert list(values) == [1, 2]


def test_ordered_access():
    values = s(3, 1, 2)
    assert [values[i] for i in range(3)] == [1, 2, 3]
    assert values[-1] == 3 and values[-3] == 1 and values.at(1) == 2
    assert values.index(3) == 2 and values.index(7) is None
    assert values.min() == 1 and values.max() == 3
    assert type(values.min(encoded=False)) is z.ValueInt64 and type(values.at(0, encoded=False)) is z.ValueInt64
    assert values.pop() == 1 and type(values.pop_max(encoded=False)) is z.ValueInt64 and list(values) == [2]
    with pytest.raises(TypeError):
        values[0:1]


@pytest.mark.parametrize("call, message", [
    (lambda v: v[-4], "Set index out of range"),
    (lambda v: v.at(-1), "Set index out of range"),
    (lambda v: v[3], "Zorun.ValueSet:ContainerErrors:-2:Index 3 is out of range [at]."),
    (lambda v: v.at(3), "Zorun.ValueSet:ContainerErrors:-2:Index 3 is out of range [at]."),
    (lambda v: z.ValueSet(T)[0], "Zorun.ValueSet:ContainerErrors:-2:container is empty [at]."),
    (lambda v: z.ValueSet(T).pop(), "Zorun.ValueSet:ContainerErrors:-2:container is empty [pop]."),
    (lambda v: z.ValueSet(T).pop_max(), "Zorun.ValueSet:ContainerErrors:-2:container is empty [popMax]."),
    (lambda v: z.ValueSet(T).min(), "Zorun.ValueSet:ContainerErrors:-2:container is empty [min]."),
    (lambda v: z.ValueSet(T).max(), "Zorun.ValueSet:ContainerErrors:-2:container is empty [max]."),
])
def test_index_errors(call, message):
    with pytest.raises(IndexError) as raised:
        call(s(1, 2, 3))
    assert str(raised.value).endswith(message)


def test_remove_and_discard():
    values = s(1, 2)
    with pytest.raises(KeyError) as raised:
        values.remove(7)
    assert raised.value.args[0].endswith("Zorun.ValueSet:ContainerErrors:-1:Key 7 not found [remove].")
    assert values.discard(7) is None and values.remove(1) is None and list(values) == [2]
    assert values.add(2) is None and values.add(value=0) is None and list(values) == [0, 2]
    assert values.clear() is None and len(values) == 0


def test_membership_decodes_the_element():
    values = s(1)
    assert 1 in values and 2 not in values and z.ValueInt64(1) in values
    with pytest.raises(z.ZorunError):
        "a" in values


@pytest.mark.parametrize("method, operator, expected", [
    ("union", "|", [1, 2, 3, 4]),
    ("intersection", "&", [2, 3]),
    ("difference", "-", [1]),
    ("symmetric_difference", "^", [1, 4]),
])
def test_algebra(method, operator, expected):
    left = s(1, 2, 3)
    for right in ([2, 3, 4], {4, 3, 2}, (4, 2, 3, 3), s(2, 3, 4)):
        made = getattr(left, method)(right)
        assert type(made) is z.ValueSet and list(made) == expected and made.type() == T
        assert list(eval(f"left {operator} right")) == expected
    assert list(left) == [1, 2, 3]
    updated = s(1, 2, 3)
    assert getattr(updated, method + "_update" if method != "union" else "update")([2, 3, 4]) is None
    assert list(updated) == expected
    inplace = s(1, 2, 3)
    name = inplace
    exec(f"name {operator}= [2, 3, 4]")
    assert list(inplace) == expected


def test_in_place_operators_return_the_receiver():
    values = s(1)
    same = values
    same |= [2]
    assert same is values and list(values) == [1, 2]


@pytest.mark.parametrize("operator, expected", [("|", [1, 2]), ("&", [1, 2]), ("-", []), ("^", [])])
def test_algebra_with_itself(operator, expected):
    values = s(1, 2)
    made = eval(f"values {operator} values")
    assert list(made) == expected and made is not values
    cast = z.ValueSet.cast(values)
    exec(f"values {operator}= cast")
    assert list(values) == expected


def test_relations():
    values = s(1, 2)
    assert values.issubset([1, 2, 3]) and not values.issubset([1])
    assert values.issuperset({1}) and not values.issuperset([3])
    assert values.isdisjoint([3, 4]) and not values.isdisjoint(s(2))


def test_operands_of_another_set_type_raise_and_change_nothing():
    values = s(1)
    other = z.ValueSet(z.TypeSet(Type.STRING), ["a"])
    for call in (values.update, values.union, values.issubset, values.__or__, values.__ior__,
                 lambda o: values == o):
        assert core_error(call, other)[1:3] == ("TypeErrors", 110)
    assert list(values) == [1]
    with pytest.raises(TypeError):
        values | 5


@pytest.mark.parametrize("operator", ["|", "&", "-", "^"])
def test_a_foreign_left_operand_is_declined(operator):
    values = s(1)
    with pytest.raises(TypeError):
        eval(f"[1] {operator} values")


def test_extend_takes_sequences_only():
    values = s(2)
    assert values.extend([3, 3, 1]) is None and list(values) == [1, 2, 3]
    assert values.extend(elements=(7,)) is None and 7 in values
    assert decode_error(values.extend, {8, 9})[1] == (
        "expected type 'seq type', got 'set' while decoding 'checkValue.vector'.")
    assert values.update({8, 9}) is None and 8 in values


def test_comparison_decodes_the_operand_and_orders_by_size_first():
    values = s(3, 1, 2)
    assert values == [3, 1, 2, 2] and values != [1, 2] and values == s(1, 2, 3)
    assert s(5) < s(1, 2) and s(1, 3) < s(2, 3) and not (values < values) and values <= values
    assert s(2, 3) > [1, 3] and s(1) >= [1]
    # What is not iterable is no set: Python's own iteration error, never False.
    with pytest.raises(TypeError, match="not iterable"):
        values == 5


def test_hash_copy_and_texts():
    values = s(1, 2)
    assert hash(values) == values.hash() and hash(values) == hash(s(2, 1)) and s().hash() == 0
    copy = values.copy()
    copy.add(3)
    assert list(values) == [1, 2] and type(copy) is z.ValueSet
    assert values.description() == "{1, 2}:set<int64>"


def test_composite_elements_are_copied_on_the_way_in_and_out():
    inner = s(1)
    outer = z.ValueSet(SETS)
    outer.add(inner)
    inner.add(2)
    assert outer.representation() == "{{1}}"
    taken = outer.min()
    taken.add(5)
    for element in outer:
        element.add(6)
    assert outer.representation() == "{{1}}" and type(taken) is z.ValueSet


def test_iteration():
    values = s(3, 1, 2)
    iterator = iter(values)
    assert type(iterator) is z.ValueSetIter and iter(iterator) is iterator
    assert list(iterator) == [1, 2, 3]
    with pytest.raises(StopIteration) as stopped:
        next(iterator)
    assert stopped.value.args == ()
    assert [type(x) for x in values] == [int, int, int]
    with pytest.raises(TypeError):
        z.ValueSetIter()
    assert z.ValueSetIter.__doc__.startswith("Iterator for ValueSet elements.")


def test_a_size_change_stops_the_iterator():
    values = s(1, 2)
    iterator = iter(values)
    first = next(iterator)
    values.add(9)
    for _ in range(2):
        with pytest.raises(RuntimeError, match=r"^size changed during iteration\.$"):
            next(iterator)
    assert first == 1
    values.discard(9)
    assert next(iterator) == 2


def test_an_iterator_survives_its_position_being_removed_and_replaced():
    # The element under the position goes, another comes: the size stays, and the walk
    # goes on after the element handed out last, never from a freed position.
    values = s(1, 2, 3)
    iterator = iter(values)
    assert next(iterator) == 1
    values.remove(2)
    values.add(10)
    assert list(iterator) == [3, 10]
    again = iter(values)
    assert next(again) == 1
    values.clear()
    values.extend([0, 5, 6])
    assert list(again) == [5, 6]


def test_a_finished_iterator_stays_finished():
    values = s(1)
    iterator = iter(values)
    assert list(iterator) == [1]
    values.pop()
    values.add(4)
    with pytest.raises(StopIteration):
        next(iterator)


def test_an_iterator_keeps_the_set_alive():
    iterator = iter(s(4, 5))
    assert list(iterator) == [4, 5]


def test_docs_and_signatures():
    assert z.ValueSet.__doc__.startswith("A class used to represent a value of type set<element_type>.")
    assert z.ValueSet.add.__text_signature__ == "($self, value)"
    assert z.ValueSet.at.__text_signature__ == "($self, index, *, encoded=True)"
    assert z.ValueSet.extend.__text_signature__ == "($self, elements)"
    assert z.ValueSet.cast.__text_signature__ == "($self, value)"
    assert z.ValueSet.pop.__doc__.endswith("Remove and return the min element.\nRaises error if the set is empty.")
    with pytest.raises(TypeError):
        type("Sub", (z.ValueSet,), {})
