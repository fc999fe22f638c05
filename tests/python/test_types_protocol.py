"""What every type class shares: type codes, texts, docstrings, the order by code
then runtime id, and the runtime ids themselves (through Type.hexdigest, checked
against hashlib over the ids the format gives)."""
import hashlib
import inspect
import uuid

import pytest

import zlzorun as z
from zlzorun import Type
import _zlzorun_testing as testing

# (attribute of Type, class name, keyword) of the nineteen types without parameters.
PRIMITIVES = [("VOID", "TypeVoid", "void"), ("BOOL", "TypeBool", "bool"), ("UINT8", "TypeUInt8", "uint8"),
              ("UINT16", "TypeUInt16", "uint16"), ("UINT32", "TypeUInt32", "uint32"),
              ("UINT64", "TypeUInt64", "uint64"), ("INT8", "TypeInt8", "int8"), ("INT16", "TypeInt16", "int16"),
              ("INT32", "TypeInt32", "int32"), ("INT64", "TypeInt64", "int64"), ("FLOAT", "TypeFloat", "float"),
              ("DOUBLE", "TypeDouble", "double"), ("BLOB_ID", "TypeBlobId", "blob_id"),
              ("COMMIT_ID", "TypeCommitId", "commit_id"), ("UUID", "TypeUUId", "uuid"),
              ("STRING", "TypeString", "string"), ("BLOB", "TypeBlob", "blob"), ("ANY", "TypeAny", "any"),
              ("ANY_CONCEPT", "TypeAnyConcept", "any_concept")]


def one_of_each_kind():
    """One type object per type code, in code order, with its type_code() text."""
    by_code = {keyword: getattr(Type, attribute) for attribute, _, keyword in PRIMITIVES}
    by_code.update({
        "vec": z.TypeVec(Type.FLOAT, 3), "mat": z.TypeMat(Type.DOUBLE, 2, 2),
        "tuple": z.TypeTuple([Type.INT32, Type.STRING]), "optional": z.TypeOptional(Type.INT32),
        "vector": z.TypeVector(Type.INT32), "set": z.TypeSet(Type.STRING),
        "map": z.TypeMap(Type.STRING, Type.INT64), "xarray": z.TypeXArray(Type.INT32),
        "variant": z.TypeVariant([Type.BOOL, Type.INT64]), "enum": testing.wrap_type("Test::Color"),
        "struct": testing.wrap_type("Test::Point"), "key": z.TypeKey(Type.ANY_CONCEPT),
        "concept": testing.wrap_type("Test::Item"), "club": testing.wrap_type("Test::Shelf"),
    })
    order = ["void", "bool", "uint8", "uint16", "uint32", "uint64", "int8", "int16", "int32", "int64", "float",
             "double", "blob_id", "commit_id", "uuid", "string", "blob", "vec", "mat", "tuple", "optional", "vector",
             "set", "map", "xarray", "any", "variant", "enum", "struct", "key", "concept", "club", "any_concept"]
    return [(code, by_code[code]) for code in order]


KINDS = one_of_each_kind()


def test_every_kind_answers_its_type_code_and_texts():
    assert len(KINDS) == 33
    for code, t in KINDS:
        assert t.type_code() == code
        assert repr(t) == t.representation()
    assert z.TypeMap(Type.STRING, z.TypeVector(Type.INT32)).representation() == "map<string, vector<int32>>"
    assert testing.wrap_type("Test::Color").description() == "{.Red, .Green}:Test::Color"


def test_sorted_orders_mixed_kinds_by_code():
    shuffled = [t for _, t in KINDS[::2]] + [t for _, t in KINDS[1::2]]
    assert [t.type_code() for t in sorted(shuffled)] == [code for code, _ in KINDS]
    assert all(Type.VOID < t for _, t in KINDS[1:]) and all(Type.ANY_CONCEPT > t for _, t in KINDS[:-1])


@pytest.mark.parametrize("code, t", KINDS, ids=[code for code, _ in KINDS])
def test_no_kind_is_hashable_and_none_compares_with_other_objects(code, t):
    with pytest.raises(TypeError):
        hash(t)
    for other in (1, "bool", None, Type.BOOL.type_name()):
        assert (t == other) is False and (t != other) is True
        with pytest.raises(TypeError):
            t < other
    assert t == t and t <= t and t >= t and not t < t


def test_types_built_apart_from_equal_members_compare_equal():
    pairs = [(z.TypeVector(Type.BOOL), z.TypeVector(Type.BOOL)), (z.TypeBool(), Type.BOOL),
             (z.TypeVec(Type.FLOAT, 3), z.TypeVec(Type.FLOAT, 3)),
             (z.TypeTuple([Type.STRING]), z.TypeTuple((Type.STRING,))),
             (testing.wrap_type("Test::Color"), testing.wrap_type("Test::Color"))]
    for a, b in pairs:
        assert a is not b
        assert a == b and b == a and not a != b and a <= b and a >= b and not a < b
    assert z.TypeBool() is not Type.BOOL and not z.TypeBool() != z.TypeBool()
    assert Type.ANY_CONCEPT != Type.ANY and Type.ANY != Type.ANY_CONCEPT


# Runtime ids as the format defines them (MD5 over the canonical stream), computed
# independently; the digest of a type is SHA-1 over these 16 bytes.
KNOWN_RUNTIME_IDS = [
    (Type.BOOL, "626c4538-6035-7d43-fdfc-cd450549c31d"),
    (Type.ANY, "7f27cd44-482d-67ce-4a3a-e80a61b26bed"),
    (Type.DOUBLE, "a44c151b-a6c0-be35-14dd-845c075597fd"),
    (Type.STRING, "433964f2-70d8-6208-f782-3ee877a4776b"),
    (Type.COMMIT_ID, "ee3b5cc4-86db-2239-c63d-c30fd1998ded"),
    (Type.ANY_CONCEPT, "0de7969f-617b-aac3-24fb-64d9b7249fff"),
    (z.TypeVec(Type.FLOAT, 3), "f06ed0e4-7902-caf5-5c1b-7924ca331a66"),
    (z.TypeMat(Type.DOUBLE, 4, 3), "8c07db1e-2bb4-d219-e680-ecf36a32bf7d"),
    (z.TypeTuple([Type.INT8, Type.DOUBLE]), "30a72fa7-bd17-1605-1556-74b9edf09d7e"),
    (z.TypeTuple([]), "ffe51d3e-7d82-9723-7588-704eeddc6ab2"),
    (z.TypeVariant([Type.INT32, Type.STRING]), "6db30e34-0a42-4954-fab0-b3e0856bb82e"),
    (z.TypeOptional(Type.BOOL), "4a53de68-afcc-0481-3900-7953e35b38fe"),
    (z.TypeVector(Type.UINT8), "4d017a11-d500-e98d-3a65-9eaea433c28a"),
    (z.TypeSet(Type.STRING), "86754a50-f617-3d4b-1569-b6e4a0bd6a77"),
    (z.TypeXArray(Type.INT32), "956bbe0a-364b-8434-ef20-abd7ef5812bc"),
    (z.TypeKey(Type.ANY_CONCEPT), "13fcb8fc-30fd-50cb-d8c0-09aa0ad4b2ea"),
    (z.TypeMap(Type.STRING, Type.INT32), "857c53c4-1d3e-5cb2-d08a-d63dc6963d59"),
]
KNOWN_IDS_BY_REPR = {repr(t): uuid.UUID(text).bytes for t, text in KNOWN_RUNTIME_IDS}


@pytest.mark.parametrize("t, runtime_id", KNOWN_RUNTIME_IDS, ids=[repr(t) for t, _ in KNOWN_RUNTIME_IDS])
def test_hexdigest_hashes_exactly_the_runtime_id(t, runtime_id):
    raw = uuid.UUID(runtime_id).bytes
    assert Type.hexdigest(t) == hashlib.sha1(raw).hexdigest()
    assert Type.hexdigest(type=t, hashing=z.HashMD5().hashing()) == hashlib.md5(raw).hexdigest()


def vector_runtime_id(element_id):
    """vector<E>: MD5 over the code byte 21 and the element's runtime id."""
    return hashlib.md5(bytes([21]) + uuid.UUID(element_id).bytes).digest()


def test_within_one_code_types_order_by_runtime_id_bytes():
    elements = [(t, runtime_id) for t, runtime_id in KNOWN_RUNTIME_IDS if t != Type.ANY_CONCEPT]
    vectors = [(z.TypeVector(t), vector_runtime_id(runtime_id)) for t, runtime_id in elements]
    for t, raw in vectors:
        assert Type.hexdigest(t) == hashlib.sha1(raw).hexdigest()
    by_id = [t for t, _ in sorted(vectors, key=lambda pair: pair[1])]
    assert [repr(t) for t in sorted(t for t, _ in vectors)] == [repr(t) for t in by_id]
    assert by_id[0] < by_id[1] and by_id[-1] > by_id[0]


def test_hexdigest_resets_the_given_hasher():
    bool_id = uuid.UUID("626c4538-6035-7d43-fdfc-cd450549c31d").bytes
    hasher = z.HashSHA256().hashing()
    Type.hexdigest(Type.STRING, hashing=hasher)  # leaves other bytes in the hasher
    assert Type.hexdigest(Type.BOOL, hashing=hasher) == hashlib.sha256(bool_id).hexdigest()
    assert hasher.hexdigest() == hashlib.sha256(bool_id).hexdigest()
    assert len(Type.hexdigest(Type.BOOL)) == 40 and Type.hexdigest(Type.BOOL) == Type.hexdigest(z.TypeBool())


def test_namespace_is_keyword_only_and_refuses_none():
    with pytest.raises(TypeError):
        Type.BOOL.representation(namespace=None)
    with pytest.raises(TypeError):
        Type.BOOL.description("x")
    with pytest.raises(TypeError):
        Type.BOOL.representation(name_space=1)
    with pytest.raises(TypeError):
        z.TypeVector(Type.INT32).description(None)
    with pytest.raises(TypeError):
        Type.BLOB.representation(1, 2)
    with pytest.raises(TypeError):
        Type.BLOB.description(1)


def test_protocol_docstrings_and_signatures():
    t = z.TypeVector(Type.INT32)
    assert t.type_code.__doc__ == "Return the type code."
    assert t.runtime_id.__doc__ == "Return the uuid assigned by the runtime."
    assert t.representation.__doc__ == "Return the representation."
    assert t.description.__doc__ == "Return the description."
    assert str(inspect.signature(t.representation)) == "(*, namespace=None)"
    assert str(inspect.signature(Type.BLOB.representation)) == "(*, namespace=None)"
    assert str(inspect.signature(t.type_code)) == "()"
    assert Type.BOOL.type_name.__doc__ == "Return a TypeName."
    assert Type.INT64.type_name.__doc__ == Type.UUID.type_name.__doc__ == "Return A TypeName."
    named = {keyword for _, _, keyword in PRIMITIVES} | {"enum", "struct", "concept", "club"}
    assert {code for code, t in KINDS if hasattr(t, "type_name")} == named


# Runtime ids worked out independently (MD5 over the identity stream, with hashlib).
RUNTIME_IDS = [
    (lambda: Type.BOOL, "626c4538-6035-7d43-fdfc-cd450549c31d"),
    (lambda: Type.ANY, "7f27cd44-482d-67ce-4a3a-e80a61b26bed"),
    (lambda: Type.INT32, "7ac245f8-52de-143e-472a-c9252b40fe01"),
    (lambda: Type.ANY_CONCEPT, "0de7969f-617b-aac3-24fb-64d9b7249fff"),
    (lambda: z.TypeVec(Type.FLOAT, 3), "f06ed0e4-7902-caf5-5c1b-7924ca331a66"),
    (lambda: z.TypeMat(Type.DOUBLE, 4, 3), "8c07db1e-2bb4-d219-e680-ecf36a32bf7d"),
    (lambda: z.TypeMap(Type.STRING, Type.INT32), "857c53c4-1d3e-5cb2-d08a-d63dc6963d59"),
    (lambda: z.TypeSet(Type.STRING), "86754a50-f617-3d4b-1569-b6e4a0bd6a77"),
]


@pytest.mark.parametrize("make, expected", RUNTIME_IDS)
def test_runtime_id_is_a_uuid_value_of_the_type_identity(make, expected):
    runtime_id = make().runtime_id()
    assert type(runtime_id) is z.ValueUUId
    assert str(runtime_id) == expected
    assert uuid.UUID(str(runtime_id)) == uuid.UUID(expected)


def test_type_names_of_primitives_are_in_the_global_name_space():
    name = Type.INT32.type_name()
    assert name.name_space() == z.NameSpace.GLOBAL
