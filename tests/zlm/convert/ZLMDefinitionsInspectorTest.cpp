/*
 * Checks the inspector that indexes a set of ZLM definitions for lookup by key. One shared fixture
 * is built so that names and uuids collide on purpose, and the tests look items up through the
 * query methods, which return null for a missing key, and the check methods, which throw. A
 * recurring rule is that name spaces are told apart by uuid and not by name, which affects
 * lookups, duplicates and the short text form of type names.
 */
#include "../model/ZLMModelFixtures.h"

#include "zlm/convert/Zorun_ZLMDefinitionsInspector.h"

#include <gtest/gtest.h>

namespace Zorun::ZLMModelTest {
namespace {

// The first id belongs to the function pool and the second to the attachment function pool. Tests
// look each one up in the other kind to show that the two indexes are separate.
const UUId FirstPoolId("00000000-0000-0000-0000-000000000001");
const UUId SecondPoolId("00000000-0000-0000-0000-000000000002");

// Concepts A (geo) and Shared (geo), a club Shared (other), an enumeration E and a
// structure A of a name space with geo's uuid but another name, an attachment and a pool
// of each kind.
std::shared_ptr<ZLMDefinitions> inspectedDefinitions() {
    auto definitions = ZLMDefinitions::make();
    // Tests compare lookups with concepts[0], so A has to stay first. Shared appears again as a
    // club in another name space, which makes its bare name ambiguous.
    definitions->concepts = {conceptOf(TypeName(GeoNameSpace, "A")), conceptOf(TypeName(GeoNameSpace, "Shared"))};
    definitions->clubs = {ZLMClub::make(TypeName(OtherNameSpace, "Shared"), {}, "", UUId::nil())};
    // Has geo's uuid under another name, so type names built with it have to match lookups made
    // with GeoNameSpace.
    const NameSpace renamedGeo(GeoNameSpace.uuid(), "renamed");
    definitions->enumerations = {ZLMEnumeration::make(TypeName(renamedGeo, "E"), {}, "", UUId::nil())};
    definitions->structures = {structureOf(TypeName(renamedGeo, "A"), {})};
    // The identifier is made from the key's type name and the attachment's own name, here
    // geo::A.notes.
    definitions->attachments = {ZLMAttachment::make(TypeName(GeoNameSpace, "notes"),
                                                    referenceTo(TypeName(GeoNameSpace, "A"),
                                                                ZLMTypeReferenceDomain::Concept),
                                                    ZLMTypeReference::primitiveString(), "", UUId::nil())};
    definitions->functionPools = {ZLMFunctionPool::make(FirstPoolId, "tools", {}, "")};
    definitions->attachmentFunctionPools = {ZLMAttachmentFunctionPool::make(SecondPoolId, "edits", {}, "")};
    return definitions;
}

TEST(ZLMDefinitionsInspector, IndexesEveryKindByItsKey) {
    const auto definitions = inspectedDefinitions();
    const auto inspector = ZLMDefinitionsInspector::make(definitions);
    EXPECT_EQ(inspector->definitions(), definitions);
    EXPECT_EQ(inspector->conceptTypeNames(),
              (std::set<TypeName>{TypeName(GeoNameSpace, "A"), TypeName(GeoNameSpace, "Shared")}));
    // Pointers are compared, so the inspector has to return the very object held by the
    // definitions, not a copy.
    EXPECT_EQ(inspector->queryConcept(TypeName(GeoNameSpace, "A")), definitions->concepts[0]);
    EXPECT_EQ(inspector->checkClub(TypeName(OtherNameSpace, "Shared")), definitions->clubs[0]);
    // The enumeration was defined under the name space called "renamed", but is found through geo
    // because the uuids are equal.
    EXPECT_EQ(inspector->queryEnumeration(TypeName(GeoNameSpace, "E")), definitions->enumerations[0]);
    EXPECT_EQ(inspector->checkStructure(TypeName(GeoNameSpace, "A")), definitions->structures[0]);
    EXPECT_EQ(inspector->attachmentIdentifiers(), (std::set<std::string>{"geo::A.notes"}));
    EXPECT_EQ(inspector->checkAttachment("geo::A.notes"), definitions->attachments[0]);
    EXPECT_EQ(inspector->functionPoolIds(), (std::set<UUId>{FirstPoolId}));
    EXPECT_EQ(inspector->checkFunctionPool(FirstPoolId), definitions->functionPools[0]);
    EXPECT_EQ(inspector->attachmentFunctionPoolIds(), (std::set<UUId>{SecondPoolId}));
    EXPECT_EQ(inspector->queryAttachmentFunctionPool(SecondPoolId), definitions->attachmentFunctionPools[0]);
    // geo::Shared exists as a concept, but the club Shared lives in the other name space, so the
    // club index has no such key.
    EXPECT_EQ(inspector->queryClub(TypeName(GeoNameSpace, "Shared")), nullptr);
    // An attachment is found by its full identifier only; leaving out the name space gives null.
    EXPECT_EQ(inspector->queryAttachment("A.notes"), nullptr);
    EXPECT_EQ(inspector->queryFunctionPool(SecondPoolId), nullptr);
}

TEST(ZLMDefinitionsInspector, KeepsTheFirstItemOfAKeyAndTheFirstNameOfANameSpace) {
    const auto definitions = inspectedDefinitions();
    // Keeps its own pointer to the original concept, to compare with after a second one with an
    // equal key has been added.
    const auto first = definitions->concepts[0];
    // Same uuid and same name as the first A, so it is a duplicate key even though its name space
    // is called "late".
    definitions->concepts.push_back(conceptOf(TypeName(NameSpace(GeoNameSpace.uuid(), "late"), "A")));
    const auto inspector = ZLMDefinitionsInspector::make(definitions);
    EXPECT_EQ(inspector->queryConcept(TypeName(GeoNameSpace, "A")), first);
    // A and Shared remain; the duplicate adds no third key.
    EXPECT_EQ(inspector->conceptTypeNames().size(), 2u);
    ASSERT_EQ(inspector->nameSpaces().size(), 2u);
    // "geo", "renamed" and "late" share one uuid and count as one name space. The name that stays
    // is the one met first, on the first concept.
    EXPECT_EQ(inspector->nameSpaces().begin()->name(), "geo");
    EXPECT_EQ(std::next(inspector->nameSpaces().begin())->name(), "other");
}

TEST(ZLMDefinitionsInspector, RepresentationIsBareForABareNameCarriedOnce) {
    const auto inspector = ZLMDefinitionsInspector::make(inspectedDefinitions());
    // A uuid that the fixture does not use, so no type name in this name space is defined there.
    const NameSpace elsewhere = nameSpaceWithId(9, "elsewhere");
    struct Case {
        TypeName typeName;
        std::string text;
    };
    // Shared is carried by two name spaces and is therefore written in full. E comes out bare even
    // when asked for through elsewhere, so what counts is how often the name is carried, not
    // whether this type name is defined. Unknown names keep their name space if they have one, and
    // an attachment's name is not needed for "notes" to come out bare.
    const std::vector<Case> cases = {
        // The concept A and the structure A share the uuid of their name space.
        {TypeName(GeoNameSpace, "A"), "A"},
        {TypeName(GeoNameSpace, "Shared"), "geo::Shared"},
        {TypeName(OtherNameSpace, "Shared"), "other::Shared"},
        {TypeName(elsewhere, "E"), "E"},
        {TypeName(elsewhere, "Unknown"), "elsewhere::Unknown"},
        {TypeName("Unknown"), "Unknown"},
        {TypeName("notes"), "notes"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(inspector->representation(c.typeName), c.text);
    }
}

TEST(ZLMDefinitionsInspector, EmptyDefinitionsIndexNothing) {
    const auto inspector = ZLMDefinitionsInspector::make(ZLMDefinitions::make());
    EXPECT_TRUE(inspector->conceptTypeNames().empty());
    EXPECT_TRUE(inspector->clubTypeNames().empty());
    EXPECT_TRUE(inspector->enumerationTypeNames().empty());
    EXPECT_TRUE(inspector->structureTypeNames().empty());
    EXPECT_TRUE(inspector->attachmentIdentifiers().empty());
    EXPECT_TRUE(inspector->functionPoolIds().empty());
    EXPECT_TRUE(inspector->attachmentFunctionPoolIds().empty());
    EXPECT_TRUE(inspector->nameSpaces().empty());
    // The same type name gives "A" with the fixture above. Here nothing carries the name, so it is
    // written in full.
    EXPECT_EQ(inspector->representation(TypeName(GeoNameSpace, "A")), "geo::A");
}

TEST(ZLMDefinitionsInspector, ChecksRaiseTheTypeErrorsOfTheMissingKey) {
    const auto inspector = ZLMDefinitionsInspector::make(inspectedDefinitions());
    const TypeName missing(GeoNameSpace, "Missing");
    struct Case {
        // Each call is wrapped in a function so that it runs inside the try block below, not while
        // the table is being built.
        std::function<void()> check;
        std::int64_t code;
        std::string message;
    };
    // The code depends on the kind of key: 90 for type names, 91 for attachment identifiers and 92
    // for pool ids. The pool cases use ids that do exist, but in the other kind of pool.
    const std::vector<Case> cases = {
        {[&] { inspector->checkConcept(missing); }, 90, "Unknown type name id geo::Missing [checkConcept]."},
        {[&] { inspector->checkClub(missing); }, 90, "Unknown type name id geo::Missing [checkClub]."},
        {[&] { inspector->checkEnumeration(TypeName("Missing")); }, 90,
         "Unknown type name id Missing [checkEnumeration]."},
        {[&] { inspector->checkStructure(missing); }, 90, "Unknown type name id geo::Missing [checkStructure]."},
        {[&] { inspector->checkAttachment("A.notes"); }, 91,
         "Unknown attachment identifier A.notes [checkAttachment]."},
        {[&] { inspector->checkFunctionPool(SecondPoolId); }, 92,
         "Unknown function pooluuid {00000000-0000-0000-0000-000000000002} [checkFunctionPool]."},
        {[&] { inspector->checkAttachmentFunctionPool(FirstPoolId); }, 92,
         "Unknown attachment function pooluuid {00000000-0000-0000-0000-000000000001} "
         "[checkAttachmentFunctionPool]."},
    };
    for (const Case& c : cases) {
        try {
            c.check();
            // Reached when a check returns normally. It records a failure without throwing, so the
            // remaining cases still run.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const Error& error) {
            EXPECT_EQ(error.component(), "Zorun.ZLMDefinitionsInspector");
            EXPECT_EQ(error.domain(), "TypeErrors");
            EXPECT_EQ(error.code(), c.code);
            EXPECT_EQ(error.message(), c.message);
        }
    }
}

}  // namespace
}  // namespace Zorun::ZLMModelTest
