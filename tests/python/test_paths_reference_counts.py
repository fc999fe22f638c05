"""The path classes' entry points, run many times over on their success and failure
paths: neither memory nor the arguments' reference counts may grow."""
import pytest

import zlzorun as z
import _zlzorun_testing as testing
from test_reference_counts import assert_no_growth, failing

POSITION = z.ValueUUId("00000000-0000-0000-0000-000000000001")
KEY = z.ValueAny(1)
BUILDER = z.Path.from_field("a").index(1)
VIEW = BUILDER.const()
TARGET = testing.decode("Test::Drawer", {"items": [1, 2], "counts": {"a": 1}, "labels": ["x"], "tag": 1})
DEFINITIONS = testing.definitions()
BLOB = testing.Path.from_field("items").index(1).const().encode()
ITEMS = testing.Path.from_field("items")
ENTRY = testing.Path.from_field("counts").entry("a").index(0).const()
ELEMENT = testing.Path.from_field("labels").element(0).const()

ENTRY_POINTS = {
    "building": lambda: (z.Path().unwrap().index(-1).key(KEY).position(POSITION).field("f").entry([1, "x"])
                         .element(2).path(VIEW), z.Path(VIEW), z.Path.from_key(KEY), z.Path.from_position(POSITION),
                         BUILDER / "b", BUILDER / VIEW, VIEW / BUILDER, VIEW / "c", BUILDER == BUILDER.copy(),
                         VIEW != VIEW, repr(BUILDER), BUILDER.const()),
    "building failures": lambda: (failing(z.Path, BUILDER)(), failing(z.Path().key, object())(),
                                  failing(z.Path().position, "x")(), failing(z.Path().field, "a\0")(),
                                  failing(lambda: BUILDER / "a\0")(), failing(lambda: BUILDER / 1)(),
                                  failing(lambda: BUILDER < BUILDER)(), failing(hash, VIEW)()),
    "reading and assigning": lambda: (ITEMS.const().at(TARGET), ITEMS.copy().index(0).const().at(TARGET),
                                      ITEMS.copy().index(0).const().set(TARGET, 5),
                                      testing.Path.from_field("tag").const().set(TARGET, "t"),
                                      ENTRY.patch(TARGET, "a"), ELEMENT.patch(TARGET, "x"),
                                      ITEMS.const().is_applicable(TARGET), ITEMS.copy().index(0).const()
                                      .check_type(testing.wrap_type("Test::Drawer"))),
    "reading and assigning failures": lambda: (failing(ITEMS.copy().index(7).const().at, TARGET)(),
                                               failing(testing.Path.from_field("counts").key("q").const().at,
                                                       TARGET)(),
                                               failing(ITEMS.copy().index(0).const().set, TARGET, "x")(),
                                               failing(ITEMS.const().at, 5)(), failing(ELEMENT.set, TARGET, "x")(),
                                               failing(ITEMS.const().patch, TARGET, [1])(),
                                               failing(ITEMS.const().check_type, 1)(),
                                               failing(testing.Path.from_field("tag").const().set, TARGET,
                                                       TARGET)()),
    "inspecting": lambda: (VIEW.components()[0].value(), VIEW.components()[1].value(False), VIEW.ancestors(),
                           VIEW.parent(), VIEW.to_component(1), VIEW.from_component(1), VIEW.last_component(),
                           VIEW.last_component_value(encoded=False), VIEW.regularized(), VIEW.has_prefix(VIEW),
                           ENTRY.entry_key_info().key(), ENTRY.entry_key_info().map_path(),
                           ELEMENT.element_info().element_path(), ELEMENT.element_info().index(),
                           repr(VIEW.components()[0])),
    "inspecting failures": lambda: (failing(z.Path().const().parent)(), failing(VIEW.to_component, 9)(),
                                    failing(VIEW.element_info)(), failing(VIEW.entry_key_info)(),
                                    failing(z.Path().const().last_component_value)()),
    "encoding": lambda: (VIEW.encode(), testing.Path.decode(BLOB, DEFINITIONS),
                         failing(testing.Path.decode, testing.ValueBlob(b"\x02" + bytes(7)), DEFINITIONS)(),
                         failing(VIEW.write)(), failing(VIEW.encode, stream_codec_instancing=None)()),
}


@pytest.mark.parametrize("call", ENTRY_POINTS.values(), ids=ENTRY_POINTS.keys())
def test_repeated_calls_do_not_grow_memory(call):
    assert_no_growth(call, [POSITION, KEY, BUILDER, VIEW, TARGET, DEFINITIONS, BLOB, ENTRY, ELEMENT])
