"""The nineteen classes of types without parameters and the utility class Type."""
import pytest

import zlzorun as z
from zlzorun import Type

from test_types_protocol import PRIMITIVES


@pytest.mark.parametrize("attribute, class_name, keyword", PRIMITIVES, ids=[p[2] for p in PRIMITIVES])
def test_each_primitive_class_stands_for_its_one_type(attribute, class_name, keyword):
    cls = getattr(z, class_name)
    shared = getattr(Type, attribute)
    assert type(shared) is cls and getattr(Type, attribute) is shared
    made = cls()
    assert made is not cls() and made == shared and cls() == cls()
    assert made.type_code() == keyword == repr(made) == made.representation() == made.description()
    assert cls.__doc__ == f"A class used to represent the {keyword} type.\n\nUse the static property Type.{attribute}."
    assert cls.__text_signature__ == "()"
    name = made.type_name()
    assert type(name) is z.TypeName and name.name() == keyword and repr(name) == keyword
    with pytest.raises(TypeError):
        type("Derived", (cls,), {})


def test_constructors_ignore_their_arguments():
    assert z.TypeBool(1, "x", flag=True) == Type.BOOL
    assert type(z.TypeAnyConcept(None)) is z.TypeAnyConcept


def test_attributes_are_set_in_the_documented_order():
    names = [name for name in vars(Type) if name.isupper()]
    assert names == ["VOID", "BOOL", "UINT8", "UINT16", "UINT32", "UINT64", "INT8", "INT16", "INT32", "INT64",
                     "FLOAT", "DOUBLE", "COMMIT_ID", "BLOB_ID", "UUID", "STRING", "BLOB", "ANY", "ANY_CONCEPT"]


def test_primitive_order_follows_the_codes():
    assert Type.BOOL < Type.INT8 and Type.BLOB > Type.STRING and Type.ANY > Type.BLOB
    assert Type.ANY < Type.ANY_CONCEPT and Type.BLOB_ID < Type.COMMIT_ID


def test_type_cannot_be_instantiated():
    with pytest.raises(TypeError):
        Type()
    assert Type.__doc__ == "A utility class to handle type representation.\n\nNote: Not directly instantiable.\n"


def test_utility_docstrings_and_signatures():
    assert Type.hexdigest.__text_signature__ == "($module, type, *, hashing=None)"
    assert Type.decode.__text_signature__ == "($module, blob, definitions, *, stream_codec_instancing=None)"
    assert Type.size_of.__doc__ == "Return the fixed size of the type or raise."
    assert Type.encode.__doc__ == "Return a blob that encodes the type with a StreamBinaryCodec if not\nspecified."


@pytest.mark.parametrize("t, sized", [(Type.VOID, False), (Type.STRING, False), (Type.BLOB, False),
                                      (Type.BOOL, True), (Type.UUID, True), (z.TypeVec(Type.FLOAT, 3), True),
                                      (z.TypeTuple([Type.INT32, Type.DOUBLE]), True), (z.TypeTuple([]), True),
                                      (z.TypeTuple([Type.INT32, Type.STRING]), False),
                                      (z.TypeVector(Type.INT32), False)])
def test_is_sized(t, sized):
    assert Type.is_sized(t) is sized
    assert Type.is_sized(type=t) is sized


@pytest.mark.parametrize("t, uses", [(Type.BLOB_ID, True), (Type.ANY, True), (z.TypeOptional(Type.BLOB_ID), True),
                                     (z.TypeMap(Type.STRING, Type.BLOB_ID), True),
                                     (z.TypeMap(Type.BLOB_ID, Type.STRING), True),
                                     (z.TypeVariant([Type.INT32, Type.BLOB_ID]), True),
                                     (z.TypeVector(z.TypeSet(Type.ANY)), True),
                                     (Type.BLOB, False), (Type.COMMIT_ID, False), (z.TypeVec(Type.INT32, 2), False),
                                     (z.TypeMat(Type.FLOAT, 2, 2), False), (z.TypeKey(Type.ANY_CONCEPT), False)])
def test_use_blob_id(t, uses):
    assert Type.use_blob_id(t) is uses


def test_type_arguments_must_be_types():
    for function, arguments in [(Type.is_sized, (42,)), (Type.use_blob_id, ("bool",)), (Type.hexdigest, (None,)),
                                (Type.encode, (42,))]:
        with pytest.raises(RuntimeError) as raised:
            function(*arguments)
        assert raised.value.args[0] == f"the type must be a Zorun type, not {type(arguments[0]).__name__}"


def test_class_arguments_refuse_none_and_other_objects():
    with pytest.raises(TypeError):
        Type.hexdigest(Type.BOOL, hashing=None)
    with pytest.raises(TypeError):
        Type.hexdigest(Type.BOOL, z.HashMD5().hashing())
    with pytest.raises(TypeError):
        Type.encode(Type.BOOL, stream_codec_instancing=None)
    with pytest.raises(TypeError):
        Type.size_of(Type.BOOL, 5)
    with pytest.raises(TypeError):
        Type.write(Type.BOOL)
    with pytest.raises(TypeError):
        Type.read(1, 2)
    with pytest.raises(TypeError):
        Type.decode(b"\x01", None)
