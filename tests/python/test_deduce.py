"""The deduction of a value whose type follows from the Python object alone."""
import array
import collections
import enum

import pytest

import _zlzorun_testing as testing
from conversion_support import decode_error, texts


class Level(enum.IntEnum):
    LOW = 3


class Real(float):
    pass


Pair = collections.namedtuple("Pair", "a b")

DEDUCED = [
    (None, ("void", "void")),
    (True, ("bool", "true")),
    (1, ("int64", "1")),
    (-2**63, ("int64", "-9223372036854775808")),
    (Level.LOW, ("int64", "3")),
    (2.5, ("double", "2.5")),
    (Real(2.5), ("double", "2.5")),
    ("x", ("string", "'x'")),
    (b"", ("blob", "blob(0)")),
    (bytearray(b"ab"), ("blob", "blob(2)")),
    (array.array("d", [1.0]), ("blob", "blob(8)")),
    ((), ("tuple<>", "()")),
    ((1, "a"), ("tuple<int64, string>", "(1, 'a')")),
    (Pair(1, 2), ("tuple<int64, int64>", "(1, 2)")),
    ([], ("vector<any>", "[]")),
    (set(), ("set<int64>", "{}")),
    ({}, ("map<string, any>", "{}")),
    ([1, 2], ("vector<int64>", "[1, 2]")),
    ([1, "a", 2.5], ("vector<double|int64|string>", "[1, 'a', 2.5]")),
    ([True, 1], ("vector<bool|int64>", "[true, 1]")),
    ([None], ("vector<void>", "[void]")),
    ([[1], ["a"]], ("vector<vector<int64>|vector<string>>", "[[1], ['a']]")),
    ([[], [1]], ("vector<vector<any>|vector<int64>>", "[[], [1]]")),
    ({1: "a", "b": 2}, ("map<int64|string, int64|string>", "{1: 'a', 'b': 2}")),
    (collections.OrderedDict(a=1), ("map<string, int64>", "{'a': 1}")),
    ({3, 1}, ("set<int64>", "{1, 3}")),
    ([Real(1.0), 2.0], ("vector<double>", "[1.0, 2.0]")),
]


@pytest.mark.parametrize("given, expected", DEDUCED)
def test_deduced_types_and_values(given, expected):
    assert texts(testing.deduce(given)) == expected


def test_two_values_of_one_variant_type_keep_that_type():
    first = testing.decode("string|int64", 1)
    second = testing.decode("string|int64", "b")
    assert texts(testing.deduce([first, second])) == ("vector<string|int64>", "[1, 'b']")


def test_wrapped_values_are_taken_as_they_are():
    value = testing.decode("vector<int32>", [1])
    assert testing.is_same(testing.deduce(value), value)
    assert texts(testing.deduce([value])) == ("vector<vector<int32>>", "[[1]]")


REFUSED = [
    (frozenset(), (23, "unhandled Python type 'frozenset' while decoding ''.")),
    (range(3), (23, "unhandled Python type 'range' while decoding ''.")),
    ((n for n in []), (23, "unhandled Python type 'generator' while decoding ''.")),
    (1j, (23, "unhandled Python type 'complex' while decoding ''.")),
    ([1, object()], (23, "unhandled Python type 'object' while decoding 'List.at(1)'.")),
    ({"k": {1, object()}}, (23, "unhandled Python type 'object' while decoding 'at(0).value'.")),
    ({object(): 1}, (23, "unhandled Python type 'object' while decoding 'at(0).key'.")),
    (((1, object()),), (23, "unhandled Python type 'object' while decoding 'Tuple.at(0).Tuple.at(1)'.")),
    (2**63, (10, "Python As LongLong failed while decoding 'int64'.")),
    ([2**63], (10, "Python As LongLong failed while decoding 'List.at(0).int64'.")),
    ("a\0b", (10, "Python As UTF8 failed while decoding 'string'.")),
    (memoryview(b"abcd")[::2], (40, "require a not empty continuous buffer of unsigned byte 'blob'.")),
]


@pytest.mark.parametrize("given, error", REFUSED)
def test_refusals(given, error):
    assert decode_error(testing.deduce, given) == error


def test_more_than_256_distinct_element_types_fail_in_the_variant_factory():
    many = [tuple(range(n)) for n in range(258)]
    with pytest.raises(Exception) as raised:
        testing.deduce(many)
    assert ":TypeErrors:71:" in raised.value.args[0]


@pytest.mark.parametrize("make", [
    lambda l: l.append(l),
    lambda l: l.append({"k": l}),
])
def test_self_containing_objects_raise_recursion_error(make):
    looped = []
    make(looped)
    with pytest.raises(RecursionError):
        testing.deduce(looped)


def test_very_deep_objects_raise_recursion_error():
    deep = {}
    for _ in range(100000):
        deep = {"k": deep}
    with pytest.raises(RecursionError):
        testing.deduce(deep)
    # Nesting within the limit deduces.
    shallow = []
    for _ in range(50):
        shallow = [shallow]
    assert testing.type_representation(testing.deduce(shallow)).count("vector") == 51
