// Runtime ids against MD5 digests computed independently (Python hashlib) over the
// canonical streams written out by hand from the format: name-space uuid, names as
// 8-byte little-endian lengths and bytes, code bytes, member runtime ids, uint64 sizes.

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
#include "core/values/Zorun_ValueNumbers.h"

#include "TestNameSpaces.h"

#include <gtest/gtest.h>

namespace Zorun {
namespace {

using Testing::Geo;

// Compares with fixed digests, so a change in the byte format is noticed even when all the code
// that computes ids changes together. The keyword enters with its length first: for bool, the
// number 4 in eight bytes and then the four letters.
TEST(RuntimeId, OfParameterlessTypesIsTheDigestOfTheGlobalNameSpaceAndTheKeyword) {
    const std::vector<std::pair<std::shared_ptr<Type>, std::string>> cases = {
        {TypeBool::instance(), "626c4538-6035-7d43-fdfc-cd450549c31d"},
        {TypeAny::instance(), "7f27cd44-482d-67ce-4a3a-e80a61b26bed"},
        {TypeDouble::instance(), "a44c151b-a6c0-be35-14dd-845c075597fd"},
        {TypeInt8::instance(), "28501c33-6f2a-ecb0-f9ab-383b68af729f"},
        {TypeFloat::instance(), "26b45098-0dfc-a391-982f-abfcb9c9264a"},
        {TypeString::instance(), "433964f2-70d8-6208-f782-3ee877a4776b"},
        {TypeInt32::instance(), "7ac245f8-52de-143e-472a-c9252b40fe01"},
        {TypeUInt8::instance(), "3cd999ff-049d-c3c2-88e3-3780577721ef"},
        {TypeCommitId::instance(), "ee3b5cc4-86db-2239-c63d-c30fd1998ded"},
        {TypeAnyConcept::instance(), "0de7969f-617b-aac3-24fb-64d9b7249fff"},
    };
    for (const auto& [type, expected] : cases) {
        EXPECT_EQ(type->runtimeId().toString(), expected) << type->representation();
        // The id must also be obtainable from the keyword alone, without the type object, and both
        // ways have to agree.
        EXPECT_EQ(type->runtimeId(), TypeHelper::runtimeIdOfPrimitive(type->representation()));
    }
}

// Covers each kind of parameterised type with at least one fixed digest. Members enter by their
// own runtime ids, so a change to the id of int32 would also change those of the variant, the
// xarray and the map built from it here.
TEST(RuntimeId, OfParameterisedTypesHashesTheCodeAndTheMembersRuntimeIds) {
    const auto int32 = TypeInt32::instance();
    const auto string = TypeString::instance();
    // The numbers of vec and mat are part of the type and enter the hash as uint64. An empty tuple
    // has no members but still gets an id of its own.
    const std::vector<std::pair<std::shared_ptr<Type>, std::string>> cases = {
        {TypeVec::make(TypeFloat::instance(), 3), "f06ed0e4-7902-caf5-5c1b-7924ca331a66"},
        {TypeMat::make(TypeDouble::instance(), 4, 3), "8c07db1e-2bb4-d219-e680-ecf36a32bf7d"},
        {TypeTuple::make({TypeInt8::instance(), TypeDouble::instance()}), "30a72fa7-bd17-1605-1556-74b9edf09d7e"},
        {TypeTuple::make({}), "ffe51d3e-7d82-9723-7588-704eeddc6ab2"},
        {TypeVariant::make({int32, string}), "6db30e34-0a42-4954-fab0-b3e0856bb82e"},
        {TypeOptional::make(TypeBool::instance()), "4a53de68-afcc-0481-3900-7953e35b38fe"},
        {TypeVector::make(TypeUInt8::instance()), "4d017a11-d500-e98d-3a65-9eaea433c28a"},
        {TypeSet::make(string), "86754a50-f617-3d4b-1569-b6e4a0bd6a77"},
        {TypeXArray::make(int32), "956bbe0a-364b-8434-ef20-abd7ef5812bc"},
        {TypeAnyConcept::keyType(), "13fcb8fc-30fd-50cb-d8c0-09aa0ad4b2ea"},
        {TypeMap::make(string, int32), "857c53c4-1d3e-5cb2-d08a-d63dc6963d59"},
        {TypeVector::vectorOfAny(), "f8a7f94c-0b30-9f5d-c8b7-5d7f8ff7237f"},
    };
    for (const auto& [type, expected] : cases) {
        EXPECT_EQ(type->runtimeId().toString(), expected) << type->representation();
    }
}

TEST(RuntimeId, OfDefinitionTypesHashesTheNameSpaceUuidAndTheNames) {
    const TypeName vehicle(Geo, "Vehicle");
    // A null parent marks a root concept.
    const UUId vehicleId = TypeHelper::runtimeIdOfConcept(vehicle, nullptr);
    EXPECT_EQ(vehicleId.toString(), "43be18a2-16e0-cfa2-88ae-3f268a325df2");
    // A club and a root concept of the same name share the runtime id; the name of
    // the name space never enters.
    EXPECT_EQ(TypeHelper::runtimeIdOfClub(vehicle), vehicleId);
    // Uses the uuid of Geo under another name and must arrive at the same id.
    EXPECT_EQ(TypeHelper::runtimeIdOfClub(TypeName(NameSpace(Geo.uuid(), "Other"), "Vehicle")), vehicleId);

    // The id of a derived concept is computed from the parent object, so the parent is built first
    // and given the id found above.
    const auto parent = TypeConcept::make(vehicle, vehicleId, nullptr, "");
    EXPECT_EQ(TypeHelper::runtimeIdOfConcept(TypeName(Geo, "Car"), parent).toString(),
              "9257f12e-0cc6-61cf-26fd-4850dc2b2a39");

    // The documentation texts are there to show that they stay out of the stream: the expected
    // digest was made from the case names.
    const auto colors = TypeEnumerationDescriptor::make("Color", "ignored");
    colors->addCase("red", "");
    colors->addCase("green", "documentation does not count");
    colors->addCase("blue", "");
    EXPECT_EQ(TypeHelper::runtimeIdOfEnumeration(TypeName(Geo, "Color"), colors).toString(),
              "80f5a763-07c6-e688-7c38-c379f84aa4d9");
    // Holds the same three names with red and green exchanged. The type name passed below is the
    // same too, so the differing ids can only come from the order of the cases; reordering an
    // enumeration therefore gives it another identity.
    const auto reordered = TypeEnumerationDescriptor::make("Color", "");
    for (const char* name : {"green", "red", "blue"}) {
        reordered->addCase(name, "");
    }
    EXPECT_NE(TypeHelper::runtimeIdOfEnumeration(TypeName(Geo, "Color"), reordered),
              TypeHelper::runtimeIdOfEnumeration(TypeName(Geo, "Color"), colors));
}

TEST(RuntimeId, OfStructureHashesFieldNamesTypesAndDefaultValues) {
    const auto withDefault = TypeStructureDescriptor::make("Item", "");
    withDefault->addField("count", TypeInt32::instance(), "");
    withDefault->addField("label", TypeString::instance(), "");
    // The value form sets both the type uint8 and the default 3, and both enter the digest.
    withDefault->addField("level", ValueUInt8::make(3), "");
    EXPECT_EQ(TypeHelper::runtimeIdOfStructure(TypeName(Geo, "Item"), withDefault).toString(),
              "314f1cc4-35ec-e5b1-1494-c804b4401daf");

    // Repeats the names and field types but leaves out the default of level, which is enough for
    // another id. The changed documentation plays no part in it, so adding or removing a default
    // changes the identity of a structure while rewording its documentation does not.
    const auto withoutDefault = TypeStructureDescriptor::make("Item", "other documentation");
    withoutDefault->addField("count", TypeInt32::instance(), "");
    withoutDefault->addField("label", TypeString::instance(), "field documentation");
    withoutDefault->addField("level", TypeUInt8::instance(), "");
    EXPECT_EQ(TypeHelper::runtimeIdOfStructure(TypeName(Geo, "Item"), withoutDefault).toString(),
              "4f05f61d-1b7c-6c63-b0a3-fc4d99d4a996");
}

TEST(RuntimeId, OfAttachmentHashesTheBinaryFormsOfItsTypes) {
    // The concepts come from a registry here, which supplies their runtime ids. Vehicle has to
    // exist first because Car takes it as its parent.
    const std::shared_ptr<Definitions> definitions = Definitions::make();
    const auto vehicle = definitions->createConcept(Geo, "Vehicle", "");
    const auto car = definitions->createConcept(Geo, "Car", vehicle, "");
    // Unlike the parameterised types above, an attachment is hashed from the binary forms of its
    // key and document types, not from their runtime ids.
    const UUId id = TypeHelper::runtimeIdOfAttachment(TypeName(Geo, "Garage"), TypeKey::make(car),
                                                      TypeMap::make(TypeString::instance(), TypeInt32::instance()));
    EXPECT_EQ(id.toString(), "a5aa49cb-e9f1-7bd8-c464-95bb57b65b3c");
}

TEST(RuntimeId, DependsOnMemberOrderAndKind) {
    const auto int8 = TypeInt8::instance();
    const auto dbl = TypeDouble::instance();
    EXPECT_NE(TypeTuple::make({int8, dbl})->runtimeId(), TypeTuple::make({dbl, int8})->runtimeId());
    // Both sides have the same members in the same order, so only the code of the kind tells a
    // tuple from a variant.
    EXPECT_NE(TypeTuple::make({int8, dbl})->runtimeId(), TypeVariant::make({int8, dbl})->runtimeId());
    EXPECT_NE(TypeTuple::make({int8, int8})->runtimeId(), TypeTuple::make({int8})->runtimeId());
    // The sizes are hashed one by one: 2 by 3 and 3 by 2 hold six elements each but are different
    // types.
    EXPECT_NE(TypeMat::make(dbl, 2, 3)->runtimeId(), TypeMat::make(dbl, 3, 2)->runtimeId());
    // The id follows from the content, so two separate calls of make agree.
    EXPECT_EQ(TypeVector::make(int8)->runtimeId(), TypeVector::make(int8)->runtimeId());
}

}  // namespace
}  // namespace Zorun
