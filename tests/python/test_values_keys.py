"""zlzorun.ValueKey over the test registry's hierarchy Animal > Mammal > {Dog, Cat} and
the club Pets, whose only member is Mammal: the factory, the conversions between key
types, the key lists, texts, identity and comparison."""
import pytest

import _zlzorun_testing as testing
import zlzorun as z
from conversion_support import core_error

ANIMAL, MAMMAL, DOG, CAT = (testing.wrap_type(f"Test::{name}") for name in ("Animal", "Mammal", "Dog", "Cat"))
PETS = testing.wrap_type("Test::Pets")
ANY_KEY = z.TypeKey(z.Type.ANY_CONCEPT)
U1 = "00000000-0000-0000-0000-000000000001"
NIL = "00000000-0000-0000-0000-000000000000"


def dog_key(instance_id=U1):
    return z.ValueKey.create(DOG, instance_id)


def test_not_instantiable():
    with pytest.raises(TypeError):
        z.ValueKey()
    with pytest.raises(TypeError):
        type("Sub", (z.ValueKey,), {})
    assert z.ValueKey.__doc__ == ("A class used to represent a value of type key<element_type>. Use the static\n"
                                  "factory method create(...).\n\nNote: Not directly instantiable.\n")


def test_create():
    first, second = z.ValueKey.create(DOG), z.ValueKey.create(type_concept=DOG, instance_id=None)
    assert first != second and first.instance_id() != second.instance_id()
    assert dog_key() == dog_key() and hash(dog_key()) == hash(dog_key())
    assert dog_key(z.ValueUUId(U1)).instance_id() == z.ValueUUId(U1) and repr(dog_key()) == U1
    assert dog_key(NIL).instance_id() == z.ValueUUId(NIL)
    assert type(dog_key().instance_id()) is z.ValueUUId
    assert core_error(dog_key, 5) == ("P_Zorun", "P_ZorunDecoderErrors", 0,
                                      "expected type 'str', got 'int' while decoding 'checkValue.uuid'.")
    assert core_error(dog_key, "xyz")[2:] == (1, "The literal xyz is a malformed UUId.")
    for wrong in (PETS, ANY_KEY, "Test::Dog"):
        with pytest.raises(TypeError):
            z.ValueKey.create(wrong)


def test_parents_and_key_lists():
    key = dog_key()
    assert key.has_parent_key()
    parent = key.to_parent_key()
    assert parent.type_concept() == DOG and parent.detail_type_representation() == "key<Test::Mammal>(Test::Dog)"
    assert parent == key and hash(parent) == hash(key)
    keys = z.ValueKey.keys(key)
    assert [k.detail_type_representation() for k in keys] == [
        "key<Test::Dog>", "key<Test::Mammal>(Test::Dog)", "key<Test::Animal>(Test::Dog)"]
    assert all(k == key for k in keys) and keys[0] is not key
    assert key.keys(key=parent) == keys[1:]
    root = parent.to_parent_key()
    assert not root.has_parent_key()
    assert core_error(root.to_parent_key)[1:3] == ("TypeErrors", 10)
    back = root.to_member_key(DOG)
    assert back == key and back.detail_type_representation() == "key<Test::Dog>"
    assert {k.to_concept_key().detail_type_representation() for k in keys} == {"key<Test::Dog>"}
    with pytest.raises(TypeError):
        z.ValueKey.keys()


def test_membership():
    key = dog_key()
    assert [key.is_member(c) for c in (DOG, MAMMAL, ANIMAL, CAT)] == [True, True, True, False]
    assert core_error(key.to_member_key, CAT) == (
        "Zorun.ValueKey", "TypeErrors", 11, "the concept Test::Dog is not a descendant of Test::Cat.")
    with pytest.raises(TypeError):
        key.is_member(PETS)


def test_clubs_and_any_concept():
    key = dog_key()
    club = key.to_club_key(PETS)
    assert club.detail_type_representation() == "key<Test::Pets>(Test::Dog)" and club == key
    assert not club.has_parent_key() and z.ValueKey.keys(club) == [club]
    assert core_error(club.to_parent_key)[1:3] == ("TypeErrors", 10)
    animal = z.ValueKey.create(ANIMAL)
    assert core_error(animal.to_club_key, PETS) == (
        "Zorun.ValueKey", "TypeErrors", 20, "the concept Test::Animal is not a member of club Test::Pets.")
    anything = key.to_any_concept_key()
    assert anything.detail_type_representation() == "key<any_concept>(Test::Dog)" and anything == key


@pytest.mark.parametrize("target, detail", [
    (ANY_KEY, "key<any_concept>(Test::Dog)"),
    (z.TypeKey(PETS), "key<Test::Pets>(Test::Dog)"),
    (z.TypeKey(MAMMAL), "key<Test::Mammal>(Test::Dog)"),
])
def test_to_key(target, detail):
    converted = dog_key().to_key(target)
    assert converted.detail_type_representation() == detail and converted.type_key() == target


def test_to_key_failures():
    animal = z.ValueKey.create(ANIMAL)
    assert core_error(animal.to_key, z.TypeKey(PETS))[2] == 20
    assert core_error(animal.to_key, z.TypeKey(DOG))[2] == 11
    with pytest.raises(TypeError):
        animal.to_key(DOG)


def test_texts_and_types():
    key = dog_key()
    assert key.representation() == U1 and key.detail_representation() == key.description() == U1 + ":key<Test::Dog>"
    assert key.type_code() == "key" and key.type() == key.type_key() and type(key.type_key()) is z.TypeKey
    assert key.type_concept() == DOG and key.to_parent_key().type_key() == z.TypeKey(MAMMAL)


def test_comparison_with_keys_only():
    key = dog_key()
    assert not (key == "x") and key != 5
    for other in ("x", 5):
        with pytest.raises(TypeError):
            key < other
    low, high = dog_key(NIL), z.ValueKey.create(ANIMAL, U1).to_any_concept_key()
    assert low < key and key > low and low <= low and not (low < low)
    assert dog_key() == key.to_parent_key() and z.ValueKey.create(CAT, U1) != key


def test_copy_and_cast_share_the_key():
    key = dog_key()
    assert key.copy() == key and key.copy() is not key
    assert z.ValueKey.cast(key) == key and type(z.ValueKey.cast(value=key)) is z.ValueKey
    assert core_error(z.ValueKey.cast, z.ValueInt8(1))[2:] == (110, "expected key, got int8 [cast].")
    with pytest.raises(RuntimeError, match="^type must be a Zorun value, not int$"):
        z.ValueKey.cast(5)
    assert z.ValueKey.cast.__doc__.endswith("Return a key or raise.")


def test_signatures():
    assert z.ValueKey.create.__text_signature__ == "($module, type_concept, instance_id=None)"
    assert z.ValueKey.keys.__text_signature__ == "($module, key)"
    assert z.ValueKey.to_parent_key.__doc__.endswith("Return a key<parent_concept> or raise.")
