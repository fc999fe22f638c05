// The registry: what a new registry holds, every validation error of the creations
// (code, component and message), the look-ups by runtime id and the listings.

#include "RegistryTestSupport.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/registry/Zorun_DefinitionsCollector.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeTuple.h"
#include "types/TestErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace Zorun {
namespace {

using Testing::Blog;
using Testing::Geo;

const std::string Registry = "Zorun.Definitions";
const std::string Nil = "{00000000-0000-0000-0000-000000000000}";

std::vector<std::string> representationsOf(const std::vector<std::shared_ptr<Type>>& types) {
    std::vector<std::string> texts;
    for (const auto& type : types) {
        texts.push_back(type->representation());
    }
    return texts;
}

template <typename Item>
std::vector<std::string> namesOf(const std::vector<std::shared_ptr<Item>>& items) {
    std::vector<std::string> names;
    for (const auto& item : items) {
        names.push_back(item->typeName().name());
    }
    return names;
}

class DefinitionsTest : public ::testing::Test {
protected:
    std::shared_ptr<Definitions> definitions = Definitions::make();
};

// A registry holding the concept Blog::Post, the key of the attachments made below.
class CreationsTest : public DefinitionsTest {
protected:
    void SetUp() override { definitions->createConcept(Blog, "Post", ""); }
};

TEST_F(DefinitionsTest, ANewRegistryHoldsThePrimitiveTypesOnly) {
    EXPECT_TRUE(definitions->types().empty());
    EXPECT_TRUE(definitions->runtimeIds().empty());
    EXPECT_TRUE(definitions->attachments().empty());
    const std::vector<std::shared_ptr<Type>> primitives = {
        TypeVoid::instance(),   TypeBool::instance(),     TypeUInt8::instance(),  TypeUInt16::instance(),
        TypeUInt32::instance(), TypeUInt64::instance(),   TypeInt8::instance(),   TypeInt16::instance(),
        TypeInt32::instance(),  TypeInt64::instance(),    TypeFloat::instance(),  TypeDouble::instance(),
        TypeBlobId::instance(), TypeCommitId::instance(), TypeUUId::instance(),   TypeString::instance(),
        TypeBlob::instance()};
    for (const auto& primitive : primitives) {
        EXPECT_EQ(definitions->queryType(primitive->runtimeId()), primitive) << primitive->representation();
        EXPECT_EQ(definitions->checkPrimitive(primitive->runtimeId()), primitive);
    }
    EXPECT_EQ(definitions->queryTypes("uint8"), std::vector<std::shared_ptr<Type>>{TypeUInt8::instance()});
    EXPECT_EQ(definitions->queryType(TypeAny::instance()->runtimeId()), TypeAny::instance());
    EXPECT_EQ(definitions->queryType(TypeAnyConcept::instance()->runtimeId()), TypeAnyConcept::instance());
    EXPECT_EQ(definitions->queryPrimitive(TypeAny::instance()->runtimeId()), nullptr);
}

TEST_F(DefinitionsTest, TheNilRuntimeIdNamesThePlaceholderConceptOnly) {
    const auto placeholder = TypeConcept::invalidConcept();
    EXPECT_EQ(definitions->queryConcept(UUId::nil()), placeholder);
    EXPECT_EQ(definitions->checkConcept(UUId::nil()), placeholder);
    EXPECT_EQ(definitions->queryType(UUId::nil()), placeholder);
    EXPECT_EQ(definitions->checkType(UUId::nil()), placeholder);
    EXPECT_EQ(placeholder->typeName().name(), "Invalid");
    EXPECT_EQ(definitions->queryClub(UUId::nil()), nullptr);
    EXPECT_ZORUN_ERROR(definitions->checkClub(UUId::nil()), Registry, "TypeErrors", 85,
                       "unregistered TypeClub " + Nil + " [checkClub].");
    EXPECT_EQ(definitions->queryTypes("Invalid"), std::vector<std::shared_ptr<Type>>{placeholder});
}

TEST_F(DefinitionsTest, EveryCheckNamesItsKindAndItself) {
    const UUId unknown("01234567-89ab-cdef-0123-456789abcdef");
    const std::string id = "{01234567-89ab-cdef-0123-456789abcdef}";
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { definitions->checkPrimitive(unknown); }, "unregistered TypePrimitive " + id + " [checkPrimitive]."},
        {[&] { definitions->checkConcept(unknown); }, "unregistered TypeConcept " + id + " [checkConcept]."},
        {[&] { definitions->checkClub(unknown); }, "unregistered TypeClub " + id + " [checkClub]."},
        {[&] { definitions->checkEnumeration(unknown); },
         "unregistered TypeEnumeration " + id + " [checkEnumeration]."},
        {[&] { definitions->checkStructure(unknown); }, "unregistered TypeStructure " + id + " [checkStructure]."},
        {[&] { definitions->checkAttachment(unknown); }, "unregistered Attachment " + id + " [checkAttachment]."},
        {[&] { definitions->checkType(unknown); }, "unregistered type " + id + " [checkType]."},
    };
    for (const auto& [call, message] : cases) {
        EXPECT_ZORUN_ERROR(call(), Registry, "TypeErrors", 85, message);
    }
    EXPECT_ZORUN_ERROR(definitions->checkAttachmentRuntimeId("Zorun.CommitState", "getDocument", unknown),
                       "Zorun.CommitState", "TypeErrors", 85, "unregistered attachment " + id + " [getDocument].");
    EXPECT_EQ(definitions->queryConcept(unknown), nullptr);
    EXPECT_EQ(definitions->queryType(unknown), nullptr);
}

// One creation of each kind in the given name space with the given name.
std::vector<std::pair<std::string, std::function<void()>>> creations(const std::shared_ptr<Definitions>& definitions,
                                                                     const NameSpace& nameSpace,
                                                                     const std::string& name) {
    const auto post = TypeConcept::cast(definitions->queryTypes("Post").at(0));
    return {
        {"createConcept", [=] { definitions->createConcept(nameSpace, name, ""); }},
        {"createClub", [=] { definitions->createClub(nameSpace, name, ""); }},
        {"createEnumeration",
         [=] { definitions->createEnumeration(nameSpace, Testing::enumerationDescriptor(name, {"a"})); }},
        {"createStructure",
         [=] {
             definitions->createStructure(nameSpace,
                                          Testing::structureDescriptor(name, {{"x", TypeInt32::instance()}}));
         }},
        {"createAttachment",
         [=] { definitions->createAttachment(nameSpace, name, post, TypeString::instance(), ""); }},
    };
}

TEST_F(CreationsTest, EveryCreationRefusesTheGlobalNameSpaceAndABadNameSpaceName) {
    for (const auto& [context, create] : creations(definitions, NameSpace(), "Thing")) {
        EXPECT_ZORUN_ERROR(create(), Registry, "TypeErrors", 80,
                           "try to register a type in the global namespace [" + context + "].");
    }
    const NameSpace blank(UUId("11111111-2222-4333-8444-555555555555"), "My Space");
    for (const auto& [context, create] : creations(definitions, blank, "Thing")) {
        EXPECT_ZORUN_ERROR(create(), Registry, "TypeErrors", 81,
                           "the identifier 'My Space' is invalid for a namespace definition [" + context + "].");
    }
    EXPECT_EQ(definitions->runtimeIds().size(), 1u);
    EXPECT_TRUE(definitions->attachments().empty());
}

TEST_F(CreationsTest, EveryCreationRefusesANameThatIsNoIdentifier) {
    const std::vector<std::string> keywords = {"concept", "club", "enum", "struct", "attachment"};
    for (const std::string name : {"", "1st", "_hidden", "a-b"}) {
        std::size_t index = 0;
        for (const auto& [context, create] : creations(definitions, Geo, name)) {
            EXPECT_ZORUN_ERROR(create(), Registry, "TypeErrors", 81,
                               "the identifier '" + name + "' is invalid for a " + keywords[index] +
                                   " definition [" + context + "].");
            ++index;
        }
    }
}

TEST_F(DefinitionsTest, ATypeNameServesOneConceptClubEnumerationOrStructure) {
    definitions->createConcept(Geo, "Vehicle", "");
    // The type-name check runs before the runtime id exists: code 83, not 82.
    EXPECT_ZORUN_ERROR(definitions->createConcept(Geo, "Vehicle", ""), Registry, "TypeErrors", 83,
                       "the type Geo::Vehicle is already registered for a concept [createConcept].");
    EXPECT_ZORUN_ERROR(definitions->createClub(Geo, "Vehicle", ""), Registry, "TypeErrors", 83,
                       "the type Geo::Vehicle is already registered for a concept [createClub].");
    // The name of the name space takes no part.
    EXPECT_ZORUN_ERROR(definitions->createEnumeration(NameSpace(Geo.uuid(), "Atlas"),
                                                      Testing::enumerationDescriptor("Vehicle", {"a"})),
                       Registry, "TypeErrors", 83,
                       "the type Atlas::Vehicle is already registered for a concept [createEnumeration].");
    definitions->createClub(Geo, "Fleet", "");
    EXPECT_ZORUN_ERROR(
        definitions->createStructure(Geo, Testing::structureDescriptor("Fleet", {{"x", TypeInt32::instance()}})),
        Registry, "TypeErrors", 83, "the type Geo::Fleet is already registered for a club [createStructure].");
    definitions->createEnumeration(Geo, Testing::enumerationDescriptor("Color", {"red"}));
    EXPECT_ZORUN_ERROR(definitions->createConcept(Geo, "Color", ""), Registry, "TypeErrors", 83,
                       "the type Geo::Color is already registered for a enum [createConcept].");
    definitions->createStructure(Geo, Testing::structureDescriptor("Point", {{"x", TypeInt32::instance()}}));
    EXPECT_ZORUN_ERROR(definitions->createClub(Geo, "Point", ""), Registry, "TypeErrors", 83,
                       "the type Geo::Point is already registered for a struct [createClub].");
    // Another name-space uuid is another name.
    EXPECT_NO_THROW(definitions->createClub(Blog, "Vehicle", ""));
    // Attachments are not checked against type names.
    const auto vehicle = definitions->checkConcept(TypeHelper::runtimeIdOfConcept(TypeName(Geo, "Vehicle"), nullptr));
    EXPECT_NO_THROW(definitions->createAttachment(Geo, "Vehicle", vehicle, TypeString::instance(), ""));
}

TEST_F(DefinitionsTest, AnEnumerationWithoutCaseIsRefusedAfterItsNameAndAStructureWithoutFieldBeforeItsFields) {
    definitions->createConcept(Geo, "Color", "");
    EXPECT_ZORUN_ERROR(definitions->createEnumeration(Geo, TypeEnumerationDescriptor::make("Color", "")), Registry,
                       "TypeErrors", 83, "the type Geo::Color is already registered for a concept [createEnumeration].");
    EXPECT_ZORUN_ERROR(definitions->createEnumeration(Geo, TypeEnumerationDescriptor::make("Shade", "")), Registry,
                       "TypeErrors", 32, "the enum Shade requires at least one case [createEnumeration].");
    EXPECT_ZORUN_ERROR(definitions->createStructure(Geo, TypeStructureDescriptor::make("Empty", "")), Registry,
                       "TypeErrors", 44, "the struct Empty requires at least one field [createStructure].");
    EXPECT_TRUE(definitions->enumerations().empty());
    EXPECT_TRUE(definitions->structures().empty());
}

TEST_F(DefinitionsTest, UnregisteredParentsClubsConceptsAndFieldTypesAreRefused) {
    auto other = Definitions::make();
    const auto foreignParent = other->createConcept(Geo, "Vehicle", "");
    const auto foreignClub = other->createClub(Geo, "Fleet", "");
    const std::string parentId = foreignParent->runtimeId().representation();
    EXPECT_ZORUN_ERROR(definitions->createConcept(Geo, "Car", foreignParent, ""), Registry, "TypeErrors", 85,
                       "unregistered TypeConcept " + parentId + " [createConcept].");
    // The club is checked first, even when the concept is unregistered too.
    EXPECT_ZORUN_ERROR(definitions->createMembership(foreignClub, foreignParent), Registry, "TypeErrors", 85,
                       "unregistered TypeClub " + foreignClub->runtimeId().representation() + " [createMembership].");
    const auto club = definitions->createClub(Geo, "Convoy", "");
    EXPECT_ZORUN_ERROR(definitions->createMembership(club, foreignParent), Registry, "TypeErrors", 85,
                       "unregistered TypeConcept " + parentId + " [createMembership].");
    EXPECT_TRUE(club->members().empty());
    // The collector refuses a field type it cannot find.
    const auto color = other->createEnumeration(Geo, Testing::enumerationDescriptor("Color", {"red"}));
    EXPECT_ZORUN_ERROR(definitions->createStructure(
                           Geo, Testing::structureDescriptor("Paint", {{"color", TypeVector::make(color)}})),
                       "Zorun.DefinitionsCollector", "TypeErrors", 85,
                       "unregistered enum " + color->runtimeId().representation() + " [createStructure].");
    EXPECT_ZORUN_ERROR(definitions->createAttachment(Geo, "notes", TypeAnyConcept::instance(), color, ""),
                       "Zorun.DefinitionsCollector", "TypeErrors", 85,
                       "unregistered enum " + color->runtimeId().representation() + " [createAttachment].");
    // The placeholder concept passes the collector but is in no registry.
    EXPECT_ZORUN_ERROR(
        definitions->createStructure(
            Geo, Testing::structureDescriptor("Link", {{"to", TypeKey::make(TypeConcept::invalidConcept())}})),
        Registry, "TypeErrors", 85, "unregistered TypeConcept " + Nil + " [createStructure].");
    EXPECT_TRUE(definitions->structures().empty());
    EXPECT_TRUE(definitions->attachments().empty());
}

TEST_F(DefinitionsTest, AnAttachmentIsKnownByItsTypeNameAndKeyType) {
    const auto post = definitions->createConcept(Blog, "Post", "");
    const auto page = definitions->createConcept(Blog, "Page", "");
    const auto comments = definitions->createAttachment(Blog, "comments", post, TypeString::instance(), "");
    EXPECT_EQ(definitions->checkAttachment(comments->runtimeId()), comments);
    // The document type is not compared.
    EXPECT_ZORUN_ERROR(definitions->createAttachment(Blog, "comments", post, TypeInt32::instance(), ""), Registry,
                       "TypeErrors", 84,
                       "an attachment<K, D> Blog::comments  where K is Blog::Post is already registered "
                       "[createAttachment].");
    const auto pageComments = definitions->createAttachment(Blog, "comments", page, TypeString::instance(), "");
    EXPECT_NE(pageComments->runtimeId(), comments->runtimeId());
    // The key type is checked by the attachment itself, after the registry's checks.
    EXPECT_ZORUN_ERROR(definitions->createAttachment(Blog, "counts", TypeInt32::instance(), TypeInt32::instance(), ""),
                       "Zorun.Attachment", "KeyErrors", 1,
                       "Expected a type for a concept, a club or any_concept, got int32 [make].");
    EXPECT_EQ(definitions->attachments().size(), 2u);
}

// An enumeration whose one case holds the bytes that follow an attachment's name in the
// attachment's runtime-id stream: key any_concept (0x20), document tuple<tuple<uint8 ×
// 70421>> (0x13, count 1, 0x13, count 70421, 70421 × 0x02). Read as the enumeration's
// stream, the first eight of those bytes are the case name's length (0x011320 = 70432)
// and the rest is the case name, so both streams, and both runtime ids, are equal.
std::shared_ptr<TypeEnumerationDescriptor> collidingEnumeration(std::shared_ptr<Type>& document) {
    constexpr std::uint64_t members = 70421;
    document = TypeTuple::make({TypeTuple::make(TypeUInt8::instance(), members)});
    std::string caseName(2, '\0');
    caseName.push_back('\x13');
    for (int shift = 0; shift < 64; shift += 8) {
        caseName.push_back(static_cast<char>(members >> shift));
    }
    caseName.append(members, '\x02');
    auto descriptor = TypeEnumerationDescriptor::make("Clash", "");
    descriptor->addCase(caseName, "");
    return descriptor;
}

TEST_F(DefinitionsTest, ARuntimeIdIsRegisteredOnceAcrossAllKinds) {
    std::shared_ptr<Type> document;
    const auto descriptor = collidingEnumeration(document);
    const auto attachment = definitions->createAttachment(Geo, "Clash", TypeAnyConcept::instance(), document, "");
    ASSERT_EQ(TypeHelper::runtimeIdOfEnumeration(TypeName(Geo, "Clash"), descriptor), attachment->runtimeId());
    const std::string id = attachment->runtimeId().representation();
    EXPECT_ZORUN_ERROR(definitions->createEnumeration(Geo, descriptor), Registry, "TypeErrors", 82,
                       "the runtime ID " + id +
                           " is already registered for the definition of a attachment named Geo::Clash "
                           "[createEnumeration].");

    auto reversed = Definitions::make();
    reversed->createEnumeration(Geo, descriptor);
    EXPECT_ZORUN_ERROR(reversed->createAttachment(Geo, "Clash", TypeAnyConcept::instance(), document, ""), Registry,
                       "TypeErrors", 82,
                       "the runtime ID " + id +
                           " is already registered for the definition of a enum named Geo::Clash [createAttachment].");
    EXPECT_TRUE(reversed->attachments().empty());
}

TEST_F(DefinitionsTest, ConceptsAndStructuresHoldTypesNestedNoDeeperThanTheLimit) {
    std::shared_ptr<TypeConcept> parent;
    for (std::size_t index = 0; index < Definitions::MaximumHeight; ++index) {
        parent = definitions->createConcept(Geo, "C" + std::to_string(index), parent, "");
    }
    EXPECT_ZORUN_ERROR(definitions->createConcept(Geo, "C1024", parent, ""), Registry, "GeneralErrors", 0,
                       "the definition Geo::C1024 holds types nested deeper than 1024 levels [createConcept].");
    // Structures, each holding the one before under 200 vectors: S0 is 2 high, S5 1007,
    // S6 1208. Each nested type counts, and so does the concept chain of a key.
    std::shared_ptr<Type> previous =
        definitions->createStructure(Geo, Testing::structureDescriptor("S0", {{"x", TypeInt8::instance()}}));
    const auto nestedIn200Vectors = [](std::shared_ptr<Type> type) {
        for (int level = 0; level < 200; ++level) {
            type = TypeVector::make(type);
        }
        return type;
    };
    for (int index = 1; index <= 5; ++index) {
        previous = definitions->createStructure(
            Geo, Testing::structureDescriptor("S" + std::to_string(index), {{"v", nestedIn200Vectors(previous)}}));
    }
    EXPECT_ZORUN_ERROR(
        definitions->createStructure(Geo, Testing::structureDescriptor("S6", {{"v", nestedIn200Vectors(previous)}})),
        Registry, "GeneralErrors", 0,
        "the definition Geo::S6 holds types nested deeper than 1024 levels [createStructure].");
    EXPECT_ZORUN_ERROR(
        definitions->createStructure(Geo, Testing::structureDescriptor("Deep", {{"k", TypeKey::make(parent)}})),
        Registry, "GeneralErrors", 0,
        "the definition Geo::Deep holds types nested deeper than 1024 levels [createStructure].");
    // Merges, copies and extracts keep the heights.
    auto merged = Definitions::make();
    merged->extend(definitions);
    EXPECT_THROW(merged->createConcept(Geo, "C1024", parent, ""), Error);
    EXPECT_THROW(definitions->copy()->createConcept(Geo, "C1024", parent, ""), Error);
    const auto collector = definitions->collector();
    collector->collectType("test", parent);
    EXPECT_THROW(definitions->extract(collector)->createConcept(Geo, "C1024", parent, ""), Error);
    auto conceptsOnly = Definitions::make();
    conceptsOnly->extendConcepts(definitions);
    EXPECT_THROW(conceptsOnly->createConcept(Geo, "C1024", parent, ""), Error);
}

TEST_F(DefinitionsTest, AMembershipIsAddedOnce) {
    const auto fleet = definitions->createClub(Geo, "Fleet", "");
    const auto car = definitions->createConcept(Geo, "Car", "");
    definitions->createMembership(fleet, car);
    definitions->createMembership(fleet, car);
    ASSERT_EQ(fleet->members().size(), 1u);
    EXPECT_EQ(fleet->members().front(), car);
}

TEST_F(DefinitionsTest, ListingsPutWhatATypeUsesFirst) {
    const auto vehicle = definitions->createConcept(Geo, "Vehicle", "");
    const auto car = definitions->createConcept(Geo, "Car", vehicle, "");
    const auto van = definitions->createConcept(Geo, "Van", vehicle, "");
    const auto sportsCar = definitions->createConcept(Geo, "SportsCar", car, "");
    const auto other = definitions->createConcept(Blog, "Post", "");
    const auto concepts = definitions->concepts();
    ASSERT_EQ(concepts.size(), 5u);
    const auto position = [&concepts](const std::shared_ptr<TypeConcept>& wanted) {
        return std::find(concepts.begin(), concepts.end(), wanted) - concepts.begin();
    };
    EXPECT_LT(position(vehicle), position(car));
    EXPECT_LT(position(vehicle), position(van));
    EXPECT_LT(position(car), position(sportsCar));

    // Structures created so that runtime-id order would put a user ahead of what it uses.
    std::vector<std::shared_ptr<TypeStructure>> chain;
    chain.push_back(definitions->createStructure(Geo, Testing::structureDescriptor("S0", {{"x", TypeInt8::instance()}})));
    for (int index = 1; index < 6; ++index) {
        chain.push_back(definitions->createStructure(
            Geo, Testing::structureDescriptor("S" + std::to_string(index),
                                              {{"inner", TypeMap::make(TypeString::instance(), chain.back())}})));
    }
    const auto structures = definitions->structures();
    std::vector<std::string> expected;
    for (int index = 0; index < 6; ++index) {
        expected.push_back("S" + std::to_string(index));
    }
    EXPECT_EQ(namesOf(structures), expected);

    const auto fleet = definitions->createClub(Geo, "Fleet", "");
    const auto color = definitions->createEnumeration(Geo, Testing::enumerationDescriptor("Color", {"red"}));
    const auto types = definitions->types();
    ASSERT_EQ(types.size(), 5u + 1 + 1 + 6);
    EXPECT_EQ(types[5], fleet);
    EXPECT_EQ(types[6], color);
    EXPECT_EQ(types[7], chain.front());
    EXPECT_EQ(definitions->runtimeIds().size(), 13u);
    EXPECT_EQ(definitions->clubs(), std::vector<std::shared_ptr<TypeClub>>{fleet});
    EXPECT_EQ(definitions->enumerations(), std::vector<std::shared_ptr<TypeEnumeration>>{color});

    // The concept itself and every registered descendant, in runtime-id order.
    std::vector<std::shared_ptr<TypeConcept>> descendants = {vehicle, car, van, sportsCar};
    std::sort(descendants.begin(), descendants.end(),
              [](const auto& a, const auto& b) { return a->runtimeId() < b->runtimeId(); });
    EXPECT_EQ(definitions->conceptMembers(vehicle), descendants);
    EXPECT_EQ(definitions->conceptMembers(sportsCar), std::vector<std::shared_ptr<TypeConcept>>{sportsCar});
    EXPECT_EQ(definitions->conceptMembers(other), std::vector<std::shared_ptr<TypeConcept>>{other});
}

TEST_F(DefinitionsTest, QueryTypesFindsABareNameInEveryNameSpaceAndKind) {
    const auto geoThing = definitions->createConcept(Geo, "Thing", "");
    const auto blogThing =
        definitions->createStructure(Blog, Testing::structureDescriptor("Thing", {{"x", TypeInt8::instance()}}));
    const auto found = definitions->queryTypes("Thing");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], geoThing);  // concepts come before structures
    EXPECT_EQ(found[1], blogThing);
    EXPECT_EQ(representationsOf(definitions->queryTypes("any")), std::vector<std::string>{"any"});
    EXPECT_EQ(representationsOf(definitions->queryTypes("any_concept")), std::vector<std::string>{"any_concept"});
    EXPECT_TRUE(definitions->queryTypes("thing").empty());
}

TEST_F(DefinitionsTest, LookUpsFindEveryKindByItsRuntimeId) {
    const auto vehicle = definitions->createConcept(Geo, "Vehicle", "");
    const auto fleet = definitions->createClub(Geo, "Fleet", "");
    const auto color = definitions->createEnumeration(Geo, Testing::enumerationDescriptor("Color", {"red"}));
    const auto point =
        definitions->createStructure(Geo, Testing::structureDescriptor("Point", {{"c", color}, {"k", TypeKey::make(vehicle)}}));
    const auto notes = definitions->createAttachment(Geo, "notes", fleet, point, "");
    EXPECT_EQ(definitions->checkConcept(vehicle->runtimeId()), vehicle);
    EXPECT_EQ(definitions->checkClub(fleet->runtimeId()), fleet);
    EXPECT_EQ(definitions->checkEnumeration(color->runtimeId()), color);
    EXPECT_EQ(definitions->checkStructure(point->runtimeId()), point);
    EXPECT_EQ(definitions->queryAttachment(notes->runtimeId()), notes);
    EXPECT_NO_THROW(definitions->checkAttachmentRuntimeId("Zorun.X", "y", notes->runtimeId()));
    for (const std::shared_ptr<Type> type : std::vector<std::shared_ptr<Type>>{vehicle, fleet, color, point}) {
        EXPECT_EQ(definitions->checkType(type->runtimeId()), type);
    }
    EXPECT_EQ(definitions->queryType(notes->runtimeId()), nullptr);  // attachments are not types
    // Each kind's look-up sees its own registry only.
    EXPECT_EQ(definitions->queryClub(vehicle->runtimeId()), nullptr);
    EXPECT_EQ(definitions->queryStructure(color->runtimeId()), nullptr);
    EXPECT_EQ(definitions->conceptRuntimeIds(), std::set<UUId>{vehicle->runtimeId()});
    EXPECT_EQ(definitions->clubRuntimeIds(), std::set<UUId>{fleet->runtimeId()});
    EXPECT_EQ(definitions->enumerationRuntimeIds(), std::set<UUId>{color->runtimeId()});
    EXPECT_EQ(definitions->structureRuntimeIds(), std::set<UUId>{point->runtimeId()});
    EXPECT_EQ(definitions->attachmentRuntimeIds(), std::set<UUId>{notes->runtimeId()});
    EXPECT_EQ(definitions->collector()->definitions(), definitions);
}

}  // namespace
}  // namespace Zorun
