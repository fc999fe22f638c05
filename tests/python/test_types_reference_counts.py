"""The type classes' entry points, run many times over on their success and failure
paths (a construction whose core make throws after the object was allocated, a member
sequence that fails half way): neither memory nor the arguments' reference counts may
grow."""
import pytest

import zlzorun as z
from zlzorun import Type
import _zlzorun_testing as testing
from test_reference_counts import assert_no_growth, failing

ELEMENT = z.TypeVector(Type.INT32)
MEMBERS = [Type.STRING, ELEMENT]
COLOR = testing.wrap_type("Test::Color")
POINT = testing.wrap_type("Test::Point")
BOOK = testing.wrap_type("Test::Book")
SHELF = testing.wrap_type("Test::Shelf")


class HalfBroken:
    def __len__(self):
        return 2

    def __getitem__(self, index):
        if index:
            raise KeyError(index)
        return ELEMENT


def fill_descriptors():
    enumeration = z.TypeEnumerationDescriptor("Color", documentation="d")
    enumeration.add_case("Red", "r")
    failing(enumeration.add_case, "Red")()
    structure = z.TypeStructureDescriptor("Point")
    structure.add_field("x", ELEMENT, "doc")
    failing(structure.add_field, "x", ELEMENT)()
    failing(structure.add_field, "type", ELEMENT)()
    failing(structure.add_field, "y", 5)()
    return enumeration.cases(), structure.fields()[0].type(), repr(structure), enumeration.description()


ENTRY_POINTS = {
    "construct": lambda: (z.TypeMap(Type.STRING, ELEMENT).items_type(), z.TypeTuple(MEMBERS).types(),
                          z.TypeVariant(MEMBERS), z.TypeVec(Type.FLOAT, 3).elements_type(),
                          z.TypeMat(Type.DOUBLE, 2, 2), z.TypeKey(Type.ANY_CONCEPT).element_type(),
                          z.TypeSet(ELEMENT).elements_type(), z.TypeBool(1, x=2)),
    "failed constructions": lambda: (failing(z.TypeOptional, Type.ANY_CONCEPT)(),
                                     failing(z.TypeMap, ELEMENT, Type.ANY_CONCEPT)(),
                                     failing(z.TypeTuple, [ELEMENT, 5])(), failing(z.TypeTuple, HalfBroken())(),
                                     failing(z.TypeVariant, [ELEMENT, ELEMENT])(), failing(z.TypeVec, ELEMENT, 3)(),
                                     failing(z.TypeVec, Type.FLOAT, 0)(), failing(z.TypeMat, Type.STRING, 2, 2)(),
                                     failing(z.TypeKey, ELEMENT)(), failing(z.TypeVector.cast, ELEMENT.element_type())()),
    "protocol": lambda: (sorted([ELEMENT, Type.BOOL, POINT, COLOR]), repr(ELEMENT), POINT.description(),
                         ELEMENT == 5, Type.hexdigest(ELEMENT), Type.hexdigest(COLOR, hashing=z.HashMD5().hashing()),
                         failing(Type.BOOL.representation, namespace=None)(), Type.is_sized(POINT),
                         Type.use_blob_id(ELEMENT), COLOR.type_name(), hash(POINT.type_name())),
    "definitions": lambda: (COLOR.cases(), COLOR.query("Red"), COLOR.query("Blue"), failing(COLOR.check, "Blue")(),
                            POINT.fields()[0].default_value(), POINT.check("x"), failing(POINT.check, "z")(),
                            BOOK.parent(), BOOK.is_member(BOOK), SHELF.members(), z.TypeEnumeration.cast(COLOR),
                            failing(z.TypeStructure.cast, COLOR)()),
    "descriptors": fill_descriptors,
}


@pytest.mark.parametrize("call", ENTRY_POINTS.values(), ids=ENTRY_POINTS.keys())
def test_repeated_calls_do_not_grow_memory(call):
    assert_no_growth(call, [ELEMENT, MEMBERS, COLOR, POINT, BOOK, SHELF, Type.STRING, Type.ANY_CONCEPT])
