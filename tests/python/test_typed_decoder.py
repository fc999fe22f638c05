"""The typed decoder of every kind through checkValue: the native forms, the wrapped
values (shared, type-checked), the decode path in the errors, and the path given
back unchanged after a failure."""
import collections

import pytest

import _zlzorun_testing as testing
from conversion_support import core_error, decode_error, texts

ACCEPTED = [
    ("vec<float, 3>", [1, 2.5, 3], "(1.0, 2.5, 3.0)"),
    ("vec<uint8, 3>", b"abc", "(97, 98, 99)"),
    ("mat<int32, 2, 3>", [[1, 2, 3], [4, 5, 6]], "[(1, 2, 3), (4, 5, 6)]"),
    ("tuple<bool, string>", (True, "x"), "(true, 'x')"),
    ("tuple<bool, string>", [False, "y"], "(false, 'y')"),
    ("tuple<>", [], "()"),
    ("optional<int64>", None, "nil"),
    ("optional<int64>", 0, "Optional(0)"),
    ("optional<optional<int64>>", 5, "Optional(Optional(5))"),
    ("optional<optional<int64>>", None, "nil"),
    ("vector<int32>", [], "[]"),
    ("vector<int32>", (1, 2), "[1, 2]"),
    ("vector<int32>", range(3), "[0, 1, 2]"),
    ("vector<string>", "abc", "['a', 'b', 'c']"),
    ("set<int32>", [3, 1, 2, 1], "{1, 2, 3}"),
    ("set<int32>", {2: "a", 1: "b"}, "{1, 2}"),
    ("set<int32>", (n for n in [5, 4]), "{4, 5}"),
    ("set<string>", "aba", "{'a', 'b'}"),
    ("map<string, int64>", {"b": 2, "a": 1}, "{'a': 1, 'b': 2}"),
    ("map<string, int64>", collections.OrderedDict(a=1), "{'a': 1}"),
    ("map<string, int64>", {}, "{}"),
    ("map<uuid, int32>", {"00000000-0000-0000-0000-00000000000A": 1, "00000000-0000-0000-0000-00000000000a": 2},
     "{00000000-0000-0000-0000-00000000000a: 2}"),
    ("xarray<int32>", [1, 2], "[1, 2]"),
    ("xarray<int32>", [], "[]"),
    ("bool|int64", True, "true"),
    ("bool|int64", 3, "3"),
    ("string|int64", 7, "7"),
    ("string|int64", "7", "'7'"),
    ("float|double", 1.5, "1.5"),
    ("Test::Color", "Green", ".Green"),
    ("Test::Color", "Test::Color.Green", ".Green"),
    ("Test::Color", "Test::Color.Green.Blue", ".Green"),
    ("Test::Color", 1, ".Green"),
    ("Test::Color", True, ".Green"),
    ("Test::Point", {"x": 1}, "{x=1, y=0}"),
    ("Test::Point", {}, "{x=0, y=0}"),
    ("Test::Scene", {"camera": [1, 2, 3], "name": "n"}, "{camera=(1.0, 2.0, 3.0), name='n'}"),
    ("any", 5, "Any(5)"),
    ("any", None, "Any(void)"),
]


@pytest.mark.parametrize("type_text, given, expected", ACCEPTED)
def test_native_forms(type_text, given, expected):
    assert texts(testing.decode(type_text, given)) == (type_text, expected)


def test_variant_tries_alternatives_in_type_code_order():
    # float (code 10) before double (11): a number in the float range becomes a float.
    assert testing.dumps("float|double", 0.1) == 0.10000000149011612
    assert testing.dumps("float|double", 1e300) == 1e300
    # int64 (9) before string (15), whatever the declared order.
    assert testing.dumps("string|int64", 7) == 7


def seq(expected, got, path):
    return 1, f"expected seq of size {expected}, got {got} while decoding '{path}'."


def expected_type(expected, got, path):
    return 0, f"expected type '{expected}', got '{got}' while decoding '{path}'."


REFUSED = [
    ("vec<float, 3>", [1, 2], seq(3, 2, "checkValue.vec")),
    ("vec<float, 3>", "abc", expected_type("float", "str", "checkValue.vec.at(0).float")),
    ("vec<float, 3>", 5, expected_type("seq type", "int", "checkValue.vec")),
    ("mat<int32, 2, 3>", [[1, 2, 3]], seq(2, 1, "checkValue.mat")),
    ("mat<int32, 2, 3>", [[1, 2, 3], [4, 5]], seq(3, 2, "checkValue.mat")),
    ("mat<int32, 2, 3>", [[1, 2, 3], 4], seq(3, 0, "checkValue.mat")),
    ("mat<int32, 3, 2>", [[1, 2], [3, 4], [5, "x"]], expected_type("long", "str", "checkValue.mat.at(2,1).int32")),
    ("tuple<bool, string>", (True,), seq(2, 1, "checkValue.tuple")),
    ("tuple<bool, string>", (True, 5), expected_type("str", "int", "checkValue.tuple.at(1).string")),
    ("optional<int64>", "x", expected_type("long", "str", "checkValue.optional.int64")),
    ("vector<int64>", [1, "x"], expected_type("long", "str", "checkValue.vector.at(1).int64")),
    ("vector<int64>", {"a": 1}, expected_type("seq type", "dict", "checkValue.vector")),
    ("vector<int64>", {1, 2}, expected_type("seq type", "set", "checkValue.vector")),
    ("set<int32>", [1, "x"], expected_type("long", "str", "checkValue.set.at(1).int32")),
    ("map<string, int32>", [("a", 1)], expected_type("dict", "list", "checkValue.map")),
    ("map<string, int32>", {"a": "b"}, expected_type("long", "str", "checkValue.map.at(0).value.int32")),
    ("map<string, int32>", {1: 1}, expected_type("str", "int", "checkValue.map.at(0).key.string")),
    ("xarray<int32>", 5, expected_type("seq type", "int", "checkValue.xarray")),
    ("string|int64", 7.5, expected_type("string|int64", "float", "checkValue.variant")),
    ("Test::Point", {"z": 1}, (23, "expected field 'z' for structure 'Test::Point' while decoding "
                                   "'checkValue.struct('Test::Point')'.")),
    ("Test::Point", {"x": 1, "y": 2, "z": 3}, (23, "expected field 'z' for structure 'Test::Point' while decoding "
                                                   "'checkValue.struct('Test::Point')'.")),
    ("Test::Point", {1: 2}, expected_type("str", "int", "checkValue.struct('Test::Point').at(0)")),
    ("Test::Point", 5, expected_type("mapping", "int", "checkValue.struct('Test::Point')")),
    ("Test::Point", {"x": "1"}, expected_type("long", "str", "checkValue.struct('Test::Point').x.int32")),
    ("Test::Scene", {"camera": [1, 2, "x"]},
     expected_type("float", "str", "checkValue.struct('Test::Scene').camera.vec.at(2).float")),
    ("Test::Color", "", (21, "empty enumeration case while decoding 'checkValue.enum('Test::Color')'.")),
    ("Test::Color", "Other.Green", (22, "expected enumeration named 'Test::Color', got 'Other' while decoding "
                                        "'checkValue.enum('Test::Color')'.")),
    ("Test::Color", ".Green", (22, "expected enumeration named 'Test::Color', got '' while decoding "
                                   "'checkValue.enum('Test::Color')'.")),
    ("Test::Color", 256, (11, "value is not in the range of 'uint8' while decoding 'checkValue.enum('Test::Color')'.")),
    ("Test::Color", -1, (10, "Python As UnsignedLongLong failed while decoding 'checkValue.enum('Test::Color')'.")),
    ("Test::Color", 1.0, expected_type("str | int", "float", "checkValue.enum('Test::Color')")),
    ("key<Test::Item>", "x", expected_type("Key", "str", "checkValue")),
]


@pytest.mark.parametrize("type_text, given, error", REFUSED)
def test_refusals(type_text, given, error):
    assert decode_error(testing.decode, type_text, given) == error


CORE_REFUSED = [
    ("Test::Color", "Test::Color.", ("Zorun.TypeEnumeration", "TypeErrors", 33,
                                     "the case Test::Color is not defined for enum Test::Color "
                                     "[checkValue.enum('Test::Color')].")),
    ("Test::Color", 2, ("Zorun.TypeEnumeration", "TypeErrors", 34,
                        "the index 2 is not defined for enum Test::Color [Zorun.EnumerationCase.make].")),
    ("Test::Item", 1, ("P_Zorun.P_ZorunDecoder", "PanicErrors", 0, "Panic: unhandled type Test::Item [checkValue].")),
    ("Test::Shelf", None, ("P_Zorun.P_ZorunDecoder", "PanicErrors", 0, "Panic: unhandled type Test::Shelf [checkValue].")),
    ("any_concept", 1, ("P_Zorun.P_ZorunDecoder", "PanicErrors", 0, "Panic: unhandled type any_concept [checkValue].")),
]


@pytest.mark.parametrize("type_text, given, error", CORE_REFUSED)
def test_core_errors_pass_through(type_text, given, error):
    assert core_error(testing.decode, type_text, given) == error


WRAPPED = [
    ("vec<float, 3>", [1, 2, 3], "vec<double, 3>"),
    ("mat<int32, 2, 2>", [[1, 2], [3, 4]], "mat<int32, 2, 3>"),
    ("tuple<bool, string>", (True, "x"), "tuple<int32, string>"),
    ("optional<int64>", 5, "optional<int32>"),
    ("optional<int64>", 5, "optional<optional<int64>>"),
    ("vector<string>", ["a"], "vector<int32>"),
    ("set<int32>", [1], "set<string>"),
    ("map<string, int64>", {"a": 1}, "map<string, int32>"),
    ("xarray<int32>", [1], "vector<int32>"),
    ("bool|int64", 1, "string|int64"),
    ("Test::Point", {}, "Test::Scene"),
    ("Test::Color", "Red", "vector<Test::Color>"),
]


@pytest.mark.parametrize("type_text, given, other", WRAPPED)
def test_wrapped_values_are_shared_and_type_checked(type_text, given, other):
    value = testing.decode(type_text, given)
    assert testing.is_same(testing.decode(type_text, value), value)
    if other.startswith(type_text.split("<")[0]) and other != type_text:
        assert core_error(testing.decode, other, value) == (
            "P_Zorun.P_ZorunDecoder", "TypeErrors", 110, f"expected {other}, got {type_text} [checkValue].")


def test_wrapped_value_type_mismatch_names_the_path_before_the_kind():
    inner = testing.decode("vector<string>", ["a"])
    assert core_error(testing.decode, "vector<vector<int64>>", [inner]) == (
        "P_Zorun.P_ZorunDecoder", "TypeErrors", 110,
        "expected vector<int64>, got vector<string> [checkValue.vector.at(0)].")


def test_wrapped_container_of_another_kind_goes_through_the_native_rules():
    vector = testing.decode("vector<int32>", [1])
    assert decode_error(testing.decode, "map<string, int32>", vector) == expected_type(
        "dict", "zlzorun.ValueVector", "checkValue.map")


def test_any_shares_a_wrapped_any_and_wraps_other_values():
    wrapped_any = testing.decode("any", 5)
    assert testing.is_same(testing.decode("any", wrapped_any), wrapped_any)
    text = testing.decode("string", "abc")
    held = testing.decode("any", text)
    assert texts(held) == ("any", "Any('abc')")


def test_keys_accept_only_wrapped_keys_of_the_type():
    key = testing.loads("key<Test::Item>", ("00000000-0000-0000-0000-000000000001",
                                            "00000000-0000-0000-0000-000000000000"))
    assert testing.is_same(testing.decode("key<Test::Item>", key), key)
    assert core_error(testing.decode, "key<Test::Book>", key) == (
        "P_Zorun.P_ZorunDecoder", "TypeErrors", 110, "expected key<Test::Book>, got key<Test::Item> [checkValue].")


def test_variant_swallows_the_errors_of_failed_attempts():
    # The string attempt fails with a pending UnicodeEncodeError that must not leak.
    assert decode_error(testing.decode, "string|int64", "\ud800")[0] == 0
    assert texts(testing.decode("string|int64", 5)) == ("string|int64", "5")


class Broken:
    def __len__(self):
        return 2

    def __getitem__(self, index):
        raise ValueError("no item")


@pytest.mark.parametrize("type_text", ["vector<int32>", "vec<float, 2>", "tuple<bool, string>", "xarray<int32>"])
def test_an_item_that_cannot_be_read_fails_with_its_error(type_text):
    with pytest.raises(ValueError, match="no item"):
        testing.decode(type_text, Broken())


def test_set_of_a_non_iterable_and_structure_of_a_list_fail():
    with pytest.raises(TypeError):
        testing.decode("set<int32>", 5)
    with pytest.raises(AttributeError):
        testing.decode("Test::Point", [1])


class Claims:
    """A sequence that claims a huge length: nothing that large is reserved."""

    def __len__(self):
        return 2**62

    def __getitem__(self, index):
        raise IndexError(index)


def test_a_claimed_length_allocates_nothing_huge():
    with pytest.raises(IndexError):
        testing.decode("vector<int32>", Claims())


@pytest.mark.parametrize("deep", [False, True])
@pytest.mark.parametrize("type_text, given", [
    ("vector<int64>", [1, "x"]), ("map<string, int32>", {"a": "b"}), ("Test::Point", {"x": "1"}),
    ("mat<int32, 2, 3>", [[1, 2, 3], [4, 5]]), ("string|int64", 1.5), ("any", [1, object()]),
    ("vector<int32>", Broken()), ("Test::Color", ""), ("tuple<bool, string>", (1, "a")),
])
def test_the_path_is_given_back_unchanged(type_text, given, deep):
    outcome, path = testing.decode_under_path(type_text, given, deep)
    assert path == ["outer", "root"]
    assert "outer.root" in outcome or outcome == "Python error", outcome


def test_self_containing_and_very_deep_objects_raise_recursion_error():
    looped = []
    looped.append(looped)
    with pytest.raises(RecursionError):
        testing.decode("any", looped)
    deep = []
    for _ in range(100000):
        deep = [deep]
    with pytest.raises(RecursionError):
        testing.decode("any", deep)
    nested = 0
    for _ in range(100000):
        nested = (nested,)
    with pytest.raises(RecursionError):
        testing.decode("any", nested)
