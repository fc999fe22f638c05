/*
 * Tests for the types composed of other types: key, optional, vector, set, xarray, map, tuple,
 * variant, vec and mat. Each is built by a static make that checks its element types first and
 * throws a coded error when one is unfit. A composed type prints its elements inside its own text
 * and passes the requested namespace down to them. Its runtime id follows from its structure, so
 * the tests compare ids where equal types are built separately. The fixture supplies a concept, a
 * club and a structure, which are the elements that need a Definitions object.
 */
#include "TestErrors.h"
#include "TestNameSpaces.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeEnumerationDescriptor.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureDescriptor.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/types/Zorun_TypeVec.h"

#include <gtest/gtest.h>

namespace Zorun {
namespace {

using Testing::Geo;

// GoogleTest constructs the fixture anew for each TEST_F, so the initializers below run again
// before every test body.
class ContainerTypesTest : public ::testing::Test {
protected:
    // Must stay the first member: members are initialized in declaration order, and person, fleet
    // and point call into definitions from their initializers.
    const std::shared_ptr<Definitions> definitions = Definitions::make();
    const std::shared_ptr<TypeConcept> person = definitions->createConcept(Geo, "Person", "");
    const std::shared_ptr<TypeClub> fleet = definitions->createClub(Geo, "Fleet", "");
    // The lambda runs at once, which lets a const member be built in several steps: the descriptor
    // gets its field before the structure is created from it.
    const std::shared_ptr<TypeStructure> point = [this] {
        const auto descriptor = TypeStructureDescriptor::make("Point", "");
        descriptor->addField("x", TypeDouble::instance(), "");
        return definitions->createStructure(Geo, descriptor);
    }();
    // Held as the base Type so that both fit the initializer lists of tuples and variants and
    // compare directly with the elements those return.
    const std::shared_ptr<Type> int32 = TypeInt32::instance();
    const std::shared_ptr<Type> string = TypeString::instance();
};

TEST_F(ContainerTypesTest, ElementContainersPrintTheirKeywordAndElement) {
    EXPECT_EQ(TypeVector::make(TypeUInt8::instance())->representation(), "vector<uint8>");
    EXPECT_EQ(TypeOptional::make(TypeSet::make(string))->representation(), "optional<set<string>>");
    EXPECT_EQ(TypeXArray::make(int32)->description(), "xarray<int32>");
    const auto keyType = TypeKey::make(person);
    EXPECT_EQ(keyType->representation(), "key<Geo::Person>");
    // The namespace reaches the element: relative to Geo, the inner Geo::Person shortens to Person
    // while the keyword stays.
    EXPECT_EQ(keyType->representation(Geo), "key<Person>");
    EXPECT_EQ(keyType->description(Geo), "key<Person>");
    const auto points = TypeVector::make(point);
    EXPECT_EQ(points->representation(), "vector<Geo::Point>");
    EXPECT_EQ(points->representation(Geo), "vector<Point>");
    EXPECT_EQ(points->description(), points->representation());
}

TEST_F(ContainerTypesTest, ElementContainersRefuseConceptLikeElementsAndKeysAcceptOnlyThem) {
    // A concept, a club or any_concept cannot be an element by itself; it has to be wrapped in a
    // key. The message names that wrapped form as the expected type, and the error carries code 1.
    EXPECT_ZORUN_ERROR(TypeOptional::make(person), "Zorun.TypeOptional", "TypeErrors", 1,
                       "expected key<Geo::Person>, got Geo::Person [make].");
    EXPECT_ZORUN_ERROR(TypeVector::make(fleet), "Zorun.TypeVector", "TypeErrors", 1,
                       "expected key<Geo::Fleet>, got Geo::Fleet [make].");
    EXPECT_ZORUN_ERROR(TypeSet::make(TypeAnyConcept::instance()), "Zorun.TypeSet", "TypeErrors", 1,
                       "expected key<any_concept>, got any_concept [make].");
    EXPECT_ZORUN_ERROR(TypeXArray::make(person), "Zorun.TypeXArray", "TypeErrors", 1,
                       "expected key<Geo::Person>, got Geo::Person [make].");
    // The rule for keys is the reverse: only concept-like types are accepted, and others fail with
    // code 0. A key is not concept-like itself, so a key of a key is refused too.
    EXPECT_ZORUN_ERROR(TypeKey::make(string), "Zorun.TypeKey", "TypeErrors", 0,
                       "expected a concept, a club or any_concept, got string [make].");
    EXPECT_ZORUN_ERROR(TypeKey::make(TypeKey::make(person)), "Zorun.TypeKey", "TypeErrors", 0,
                       "expected a concept, a club or any_concept, got key<Geo::Person> [make].");
    // Once wrapped in a key, the same types pass. The plain any type needs no wrapping, unlike
    // any_concept, and optionals may nest.
    EXPECT_NO_THROW(TypeOptional::make(TypeKey::make(person)));
    EXPECT_NO_THROW(TypeVector::make(TypeKey::make(TypeAnyConcept::instance())));
    EXPECT_NO_THROW(TypeSet::make(TypeAny::instance()));
    EXPECT_NO_THROW(TypeOptional::make(TypeOptional::make(TypeVoid::instance())));
    const auto clubKey = TypeKey::make(fleet);
    EXPECT_TRUE(clubKey->isClub());
    EXPECT_FALSE(clubKey->isConcept());
    EXPECT_FALSE(clubKey->isAnyConcept());
    EXPECT_TRUE(TypeKey::make(person)->isConcept());
}

TEST_F(ContainerTypesTest, SetsAndXArraysCarryTheVectorOfTheirElement) {
    // A set and an xarray each expose a vector type for their elements. Its runtime id equals that
    // of a vector made directly, so both can be treated as the same type.
    const auto vectorId = TypeVector::make(int32)->runtimeId();
    EXPECT_EQ(TypeSet::make(int32)->elementsType()->runtimeId(), vectorId);
    EXPECT_EQ(TypeXArray::make(int32)->elementsType()->runtimeId(), vectorId);
    EXPECT_EQ(TypeXArray::make(int32)->elementsType()->representation(), "vector<int32>");
    // Unlike the id comparisons above, this one compares pointers: vectorOfAny returns one shared
    // object.
    EXPECT_EQ(TypeVector::vectorOfAny(), TypeVector::vectorOfAny());
    EXPECT_EQ(TypeVector::vectorOfAny()->representation(), "vector<any>");
    EXPECT_EQ(TypeVector::vectorOfAny()->elementType(), TypeAny::instance());
}

TEST_F(ContainerTypesTest, CastsReturnTheSameObjectOrNameTheExpectedKind) {
    const std::shared_ptr<Type> set = TypeSet::make(int32);
    EXPECT_EQ(TypeSet::cast(set), set);
    // A set carries a vector type but is not one, so casting between the two fails in both
    // directions.
    EXPECT_ZORUN_ERROR(TypeVector::cast(set), "Zorun.TypeVector", "TypeErrors", 110,
                       "expected vector, got set<int32> [cast].");
    const std::shared_ptr<Type> vector = TypeVector::make(int32);
    EXPECT_ZORUN_ERROR(TypeSet::cast(vector), "Zorun.TypeSet", "TypeErrors", 110,
                       "expected set, got vector<int32> [cast].");
    EXPECT_ZORUN_ERROR(TypeKey::cast(int32), "Zorun.TypeKey", "TypeErrors", 110, "expected key, got int32 [cast].");
    EXPECT_ZORUN_ERROR(TypeOptional::cast(int32), "Zorun.TypeOptional", "TypeErrors", 110,
                       "expected optional, got int32 [cast].");
    EXPECT_ZORUN_ERROR(TypeXArray::cast(int32), "Zorun.TypeXArray", "TypeErrors", 110,
                       "expected xarray, got int32 [cast].");
    // A variant with one member prints as that member alone, so the message below says "got int32"
    // although the refused type is a variant.
    const std::shared_ptr<Type> variant = TypeVariant::make({int32});
    EXPECT_ZORUN_ERROR(TypeTuple::cast(variant), "Zorun.TypeTuple", "TypeErrors", 110,
                       "expected tuple, got int32 [cast].");
    EXPECT_ZORUN_ERROR(TypeVariant::cast(set), "Zorun.TypeVariant", "TypeErrors", 110,
                       "expected variant, got set<int32> [cast].");
    EXPECT_ZORUN_ERROR(TypeMap::cast(set), "Zorun.TypeMap", "TypeErrors", 110,
                       "expected map, got set<int32> [cast].");
    const std::shared_ptr<Type> vec = TypeVec::make(TypeFloat::instance(), 3);
    EXPECT_ZORUN_ERROR(TypeMat::cast(vec), "Zorun.TypeMat", "TypeErrors", 110,
                       "expected mat, got vec<float, 3> [cast].");
    EXPECT_ZORUN_ERROR(TypeVec::cast(set), "Zorun.TypeVec", "TypeErrors", 110,
                       "expected vec, got set<int32> [cast].");
    EXPECT_EQ(TypeVec::cast(vec), vec);
}

TEST_F(ContainerTypesTest, MapsCarryTheirEntryKeyAndValueTypes) {
    const auto map = TypeMap::make(string, TypeDouble::instance());
    EXPECT_EQ(map->representation(), "map<string, double>");
    EXPECT_EQ(map->description(), "map<string, double>");
    // The four derived types follow from key and value: an item is a tuple of both, the items are
    // a vector of such tuples, the keys form a set and the values a vector.
    EXPECT_EQ(map->itemType()->representation(), "tuple<string, double>");
    EXPECT_EQ(map->itemsType()->representation(), "vector<tuple<string, double>>");
    EXPECT_EQ(map->keysType()->representation(), "set<string>");
    EXPECT_EQ(map->valuesType()->representation(), "vector<double>");
    // The derived types have the same runtime ids as types built by hand from the same parts, so
    // they are interchangeable wherever ids are compared.
    EXPECT_EQ(map->itemType()->runtimeId(), TypeTuple::make({string, TypeDouble::instance()})->runtimeId());
    EXPECT_EQ(map->keysType()->runtimeId(), TypeSet::make(string)->runtimeId());
    EXPECT_EQ(map->valuesType()->runtimeId(), TypeVector::make(TypeDouble::instance())->runtimeId());
    EXPECT_EQ(map->itemsType()->runtimeId(), TypeVector::make(map->itemType())->runtimeId());
    // Key and value have fixed roles: swapping them gives another runtime id as well as another
    // text.
    const auto swapped = TypeMap::make(TypeDouble::instance(), string);
    EXPECT_NE(swapped->runtimeId(), map->runtimeId());
    EXPECT_EQ(swapped->representation(), "map<double, string>");
    EXPECT_EQ(TypeMap::make(TypeKey::make(person), TypeVector::make(string))->representation(Geo),
              "map<key<Person>, vector<string>>");
    EXPECT_TRUE(TypeMap::make(TypeUInt8::instance(), string)->hasPrimitiveKeyAndElement());
    // Both sides must be primitive; a primitive key with a vector as value gives false.
    EXPECT_FALSE(TypeMap::make(TypeUInt8::instance(), TypeVector::make(string))->hasPrimitiveKeyAndElement());
}

TEST_F(ContainerTypesTest, MapsRefuseAConceptLikeKeyBeforeAConceptLikeElement) {
    // The key is fine here, so the error comes from the check on the element.
    EXPECT_ZORUN_ERROR(TypeMap::make(string, person), "Zorun.TypeMap", "TypeErrors", 1,
                       "expected key<Geo::Person>, got Geo::Person [make].");
    // Both arguments are unfit, but the message names the club given as key, so the key is checked
    // first. Swapping the checks would change the reported type.
    EXPECT_ZORUN_ERROR(TypeMap::make(fleet, person), "Zorun.TypeMap", "TypeErrors", 1,
                       "expected key<Geo::Fleet>, got Geo::Fleet [make].");
    EXPECT_NO_THROW(TypeMap::make(TypeKey::make(person), string));
}

TEST_F(ContainerTypesTest, TuplesKeepTheirMembersInOrder) {
    // A tuple may be empty, unlike a variant, which needs at least one member.
    const auto empty = TypeTuple::make({});
    EXPECT_EQ(empty->representation(), "tuple<>");
    EXPECT_EQ(empty->description(), "tuple<>");
    // Members may repeat in a tuple, which a variant refuses.
    const auto pair = TypeTuple::make({int32, int32});
    EXPECT_EQ(pair->types().size(), 2u);
    // make(type, count) is shorthand for listing the type count times: count 2 gives the id of
    // {int32, int32}, and count 0 gives the id of the empty tuple.
    EXPECT_EQ(pair->runtimeId(), TypeTuple::make(int32, 2)->runtimeId());
    EXPECT_EQ(TypeTuple::make(int32, 0)->runtimeId(), empty->runtimeId());
    const auto withStructure = TypeTuple::make({int32, point});
    EXPECT_EQ(withStructure->representation(), "tuple<int32, Geo::Point>");
    EXPECT_EQ(withStructure->representation(Geo), "tuple<int32, Point>");
    EXPECT_NO_THROW(TypeTuple::make({string, TypeKey::make(person)}));
    // Members are checked from left to right: fleet at index 1 is reported before person at index
    // 2.
    EXPECT_ZORUN_ERROR(TypeTuple::make({string, fleet, person}), "Zorun.TypeTuple", "TypeErrors", 1,
                       "expected key<Geo::Fleet>, got Geo::Fleet [make].");
    // The counted overload applies the same element check.
    EXPECT_ZORUN_ERROR(TypeTuple::make(person, 2), "Zorun.TypeTuple", "TypeErrors", 1,
                       "expected key<Geo::Person>, got Geo::Person [make].");
    const std::shared_ptr<Type> asType = pair;
    EXPECT_EQ(TypeTuple::cast(asType), pair);
}

TEST_F(ContainerTypesTest, VariantsPrintMembersWithBarsAndDescribeThemAsAVariant) {
    const auto variant = TypeVariant::make({int32, string});
    // A variant is the case where the two texts differ: representation joins the members with
    // bars, description uses the keyword form. Other containers in these tests print both alike.
    EXPECT_EQ(variant->representation(), "int32|string");
    EXPECT_EQ(variant->description(), "variant<int32, string>");
    EXPECT_EQ(TypeVariant::make({int32, point})->description(Geo), "variant<int32, Point>");
    // The index counts from zero in declaration order, so string in {int32, string} is 1. With at
    // most 256 members the highest index is 255, which still fits std::uint8_t. An absent type
    // gives std::nullopt.
    EXPECT_EQ(variant->indexOf(string), std::optional<std::uint8_t>(1));
    EXPECT_EQ(variant->indexOf(TypeBool::instance()), std::nullopt);
    // The order of the members is part of the identity: the same two types in reverse make a
    // different variant.
    EXPECT_NE(TypeVariant::make({string, int32})->runtimeId(), variant->runtimeId());
    const auto withVector = TypeVariant::make({TypeVector::make(int32), string});
    // The vector passed in comes from its own make call, so the lookup finds an equal type without
    // being given the stored pointer.
    EXPECT_TRUE(withVector->contains(TypeVector::make(int32)));
    EXPECT_FALSE(withVector->contains(TypeVector::make(string)));
}

TEST_F(ContainerTypesTest, VariantsSortMembersByCodeOnDemand) {
    const auto variant = TypeVariant::make({string, int32, TypeBool::instance()});
    const auto& sorted = variant->sortedTypes();
    // ASSERT rather than EXPECT, so that a wrong size ends the test before the indexing below
    // reads past the end.
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0], TypeBool::instance());
    EXPECT_EQ(sorted[1], int32);
    EXPECT_EQ(sorted[2], string);
    // The addresses are compared: a second call returns the same vector, so a reference taken
    // earlier still refers to the current result.
    EXPECT_EQ(&variant->sortedTypes(), &sorted);
    // Sorting leaves the declared order alone; string is still the first member, as indexOf and
    // the printed text require.
    EXPECT_EQ(variant->types()[0], string);
}

TEST_F(ContainerTypesTest, VariantsAcceptOneTo256DistinctMembers) {
    EXPECT_ZORUN_ERROR(TypeVariant::make({}), "Zorun.TypeVariant", "TypeErrors", 70,
                       "a variant expect at least on type.");
    std::vector<std::shared_ptr<Type>> members;
    // The size is part of a vec's identity, so vec<uint8, 0> to vec<uint8, 256> are 257 distinct
    // types. The list therefore breaks the size limit without containing a duplicate.
    for (std::uint64_t size = 0; size < 257; ++size) {
        members.push_back(TypeVec::make(TypeUInt8::instance(), size));
    }
    EXPECT_ZORUN_ERROR(TypeVariant::make(members), "Zorun.TypeVariant", "TypeErrors", 71,
                       "variant types are limited to 256, got 257 .");
    // Dropping one member leaves exactly 256, the largest count that is accepted.
    members.pop_back();
    EXPECT_EQ(TypeVariant::make(members)->types().size(), 256u);
    EXPECT_ZORUN_ERROR(TypeVariant::make({int32, int32}), "Zorun.TypeVariant", "TypeErrors", 72,
                       "the type int32 is already used [make].");
    EXPECT_ZORUN_ERROR(TypeVariant::make({string, person}), "Zorun.TypeVariant", "TypeErrors", 1,
                       "expected key<Geo::Person>, got Geo::Person [make].");
    // This case and the next fix the order of the checks. With {int32, int32, person} the
    // duplicate at index 1 is reported; with {int32, person, int32} the concept at index 1 is.
    // Each member thus gets both checks before the next one is looked at, and two separate passes
    // would fail one of the cases.
    EXPECT_ZORUN_ERROR(TypeVariant::make({int32, int32, person}), "Zorun.TypeVariant", "TypeErrors", 72,
                       "the type int32 is already used [make].");
    EXPECT_ZORUN_ERROR(TypeVariant::make({int32, person, int32}), "Zorun.TypeVariant", "TypeErrors", 1,
                       "expected key<Geo::Person>, got Geo::Person [make].");
    const auto nested = TypeVariant::make({int32, string});
    EXPECT_NO_THROW(TypeVariant::make({nested, TypeBool::instance()}));
    // A nested variant is compared as one member by its identity. The two inner variants are built
    // separately from equal members, so the second counts as a duplicate and is named as a whole,
    // int32|string.
    EXPECT_ZORUN_ERROR(TypeVariant::make({nested, TypeVariant::make({int32, string})}), "Zorun.TypeVariant",
                       "TypeErrors", 72, "the type int32|string is already used [make].");
    EXPECT_NO_THROW(TypeVariant::make({string, TypeKey::make(person)}));
}

TEST_F(ContainerTypesTest, VecsAndMatsHoldNumbersOfAFixedShape) {
    const auto vec = TypeVec::make(TypeFloat::instance(), 3);
    EXPECT_EQ(vec->representation(), "vec<float, 3>");
    EXPECT_EQ(vec->description(), "vec<float, 3>");
    EXPECT_EQ(vec->size(), 3u);
    const auto mat = TypeMat::make(TypeDouble::instance(), 4, 3);
    EXPECT_EQ(mat->representation(), "mat<double, 4, 3>");
    EXPECT_EQ(mat->description(), "mat<double, 4, 3>");
    EXPECT_EQ(mat->columns(), 4u);
    EXPECT_EQ(mat->rows(), 3u);
    // The count is columns times rows: 4 * 3 = 12. A zero dimension is allowed and gives 0.
    EXPECT_EQ(mat->elementCount(), 12u);
    EXPECT_EQ(TypeMat::make(TypeFloat::instance(), 0, 5)->elementCount(), 0u);
    EXPECT_NO_THROW(TypeVec::make(TypeFloat::instance(), 0));
    EXPECT_NO_THROW(TypeVec::make(TypeUInt8::instance(), 1));
    EXPECT_NO_THROW(TypeMat::make(TypeInt64::instance(), 1, 1));
    const auto vectorId = TypeVector::make(TypeInt16::instance())->runtimeId();
    // The elements type is a flat vector of the number type. The shape does not enter it, so a vec
    // of 4 and a 2 by 2 mat of int16 both lead to vector<int16>.
    EXPECT_EQ(TypeVec::make(TypeInt16::instance(), 4)->elementsType()->runtimeId(), vectorId);
    EXPECT_EQ(TypeMat::make(TypeInt16::instance(), 2, 2)->elementsType()->representation(), "vector<int16>");
    // Both shapes hold 6 elements, but columns and rows are told apart in the id and in the text,
    // so equal counts do not make equal types.
    const auto tall = TypeMat::make(TypeFloat::instance(), 2, 3);
    const auto wide = TypeMat::make(TypeFloat::instance(), 3, 2);
    EXPECT_NE(tall->runtimeId(), wide->runtimeId());
    EXPECT_NE(tall->representation(), wide->representation());
    EXPECT_EQ(tall->elementCount(), wide->elementCount());
}

TEST_F(ContainerTypesTest, VecsAndMatsRefuseElementsThatAreNotNumbers) {
    // The element must be a number type. Bool does not count as one, and neither does a vec,
    // although it holds numbers.
    EXPECT_ZORUN_ERROR(TypeVec::make(TypeBool::instance(), 3), "Zorun.TypeVec", "TypeErrors", 50,
                       "the type bool is not a numeric type [make].");
    EXPECT_ZORUN_ERROR(TypeVec::make(string, 2), "Zorun.TypeVec", "TypeErrors", 50,
                       "the type string is not a numeric type [make].");
    EXPECT_ZORUN_ERROR(TypeMat::make(TypeVec::make(TypeFloat::instance(), 3), 2, 2), "Zorun.TypeMat", "TypeErrors",
                       50, "the type vec<float, 3> is not a numeric type [make].");
    // An enumeration is refused as well. It needs cases here because the message prints them in
    // front of the qualified name.
    const auto colors = TypeEnumerationDescriptor::make("Color", "");
    colors->addCase("red", "");
    colors->addCase("green", "");
    EXPECT_ZORUN_ERROR(TypeVec::make(definitions->createEnumeration(Geo, colors), 3), "Zorun.TypeVec",
                       "TypeErrors", 50, "the type {.red, .green}:Geo::Color is not a numeric type [make].");
}

TEST_F(ContainerTypesTest, MatRefusesAnElementCountBeyond64Bits) {
    // 4294967296 is 2^32, so the product is 2^64, one more than 64 bits can hold. Plain unsigned
    // multiplication would wrap to 0 and pass for an empty mat, so the overflow has to be detected
    // before the count is used.
    EXPECT_ZORUN_ERROR(TypeMat::make(TypeDouble::instance(), 4294967296ull, 4294967296ull), "Zorun.TypeMat",
                       "GeneralErrors", 0,
                       "the element count of mat<double, 4294967296, 4294967296> does not fit in 64 bits [make].");
    // 3 * 6148914691236517206 is 2^64 + 2, which would wrap to 2. One row fewer gives exactly 2^64
    // - 1, the largest count that fits, so these two cases sit on either side of the limit.
    EXPECT_ZORUN_ERROR(TypeMat::make(TypeUInt8::instance(), 3, 6148914691236517206ull), "Zorun.TypeMat",
                       "GeneralErrors", 0,
                       "the element count of mat<uint8, 3, 6148914691236517206> does not fit in 64 bits [make].");
    EXPECT_EQ(TypeMat::make(TypeUInt8::instance(), 3, 6148914691236517205ull)->elementCount(),
              18446744073709551615ull);
    // With zero columns the count is 0 however many rows there are. An overflow check that divides
    // by a dimension has to handle zero first.
    EXPECT_EQ(TypeMat::make(TypeUInt8::instance(), 0, 18446744073709551615ull)->elementCount(), 0u);
}

}  // namespace
}  // namespace Zorun
