// Attachments: what make refuses, the derived types, the identifier and the texts, keys
// and documents, equality; and the error that names two attachments.

#include "RegistryTestSupport.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_Value.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueString.h"
#include "types/TestErrors.h"

#include <gtest/gtest.h>

namespace Zorun {
namespace {

using Testing::Blog;
using Testing::Tools;

// Builds attachments, which tie a key type and a document type to a name, and checks what they
// derive from those parts. The fixture registers a concept, a club, an enumeration and one
// attachment, comments, from Post to string. Tests make further attachments through the registry,
// which works out the runtime id, or through Attachment::make, which takes the id from the caller.
// They then compare derived types, texts, new keys and documents, and equality.
class AttachmentTest : public ::testing::Test {
protected:
    // Has to stay the first member: members are initialized in the order they are declared, and
    // the others call it. For the same reason post comes before comments.
    std::shared_ptr<Definitions> definitions = Definitions::make();
    const std::shared_ptr<TypeConcept> post = definitions->createConcept(Blog, "Post", "");
    const std::shared_ptr<TypeClub> media = definitions->createClub(Blog, "Media", "");
    const std::shared_ptr<TypeEnumeration> mood =
        definitions->createEnumeration(Blog, Testing::enumerationDescriptor("Mood", {"calm", "angry"}));
    const std::shared_ptr<Attachment> comments =
        definitions->createAttachment(Blog, "comments", post, TypeString::instance(), "What readers say.");
};

TEST_F(AttachmentTest, MakeRefusesAKeyTypeThatIsNoConceptAndADocumentTypeThatIsOne) {
    const TypeName name(Blog, "x");
    EXPECT_ZORUN_ERROR(Attachment::make(name, TypeString::instance(), TypeString::instance(), UUId::create(), ""),
                       "Zorun.Attachment", "KeyErrors", 1,
                       "Expected a type for a concept, a club or any_concept, got string [make].");
    // A concept cannot be a document type; the message asks for its key type instead. The
    // component is TypeOptional because the refusal comes from making the optional form of the
    // document type.
    EXPECT_ZORUN_ERROR(Attachment::make(name, post, post, UUId::create(), ""), "Zorun.TypeOptional", "TypeErrors", 1,
                       "expected key<Blog::Post>, got Blog::Post [make].");
    EXPECT_ZORUN_ERROR(Attachment::make(name, post, TypeAnyConcept::instance(), UUId::create(), ""),
                       "Zorun.TypeOptional", "TypeErrors", 1, "expected key<any_concept>, got any_concept [make].");
    // A key as the document is a document like any other.
    EXPECT_NO_THROW(Attachment::make(name, post, TypeKey::make(post), UUId::create(), ""));
}

TEST_F(AttachmentTest, CarriesItsPartsAndTheTypesTheStoresNeed) {
    EXPECT_EQ(comments->typeName(), TypeName(Blog, "comments"));
    EXPECT_EQ(comments->keyType(), post);
    EXPECT_EQ(comments->documentType(), TypeString::instance());
    EXPECT_EQ(comments->documentation(), "What readers say.");
    EXPECT_EQ(comments->typeKey()->representation(), "key<Blog::Post>");
    EXPECT_EQ(comments->keysType()->representation(), "set<key<Blog::Post>>");
    EXPECT_EQ(comments->optionalDocumentType()->representation(), "optional<string>");
    EXPECT_EQ(comments->keyTypeName(), post->typeName());
    // The registry works the id out from the name, the key type and the document type. The
    // documentation has no part in it.
    EXPECT_EQ(comments->runtimeId(), TypeHelper::runtimeIdOfAttachment(TypeName(Blog, "comments"), post,
                                                                        TypeString::instance()));

    const auto onClub = definitions->createAttachment(Blog, "covers", media, TypeString::instance(), "");
    EXPECT_EQ(onClub->keysType()->representation(), "set<key<Blog::Media>>");
    EXPECT_EQ(onClub->keyTypeName(), media->typeName());
    const auto onAny = definitions->createAttachment(Blog, "tags", TypeAnyConcept::instance(), mood, "");
    EXPECT_EQ(onAny->keyTypeName(), TypeAnyConcept::instance()->typeName());
    EXPECT_EQ(onAny->identifier(), "any_concept.tags");
}

TEST_F(AttachmentTest, TextsWriteTheTypesFromTheAttachmentsOwnNameSpace) {
    // The identifier joins the key type's full name to the attachment's short name. The
    // attachment's own name space is left out, as the Tools case at the end confirms.
    EXPECT_EQ(comments->identifier(), "Blog::Post.comments");
    EXPECT_EQ(comments->representation(), "attachment<Post, string> Blog::comments");
    EXPECT_EQ(comments->representation(Blog), "attachment<Post, string> comments");
    // Relative to an empty name space nothing can be shortened, so both Post and the attachment
    // appear with Blog in front.
    EXPECT_EQ(comments->representation(NameSpace()), "attachment<Blog::Post, string> Blog::comments");
    EXPECT_EQ(comments->description(), "attachment<Post, string>:Blog::comments");
    EXPECT_EQ(comments->description(Blog), "attachment<Post, string>:comments");

    const auto moods = definitions->createAttachment(Blog, "moods", post, mood, "");
    EXPECT_EQ(moods->representation(), "attachment<Post, Mood> Blog::moods");
    // A description spells out the enumeration's cases, where the representation gives just its
    // name.
    EXPECT_EQ(moods->description(), "attachment<Post, {.calm, .angry}:Mood>:Blog::moods");

    // The attachment's name space is not that of its types.
    const auto note = definitions->createStructure(
        Blog, Testing::structureDescriptor("Note", {{"text", TypeString::instance()}}));
    // The attachment lives in Tools and its types in Blog, so the types now need their name space
    // in the text.
    const auto notes = definitions->createAttachment(Tools, "notes", post, note, "");
    EXPECT_EQ(notes->representation(), "attachment<Blog::Post, Blog::Note> Tools::notes");
    EXPECT_EQ(notes->identifier(), "Blog::Post.notes");
}

TEST_F(AttachmentTest, KeysAreOnlyForConceptsAndTakeAnyInstanceId) {
    const auto nilKey = comments->createKey(UUId::nil());
    EXPECT_EQ(nilKey->instanceId(), UUId::nil());
    EXPECT_EQ(nilKey->typeConcept(), post);
    // Compares pointers: a new key uses the attachment's key type object and does not make
    // another.
    EXPECT_EQ(nilKey->typeKey(), comments->typeKey());
    EXPECT_NE(comments->createKey()->instanceId(), comments->createKey()->instanceId());

    const auto covers = definitions->createAttachment(Blog, "covers", media, TypeString::instance(), "");
    // A key needs a definite concept. A club or any_concept may be the key type of an attachment,
    // but createKey cannot tell which concept is meant, with or without an instance id.
    EXPECT_ZORUN_ERROR(covers->createKey(), "Zorun.Attachment", "KeyErrors", 2,
                       "the type Blog::Media is not a concept [createKey].");
    const auto tags = definitions->createAttachment(Blog, "tags", TypeAnyConcept::instance(), mood, "");
    EXPECT_ZORUN_ERROR(tags->createKey(UUId::create()), "Zorun.Attachment", "KeyErrors", 2,
                       "the type any_concept is not a concept [createKey].");
}

TEST_F(AttachmentTest, TheDocumentIsTheDefaultValueOfItsType) {
    const std::shared_ptr<Value> document = comments->createDocument();
    EXPECT_EQ(document->typeCode(), TypeCode::String);
    EXPECT_EQ(ValueString::cast(document)->text(), "");
}

TEST_F(AttachmentTest, EqualityIgnoresDocumentationAndRuntimeId) {
    // The name space has the same uuid under another name, and the concept is a separate object
    // with the same name and id. Both still count as equal, so the comparison goes by content and
    // identifies a name space by its uuid.
    const auto same = Attachment::make(TypeName(NameSpace(Blog.uuid(), "Other"), "comments"),
                                       TypeConcept::make(post->typeName(), post->runtimeId(), nullptr, ""),
                                       TypeString::instance(), UUId::create(), "Another text.");
    EXPECT_TRUE(comments->isEqual(same));
    // From here each attachment changes one part and keeps the runtime id of comments, so an equal
    // id cannot hide a difference in document type, key type or name.
    const auto otherDocument = Attachment::make(comments->typeName(), post, TypeInt32::instance(),
                                                comments->runtimeId(), "");
    EXPECT_FALSE(comments->isEqual(otherDocument));
    const auto otherKey = Attachment::make(comments->typeName(), media, TypeString::instance(),
                                           comments->runtimeId(), "");
    EXPECT_FALSE(comments->isEqual(otherKey));
    const auto otherName = Attachment::make(TypeName(Blog, "remarks"), post, TypeString::instance(),
                                            comments->runtimeId(), "");
    EXPECT_FALSE(comments->isEqual(otherName));
}

TEST_F(AttachmentTest, TheCollisionErrorShowsBothDescriptions) {
    // Same name, key type and runtime id as comments; the document type alone makes the two
    // descriptions differ.
    const auto other = Attachment::make(comments->typeName(), post, TypeInt32::instance(), comments->runtimeId(), "");
    const UUId id("0123abcd-0000-4000-8000-000000000001");
    EXPECT_ZORUN_ERROR(throw TypeErrors::attachmentRuntimeIdCollision("Zorun.Definitions", "extend", id, comments,
                                                                      other),
                       "Zorun.Definitions", "TypeErrors", 86,
                       "The attachment attachment<Post, string>:Blog::comments and the attachment "
                       "attachment<Post, int32>:Blog::comments differ in definition but use the same runtime ID "
                       "{0123abcd-0000-4000-8000-000000000001}.This means that definitions are globally corrupted "
                       "and the ecosystem is no longer sustainable [extend].");
}

}  // namespace
}  // namespace Zorun
