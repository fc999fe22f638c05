"""Concept, club, enumeration and structure types, which only a registry makes (here the
registry of the test module, in the name space Test)."""
import pytest

import zlzorun as z
from zlzorun import Type
import _zlzorun_testing as testing

DEFINITION_CLASSES = [(z.TypeConcept, "concept"), (z.TypeClub, "club"), (z.TypeEnumeration, "enum"),
                      (z.TypeStructure, "struct")]


def defined(text):
    return testing.wrap_type(text)


@pytest.mark.parametrize("cls, kind", DEFINITION_CLASSES, ids=[k for _, k in DEFINITION_CLASSES])
def test_definition_classes_cannot_be_instantiated(cls, kind):
    with pytest.raises(TypeError):
        cls()
    article = "an" if kind == "enum" else "a"
    assert cls.__doc__ == f"A class used to represent {article} {kind} type.\n\nNote: Not directly instantiable.\n"
    assert cls.__text_signature__ is None


@pytest.mark.parametrize("text, cls", [("Test::Item", z.TypeConcept), ("Test::Shelf", z.TypeClub),
                                       ("Test::Color", z.TypeEnumeration), ("Test::Point", z.TypeStructure)])
def test_cast_names_and_texts(text, cls):
    t = defined(text)
    assert type(t) is cls and repr(t) == t.representation() == text
    again = cls.cast(t)
    assert again == t and again is not t and type(t.cast(type=t)) is cls
    name = t.type_name()
    assert repr(name) == text and name.name() == text.split("::")[1] and name == defined(text).type_name()
    with pytest.raises(TypeError):
        hash(t)
    with pytest.raises(RuntimeError) as raised:
        cls.cast(5)
    assert raised.value.args[0] == "the type must be a Zorun type, not int"


@pytest.mark.parametrize("cls, kind, given", [(z.TypeStructure, "struct", "Test::Color"),
                                              (z.TypeEnumeration, "enum", "Test::Point"),
                                              (z.TypeClub, "club", "bool"), (z.TypeConcept, "concept", "Test::Shelf")])
def test_cast_refuses_another_kind(cls, kind, given):
    with pytest.raises(z.ZorunError) as raised:
        cls.cast(defined(given))
    assert raised.value.args[0].endswith(f":Zorun.Type{cls.__name__[4:]}:TypeErrors:110:expected {kind}, "
                                         f"got {given} [cast].")


def test_definition_kinds_order_by_code():
    assert defined("Test::Color") < defined("Test::Point") < defined("Test::Item") < defined("Test::Shelf")
    assert defined("Test::Shelf") < Type.ANY_CONCEPT and defined("Test::Color") > z.TypeVariant([Type.INT32])


def test_concept_parent_and_membership():
    item, book, pen = defined("Test::Item"), defined("Test::Book"), defined("Test::Pen")
    assert item.parent() is None
    assert type(book.parent()) is z.TypeConcept and book.parent() == item
    assert book.is_member(item) and book.is_member(type_concept=book) and not item.is_member(book)
    assert not pen.is_member(item)
    with pytest.raises(TypeError):
        book.is_member(defined("Test::Shelf"))
    with pytest.raises(TypeError):
        book.is_member(Type.ANY_CONCEPT)


def test_club_membership_is_direct_and_follows_the_registry():
    shelf = defined("Test::Shelf")
    assert shelf.is_member(defined("Test::Book")) and not shelf.is_member(defined("Test::Item"))
    assert shelf.members() == [defined("Test::Book")]
    with pytest.raises(TypeError):
        shelf.is_member(shelf)
    crate = defined("Test::Crate")
    assert crate.documentation() == "Holds whatever is put in it."
    if not crate.members():
        assert not crate.is_member(defined("Test::Pen"))
        testing.create_membership("Test::Crate", "Test::Pen")
        testing.create_membership("Test::Crate", "Test::Item")
    members = crate.members()
    ids = [testing.concept_runtime_id(repr(m)) for m in members]
    assert sorted(repr(m) for m in members) == ["Test::Item", "Test::Pen"] and ids == sorted(ids)
    assert crate.is_member(defined("Test::Pen")) and not crate.is_member(defined("Test::Book"))


def test_enumeration_cases_and_lookups():
    color = defined("Test::Color")
    cases = color.cases()
    assert [c.name() for c in cases] == ["Red", "Green"] and [repr(c) for c in cases] == [".Red", ".Green"]
    assert type(cases[0]) is z.TypeEnumerationCase and cases[0] != color.cases()[0]
    assert color.query("Blue") is None and color.query(name="red") is None
    assert color.query("Green").name() == "Green" and color.check("Red").name() == "Red"
    assert color.description() == "{.Red, .Green}:Test::Color" and color.documentation() == ""
    with pytest.raises(z.ZorunError) as raised:
        color.check("Blue")
    assert raised.value.args[0].endswith(
        ":Zorun.TypeEnumeration:TypeErrors:33:the case Blue is not defined for enum Test::Color [].")
    with pytest.raises(TypeError):
        color.query(1)
    with pytest.raises(ValueError):
        color.check("Re\0d")


def test_structure_fields_and_lookups():
    point, scene = defined("Test::Point"), defined("Test::Scene")
    fields = point.fields()
    assert [f.name() for f in fields] == ["x", "y"] and [repr(f) for f in fields] == ["x:int32=0", "y:int32=0"]
    assert fields[0].type() == Type.INT32 and fields[0].default_value() == 0
    assert point.query("z") is None and point.check(field_name="y").name() == "y"
    assert point.is_compact() and not scene.is_compact()
    assert type(scene.fields()[0].type()) is z.TypeVec and scene.fields()[1].default_value() is None
    assert point.description() == "{x:int32=0, y:int32=0}:Test::Point"
    with pytest.raises(z.ZorunError) as raised:
        point.check("z")
    assert raised.value.args[0].endswith(":Zorun.TypeStructure:TypeErrors:41:the field z is not defined in "
                                         "struct Test::Point.")


def test_definition_docstrings():
    assert z.TypeStructure.documentation.__doc__ == "Return The documentation."
    assert z.TypeClub.documentation.__doc__ == "Return the documentation."
    assert z.TypeClub.is_member.__doc__ == "Return True type_concept is a member."
    assert z.TypeConcept.is_member.__text_signature__ == "($self, type_concept)"
    assert z.TypeConcept.cast.__doc__ == "Return a concept or raise."
    assert z.TypeStructure.is_compact.__doc__ == "Return True the type is compact."
    assert [name for name in vars(z.TypeStructure) if not name.startswith("_")] == [
        "type_code", "runtime_id", "representation", "description", "type_name", "documentation", "fields", "cast",
        "query", "check", "is_compact"]
