"""optional, vector, set, xarray, map and key types: construction, member and derived
types, cast, and the refusal of concept-like elements."""
import pytest

import zlzorun as z
from zlzorun import Type
import _zlzorun_testing as testing

ONE_ELEMENT = [(z.TypeOptional, "optional"), (z.TypeVector, "vector"), (z.TypeSet, "set"),
               (z.TypeXArray, "xarray")]
ELEMENTS = [Type.INT32, Type.VOID, Type.ANY, z.TypeKey(Type.ANY_CONCEPT), z.TypeVector(Type.STRING),
            z.TypeVariant([Type.BOOL, Type.INT64]), z.TypeMap(Type.STRING, Type.INT32)]


@pytest.mark.parametrize("cls, keyword", ONE_ELEMENT, ids=[k for _, k in ONE_ELEMENT])
def test_one_element_containers(cls, keyword):
    for element in ELEMENTS:
        t = cls(element)
        assert type(t) is cls and t.type_code() == keyword
        assert repr(t) == t.representation() == t.description() == f"{keyword}<{element!r}>"
        assert t.element_type() == element and type(t.element_type()) is type(element)
        assert cls(element_type=element) == t and cls(element) is not t
        assert cls.cast(t) == t and type(cls.cast(type=t)) is cls and type(t.cast(t)) is cls
    assert cls.__text_signature__ == "(element_type)"
    with pytest.raises(TypeError):
        cls()
    with pytest.raises(TypeError):
        cls(Type.INT32, Type.INT32)
    with pytest.raises(TypeError):
        cls(type=Type.INT32)


@pytest.mark.parametrize("cls", [z.TypeSet, z.TypeXArray])
def test_set_and_xarray_carry_their_elements_type(cls):
    elements = cls(Type.STRING).elements_type()
    assert type(elements) is z.TypeVector and elements == z.TypeVector(Type.STRING)


def test_map_members_and_derived_types():
    k, e = Type.STRING, z.TypeVector(Type.INT32)
    m = z.TypeMap(k, e)
    assert repr(m) == m.description() == "map<string, vector<int32>>" and m.type_code() == "map"
    assert m.key_type() == k and m.element_type() == e and type(m.element_type()) is z.TypeVector
    assert type(m.keys_type()) is z.TypeSet and m.keys_type() == z.TypeSet(k)
    assert type(m.values_type()) is z.TypeVector and m.values_type() == z.TypeVector(e)
    item = m.item_type()
    assert type(item) is z.TypeTuple and item.types() == [k, e]
    assert m.items_type() == z.TypeVector(item)
    assert z.TypeMap(element_type=e, key_type=k) == m
    assert z.TypeMap.__text_signature__ == "(key_type, element_type)"


def test_container_order_by_code():
    for x in (Type.INT32, Type.STRING, z.TypeKey(Type.ANY_CONCEPT)):
        assert z.TypeOptional(x) < z.TypeVector(x) < z.TypeSet(x) < z.TypeMap(x, x) < z.TypeXArray(x)
    assert z.TypeSet(Type.STRING) == z.TypeSet(Type.STRING) and not z.TypeSet(Type.STRING) != z.TypeSet(Type.STRING)


CONCEPT_LIKE = ["any_concept", "Test::Item", "Test::Shelf"]


@pytest.mark.parametrize("cls, keyword", ONE_ELEMENT, ids=[k for _, k in ONE_ELEMENT])
@pytest.mark.parametrize("refused", CONCEPT_LIKE)
def test_concept_like_elements_are_refused(cls, keyword, refused):
    element = testing.wrap_type(refused)
    with pytest.raises(z.ZorunError) as raised:
        cls(element)
    text = raised.value.args[0]
    assert f":Zorun.Type{cls.__name__[4:]}:TypeErrors:1:expected key<{refused}>, got {refused} [make]." in text
    assert repr(cls(z.TypeKey(element))) == f"{keyword}<key<{refused}>>"


def test_map_refuses_the_key_before_the_element():
    with pytest.raises(z.ZorunError) as raised:
        z.TypeMap(Type.INT32, Type.ANY_CONCEPT)
    assert raised.value.args[0].endswith(":Zorun.TypeMap:TypeErrors:1:expected key<any_concept>, got any_concept [make].")
    with pytest.raises(z.ZorunError) as raised:
        z.TypeMap(testing.wrap_type("Test::Item"), Type.ANY_CONCEPT)
    assert raised.value.args[0].endswith("expected key<Test::Item>, got Test::Item [make].")


def test_arguments_that_are_no_types():
    for make, name in [(lambda: z.TypeVector("int32"), "str"), (lambda: z.TypeMap(1, "x"), "int"),
                       (lambda: z.TypeMap(Type.INT32, "x"), "str"), (lambda: z.TypeOptional.cast(3), "int"),
                       (lambda: z.TypeKey("x"), "str"), (lambda: z.TypeKey.cast(3), "int")]:
        with pytest.raises(RuntimeError) as raised:
            make()
        assert raised.value.args[0] == f"the type must be a Zorun type, not {name}"


@pytest.mark.parametrize("cls, given", [(z.TypeOptional, z.TypeVector(Type.INT32)), (z.TypeVector, Type.INT32),
                                        (z.TypeSet, z.TypeVector(Type.INT32)),
                                        (z.TypeMap, z.TypeSet(Type.INT32)), (z.TypeXArray, Type.ANY),
                                        (z.TypeKey, Type.ANY_CONCEPT)])
def test_cast_refuses_another_kind(cls, given):
    kind = cls.__name__[4:].lower()
    with pytest.raises(z.ZorunError) as raised:
        cls.cast(given)
    assert raised.value.args[0].endswith(f":TypeErrors:110:expected {kind}, got {given!r} [cast].")


def test_nested_element_types_come_back_in_their_classes():
    m = z.TypeMap(Type.STRING, Type.INT32)
    assert type(z.TypeVector(m).element_type()) is z.TypeMap and z.TypeVector(m).element_type() == m
    assert type(z.TypeOptional(z.TypeVector(Type.INT32)).element_type()) is z.TypeVector
    assert type(z.TypeVector(z.TypeKey(Type.ANY_CONCEPT)).element_type()) is z.TypeKey


def test_container_docstrings():
    assert z.TypeOptional.__doc__ == "A class used to represent an optional<element_type> type."
    assert z.TypeMap.__doc__ == "A class used to represent a map<element_type> type."
    assert z.TypeXArray(Type.INT32).element_type.__doc__ == "Return the type."
    assert z.TypeSet(Type.INT32).element_type.__doc__ == "Return the element type."
    assert z.TypeVector.cast.__doc__ == "Return a type vector<element_type> or raise."
    assert z.TypeMap.cast.__doc__ == "Return the type map<key_type, element_type> or raise."
    assert z.TypeMap.key_type.__doc__ == "Return the KeyType."
    assert z.TypeOptional.cast.__text_signature__ == "($self, type)"
    assert not hasattr(z.TypeVector(Type.INT32), "type_name")


@pytest.mark.parametrize("element, flags", [("any_concept", (False, False, True)),
                                            ("Test::Item", (True, False, False)),
                                            ("Test::Shelf", (False, True, False))])
def test_key_types(element, flags):
    e = testing.wrap_type(element)
    k = z.TypeKey(e)
    assert (k.is_concept(), k.is_club(), k.is_any_concept()) == flags
    assert repr(k) == k.description() == f"key<{element}>" and k.type_code() == "key"
    assert k.element_type() == e and type(k.element_type()) is type(e)
    assert z.TypeKey(element_type=e) == k and k.cast(k) == k and type(z.TypeKey.cast(k)) is z.TypeKey
    with pytest.raises(TypeError):
        hash(k)


@pytest.mark.parametrize("element, text", [(Type.INT32, "int32"), (z.TypeKey(Type.ANY_CONCEPT), "key<any_concept>"),
                                           (Type.ANY, "any"), (z.TypeVector(Type.INT32), "vector<int32>")])
def test_key_refuses_other_elements(element, text):
    with pytest.raises(z.ZorunError) as raised:
        z.TypeKey(element)
    assert raised.value.args[0].endswith(
        f":Zorun.TypeKey:TypeErrors:0:expected a concept, a club or any_concept, got {text} [make].")


def test_key_order_sits_between_structures_and_concepts():
    k = z.TypeKey(Type.ANY_CONCEPT)
    assert testing.wrap_type("Test::Point") < k < testing.wrap_type("Test::Item")
    assert z.TypeKey.__doc__ == ("A class used to represent a key<element_type> type where element_type\n"
                                 "is a concept, club or any_concept.")
