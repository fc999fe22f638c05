// The inspector: look-ups by type name and identifier, the listings, the shortest
// texts of type names, and whether an attachment's name is shared.

#include "RegistryTestSupport.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/registry/Zorun_DefinitionsInspector.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "types/TestErrors.h"

#include <gtest/gtest.h>

namespace Zorun {
namespace {

using Testing::Blog;
using Testing::Geo;
using Testing::Tools;

// Checks an index built over a registry: look-ups by type name or attachment identifier, listings
// of names, and the shortest text for a type name. The query calls give null for an unknown name,
// while the check calls raise an error that carries the name of the call. The index is filled when
// the inspector is made, so the tests register first and build it afterwards. The shared-name test
// is a static that takes the registry itself. Two tests merge registries to get equal type names.
const std::string Inspector = "Zorun.DefinitionsInspector";

TEST(DefinitionsInspector, AnEmptyRegistryFindsNothing) {
    const auto inspector = DefinitionsInspector::make(Definitions::make());
    EXPECT_TRUE(inspector->conceptTypeNames().empty());
    EXPECT_TRUE(inspector->clubTypeNames().empty());
    EXPECT_TRUE(inspector->enumerationTypeNames().empty());
    EXPECT_TRUE(inspector->structureTypeNames().empty());
    EXPECT_TRUE(inspector->attachmentIdentifiers().empty());
    EXPECT_TRUE(inspector->nameSpaces().empty());
    const TypeName name(Geo, "Thing");
    // An unknown name is no error for representation: it falls back to the full text with the name
    // space.
    EXPECT_EQ(inspector->representation(name), "Geo::Thing");
    // The brackets hold the name of the method called. The four kinds of type share code 90, while
    // attachments, looked up by a text and not by a type name, have 91.
    EXPECT_ZORUN_ERROR(inspector->checkConcept(name), Inspector, "TypeErrors", 90,
                       "Unknown type name id Geo::Thing [checkConcept].");
    EXPECT_ZORUN_ERROR(inspector->checkClub(name), Inspector, "TypeErrors", 90,
                       "Unknown type name id Geo::Thing [checkClub].");
    EXPECT_ZORUN_ERROR(inspector->checkEnumeration(name), Inspector, "TypeErrors", 90,
                       "Unknown type name id Geo::Thing [checkEnumeration].");
    EXPECT_ZORUN_ERROR(inspector->checkStructure(name), Inspector, "TypeErrors", 90,
                       "Unknown type name id Geo::Thing [checkStructure].");
    EXPECT_ZORUN_ERROR(inspector->checkAttachment("Geo::Thing.notes"), Inspector, "TypeErrors", 91,
                       "Unknown attachment identifier Geo::Thing.notes [checkAttachment].");
}

// Post is registered twice, as a concept in Blog and as a structure in Geo, so its bare name is
// ambiguous, while Media, Mood and Point are each carried by one type name. Tools holds nothing
// but an attachment, which shows whether attachments count in the list of name spaces. definitions
// has to stay the first member, as the others are made from it.
class DefinitionsInspectorTest : public ::testing::Test {
protected:
    std::shared_ptr<Definitions> definitions = Definitions::make();
    const std::shared_ptr<TypeConcept> post = definitions->createConcept(Blog, "Post", "");
    const std::shared_ptr<TypeClub> media = definitions->createClub(Blog, "Media", "");
    const std::shared_ptr<TypeEnumeration> mood =
        definitions->createEnumeration(Blog, Testing::enumerationDescriptor("Mood", {"calm"}));
    const std::shared_ptr<TypeStructure> geoPost =
        definitions->createStructure(Geo, Testing::structureDescriptor("Post", {{"x", TypeInt8::instance()}}));
    const std::shared_ptr<TypeStructure> point =
        definitions->createStructure(Geo, Testing::structureDescriptor("Point", {{"x", TypeInt8::instance()}}));
    const std::shared_ptr<Attachment> comments =
        definitions->createAttachment(Blog, "comments", post, TypeString::instance(), "");
    // Keyed by any_concept and not by a registered concept, so no type name stands at the front of
    // its identifier.
    const std::shared_ptr<Attachment> labels =
        definitions->createAttachment(Tools, "labels", TypeAnyConcept::instance(), TypeString::instance(), "");
};

TEST_F(DefinitionsInspectorTest, FindsEachKindByItsTypeName) {
    const auto inspector = DefinitionsInspector::make(definitions);
    EXPECT_EQ(inspector->definitions(), definitions);
    EXPECT_EQ(inspector->checkConcept(TypeName(Blog, "Post")), post);
    EXPECT_EQ(inspector->checkClub(TypeName(Blog, "Media")), media);
    EXPECT_EQ(inspector->checkEnumeration(TypeName(Blog, "Mood")), mood);
    EXPECT_EQ(inspector->checkStructure(TypeName(Geo, "Post")), geoPost);
    // Each kind has its own map, and the name-space name takes no part.
    EXPECT_EQ(inspector->queryStructure(TypeName(Blog, "Post")), nullptr);
    // Journal is built with Blog's uuid, and post is still found: the uuid and the type's own name
    // make the match.
    EXPECT_EQ(inspector->queryConcept(TypeName(NameSpace(Blog.uuid(), "Journal"), "Post")), post);
    EXPECT_EQ(inspector->queryClub(TypeName(Blog, "Post")), nullptr);
    EXPECT_EQ(inspector->queryEnumeration(TypeName(Blog, "Media")), nullptr);
    EXPECT_EQ(inspector->conceptTypeNames(), std::set<TypeName>{TypeName(Blog, "Post")});
    EXPECT_EQ(inspector->clubTypeNames(), std::set<TypeName>{TypeName(Blog, "Media")});
    EXPECT_EQ(inspector->enumerationTypeNames(), std::set<TypeName>{TypeName(Blog, "Mood")});
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(inspector->structureTypeNames(), (std::set<TypeName>{TypeName(Geo, "Post"), TypeName(Geo, "Point")}));
    // Attachments feed no name index.
    EXPECT_EQ(inspector->nameSpaces(), (std::set<NameSpace>{Blog, Geo}));
}

TEST_F(DefinitionsInspectorTest, FindsAttachmentsByIdentifier) {
    const auto inspector = DefinitionsInspector::make(definitions);
    // An identifier is the key's text, a dot and the attachment's name. The attachment's own name
    // space leaves no mark: labels belongs to Tools, yet its identifier is any_concept.labels.
    EXPECT_EQ(inspector->attachmentIdentifiers(),
              (std::set<std::string>{"Blog::Post.comments", "any_concept.labels"}));
    EXPECT_EQ(inspector->checkAttachment("Blog::Post.comments"), comments);
    EXPECT_EQ(inspector->queryAttachment("any_concept.labels"), labels);
    // Identifiers are compared letter for letter, so one lower-case b is enough to miss.
    EXPECT_EQ(inspector->queryAttachment("blog::Post.comments"), nullptr);
}

TEST_F(DefinitionsInspectorTest, ABareNameIsEnoughWhenOneTypeNameCarriesIt) {
    const auto inspector = DefinitionsInspector::make(definitions);
    // Two type names carry Post, so both need their prefix, even though one is a concept and the
    // other a structure: names are counted across the kinds.
    EXPECT_EQ(inspector->representation(TypeName(Blog, "Post")), "Blog::Post");
    EXPECT_EQ(inspector->representation(TypeName(Geo, "Post")), "Geo::Post");
    EXPECT_EQ(inspector->representation(TypeName(Blog, "Mood")), "Mood");
    // Only the bare name is looked up.
    EXPECT_EQ(inspector->representation(TypeName(Tools, "Mood")), "Mood");
    // No registered type is called Nothing, so the bare name has no single owner and the full text
    // is given.
    EXPECT_EQ(inspector->representation(TypeName(Tools, "Nothing")), "Tools::Nothing");
    // Without a name space there is no prefix to show, so the text stays bare even though Post is
    // ambiguous here.
    EXPECT_EQ(inspector->representation(TypeName("Post")), "Post");  // the global name space
}

TEST_F(DefinitionsInspectorTest, IsASnapshot) {
    const auto inspector = DefinitionsInspector::make(definitions);
    // Uses a name space that no type had used before, so a live view of the registry would show up
    // both in the concept look-up and in the name spaces.
    definitions->createConcept(Tools, "Later", "");
    EXPECT_EQ(inspector->queryConcept(TypeName(Tools, "Later")), nullptr);
    EXPECT_EQ(inspector->nameSpaces().count(Tools), 0u);
}

TEST(DefinitionsInspector, TheFirstOfTwoEqualTypeNamesOrIdentifiersWins) {
    // A merge brings a second Geo::Thing, with a parent and so another runtime id; an
    // attachment on each has the identifier Geo::Thing.notes.
    auto definitions = Definitions::make();
    const auto rootThing = definitions->createConcept(Geo, "Thing", "");
    auto other = Definitions::make();
    // The inner call registers Base first, as the parent of this Thing. Base comes along in the
    // merge and is the second name counted further down.
    const auto childThing = other->createConcept(Geo, "Thing", other->createConcept(Geo, "Base", ""), "");
    other->createAttachment(Tools, "notes", childThing, TypeString::instance(), "");
    // Both attachments are called notes, and both key concepts read Geo::Thing, so the two
    // identifiers are the same text.
    definitions->createAttachment(Tools, "notes", rootThing, TypeString::instance(), "");
    // The merge keeps both concepts because their runtime ids differ. The ASSERT stops the test if
    // it did not, as the checks after it would then prove nothing about ties.
    definitions->extend(other);
    ASSERT_EQ(definitions->queryTypes("Thing").size(), 2u);

    // The test does not assume which Thing the registry lists first. It reads the order from
    // concepts(), passes over Base and stops at the first match.
    std::shared_ptr<TypeConcept> firstListed;
    for (const auto& listed : definitions->concepts()) {
        if (listed->typeName().name() == "Thing") {
            firstListed = listed;
            break;
        }
    }
    // The same idea for attachments. front() needs a list that is not empty, which the attachment
    // made on rootThing ensures.
    const auto firstAttachment = definitions->attachments().front();
    const auto inspector = DefinitionsInspector::make(definitions);
    EXPECT_EQ(inspector->checkConcept(TypeName(Geo, "Thing")), firstListed);
    EXPECT_EQ(inspector->conceptTypeNames().size(), 2u);  // Geo::Thing and Geo::Base
    // A bare name is judged by how many type names carry it, not how many types. Two concepts
    // share the one name Geo::Thing, so the short text is still given.
    EXPECT_EQ(inspector->representation(TypeName(Geo, "Thing")), "Thing");
    EXPECT_EQ(inspector->attachmentIdentifiers(), std::set<std::string>{"Geo::Thing.notes"});
    EXPECT_EQ(inspector->checkAttachment("Geo::Thing.notes"), firstAttachment);
}

TEST(DefinitionsInspector, AConceptAndAStructureOfOneTypeNameCountOnce) {
    auto first = Definitions::make();
    const auto thing = first->createConcept(Geo, "Thing", "");
    auto second = Definitions::make();
    const auto record =
        second->createStructure(Geo, Testing::structureDescriptor("Thing", {{"x", TypeInt8::instance()}}));
    // The merged registry holds Geo::Thing as two kinds. Each check looks in the map of its own
    // kind and finds its own type, while representation sees a single type name and needs no
    // prefix.
    first->extend(second);
    const auto inspector = DefinitionsInspector::make(first);
    EXPECT_EQ(inspector->checkConcept(TypeName(Geo, "Thing")), thing);
    EXPECT_EQ(inspector->checkStructure(TypeName(Geo, "Thing")), record);
    EXPECT_EQ(inspector->representation(TypeName(Geo, "Thing")), "Thing");
}

TEST(DefinitionsInspector, AnAttachmentNameIsSharedWhenItsKeyNameRecurs) {
    auto definitions = Definitions::make();
    const auto geoPost = definitions->createConcept(Geo, "Post", "");
    const auto blogPost = definitions->createConcept(Blog, "Post", "");
    const auto page = definitions->createConcept(Blog, "Page", "");
    const auto notes = definitions->createAttachment(Tools, "notes", geoPost, TypeString::instance(), "");
    const auto pageNotes = definitions->createAttachment(Tools, "notes", page, TypeString::instance(), "");
    // Two attachments are called notes, but their keys are Post and Page, so Post.notes and
    // Page.notes differ even without a name space, and neither counts as shared.
    EXPECT_FALSE(DefinitionsInspector::isAttachmentNameShared(definitions, notes));
    EXPECT_FALSE(DefinitionsInspector::isAttachmentNameShared(definitions, pageNotes));
    // This one repeats both the attachment's name and the bare name of its key, so notes on Geo's
    // Post becomes shared. The static reads the registry passed to it, so the change shows without
    // building an inspector.
    definitions->createAttachment(Tools, "notes", blogPost, TypeString::instance(), "");
    EXPECT_TRUE(DefinitionsInspector::isAttachmentNameShared(definitions, notes));
    // A third notes changes nothing for Page: the attachment's name alone is not enough, the key's
    // bare name has to recur as well.
    EXPECT_FALSE(DefinitionsInspector::isAttachmentNameShared(definitions, pageNotes));
}

}  // namespace
}  // namespace Zorun
