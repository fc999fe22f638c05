/*
 * Checks the type expressions of the definition language: references to keywords and named types,
 * and the composites built around them. Keyword references are shared instances found by name or
 * by accessor, while make() creates a new reference on each call. Text can be asked for in three
 * forms: fully qualified, relative to a name space, or relative to an inspector of the
 * definitions. Composites hand the chosen form down to their elements, so the same context applies
 * at every depth. The last test follows the shared ownership of nested types.
 */
#include "ZLMModelFixtures.h"

#include "core/foundation/Zorun_Formatting.h"
#include "zlm/convert/Zorun_ZLMDefinitionsInspector.h"
#include "zlm/model/Zorun_ZLMTypeKey.h"
#include "zlm/model/Zorun_ZLMTypeMap.h"
#include "zlm/model/Zorun_ZLMTypeMat.h"
#include "zlm/model/Zorun_ZLMTypeOptional.h"
#include "zlm/model/Zorun_ZLMTypeSet.h"
#include "zlm/model/Zorun_ZLMTypeTuple.h"
#include "zlm/model/Zorun_ZLMTypeVariant.h"
#include "zlm/model/Zorun_ZLMTypeVec.h"
#include "zlm/model/Zorun_ZLMTypeVector.h"
#include "zlm/model/Zorun_ZLMTypeXArray.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>

namespace Zorun::ZLMModelTest {
namespace {

// Pairs each keyword with the static accessor that should return the same object.
TEST(ZLMTypeReference, ByNameGivesTheSharedKeywordReference) {
    struct Case {
        std::string name;
        // A plain pointer to a static member function, called without an object; the loop calls it
        // after the lookup by name.
        std::shared_ptr<ZLMTypeReference> (*accessor)();
        ZLMTypeReferenceDomain domain;
    };
    const std::vector<Case> cases = {
        {"any", &ZLMTypeReference::primitiveAny, ZLMTypeReferenceDomain::Any},
        {"any_concept", &ZLMTypeReference::primitiveAnyConcept, ZLMTypeReferenceDomain::AnyConcept},
        {"void", &ZLMTypeReference::primitiveVoid, ZLMTypeReferenceDomain::Primitive},
        {"bool", &ZLMTypeReference::primitiveBool, ZLMTypeReferenceDomain::Primitive},
        {"uint8", &ZLMTypeReference::primitiveUInt8, ZLMTypeReferenceDomain::Primitive},
        {"uint16", &ZLMTypeReference::primitiveUInt16, ZLMTypeReferenceDomain::Primitive},
        {"uint32", &ZLMTypeReference::primitiveUInt32, ZLMTypeReferenceDomain::Primitive},
        {"uint64", &ZLMTypeReference::primitiveUInt64, ZLMTypeReferenceDomain::Primitive},
        {"int8", &ZLMTypeReference::primitiveInt8, ZLMTypeReferenceDomain::Primitive},
        {"int16", &ZLMTypeReference::primitiveInt16, ZLMTypeReferenceDomain::Primitive},
        {"int32", &ZLMTypeReference::primitiveInt32, ZLMTypeReferenceDomain::Primitive},
        {"int64", &ZLMTypeReference::primitiveInt64, ZLMTypeReferenceDomain::Primitive},
        {"float", &ZLMTypeReference::primitiveFloat, ZLMTypeReferenceDomain::Primitive},
        {"double", &ZLMTypeReference::primitiveDouble, ZLMTypeReferenceDomain::Primitive},
        {"blob_id", &ZLMTypeReference::primitiveBlobId, ZLMTypeReferenceDomain::Primitive},
        {"commit_id", &ZLMTypeReference::primitiveCommitId, ZLMTypeReferenceDomain::Primitive},
        {"uuid", &ZLMTypeReference::primitiveUUId, ZLMTypeReferenceDomain::Primitive},
        {"string", &ZLMTypeReference::primitiveString, ZLMTypeReferenceDomain::Primitive},
        {"blob", &ZLMTypeReference::primitiveBlob, ZLMTypeReferenceDomain::Primitive},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<ZLMTypeReference> reference = ZLMTypeReference::byName(c.name);
        // Compares addresses, so an equal but separate reference would fail.
        EXPECT_EQ(reference, c.accessor()) << c.name;
        EXPECT_EQ(reference->domain, c.domain) << c.name;
        EXPECT_EQ(reference->type_name, TypeName(c.name)) << c.name;
        EXPECT_TRUE(reference->type_name.nameSpace().name().empty()) << c.name;
        EXPECT_EQ(reference->representation(), c.name);
        // Keywords have no name space, so giving one as context leaves their text unchanged.
        EXPECT_EQ(reference->representation(GeoNameSpace), c.name);
    }
}

// The match is exact: a capital letter, a space on either side or a qualifier is enough to be
// refused. Words for composite types, such as vector and key, are refused as well, because they do
// not name a type by themselves.
TEST(ZLMTypeReference, ByNameRefusesEveryOtherName) {
    for (const std::string name :
         {"Int32", "int32 ", " int32", "geo::int32", "vector", "key", "namespace", "int", ""}) {
        try {
            ZLMTypeReference::byName(name);
            // Reached when no exception came; the failure is recorded and the loop goes on with
            // the next name.
            ADD_FAILURE() << "accepted '" << name << "'";
        } catch (const Error& error) {
            EXPECT_EQ(error.component(), "Zorun.ZLMTypeReference");
            EXPECT_EQ(error.domain(), "ZLMErrors");
            EXPECT_EQ(error.code(), 3);
            EXPECT_EQ(error.message(), "Unknown primitive type " + name + " [ZLMTypeReference.byName].");
        }
    }
}

// Eight threads ask for the same keyword at once, and all must get one object, which the lookup by
// name returns too.
TEST(ZLMTypeReference, KeywordInstanceIsMadeOnceAcrossThreads) {
    // Sized up front, so each thread writes its own slot and no lock is needed. Growing the vector
    // while threads run would move the slots under them.
    std::vector<std::shared_ptr<ZLMTypeReference>> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, i] { seen[i] = ZLMTypeReference::primitiveCommitId(); });
    }
    // Joining makes the writes of the threads visible here; reading the slots earlier would be a
    // data race.
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const auto& reference : seen) {
        EXPECT_EQ(reference, ZLMTypeReference::byName("commit_id"));
    }
}

// make() does not check that a name exists or that it fits its domain. Foo is missing from the
// empty definitions and is still written, and it comes out bare in all three forms.
TEST(ZLMTypeReference, MakeStoresAnyNameAndDomainUnchecked) {
    const auto foo = ZLMTypeReference::make(TypeName("Foo"), ZLMTypeReferenceDomain::Structure);
    const auto inspector = ZLMDefinitionsInspector::make(ZLMDefinitions::make());
    EXPECT_EQ(foo->representation(), "Foo");
    EXPECT_EQ(foo->representation(GeoNameSpace), "Foo");
    EXPECT_EQ(foo->representation(inspector), "Foo");
    const auto odd = ZLMTypeReference::make(TypeName("int32"), static_cast<ZLMTypeReferenceDomain>(9));
    EXPECT_EQ(static_cast<std::uint32_t>(odd->domain), 9u);
    EXPECT_EQ(typeReferenceDomainName(odd->domain), "???");
    // A reference made by hand is a separate object even when it bears the name of a keyword, so
    // pointer comparison with the shared instance fails.
    EXPECT_NE(odd, ZLMTypeReference::primitiveInt32());
}

// The prefix is dropped when the uuid of the given name space equals that of the type. A name
// space called "renamed" with geo's uuid therefore still gives the short "Point", whereas a
// default-made one gives "geo::Point".
TEST(ZLMTypeReference, NameSpaceFormComparesUUIdsOnly) {
    const auto point = structureReference(TypeName(GeoNameSpace, "Point"));
    EXPECT_EQ(point->representation(), "geo::Point");
    EXPECT_EQ(point->representation(GeoNameSpace), "Point");
    EXPECT_EQ(point->representation(NameSpace(GeoNameSpace.uuid(), "renamed")), "Point");
    EXPECT_EQ(point->representation(OtherNameSpace), "geo::Point");
    EXPECT_EQ(point->representation(NameSpace()), "geo::Point");
}

// The inspector form depends on what else is defined, not on a current name space. One Point in
// the definitions is written bare; a second in another name space makes the prefix necessary.
TEST(ZLMTypeReference, InspectorFormIsBareOnlyForAnUnambiguousName) {
    const auto point = structureReference(TypeName(GeoNameSpace, "Point"));
    auto single = ZLMDefinitions::make();
    single->structures.push_back(structureOf(TypeName(GeoNameSpace, "Point"), {}));
    EXPECT_EQ(point->representation(ZLMDefinitionsInspector::make(single)), "Point");

    auto twice = ZLMDefinitions::make();
    twice->structures.push_back(structureOf(TypeName(GeoNameSpace, "Point"), {}));
    // The clash comes from a concept while the reference is to a structure, which shows that
    // different kinds of item share one pool of names for this check.
    twice->concepts.push_back(conceptOf(TypeName(OtherNameSpace, "Point")));
    EXPECT_EQ(point->representation(ZLMDefinitionsInspector::make(twice)), "geo::Point");
    EXPECT_EQ(ZLMTypeReference::primitiveInt32()->representation(ZLMDefinitionsInspector::make(twice)), "int32");
}

// Covers the text of each composite, including empty and one-element tuples, where no separator
// may appear. Inside a mat both sizes follow the element type in the order they were given.
TEST(ZLMCompositeTypes, WriteTheirSourceText) {
    const auto int32 = ZLMTypeReference::primitiveInt32();
    const auto flt = ZLMTypeReference::primitiveFloat();
    const auto str = ZLMTypeReference::primitiveString();
    // The largest 64-bit unsigned value shows that a vec size is written in full and unsigned.
    // Size 0 is accepted as well, so make() sets no lower bound.
    const std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();
    struct Case {
        std::shared_ptr<ZLMType> type;
        std::string text;
    };
    const std::vector<Case> cases = {
        {ZLMTypeKey::make(ZLMTypeReference::primitiveAnyConcept()), "key<any_concept>"},
        {ZLMTypeMap::make(str, int32), "map<string, int32>"},
        {ZLMTypeMat::make(flt, 4, 3), "mat<float, 4, 3>"},
        {ZLMTypeOptional::make(int32), "optional<int32>"},
        {ZLMTypeSet::make(str), "set<string>"},
        {ZLMTypeTuple::make({}), "tuple<>"},
        {ZLMTypeTuple::make({int32}), "tuple<int32>"},
        {ZLMTypeTuple::make({int32, str, int32}), "tuple<int32, string, int32>"},
        {ZLMTypeVariant::make({}), "variant<>"},
        {ZLMTypeVariant::make({str, int32}), "variant<string, int32>"},
        {ZLMTypeVec::make(flt, 0), "vec<float, 0>"},
        {ZLMTypeVec::make(flt, largest), "vec<float, 18446744073709551615>"},
        {ZLMTypeVector::make(ZLMTypeReference::primitiveAny()), "vector<any>"},
        {ZLMTypeXArray::make(int32), "xarray<int32>"},
        {ZLMTypeMap::make(str, ZLMTypeVector::make(ZLMTypeOptional::make(int32))),
         "map<string, vector<optional<int32>>>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.type->representation(), c.text);
        // These types contain keywords alone, so a name space context must not change their text.
        EXPECT_EQ(c.type->representation(GeoNameSpace), c.text);
    }
}

// Places a geo and an other type under several layers of containers, so that a container that
// failed to pass on its context would leave a wrong prefix in the text.
TEST(ZLMCompositeTypes, PassTheFormDownToEveryDepth) {
    const auto point = structureReference(TypeName(GeoNameSpace, "Point"));
    const auto shape = referenceTo(TypeName(OtherNameSpace, "Shape"), ZLMTypeReferenceDomain::Concept);
    const std::shared_ptr<ZLMType> nested = ZLMTypeMap::make(
        ZLMTypeReference::primitiveString(),
        ZLMTypeTuple::make({ZLMTypeSet::make(point), ZLMTypeKey::make(shape), ZLMTypeVec::make(point, 2),
                            ZLMTypeMat::make(point, 1, 2), ZLMTypeVariant::make({ZLMTypeXArray::make(point)})}));
    EXPECT_EQ(nested->representation(),
              "map<string, tuple<set<geo::Point>, key<other::Shape>, vec<geo::Point, 2>, mat<geo::Point, 1, 2>, "
              "variant<xarray<geo::Point>>>>");
    // With geo as context each Point loses its prefix down to the innermost xarray, while Shape
    // keeps the one of other.
    EXPECT_EQ(nested->representation(GeoNameSpace),
              "map<string, tuple<set<Point>, key<other::Shape>, vec<Point, 2>, mat<Point, 1, 2>, "
              "variant<xarray<Point>>>>");
    // The same expression seen from other gives the reverse: only Shape is shortened. The text is
    // worked out for each call, so one object serves all contexts.
    EXPECT_EQ(nested->representation(OtherNameSpace),
              "map<string, tuple<set<geo::Point>, key<Shape>, vec<geo::Point, 2>, mat<geo::Point, 1, 2>, "
              "variant<xarray<geo::Point>>>>");

    // Point is defined once and Shape in both name spaces. The inspector decides name by name, so
    // Point is written bare and Shape stays qualified within the same text.
    auto definitions = ZLMDefinitions::make();
    definitions->structures.push_back(structureOf(TypeName(GeoNameSpace, "Point"), {}));
    definitions->structures.push_back(structureOf(TypeName(GeoNameSpace, "Shape"), {}));
    definitions->concepts.push_back(conceptOf(TypeName(OtherNameSpace, "Shape")));
    EXPECT_EQ(nested->representation(ZLMDefinitionsInspector::make(definitions)),
              "map<string, tuple<set<Point>, key<other::Shape>, vec<Point, 2>, mat<Point, 1, 2>, "
              "variant<xarray<Point>>>>");
}

// Uses weak pointers to watch lifetimes without extending them.
TEST(ZLMCompositeTypes, SharedNestedExpressionsOutliveTheirHolders) {
    const std::weak_ptr<ZLMTypeReference> keyword = ZLMTypeReference::primitiveInt64();
    std::shared_ptr<ZLMType> inner = ZLMTypeOptional::make(ZLMTypeReference::primitiveInt64());
    const std::weak_ptr<ZLMType> watched = inner;
    auto first = ZLMTypeVector::make(inner);
    // Moves the last local reference into the set. From here on the optional is owned by the
    // vector and the set alone, which the expiry check below depends on.
    auto second = ZLMTypeSet::make(std::move(inner));
    EXPECT_EQ(inner, nullptr);
    // Both containers point at the same nested object, so neither has cloned it.
    EXPECT_EQ(first->element_type, second->element_type);
    EXPECT_EQ(first->representation(), "vector<optional<int64>>");
    EXPECT_EQ(second->representation(), "set<optional<int64>>");
    first.reset();
    EXPECT_EQ(second->representation(), "set<optional<int64>>");
    // Drops the last owner, so the optional is destroyed. The int64 keyword inside it survives,
    // because the shared instance is also held elsewhere.
    second.reset();
    EXPECT_TRUE(watched.expired());
    EXPECT_FALSE(keyword.expired());
}

}  // namespace
}  // namespace Zorun::ZLMModelTest
