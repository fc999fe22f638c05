// Key values: the makers, identity by instance id and instance concept, the
// conversions along the concept tree and to club and any_concept keys with their
// errors, the hierarchical keys and the detailed texts.

#include "../types/TestErrors.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueNumbers.h"

#include <gtest/gtest.h>

namespace Zorun::ValueKeyTests {
namespace {

// Checks keys that carry three things: a key type with its element, an instance id, and the
// concept the instance really belongs to. Conversions replace only the key type, so a converted
// key stays equal to its source and keeps its hash. The texts show this split:
// key<Person>(Student) has the element Person and the instance concept Student, and the part in
// parentheses is left out when both are the same. The tests build a small concept tree and a club
// in the fixture, make keys from it, convert them and compare texts, types and errors.
const std::string KeyComponent = "Zorun.ValueKey";

// The runtime id is computed from the name and the parent in a statement of its own, before the
// name is moved into make. Inside one call the order of arguments is not fixed, so the id could
// otherwise be taken from a name already moved away. A null parent makes a root concept.
std::shared_ptr<TypeConcept> conceptOf(const NameSpace& nameSpace, const std::string& name,
                                       const std::shared_ptr<TypeConcept>& parent = nullptr) {
    TypeName typeName(nameSpace, name);
    const UUId runtimeId = TypeHelper::runtimeIdOfConcept(typeName, parent);
    return TypeConcept::make(std::move(typeName), runtimeId, parent, "");
}

// Takes the id before moving the name, as conceptOf does. The club starts without members; a test
// that needs one calls addMember itself.
std::shared_ptr<TypeClub> clubOf(const NameSpace& nameSpace, const std::string& name) {
    TypeName typeName(nameSpace, name);
    const UUId runtimeId = TypeHelper::runtimeIdOfClub(typeName);
    return TypeClub::make(std::move(typeName), runtimeId, "");
}

// Person <- Student <- Freshman, Animal alone, the club Club, all in the global name space.
class ValueKeyTest : public ::testing::Test {
protected:
    // Members are initialised in the order of declaration, so the name space must stay above the
    // types, and each parent above its child. Moving student above person would pass a parent that
    // is not yet built. The fixture is constructed anew for each test, so a member added to the
    // club in one test is not there in the next.
    const NameSpace global{};
    const std::shared_ptr<TypeConcept> person = conceptOf(global, "Person");
    const std::shared_ptr<TypeConcept> student = conceptOf(global, "Student", person);
    const std::shared_ptr<TypeConcept> freshman = conceptOf(global, "Freshman", student);
    const std::shared_ptr<TypeConcept> animal = conceptOf(global, "Animal");
    const std::shared_ptr<TypeClub> club = clubOf(global, "Club");
    const UUId id{"0a1b2c3d-4e5f-4061-8293-a4b5c6d7e8f9"};
    const std::string idText = "0a1b2c3d-4e5f-4061-8293-a4b5c6d7e8f9";

    // The element of the key type and the instance concept are the same here; the tests get a key
    // where they differ by converting the result.
    std::shared_ptr<ValueKey> keyOf(const std::shared_ptr<TypeConcept>& conceptType, const UUId& instance) const {
        return ValueKey::make(TypeKey::make(conceptType), instance);
    }
};

TEST_F(ValueKeyTest, DefaultKeyHasTheNilIdAndTheInvalidConcept) {
    // No id is given, so Person appears only in the key type, while the instance concept is the
    // invalid one and shows up in parentheses.
    const auto key = ValueKey::make(TypeKey::make(person));
    EXPECT_EQ(key->representation(), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(key->detailTypeRepresentation(), "key<Person>(Invalid)");
    EXPECT_EQ(key->description(), "00000000-0000-0000-0000-000000000000:key<Person>(Invalid)");
    EXPECT_EQ(key->typeConcept(), TypeConcept::invalidConcept());
    // Both UUId hashes are 0, so the hash is the fold constant alone.
    EXPECT_EQ(key->hash(), 0x9e3779b97f4a7c15ull);

    // A club is accepted as element here because no instance concept has to be taken from it. The
    // two default keys are equal although their types are key<Person> and key<Club>, which shows
    // that the key type is no part of the identity.
    const auto otherDefault = ValueKey::make(TypeKey::make(club));
    EXPECT_TRUE(key->equal(otherDefault));
    EXPECT_EQ(key->compare(otherDefault), 1);
    EXPECT_EQ(key->hash(), otherDefault->hash());
}

TEST_F(ValueKeyTest, MakeWithAnIdTakesTheKeysConceptAndRefusesOtherElements) {
    const auto key = keyOf(person, id);
    EXPECT_EQ(key->typeConcept(), person);
    EXPECT_EQ(key->instanceId(), id);
    EXPECT_EQ(key->typeCode(), TypeCode::Key);
    EXPECT_EQ(key->detailTypeRepresentation(), "key<Person>");
    EXPECT_EQ(key->detailRepresentation(), idText + ":key<Person>");
    EXPECT_EQ(key->description(), idText + ":key<Person>");
    EXPECT_EQ(key->representation(), idText);

    // With an id, make takes the instance concept from the element, so an element that is a club
    // or any_concept leaves it nothing to record and is refused.
    EXPECT_ZORUN_ERROR(ValueKey::make(TypeAnyConcept::keyType(), id), KeyComponent, "KeyErrors", 2,
                       "the type any_concept is not a concept [make].");
    EXPECT_ZORUN_ERROR(ValueKey::make(TypeKey::make(club), id), KeyComponent, "KeyErrors", 2,
                       "the type Club is not a concept [make].");
}

TEST_F(ValueKeyTest, MemberKeyIsTheSameInstanceUnderAnotherType) {
    const auto studentKey = keyOf(student, id);
    const auto asPerson = studentKey->toMemberKey(person);
    EXPECT_TRUE(studentKey->equal(asPerson));
    EXPECT_EQ(studentKey->compare(asPerson), 1);
    EXPECT_EQ(studentKey->hash(), asPerson->hash());
    // The instance concept survives the conversion, which is what lets toConceptKey return to
    // key<Student> further down.
    EXPECT_EQ(asPerson->typeConcept(), student);
    EXPECT_EQ(asPerson->instanceId(), id);
    EXPECT_EQ(asPerson->detailTypeRepresentation(), "key<Person>(Student)");
    EXPECT_EQ(asPerson->typeKey()->runtimeId(), TypeKey::make(person)->runtimeId());

    const auto studentType = TypeKey::make(student);
    // This call must simply not throw. The type is kept in a variable because checkType gets a raw
    // pointer, and the same type is used again below.
    studentKey->checkType("Zorun.Caller", "set", studentType.get());
    // The check goes by the key type and not by the instance concept: the instance is a Student,
    // yet key<Person> does not pass for key<Student>.
    EXPECT_ZORUN_ERROR(asPerson->checkType("Zorun.Caller", "set", studentType.get()), "Zorun.Caller", "TypeErrors",
                       110, "expected key<Student>, got key<Person> [set].");

    EXPECT_EQ(asPerson->toConceptKey()->detailTypeRepresentation(), "key<Student>");
    EXPECT_EQ(asPerson->toConceptKey()->typeKey()->runtimeId(), studentType->runtimeId());
}

TEST_F(ValueKeyTest, MemberKeyRefusesAConceptThatIsNoAncestor) {
    const auto personKey = keyOf(person, id);
    // Conversion only goes towards the root. Student is a child of Person and Animal is unrelated,
    // and both give the same code 11.
    EXPECT_ZORUN_ERROR(personKey->toMemberKey(student), KeyComponent, "TypeErrors", 11,
                       "the concept Person is not a descendant of Student.");
    EXPECT_ZORUN_ERROR(personKey->toMemberKey(animal), KeyComponent, "TypeErrors", 11,
                       "the concept Person is not a descendant of Animal.");
    // A concept counts as its own ancestor, so converting to the key's own concept succeeds, and
    // isMember agrees with that below.
    EXPECT_EQ(personKey->toMemberKey(person)->typeKey()->runtimeId(), personKey->typeKey()->runtimeId());
    EXPECT_TRUE(personKey->isMember(person));
    EXPECT_FALSE(personKey->isMember(student));
    // Two steps up the tree, so the check has to follow the parents beyond the direct one.
    EXPECT_TRUE(keyOf(freshman, id)->isMember(person));
}

TEST_F(ValueKeyTest, ParentKeyFollowsTheElementAndNamesItWhenThereIsNone) {
    const auto freshmanKey = keyOf(freshman, id);
    EXPECT_TRUE(freshmanKey->hasParentKey());
    // Each call moves the element one step up while Freshman stays in parentheses: Freshman, then
    // Student, then Person, where hasParentKey turns false.
    const auto asStudent = freshmanKey->toParentKey();
    EXPECT_EQ(asStudent->detailTypeRepresentation(), "key<Student>(Freshman)");
    const auto asPerson = asStudent->toParentKey();
    EXPECT_EQ(asPerson->detailTypeRepresentation(), "key<Person>(Freshman)");
    EXPECT_FALSE(asPerson->hasParentKey());
    // The element Person is what has no parent; the instance concept Freshman has one.
    EXPECT_ZORUN_ERROR(asPerson->toParentKey(), KeyComponent, "TypeErrors", 10, "the concept Person has no parent.");
    // Person is reached in one jump by toMemberKey instead of step by step, and the answer is the
    // same.
    EXPECT_ZORUN_ERROR(keyOf(student, id)->toMemberKey(person)->toParentKey(), KeyComponent, "TypeErrors", 10,
                       "the concept Person has no parent.");
    EXPECT_ZORUN_ERROR(keyOf(person, id)->toParentKey(), KeyComponent, "TypeErrors", 10,
                       "the concept Person has no parent.");

    // Elements outside the concept tree have no parent either, and the message names the element,
    // any_concept or Club, rather than Freshman.
    const auto anyKey = freshmanKey->toAnyConceptKey();
    EXPECT_FALSE(anyKey->hasParentKey());
    EXPECT_ZORUN_ERROR(anyKey->toParentKey(), KeyComponent, "TypeErrors", 10,
                       "the concept any_concept has no parent.");
    // Without this member toClubKey would refuse the key with code 20 and the parent check would
    // not be reached.
    club->addMember(person);
    const auto clubKey = freshmanKey->toClubKey(club);
    EXPECT_FALSE(clubKey->hasParentKey());
    EXPECT_ZORUN_ERROR(clubKey->toParentKey(), KeyComponent, "TypeErrors", 10, "the concept Club has no parent.");
}

TEST_F(ValueKeyTest, ClubKeyAcceptsAMemberAncestorOfTheInstanceConcept) {
    const auto studentKey = keyOf(student, id);
    // The club is still empty at this point, so the same conversion fails here and succeeds after
    // addMember.
    EXPECT_ZORUN_ERROR(studentKey->toClubKey(club), KeyComponent, "TypeErrors", 20,
                       "the concept Student is not a member of club Club.");
    club->addMember(person);
    // Student was never added itself; it is accepted because its parent Person is a member.
    const auto clubKey = studentKey->toClubKey(club);
    EXPECT_EQ(clubKey->detailTypeRepresentation(), "key<Club>(Student)");
    EXPECT_EQ(clubKey->typeConcept(), student);
    EXPECT_TRUE(clubKey->equal(studentKey));
    // Animal has no ancestor in the club, so adding Person does not help it.
    EXPECT_ZORUN_ERROR(keyOf(animal, id)->toClubKey(club), KeyComponent, "TypeErrors", 20,
                       "the concept Animal is not a member of club Club.");

    // The conversion to any_concept asks for no membership or ancestry and keeps the instance
    // concept.
    const auto anyKey = studentKey->toAnyConceptKey();
    EXPECT_EQ(anyKey->detailTypeRepresentation(), "key<any_concept>(Student)");
    EXPECT_EQ(anyKey->typeKey()->runtimeId(), TypeAnyConcept::keyType()->runtimeId());
}

TEST_F(ValueKeyTest, ToKeyConvertsByTheElementOfTheGivenKeyType) {
    // With Student as the member, Freshman enters the club through its direct parent, while Animal
    // stays outside.
    club->addMember(student);
    const auto freshmanKey = keyOf(freshman, id);
    EXPECT_EQ(freshmanKey->toKey(TypeAnyConcept::keyType())->detailTypeRepresentation(),
              "key<any_concept>(Freshman)");
    EXPECT_EQ(freshmanKey->toKey(TypeKey::make(club))->detailTypeRepresentation(), "key<Club>(Freshman)");
    EXPECT_EQ(freshmanKey->toKey(TypeKey::make(person))->detailTypeRepresentation(), "key<Person>(Freshman)");
    // The code tells which conversion toKey chose: 11 comes from the ancestor check of a concept
    // element, 20 from the membership check of a club element.
    EXPECT_ZORUN_ERROR(freshmanKey->toKey(TypeKey::make(animal)), KeyComponent, "TypeErrors", 11,
                       "the concept Freshman is not a descendant of Animal.");
    EXPECT_ZORUN_ERROR(keyOf(animal, id)->toKey(TypeKey::make(club)), KeyComponent, "TypeErrors", 20,
                       "the concept Animal is not a member of club Club.");
}

TEST_F(ValueKeyTest, KeysListTheHierarchyFromTheRoot) {
    const auto freshmanKey = keyOf(freshman, id);
    const auto keys = ValueKey::keys(freshmanKey);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0]->detailTypeRepresentation(), "key<Person>(Freshman)");
    EXPECT_EQ(keys[1]->detailTypeRepresentation(), "key<Student>(Freshman)");
    // The last entry is the very object passed in, not an equal copy; the entries before it are
    // its conversions to the ancestors.
    EXPECT_EQ(keys[2], freshmanKey);
    for (const auto& key : keys) {
        EXPECT_EQ(key->instanceId(), id);
    }
    // An any_concept key has no hierarchy to climb, so the list holds just the key itself.
    const auto anyKey = freshmanKey->toAnyConceptKey();
    const auto alone = ValueKey::keys(anyKey);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0], anyKey);
}

TEST_F(ValueKeyTest, IdentityIsTheInstanceIdThenTheConcept) {
    // The ids differ at opposite ends, so highId is greater from its first byte on.
    const UUId lowId("00000000-0000-0000-0000-000000000001");
    const UUId highId("ff000000-0000-0000-0000-000000000000");
    const auto samePerson = keyOf(person, id);
    const auto sameAnimal = keyOf(animal, id);
    EXPECT_EQ(samePerson->representation(), sameAnimal->representation());
    EXPECT_FALSE(samePerson->equal(sameAnimal));
    // The ids are equal, so the runtime ids of the two concepts decide. The expected result is
    // computed from them because their order follows from derived ids and not from the names. The
    // reverse comparison follows.
    EXPECT_EQ(samePerson->compare(sameAnimal), person->runtimeId().compare(animal->runtimeId()));
    EXPECT_EQ(sameAnimal->compare(samePerson), animal->runtimeId().compare(person->runtimeId()));
    // The instance id decides before the concept.
    EXPECT_EQ(keyOf(person, lowId)->compare(keyOf(animal, highId)), 0);
    EXPECT_EQ(keyOf(animal, highId)->compare(keyOf(person, lowId)), 2);
    // The concept is the same on both sides here, so the 2 comes from the instance ids alone.
    EXPECT_EQ(keyOf(person, highId)->compare(keyOf(person, lowId)), 2);
    EXPECT_TRUE(keyOf(person, id)->equal(samePerson));

    // Against another type there is no error: a key orders after an int32 and is not equal to it.
    EXPECT_EQ(samePerson->compare(ValueInt32::make(1)), 2);
    EXPECT_FALSE(samePerson->equal(ValueInt32::make(1)));
    EXPECT_EQ(samePerson->compare(samePerson), 1);
}

TEST_F(ValueKeyTest, DescriptionWritesTypeNamesFromTheNameSpace) {
    const NameSpace school(UUId("0d5c2a6e-7f11-4b2a-9c3d-4e5f60718293"), "School");
    const auto schoolPerson = conceptOf(school, "Person");
    const auto schoolStudent = conceptOf(school, "Student", schoolPerson);
    // Both concepts lie in School, so the key type and the part in parentheses each have a name
    // whose prefix can be dropped.
    const auto key = keyOf(schoolStudent, id)->toMemberKey(schoolPerson);
    EXPECT_EQ(key->description(), idText + ":key<School::Person>(School::Student)");
    // Names from the given name space lose their prefix, in the element as well as in the instance
    // concept.
    EXPECT_EQ(key->description(school), idText + ":key<Person>(Student)");
    EXPECT_EQ(keyOf(schoolStudent, id)->description(school), idText + ":key<Student>");
    EXPECT_EQ(keyOf(schoolStudent, id)->toAnyConceptKey()->description(school), idText + ":key<any_concept>(Student)");
}

TEST_F(ValueKeyTest, NullOthersAndCastsFail) {
    const auto key = keyOf(person, id);
    EXPECT_ZORUN_ERROR(key->equal(nullptr), KeyComponent, "ContainerErrors", 0, "Unexpected null value [equal].");
    EXPECT_ZORUN_ERROR(key->compare(nullptr), KeyComponent, "ContainerErrors", 0, "Unexpected null value [compare].");
    EXPECT_ZORUN_ERROR(ValueKey::cast(std::shared_ptr<Value>(ValueInt32::make(1))), KeyComponent, "TypeErrors", 110,
                       "expected key, got int32 [cast].");
    const std::shared_ptr<const Value> constant = ValueInt32::make(1);
    EXPECT_ZORUN_ERROR(ValueKey::cast(constant), KeyComponent, "TypeErrors", 110, "expected key, got int32 [cast].");
    // The cast back from the base pointer must give the same object, not a copy.
    const std::shared_ptr<Value> asValue = key;
    EXPECT_EQ(ValueKey::cast(asValue), key);
}

}  // namespace
}  // namespace Zorun::ValueKeyTests
