/*
 * Builds the named items of a definition-language model, such as concepts, structures, attachments
 * and function pools, and checks the fields and text they expose. Types are made from a TypeName
 * and hand out a reference carrying that same name plus their own kind. Attachments combine a key
 * type and a document type into a declaration text and a shorter identifier. Pools and definitions
 * hold shared pointers in vectors, so most comparisons there are by object identity and order, not
 * by content.
 */
#include "ZLMModelFixtures.h"

#include "zlm/model/Zorun_ZLMTypeOptional.h"
#include "zlm/model/Zorun_ZLMTypeVector.h"

#include <gtest/gtest.h>

namespace Zorun::ZLMModelTest {
namespace {

// A non-nil id, so that a stored id can be told from the UUId::nil() passed elsewhere.
const UUId ItemRuntimeId("6ba7b810-9dad-11d1-80b4-00c04fd430c8");

// Gives four kinds of type the same name, so the domain is what tells their references apart.
TEST(ZLMItems, TypesGiveAReferenceToThemselves) {
    const TypeName colour(GeoNameSpace, "Colour");
    const auto colourConcept = ZLMConcept::make(colour, nullptr, "doc", ItemRuntimeId);
    const auto club = ZLMClub::make(colour, {}, "", UUId::nil());
    const auto enumeration = ZLMEnumeration::make(colour, {}, "", UUId::nil());
    const auto structure = ZLMStructure::make(colour, {}, "", UUId::nil());
    struct Case {
        std::shared_ptr<ZLMTypeReference> reference;
        std::string text;
        ZLMTypeReferenceDomain domain;
    };
    // The temporary vector lives until the loop ends, because a range-based for binds it to a
    // reference.
    for (const Case& c : std::vector<Case>{
             {colourConcept->type_reference, colourConcept->representation(), ZLMTypeReferenceDomain::Concept},
             {club->type_reference, club->representation(), ZLMTypeReferenceDomain::Club},
             {enumeration->type_reference, enumeration->representation(), ZLMTypeReferenceDomain::Enumeration},
             {structure->type_reference, structure->representation(), ZLMTypeReferenceDomain::Structure}}) {
        // ASSERT rather than EXPECT, since the next checks dereference the pointer and a null one
        // must end the test here.
        ASSERT_NE(c.reference, nullptr);
        EXPECT_EQ(c.reference->type_name, colour);
        EXPECT_EQ(c.reference->type_name.nameSpace().name(), "geo");
        EXPECT_EQ(c.reference->domain, c.domain);
        EXPECT_EQ(c.text, "geo::Colour");
    }
    EXPECT_EQ(colourConcept->parent, nullptr);
    EXPECT_EQ(colourConcept->documentation, "doc");
    EXPECT_EQ(colourConcept->runtime_id, ItemRuntimeId);
    // Without a name space the text has no "::" prefix, unlike geo::Colour above.
    EXPECT_EQ(ZLMConcept::make(TypeName("User"), nullptr, "", UUId::nil())->representation(), "User");
    // A case is written with a leading dot, the same form an enumeration case literal has, while
    // its stored name is plain "red".
    EXPECT_EQ(ZLMEnumerationCase::make("red", "")->representation(), ".red");
    // The text of a field is its name alone; neither its type nor its absent default value appears
    // in it.
    EXPECT_EQ(ZLMStructureField::make("x", ZLMTypeReference::primitiveInt32(), nullptr, "")->representation(), "x");
}

// A structure can be made with a nil id, which isValid() rejects, and be given its real id later
// by plain assignment. The reference made along with the structure keeps its type name after that.
TEST(ZLMItems, RuntimeIdIsTheOneFieldWrittenLater) {
    const auto structure = ZLMStructure::make(TypeName("Point"), {}, "", UUId::nil());
    EXPECT_FALSE(structure->runtime_id.isValid());
    structure->runtime_id = ItemRuntimeId;
    EXPECT_EQ(structure->runtime_id, ItemRuntimeId);
    EXPECT_EQ(structure->type_reference->type_name, TypeName("Point"));
}

// The declaration text leaves out the attachment's own name space on the types inside the angle
// brackets but keeps it on the attachment's name. The identifier joins the key type's qualified
// name and the attachment's bare name with a dot: key social::User and name social::photos give
// "social::User.photos".
TEST(ZLMAttachment, WritesItsTextAndIdentifier) {
    // The two ids must differ, because the choice between a short and a qualified name compares
    // the uuids of name spaces, not their names.
    const NameSpace social = nameSpaceWithId(7, "social");
    const NameSpace base = nameSpaceWithId(8, "base");
    const auto user = referenceTo(TypeName("User"), ZLMTypeReferenceDomain::Concept);
    const auto socialUser = referenceTo(TypeName(social, "User"), ZLMTypeReferenceDomain::Concept);
    const auto person = referenceTo(TypeName(base, "Person"), ZLMTypeReferenceDomain::Concept);
    const auto photo = structureReference(TypeName(social, "Photo"));
    struct Case {
        std::shared_ptr<ZLMAttachment> attachment;
        std::string text;
        std::string identifier;
    };
    // The third case has its key in another name space than the attachment, so base::Person stays
    // qualified while Photo is shortened. The last shows that a keyword key type works as an
    // identifier prefix too.
    const std::vector<Case> cases = {
        {ZLMAttachment::make(TypeName("profile"), user, ZLMTypeReference::primitiveString(), "", UUId::nil()),
         "attachment<User, string> profile", "User.profile"},
        {ZLMAttachment::make(TypeName(social, "photos"), socialUser, ZLMTypeVector::make(photo), "", UUId::nil()),
         "attachment<User, vector<Photo>> social::photos", "social::User.photos"},
        {ZLMAttachment::make(TypeName(social, "photos"), person, photo, "", UUId::nil()),
         "attachment<base::Person, Photo> social::photos", "base::Person.photos"},
        {ZLMAttachment::make(TypeName(social, "notes"), ZLMTypeReference::primitiveAnyConcept(),
                             ZLMTypeOptional::make(ZLMTypeReference::primitiveString()), "", UUId::nil()),
         "attachment<any_concept, optional<string>> social::notes", "any_concept.notes"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.attachment->representation(), c.text);
        EXPECT_EQ(c.attachment->identifier(), c.identifier);
    }
    const auto photos = cases[1].attachment;
    // An explicit name space replaces the attachment's own one as the context. Seen from base,
    // User and Photo both need their social:: prefix, including the one nested in the vector.
    EXPECT_EQ(photos->representation(base), "attachment<social::User, vector<social::Photo>> social::photos");
    // Passing the attachment's own name space gives the same text as passing none.
    EXPECT_EQ(photos->representation(social), photos->representation());
}

// Follows one prototype, shared by several functions, into both kinds of pool.
TEST(ZLMPools, HoldTheirFunctionsInOrder) {
    ZLMFunctionPrototype::Parameters parameters = {{"a", ZLMTypeReference::primitiveInt32()},
                                                   {"b", ZLMTypeVector::make(ZLMTypeReference::primitiveString())}};
    const auto prototype = ZLMFunctionPrototype::make("join", std::move(parameters), ZLMTypeReference::primitiveVoid());
    // A moved-from vector is empty after move construction, so this shows that make took over the
    // parameters instead of copying them.
    EXPECT_TRUE(parameters.empty());
    // Guards the index 1 used below, which would be out of bounds on a shorter vector.
    ASSERT_EQ(prototype->parameters.size(), 2u);
    EXPECT_EQ(prototype->parameters[1].first, "b");
    EXPECT_EQ(prototype->parameters[1].second->representation(), "vector<string>");
    // Compares pointers: the keyword accessor returns the same shared object on each call.
    EXPECT_EQ(prototype->return_type, ZLMTypeReference::primitiveVoid());

    const auto first = ZLMFunction::make(prototype, "first");
    const auto second = ZLMFunction::make(prototype, "second");
    // The functions are listed against the order of their creation and of their names, so a pool
    // that sorted them would fail the check below.
    const auto pool = ZLMFunctionPool::make(ItemRuntimeId, "tools", {second, first}, "pool doc");
    EXPECT_EQ(pool->uuid, ItemRuntimeId);
    EXPECT_EQ(pool->functions, (std::vector<std::shared_ptr<ZLMFunction>>{second, first}));

    const auto reading = ZLMAttachmentFunction::make(false, prototype, "reads");
    // The first argument sets isMutable; prototype and documentation play no part in it.
    const auto mutating = ZLMAttachmentFunction::make(true, prototype, "writes");
    EXPECT_FALSE(reading->isMutable);
    EXPECT_TRUE(mutating->isMutable);
    const auto attachmentPool = ZLMAttachmentFunctionPool::make(UUId::nil(), "edits", {mutating, reading}, "");
    EXPECT_EQ(attachmentPool->functions.front(), mutating);
    EXPECT_TRUE(ZLMAttachmentFunctionPool::make(UUId::nil(), "empty", {}, "")->functions.empty());
}

// New definitions start with empty lists, and a list can then be filled by assigning to it
// directly.
TEST(ZLMDefinitions, KeepsEveryItemInInsertionOrder) {
    const auto definitions = ZLMDefinitions::make();
    EXPECT_TRUE(definitions->concepts.empty());
    EXPECT_TRUE(definitions->clubs.empty());
    EXPECT_TRUE(definitions->enumerations.empty());
    EXPECT_TRUE(definitions->structures.empty());
    EXPECT_TRUE(definitions->attachments.empty());
    EXPECT_TRUE(definitions->functionPools.empty());
    EXPECT_TRUE(definitions->attachmentFunctionPools.empty());
    // Two separate objects with an equal name. Both must stay in the list, as names are not made
    // unique here, and the comparison below is by pointer, so swapping the two would fail it.
    const auto first = conceptOf(TypeName("A"));
    const auto second = conceptOf(TypeName("A"));
    definitions->concepts = {first, second};
    EXPECT_EQ(definitions->concepts, (std::vector<std::shared_ptr<ZLMConcept>>{first, second}));
}

}  // namespace
}  // namespace Zorun::ZLMModelTest
