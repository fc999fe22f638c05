"""The key, set, map, optional and mat classes' entry points, run many times over on
their success and failure paths (container errors, decode errors, stale iterators,
declined operators): neither memory nor the arguments' reference counts may grow."""
import pytest

import _zlzorun_testing as testing
import zlzorun as z
from zlzorun import Type
from test_reference_counts import assert_no_growth, failing

SET = z.TypeSet(Type.INT64)
MAP = z.TypeMap(Type.STRING, z.TypeSet(Type.INT64))
OPTIONAL = z.TypeOptional(Type.ANY)
MAT = z.TypeMat(Type.INT32, 2, 3)
DOG, CAT = testing.wrap_type("Test::Dog"), testing.wrap_type("Test::Cat")
ELEMENTS = [3, 1, 2]
ENTRIES = {"a": [1], "b": [2, 3]}
KEY = z.ValueKey.create(DOG)


def stale_iterator():
    values = z.ValueSet(SET, ELEMENTS)
    iterator = iter(values)
    next(iterator)
    values.add(9)
    next(iterator)


def self_holding_map():
    values = z.ValueMap(z.TypeMap(Type.STRING, Type.ANY))
    values["a"] = z.ValueAny(values)


def self_holding_optional():
    optional = z.ValueOptional(OPTIONAL)
    optional.wrap(z.ValueAny(optional))


ENTRY_POINTS = {
    "sets": lambda: (list(z.ValueSet(SET, ELEMENTS)), z.ValueSet(SET, ELEMENTS) | ELEMENTS,
                     z.ValueSet(SET, ELEMENTS).pop(encoded=False), z.ValueSet(SET, ELEMENTS)[-1],
                     z.ValueSet(SET, ELEMENTS) == ELEMENTS, z.ValueSet(SET, z.ValueSet(SET, ELEMENTS)).index(2)),
    "set failures": lambda: (failing(z.ValueSet(SET).pop)(), failing(z.ValueSet(SET, ELEMENTS).remove, 7)(),
                             failing(z.ValueSet(SET).add, "x")(), failing(stale_iterator)(),
                             failing(lambda: ELEMENTS | z.ValueSet(SET))(), failing(z.ValueSet(SET).at, -1)(),
                             failing(z.ValueSet, SET, z.ValueSet(z.TypeSet(Type.STRING)))()),
    "maps": lambda: (list(z.ValueMap(MAP, ENTRIES).items()), list(z.ValueMap(MAP, ENTRIES).values(False)),
                     z.ValueMap(MAP, ENTRIES) | ENTRIES, z.ValueMap(MAP, ENTRIES).pop("a"),
                     z.ValueMap(MAP, ENTRIES).get("x", [4]), z.ValueMap(MAP, ENTRIES)["b"]),
    "map failures": lambda: (failing(z.ValueMap(MAP).__getitem__, "x")(), failing(z.ValueMap(MAP).pop, "x")(),
                             failing(z.ValueMap(MAP, ENTRIES).__setitem__, "x", 5)(),
                             failing(z.ValueMap(MAP).popitem)(), failing(z.ValueMap, MAP, [1])(),
                             failing(self_holding_map)()),
    "optionals": lambda: (z.ValueOptional(OPTIONAL, 5).unwrap(), z.ValueOptional(OPTIONAL).get(7),
                          z.ValueOptional(OPTIONAL, "x") == "x", failing(z.ValueOptional(OPTIONAL).unwrap)(),
                          failing(self_holding_optional)()),
    "mats": lambda: (z.ValueMat(MAT).to_tuple(), z.ValueMat(MAT)[1], z.ValueMat(MAT, [[1, 2, 3], [4, 5, 6]])[1, 2],
                     failing(z.ValueMat(MAT).__getitem__, 5)(), failing(z.ValueMat(MAT).__setitem__, 0, [1])(),
                     failing(z.ValueMat(MAT).at, 0, 9)()),
    "keys": lambda: (z.ValueKey.keys(KEY), KEY.to_parent_key().to_club_key(testing.wrap_type("Test::Pets")),
                     z.ValueKey.create(DOG).detail_representation(), KEY == 5, failing(KEY.to_member_key, CAT)(),
                     failing(z.ValueKey.create, DOG, "bad")()),
}


@pytest.mark.parametrize("call", ENTRY_POINTS.values(), ids=ENTRY_POINTS.keys())
def test_repeated_calls_do_not_grow_memory(call):
    assert_no_growth(call, [KEY, DOG, ELEMENTS, ENTRIES])
