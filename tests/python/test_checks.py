"""The checked decoding entry points: the scalar and kind helpers and the id sets."""
import pytest

import _zlzorun_testing as testing
from conversion_support import core_error, decode_error, texts


def test_scalar_helpers_give_native_contents():
    assert testing.check("int64", 5) == 5
    assert testing.check("int64", True) == 1
    assert testing.check("uint64", 2**64 - 1) == 2**64 - 1
    assert testing.check("string", "abc") == "abc"
    assert testing.check("uuid", "00000000-0000-0000-0000-000000000000") == "00000000-0000-0000-0000-000000000000"
    wrapped = testing.decode("int16", -3)
    assert testing.check("int16", wrapped) == -3
    assert decode_error(testing.check, "bool", 1) == (0, "expected type 'bool', got 'int' while decoding 'checkValue'.")


KINDS = [
    ("vec<float, 2>", [0.5, 1.5], "(0.5, 1.5)"),
    ("mat<int32, 2, 2>", [[1, 2], [3, 4]], "[(1, 2), (3, 4)]"),
    ("tuple<int32, string>", (1, "a"), "(1, 'a')"),
    ("optional<int64>", None, "nil"),
    ("vector<string>", ["a"], "['a']"),
    ("set<int32>", [2, 1], "{1, 2}"),
    ("map<string, int32>", {"a": 1}, "{'a': 1}"),
    ("bool|int64", 4, "4"),
    ("xarray<int32>", [7], "[7]"),
    ("Test::Color", "Red", ".Red"),
    ("Test::Point", {"y": 2}, "{x=0, y=2}"),
    ("any", "s", "Any('s')"),
]


@pytest.mark.parametrize("type_text, given, expected", KINDS)
def test_kind_helpers(type_text, given, expected):
    assert texts(testing.check_kind(type_text, given)) == (type_text, expected)
    wrapped = testing.decode(type_text, given)
    assert testing.is_same(testing.check_kind(type_text, wrapped), wrapped)


A = "0123456789abcdef0123456789abcdef01234567"
B = "1123456789abcdef0123456789abcdef01234567"


@pytest.mark.parametrize("check", [testing.check_blob_id_set, testing.check_commit_id_set])
def test_id_sets(check):
    assert check([]) == []
    assert check([A, A]) == [A]
    assert check((B, A.upper())) == [A, B]
    assert check({B: 1, A: 2}) == [A, B]
    assert decode_error(check, [A, 5])[0] == 0


def test_id_set_takes_wrapped_ids():
    wrapped = testing.decode("blob_id", A)
    assert testing.check_blob_id_set([wrapped, B]) == [A, B]
    assert core_error(testing.check_blob_id_set, ["xyz"])[1] == "BlobIdErrors"


class Unreadable:
    """A sequence none of whose items can be read."""

    def __len__(self):
        return 3

    def __getitem__(self, index):
        raise ValueError(f"item {index}")


ARGUMENTS = [
    # (arguments, start, parameters, outcome)
    ([1, "a"], 0, [("x", "int64"), ("s", "string")], ["1", "'a'"]),
    (["accessor", 2, 3], 1, [("x", "int64"), ("y", "int32")], ["2", "3"]),
    (["accessor", 2, 3, "never read"], 1, [("x", "int64")], ["2"]),
    (Unreadable(), 0, [], []),
    ([1, "x"], 0, [("x", "int64"), ("y", "int64")],
     "expected type 'long', got 'str' while decoding 'call.f.argument.y.int64'."),
    (["accessor", [1, "x"]], 1, [("v", "vector<int32>")],
     "expected type 'long', got 'str' while decoding 'call.f.argument.v.vector.at(1).int32'."),
]


@pytest.mark.parametrize("arguments, start, parameters, outcome", ARGUMENTS)
def test_check_arguments_decodes_one_item_per_parameter_from_start(arguments, start, parameters, outcome):
    assert testing.check_arguments(arguments, start, parameters) == (outcome, ["call.f"])


def test_check_arguments_fails_with_the_interpreters_error_for_a_missing_or_unreadable_item():
    outcome, path = testing.check_arguments([1], 0, [("x", "int64"), ("y", "int64")])
    assert isinstance(outcome, IndexError) and path == ["call.f"]
    outcome, path = testing.check_arguments(Unreadable(), 0, [("x", "int64")])
    assert isinstance(outcome, ValueError) and outcome.args == ("item 0",) and path == ["call.f"]
