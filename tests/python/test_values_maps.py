"""zlzorun.ValueMap and its three iterators: construction, the dict-like vocabulary,
decoding of keys, elements and defaults, sharing of elements, and iterators over a
map that changes."""
import pytest

import zlzorun as z
from zlzorun import Type
from conversion_support import core_error, decode_error

T = z.TypeMap(Type.STRING, Type.INT64)
OF_SETS = z.TypeMap(Type.STRING, z.TypeSet(Type.INT64))
BY_SETS = z.TypeMap(z.TypeSet(Type.INT64), Type.INT64)


def m(**entries):
    return z.ValueMap(T, entries)


def container_error(error_class, call, *args):
    with pytest.raises(error_class) as raised:
        call(*args)
    return raised.value.args[0].split(":", 1)[1]


def test_construction():
    for empty in (z.ValueMap(T), z.ValueMap(T, None), z.ValueMap(type_map=T)):
        assert len(empty) == 0 and not empty and empty.empty() and repr(empty) == "{}"
    made = z.ValueMap(T, {"b": 2, "a": 1})
    assert list(made) == ["a", "b"] and made.size() == len(made) == 2 and bool(made)
    assert made.type_code() == "map" and made.type() == T and made.type_map() == T
    assert type(made.type_map()) is z.TypeMap and made.description() == "{'a': 1, 'b': 2}:map<string, int64>"
    assert z.ValueMap.__text_signature__ == "(type_map [, initial_value])"


def test_construction_copies_a_map_of_the_same_type_and_refuses_another():
    source = m(a=1)
    copy = z.ValueMap(T, source)
    copy["b"] = 2
    assert list(source) == ["a"] and list(copy) == ["a", "b"]
    cast = z.ValueMap.cast(source)
    cast["c"] = 3
    assert list(source) == ["a", "c"]
    other = z.ValueMap(z.TypeMap(Type.STRING, Type.STRING))
    with pytest.raises(TypeError, match=r"^expect type map<string, int64> for initial_value, got map<string, string>$"):
        z.ValueMap(T, other)


@pytest.mark.parametrize("initial, message", [
    ([("a", 1)], "expected type 'dict', got 'list' while decoding 'P_Zorun_ValueMap.tp_new.map'."),
    ({"a": "x"}, "expected type 'long', got 'str' while decoding 'P_Zorun_ValueMap.tp_new.map.at(0).value.int64'."),
])
def test_construction_decode_errors(initial, message):
    assert decode_error(z.ValueMap, T, initial)[1] == message


def test_item_access_and_assignment():
    values = m(a=1)
    values["b"] = 2
    assert values["b"] == 2 and values.at("a") == 1 and type(values.at("a", encoded=False)) is z.ValueInt64
    del values["a"]
    assert list(values.items()) == [("b", 2)]
    assert values.set("a", 5) is None and values.set(key="a", value=6) is None and values["a"] == 6
    assert values.setdefault("a", 9) is None and values["a"] == 6
    assert values.setdefault("c", 9) is None and values["c"] == 9
    assert "a" in values and "z" not in values and values.contains("a") and not values.contains(key="z")
    assert values.discard("z") is None and values.remove("c") is None and list(values) == ["a", "b"]
    assert values.clear() is None and len(values) == 0


@pytest.mark.parametrize("call, error_class, message", [
    (lambda v: v["x"], KeyError, "Zorun.ValueMap:ContainerErrors:-1:Key 'x' not found [at]."),
    (lambda v: v.at("x"), KeyError, "Zorun.ValueMap:ContainerErrors:-1:Key 'x' not found [at]."),
    (lambda v: v.__delitem__("x"), KeyError, "Zorun.ValueMap:ContainerErrors:-1:Key 'x' not found [remove]."),
    (lambda v: v.remove("x"), KeyError, "Zorun.ValueMap:ContainerErrors:-1:Key 'x' not found [remove]."),
    (lambda v: v.pop("x"), KeyError, "Zorun.ValueMap:ContainerErrors:-1:Key 'x' not found [pop]."),
    (lambda v: v.pop("x", None), KeyError, "Zorun.ValueMap:ContainerErrors:-1:Key 'x' not found [pop]."),
    (lambda v: z.ValueMap(T).pop("x"), IndexError, "Zorun.ValueMap:ContainerErrors:-2:container is empty [pop]."),
    (lambda v: z.ValueMap(T).pop("x", None), IndexError,
     "Zorun.ValueMap:ContainerErrors:-2:container is empty [pop]."),
    (lambda v: z.ValueMap(T).min(), IndexError, "Zorun.ValueMap:ContainerErrors:-2:container is empty [min]."),
    (lambda v: z.ValueMap(T).max(), IndexError, "Zorun.ValueMap:ContainerErrors:-2:container is empty [max]."),
    (lambda v: z.ValueMap(T).popitem(), IndexError,
     "Zorun.ValueMap:ContainerErrors:-2:container is empty [popItem]."),
])
def test_container_errors(call, error_class, message):
    values = m(a=1)
    assert container_error(error_class, call, values).endswith(message)
    assert list(values.items()) == [("a", 1)]


def test_pop_and_get_defaults():
    values = m(a=1, b=2)
    assert values.pop("x", 7) == 7 and z.ValueMap(T).pop("x", 7) == 7 and len(values) == 2
    assert values.pop("a") == 1 and type(values.pop("b", encoded=False)) is z.ValueInt64 and len(values) == 0
    values["a"] = 1
    assert decode_error(values.pop, "a", "seven")[0] == 0 and "a" in values
    assert values.get("x") is None and values.get("x", 7) == 7 and values.get("a", 8) == 1
    # A default given is always decoded, None too.
    assert decode_error(values.get, "x", None)[1] == (
        "expected type 'long', got 'NoneType' while decoding 'checkValue.int64'.")


def test_popitem_takes_the_smallest_entry_and_never_loses_it():
    values = m(b=2, a=1)
    item = values.popitem()
    assert type(item) is z.ValueTuple and item.representation() == "('a', 1)"
    assert list(values.items()) == [("b", 2)]


def test_decoding_order_of_keys_and_elements():
    values = m()
    # set decodes the element first, item assignment the key first.
    assert decode_error(values.set, 1, "v")[1].endswith("'checkValue.int64'.")
    assert decode_error(values.setdefault, 1, "v")[1].endswith("'checkValue.int64'.")
    with pytest.raises(z.ZorunError, match="got 'int' while decoding 'checkValue.string'"):
        values[1] = "v"
    with pytest.raises(z.ZorunError, match="checkValue.string"):
        1 in values
    assert len(values) == 0


def test_min_max_take_their_flag_by_position_or_keyword():
    values = m(b=2, a=1)
    assert values.min() == "a" and values.max() == "b"
    assert type(values.min(False)) is z.ValueString and type(values.max(encoded=False)) is z.ValueString
    with pytest.raises(TypeError):
        values.min(False, False)


def test_update_and_union():
    values = m(a=1, b=2)
    assert values.update({"b": 3, "c": 4}) is None and dict(values.items()) == {"a": 1, "b": 3, "c": 4}
    joined = values | {"a": 9}
    assert type(joined) is z.ValueMap and joined["a"] == 9 and values["a"] == 1
    same = values
    same |= m(d=5)
    assert same is values and values["d"] == 5
    values |= values
    values.update(z.ValueMap.cast(values))
    assert len(values) == 4
    assert decode_error(lambda: values | 5)[1] == "expected type 'dict', got 'int' while decoding 'checkValue.map'."
    other = z.ValueMap(z.TypeMap(Type.STRING, Type.STRING))
    for call in (values.update, values.__or__, values.__ior__, lambda o: values == o):
        assert core_error(call, other)[1:3] == ("TypeErrors", 110)
    with pytest.raises(TypeError):
        {"a": 1} | values


def test_comparison():
    values = m(a=1)
    assert values == {"a": 1} and values != {"a": 2} and values == m(a=1)
    assert m(a=1) < m(a=1, b=2) and m(a=1) <= {"a": 1} and m(b=1) > {"a": 1}
    assert decode_error(lambda: values == 5)[0] == 0


def test_elements_are_shared_and_keys_copied():
    values = z.ValueMap(OF_SETS, {"a": [1]})
    values["a"].add(2)
    values.at("a", encoded=False).add(3)
    next(iter(values.values())).add(4)
    assert values.representation() == "{'a': {1, 2, 3, 4}}"
    element = z.ValueSet(z.TypeSet(Type.INT64), [1])
    values["b"] = element
    element.add(9)
    assert values["b"] == [1, 9]
    by_sets = z.ValueMap(BY_SETS)
    key = z.ValueSet(z.TypeSet(Type.INT64), [1])
    by_sets[key] = 1
    key.add(2)
    by_sets.min().add(3)
    next(iter(by_sets)).add(3)
    assert by_sets.representation() == "{{1}: 1}"


def test_a_map_cannot_hold_itself():
    values = z.ValueMap(z.TypeMap(Type.STRING, Type.ANY))
    for store in (lambda v: values.__setitem__("a", v), lambda v: values.set("a", v),
                  lambda v: values.setdefault("a", v)):
        with pytest.raises(ValueError, match="^a map cannot hold itself$"):
            store(z.ValueAny(values))
    other = z.ValueMap(values.type_map(), {"b": z.ValueAny(values)})
    for update in (values.update, values.__ior__):
        with pytest.raises(ValueError, match="^a map cannot hold itself$"):
            update(other)
    assert len(values) == 0 and len(values | other) == 1
    values["a"] = z.ValueAny(z.ValueMap(values.type_map()))
    assert len(values) == 1


def test_copy_is_independent_and_hash_follows_content():
    values = z.ValueMap(OF_SETS, {"a": [1]})
    copy = values.copy()
    copy["a"].add(2)
    assert values.representation() == "{'a': {1}}"
    assert hash(m(a=1)) == m(a=1).hash() and z.ValueMap(T).hash() == 0


def test_iterators():
    values = m(b=2, a=1)
    for method, expected, kind in [("keys", ["a", "b"], z.ValueMapKeysIter),
                                   ("values", [1, 2], z.ValueMapValuesIter),
                                   ("items", [("a", 1), ("b", 2)], z.ValueMapItemsIter)]:
        iterator = getattr(values, method)()
        assert type(iterator) is kind and iter(iterator) is iterator and list(iterator) == expected
        with pytest.raises(StopIteration):
            next(iterator)
        with pytest.raises(TypeError):
            kind()
    assert [type(x) for x in values.keys(False)] == [z.ValueString] * 2
    assert [tuple(map(type, x)) for x in values.items(encoded=False)] == [(z.ValueString, z.ValueInt64)] * 2
    assert list(iter(values)) == ["a", "b"]


@pytest.mark.parametrize("method, message", [
    ("keys", r"^size changed during iteration$"),
    ("items", r"^size changed during iteration$"),
    ("values", r"^Map changed size during iteration\.$"),
])
def test_a_size_change_stops_the_iterators(method, message):
    values = m(a=1, b=2)
    iterator = getattr(values, method)()
    next(iterator)
    values["a"] = 5
    assert next(iterator) in ("b", 2, ("b", 2))
    values["c"] = 3
    for _ in range(2):
        with pytest.raises(RuntimeError, match=message):
            next(iterator)


def test_an_iterator_survives_its_position_being_removed_and_replaced():
    values = m(a=1, b=2, c=3)
    iterator = values.items()
    assert next(iterator) == ("a", 1)
    del values["b"]
    values["d"] = 4
    assert list(iterator) == [("c", 3), ("d", 4)]


def test_docs_and_signatures():
    assert z.ValueMap.__doc__.startswith("A class used to represent a value of type map<key_type, element_type>.")
    assert z.ValueMap.pop.__text_signature__ == "($self, key, default=None, *, encoded=True)"
    assert z.ValueMap.get.__text_signature__ == "($self, key, default=None)"
    assert z.ValueMap.cast.__doc__.endswith("Return a map or raise.")
    names = [name for name in vars(z.ValueMap) if not name.startswith("__")]
    assert names == ["type_code", "type", "representation", "description", "hash", "type_map", "cast", "copy",
                     "set", "at", "setdefault", "update", "get", "pop", "popitem", "clear", "remove", "discard",
                     "empty", "size", "items", "keys", "values", "min", "max", "contains"]
