"""The plain-data form of values: what the deep encoder writes in both forms, what the
deep decoder reads back in either, and their refusals."""
import contextlib
import json
import sys
import types

import pytest

import _zlzorun_testing as testing
from conversion_support import core_error, decode_error, texts

NIL = "00000000-0000-0000-0000-000000000000"
U1 = "00000000-0000-0000-0000-000000000001"
HEX = "0123456789abcdef0123456789abcdef01234567"

# (type, object given to the typed decoder, plain form, JSON-ready form)
FORMS = [
    ("void", None, None, None),
    ("bool", True, True, True),
    ("uint64", 2**64 - 1, 2**64 - 1, 2**64 - 1),
    ("int8", -128, -128, -128),
    ("float", 0.5, 0.5, 0.5),
    ("double", float("inf"), float("inf"), float("inf")),
    ("blob_id", HEX.upper(), HEX, HEX),
    ("uuid", U1, U1, U1),
    ("string", "t\u00e9xt", "t\u00e9xt", "t\u00e9xt"),
    ("blob", b"\x00\x01\x02", b"\x00\x01\x02", "AAEC"),
    ("blob", b"", b"", ""),
    ("vec<float, 2>", [0.5, 1.5], (0.5, 1.5), (0.5, 1.5)),
    ("mat<int32, 2, 2>", [[1, 2], [3, 4]], ((1, 2), (3, 4)), ((1, 2), (3, 4))),
    ("tuple<int32, string>", (1, "a"), (1, "a"), (1, "a")),
    ("optional<int64>", None, None, None),
    ("optional<int64>", 0, 0, 0),
    ("vector<tuple<int32, string>>", [(1, "a")], [(1, "a")], [(1, "a")]),
    ("set<int32>", [3, 1, 2], {1, 2, 3}, [1, 2, 3]),
    ("map<string, int32>", {"b": 2, "a": 1}, {"a": 1, "b": 2}, [("a", 1), ("b", 2)]),
    ("any", None, None, None),
    ("any", [1, 2], [1, 2], [1, 2]),
    ("bool|int64", 3, 3, 3),
    ("Test::Color", "Red", ".Red", ".Red"),
    ("Test::Point", {"y": 2}, {"x": 0, "y": 2}, {"x": 0, "y": 2}),
    ("xarray<int32>", [], ([NIL], [], {}), ([NIL], [], [])),
]


@pytest.mark.parametrize("type_text, given, plain, ready", FORMS)
def test_both_forms_and_their_round_trips(type_text, given, plain, ready):
    assert testing.dumps(type_text, given) == plain
    assert testing.dumps(type_text, given, json=True) == ready
    original = texts(testing.decode(type_text, given))
    assert texts(testing.loads(type_text, plain)) == original
    assert texts(testing.loads(type_text, ready)) == original


def test_map_keys_keep_the_core_order_in_the_dict():
    assert list(testing.dumps("map<string, int32>", {"b": 2, "a": 1})) == ["a", "b"]


def test_xarray_triple_after_one_element():
    positions, disabled, elements = testing.dumps("xarray<int32>", [5])
    assert len(positions) == 2 and positions[-1] == NIL and disabled == []
    assert elements == {positions[0]: 5}
    assert texts(testing.loads("xarray<int32>", (positions, disabled, elements))) == ("xarray<int32>", "[5]")


def test_key_forms():
    key = testing.loads("key<Test::Item>", (U1, NIL))
    assert testing.dumps("key<Test::Item>", key) == (U1, NIL)


def test_json_ready_form_survives_a_json_text():
    value = {"a": 1}
    for type_text, given in [("map<string, int32>", value), ("set<int32>", [2, 1]), ("blob", b"\xff"),
                             ("tuple<int32, string>", (1, "a")), ("vec<float, 2>", [1, 2]),
                             ("xarray<int32>", [4])]:
        ready = json.loads(json.dumps(testing.dumps(type_text, given, json=True)))
        assert texts(testing.loads(type_text, ready)) == texts(testing.decode(type_text, given))


def test_equal_plain_forms_collapse_only_in_the_plain_form():
    assert testing.dumps("set<any>", [1, 1.0]) == {1}
    assert testing.dumps("set<any>", [1, 1.0], json=True) == [1, 1.0]
    assert testing.dumps("map<any, int32>", {1: 1, 1.0: 2}) == {1: 2}


def test_unhashable_plain_forms_fail_with_the_interpreters_error():
    with pytest.raises(TypeError):
        testing.dumps("set<vector<int32>>", [[1]])
    assert testing.dumps("set<vector<int32>>", [[1]], json=True) == [[1]]


READ = [
    ("vector<string>", "ab", "['a', 'b']"),
    ("set<string>", {"x": 1}, "{'x'}"),
    ("map<string, int32>", [("a", 1), ("a", 2)], "{'a': 2}"),
    ("map<string, int32>", [("a", 1, "ignored")], "{'a': 1}"),
    ("double|int64", 1, "1.0"),
    ("int64|double", 1, "1"),
    ("string|uuid", U1, f"'{U1}'"),
    ("optional<void>", None, "nil"),
    ("any", None, "Any(void)"),
    ("Test::Color", ".Green", ".Green"),
    ("Test::Color", "word.Green", ".Green"),
    ("Test::Color", ".Green.", ".Green"),
    ("Test::Point", {}, "{x=0, y=0}"),
]


@pytest.mark.parametrize("type_text, given, expected", READ)
def test_reading(type_text, given, expected):
    assert texts(testing.loads(type_text, given)) == (type_text, expected)


def test_xarray_parts_are_taken_as_given():
    value = testing.loads("xarray<int32>", ([U1, U1], [NIL, NIL], [(U1, 3)]))
    positions, disabled, elements = testing.dumps("xarray<int32>", value)
    assert positions == [U1, U1] and disabled == [NIL] and elements == {U1: 3}


def test_a_wrapped_mat_of_the_type_is_shared():
    mat = testing.decode("mat<int32, 2, 2>", [[1, 2], [3, 4]])
    assert testing.is_same(testing.loads("mat<int32, 2, 2>", mat), mat)
    assert core_error(testing.loads, "mat<int32, 2, 3>", mat) == (
        "P_Zorun.P_ZorunDeepDecoder", "TypeErrors", 110, "expected mat<int32, 2, 3>, got mat<int32, 2, 2> [].")


def seq(expected, got, path):
    return 1, f"expected seq of size {expected}, got {got} while decoding '{path}'."


def expected_type(expected, got, path):
    return 0, f"expected type '{expected}', got '{got}' while decoding '{path}'."


REFUSED = [
    ("vec<float, 2>", [1], seq(2, 1, "vec")),
    ("vec<float, 2>", 5, expected_type("seq type", "int", "vec")),
    ("mat<int32, 2, 2>", [[1, 2], [3]], seq(2, 1, "mat")),
    ("tuple<int32, string>", (1,), seq(2, 1, "tuple")),
    ("vector<int32>", [1, "x"], expected_type("long", "str", "vector.at(1).int32")),
    ("map<string, int32>", ("a", 1), expected_type("dict or list", "tuple", "")),
    ("map<string, int32>", {"a": "x"}, expected_type("long", "str", "MapAsDict.at(0).value.int32")),
    ("map<string, int32>", [(1, 1)], expected_type("str", "int", "MapAsList.at(0).key.string")),
    ("xarray<int32>", ([], []), seq(3, 2, "xarray")),
    ("string|int64", 1.5, expected_type("string|int64", "float", "variant")),
    ("Test::Color", 1, expected_type("str", "int", "enum('Test::Color')")),
    ("Test::Color", "Green", (20, "malformed enumeration case 'Green' while decoding 'enum('Test::Color')'.")),
    ("Test::Color", "a.b.Green", (20, "malformed enumeration case 'a.b.Green' while decoding 'enum('Test::Color')'.")),
    ("Test::Color", "", (20, "malformed enumeration case '' while decoding 'enum('Test::Color')'.")),
    ("Test::Color", "Green.", (20, "malformed enumeration case 'Green.' while decoding 'enum('Test::Color')'.")),
    ("Test::Point", 5, expected_type("mapping", "int", "struct('Test::Point')")),
    ("Test::Point", {"x": 1, "z": 2}, (23, "expected field 'z' for structure 'Test::Point' while decoding "
                                           "'struct('Test::Point')'.")),
    ("Test::Point", {"x": 1, 5: 2}, expected_type("str", "int", "struct('Test::Point').at(1)")),
    ("Test::Point", types.MappingProxyType({"x": "a"}), expected_type("long", "str", "struct('Test::Point').x.int32")),
    ("key<Test::Item>", (U1,), seq(2, 1, "key.concept")),
    ("key<Test::Item>", (1, NIL), expected_type("str", "int", "key.concept.instanceId.uuid")),
    ("key<Test::Item>", (U1, 1), expected_type("str", "int", "key.concept.runtimeId.decodeTypeConceptFromIdentifier")),
    ("key<any_concept>", 5, expected_type("seq type", "int", "key.any_concept")),
]


@pytest.mark.parametrize("type_text, given, error", REFUSED)
def test_refusals(type_text, given, error):
    assert decode_error(testing.loads, type_text, given) == error


def test_xarray_positions_are_read_as_uuids():
    assert core_error(testing.loads, "xarray<int32>", (["x"], [], {}))[1] == "UUIdErrors"
    assert decode_error(testing.loads, "xarray<int32>", ([5], [], {})) == expected_type(
        "str", "int", "xarray.positions.vector.at(0).uuid")


def test_enumeration_case_unknown_after_two_dots():
    assert core_error(testing.loads, "Test::Color", "..") == (
        "Zorun.TypeEnumeration", "TypeErrors", 33,
        "the case  is not defined for enum Test::Color [enum('Test::Color')].")


def test_keys_resolve_their_concept_in_the_definitions():
    # The nil runtime id gives the placeholder concept.
    assert texts(testing.loads("key<any_concept>", (U1, NIL)))[0] == "key<any_concept>"
    unknown = "6a1d4b52-0c4e-4a3c-9a51-8d2e51f0ffff"
    component, domain, code, message = core_error(testing.loads, "key<Test::Item>", (U1, unknown))
    assert (domain, code) == ("TypeErrors", 85) and unknown in message


def test_club_keys_need_a_member_concept():
    book = testing.concept_runtime_id("Test::Book")
    pen = testing.concept_runtime_id("Test::Pen")
    assert texts(testing.loads("key<Test::Shelf>", (U1, book)))[0] == "key<Test::Shelf>"
    assert decode_error(testing.loads, "key<Test::Shelf>", (U1, pen)) == (
        24, "unregister member 'Test::Pen' in Test::Shelf while decoding 'key.club'.")
    # A key<concept> takes any concept of the definitions.
    assert texts(testing.loads("key<Test::Item>", (U1, pen)))[0] == "key<Test::Item>"


def test_concept_like_types_panic():
    assert core_error(testing.loads, "Test::Item", 1) == (
        "P_Zorun.P_ZorunDeepDecoder", "PanicErrors", 0, "Panic: unhandled type Test::Item [].")


def test_deeply_nested_any_raises_recursion_error():
    deep = []
    for _ in range(100000):
        deep = [deep]
    with pytest.raises(RecursionError):
        testing.loads("any", deep)


def nested_lists(depth):
    nested = []
    for _ in range(depth):
        nested = [nested]
    return nested


@contextlib.contextmanager
def recursion_limit(limit):
    before = sys.getrecursionlimit()
    sys.setrecursionlimit(limit)
    try:
        yield
    finally:
        sys.setrecursionlimit(before)


def at_python_depth(depth, call):
    """The call's result, made with the caller's stack of Python frames that deep."""
    frames, frame = 0, sys._getframe()
    while frame is not None:
        frames, frame = frames + 1, frame.f_back
    return call() if frames >= depth else at_python_depth(depth, call)


# (walk, what it is given for a value of nested lists, the result for that value)
WALKS = {
    "typed decoder": (lambda given: texts(testing.decode("any", given))[0].startswith("any"),
                      lambda nested: nested, lambda nested: True),
    "deep decoder": (lambda given: testing.dumps("any", testing.loads("any", given)), lambda nested: nested,
                     lambda nested: nested),
    "deduction": (lambda given: testing.dumps("any", testing.deduce(given)), lambda nested: nested,
                  lambda nested: nested),
    "deep encoder": (lambda given: testing.dumps("any", given), testing.deduce, lambda nested: nested),
}
LIMIT = 250


@pytest.mark.parametrize("walk, prepare, expected", WALKS.values(), ids=WALKS.keys())
def test_nesting_is_bounded_by_the_recursion_limit_alone(walk, prepare, expected):
    """The same bound on every interpreter: a walk counts a level for each list (and
    one for the value of type any it starts at) against sys.getrecursionlimit(); a value
    within the bound is walked, one beyond it raises RecursionError, and the Python
    frames of the caller take nothing off the bound."""
    within, beyond = nested_lists(LIMIT - 2), nested_lists(LIMIT)
    given_within, given_beyond = prepare(within), prepare(beyond)
    with recursion_limit(LIMIT):
        walked = walk(given_within)
        with pytest.raises(RecursionError, match="maximum recursion depth exceeded while"):
            walk(given_beyond)
        walked_below_python_frames = at_python_depth(LIMIT - 20, lambda: walk(given_within))
    # Compared under the usual limit, since comparing nested lists recurses too.
    assert walked == walked_below_python_frames == expected(within)
    assert walk(given_beyond) == expected(beyond)


