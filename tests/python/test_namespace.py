"""zlzorun.NameSpace (a value compared by uuid alone), zlzorun.KeyHelper and
zlzorun.KeyNamer."""
import pytest

import zlzorun as z

UUID_A = "00000000-0000-0000-0000-0000000000a1"
UUID_B = "00000000-0000-0000-0000-0000000000b2"


def name_space(uuid, name):
    return z.NameSpace(z.ValueUUId(uuid), name)


@pytest.mark.parametrize("name, uuid", [
    ("2Shop", UUID_A), ("", UUID_A), ("my-shop", UUID_A), ("", None), ("Sh op", UUID_A), ("_shop", UUID_A),
    ("Caf\u00e9", UUID_A)])
def test_constructor_refuses_a_bad_identifier_before_the_uuid(name, uuid):
    with pytest.raises(RuntimeError) as raised:
        z.NameSpace(z.ValueUUId(uuid) if uuid else z.ValueUUId(), name)
    assert str(raised.value) == f"the identifier '{name}' is not a valid for a namespace."


def test_constructor_refuses_the_nil_uuid():
    with pytest.raises(RuntimeError) as raised:
        z.NameSpace(z.ValueUUId(), "Shop")
    assert str(raised.value) == "the uuid of the namespace is invalid."


@pytest.mark.parametrize("args, kwargs", [
    ((UUID_A, "Shop"), {}), ((None, "Shop"), {}), ((), {}), ((z.ValueUUId(UUID_A),), {}),
    ((z.ValueUUId(UUID_A), b"Shop"), {}), ((z.ValueUUId(UUID_A), None), {}),
    ((), {"id": z.ValueUUId(UUID_A), "name": "Shop"})])
def test_constructor_argument_errors_are_type_errors(args, kwargs):
    with pytest.raises(TypeError):
        z.NameSpace(*args, **kwargs)


def test_keywords_and_accessors():
    shop = z.NameSpace(name="Shop_2", uuid=z.ValueUUId(UUID_A))
    assert shop.name() == "Shop_2" and type(shop.uuid()) is z.ValueUUId and shop.uuid() == z.ValueUUId(UUID_A)
    assert repr(shop) == "Shop_2::"


def test_global_is_the_nil_uuid_with_an_empty_name():
    assert repr(z.NameSpace.GLOBAL) == "::"
    assert z.NameSpace.GLOBAL.name() == "" and z.NameSpace.GLOBAL.uuid() == z.ValueUUId()


def test_uuid_alone_decides_equality_hash_and_order():
    a, a_renamed, b = name_space(UUID_A, "Shop"), name_space(UUID_A, "Other"), name_space(UUID_B, "Shop")
    assert a == a_renamed and hash(a) == hash(a_renamed) and len({a, a_renamed}) == 1
    assert a != b and not (a == b)
    assert (a < b, a <= b, a > b, a >= b) == (True, True, False, False)
    assert (a <= a_renamed, a >= a_renamed, a < a_renamed) == (True, True, False)
    assert z.NameSpace.GLOBAL < a
    assert sorted([b, z.NameSpace.GLOBAL, a]) == [z.NameSpace.GLOBAL, a, b]


def test_comparing_with_another_class_is_not_implemented():
    shop = name_space(UUID_A, "Shop")
    assert shop.__eq__("Shop::") is NotImplemented
    assert (shop == "Shop::") is False and shop != "Shop::"
    with pytest.raises(TypeError):
        shop < "Shop::"


def test_hash_is_the_uuid_hash():
    # The first eight bytes XOR the last eight, read little-endian, as a signed hash.
    uuid = "01020304-0506-0708-1112-131415161718"
    raw = bytes.fromhex(uuid.replace("-", ""))
    folded = int.from_bytes(raw[:8], "little") ^ int.from_bytes(raw[8:], "little")
    expected = folded - (1 << 64) if folded >= 1 << 63 else folded
    assert hash(name_space(uuid, "Shop")) == (1 if expected == -1 else expected)


def test_docs_and_signatures():
    assert z.NameSpace.__doc__ == "A class used to describe a namespace.\n"
    assert z.NameSpace.__text_signature__ == "(uuid, name)"
    assert z.NameSpace.uuid.__doc__ == "Return the uuid." and z.NameSpace.name.__text_signature__ == "($self)"
    assert z.KeyHelper.__doc__ == ("A class used to collect keys, attachments and missing attachments for a key.\n\n"
                                   "Note: Not directly instantiable.\n")
    assert z.KeyHelper.attachments.__text_signature__ == "($module, type, definitions)"
    assert z.KeyHelper.collect_keys.__doc__ == "Return a set of key."
    assert z.KeyNamer.__doc__ == "A class used to get a name for a key from available attachments."
    assert z.KeyNamer.__text_signature__ == "(definitions)"
    assert z.KeyNamer.smart_name.__text_signature__ == "($self, key, attachment_getting)"


def test_key_helper_is_not_instantiable():
    with pytest.raises(TypeError):
        z.KeyHelper()


def test_key_helper_attachments_unwraps_the_type_after_parsing():
    view = z.Definitions().const()
    with pytest.raises(RuntimeError) as raised:
        z.KeyHelper.attachments(5, view)
    assert str(raised.value) == "the type must be a Zorun type, not int"
    with pytest.raises(TypeError):
        z.KeyHelper.attachments(5, None)
    assert z.KeyHelper.attachments(type=z.Type.ANY_CONCEPT, definitions=view) == []


def test_key_helper_and_namer_refuse_objects_of_other_classes():
    view = z.Definitions().const()
    namer = z.KeyNamer(definitions=view)
    for call in [lambda: z.KeyHelper.collect_keys(z.Type.INT32, None),
                 lambda: z.KeyHelper.missing_attachments(z.ValueInt32(1), None),
                 lambda: namer.name(None, None), lambda: namer.smart_name(5, None),
                 lambda: z.KeyNamer(None), lambda: z.KeyNamer()]:
        with pytest.raises(TypeError):
            call()


@pytest.fixture
def key_store():
    """The test module's store: Person > Employee, the naming attachment "name" keyed
    by Person, and the name "Ann" stored for one employee."""
    import _zlzorun_testing as testing
    view, store, person, employee, ann, nobody = testing.key_store()
    return testing, view, store, person, employee, ann, nobody


def test_key_namer_finds_the_name_through_the_ancestors(key_store):
    testing, view, store, _, _, ann, nobody = key_store
    namer = testing.KeyNamer(view)
    assert namer.name(ann, store) is None
    assert namer.smart_name(key=ann, attachment_getting=store) == "Ann"
    assert namer.smart_name(nobody, store) is None


def test_key_helper_collects_the_keys_of_a_concept_and_its_descendants(key_store):
    testing, _, store, person, employee, ann, _ = key_store
    keys = testing.KeyHelper.collect_keys(type_key=z.TypeKey(person), attachment_getting=store)
    assert type(keys) is testing.ValueSet and len(keys) == 1
    (key,) = list(keys)
    assert key.type() == z.TypeKey(person) and key.instance_id() == ann.instance_id()
    assert len(testing.KeyHelper.collect_keys(z.TypeKey(employee), store)) == 0


def test_key_helper_missing_attachments_is_empty_when_every_document_is_there(key_store):
    testing, _, store, _, _, ann, _ = key_store
    assert testing.KeyHelper.missing_attachments(key=ann, attachment_getting=store) == []
