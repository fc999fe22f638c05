// The document tree builder: which documents become roots and in what order, and the
// nodes of leaves, variants, enumerations, structures and keys.

#include "HtmlTestSupport.h"
#include "attachments/MemoryStore.h"
#include "core/attachments/Zorun_AttachmentGetting.h"
#include "core/html/Zorun_DocumentBuilder.h"
#include "core/html/Zorun_DocumentNode.h"
#include "core/paths/Zorun_Path.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueBool.h"
#include "core/values/Zorun_ValueEnumeration.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueVariant.h"
#include "types/TestErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Zorun::Testing {
namespace {

// A getter that reports every document present and returns none: a nil optional, or
// (a broken getter) no optional at all.
class VanishingStore final : public AttachmentGetting {
public:
    VanishingStore(std::shared_ptr<Definitions> definitions, bool broken)
        : definitions_(std::move(definitions)), broken_(broken) {}
    DefinitionsConst definitions() const override { return definitions_; }
    std::shared_ptr<ValueSet> keys(const std::shared_ptr<Attachment>& attachment) const override {
        // Empty although has answers yes for any key, so a reader of this store learns of
        // documents through has and get alone.
        return ValueSet::make(attachment->keysType());
    }
    bool has(const std::shared_ptr<Attachment>&, const std::shared_ptr<ValueKey>&) const override { return true; }
    std::shared_ptr<ValueOptional> get(const std::shared_ptr<Attachment>& attachment,
                                       const std::shared_ptr<ValueKey>&) const override {
        // The empty optional still carries the document type of the attachment, as a proper answer
        // without a value would; the null pointer breaks the contract of the interface.
        return broken_ ? nullptr : ValueOptional::make(attachment->optionalDocumentType());
    }

private:
    const std::shared_ptr<Definitions> definitions_;
    const bool broken_;
};

// Members are initialised in the order they are declared, and that order matters: types owns the
// registry that the concept, the attachments and the store are made from, and key needs notes.
// GoogleTest builds a new fixture for each test, so every store starts empty.
class DocumentBuilderTest : public ::testing::Test {
protected:
    // Builds a node at the root path. The document goes under notes whatever its own type, though
    // notes is declared for strings, so these tests rely on buildNode not comparing the two.
    std::shared_ptr<DocumentNode> build(const std::shared_ptr<Value>& document, bool readonly = false) const {
        return DocumentBuilder::buildNode(key, notes, document, Path::make(), readonly);
    }

    HtmlTypes types;
    // A concept of its own, neither Person nor Agent, so that its attachment tags must stay out of
    // the documents of a Person key.
    const std::shared_ptr<TypeConcept> place = types.registry->createConcept(Geo, "Place", "");
    // Registered out of identifier order on purpose.
    const std::shared_ptr<Attachment> notes =
        types.registry->createAttachment(Geo, "notes", types.person, TypeString::instance(), "");
    const std::shared_ptr<Attachment> age =
        types.registry->createAttachment(Geo, "age", types.person, TypeInt32::instance(), "");
    const std::shared_ptr<Attachment> badge =
        types.registry->createAttachment(Geo, "badge", types.agent, TypeString::instance(), "");
    const std::shared_ptr<Attachment> tags =
        types.registry->createAttachment(Geo, "tags", place, TypeString::instance(), "");
    const std::shared_ptr<MemoryStore> store = MemoryStore::make(types.registry);
    // The identifier is fixed because the test of key nodes compares its text. The key belongs to
    // Person, the concept notes is attached to.
    const std::shared_ptr<ValueKey> key = notes->createKey(UUId("0a0b0c0d-0e0f-4001-8203-040506070809"));
};

TEST_F(DocumentBuilderTest, RootsOfTheKeyComeFirstThenThoseOfItsParentConcepts) {
    // The same instance seen as its parent concept Agent; badge is attached to Agent and takes
    // such a key.
    const auto agentKey = key->toParentKey();
    // Stored in an order unlike the expected one: the result has to be age, notes, badge, which
    // matches neither the order of storing nor that of registration.
    store->set(badge, agentKey, stringValue("gold"));
    store->set(notes, key, stringValue("n"));
    store->set(age, key, int32Value(42));
    const auto roots = DocumentBuilder::createDocuments(key, store);
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0]->stringComponent, "Geo::Person.age");
    EXPECT_EQ(roots[1]->stringComponent, "Geo::Person.notes");
    EXPECT_EQ(roots[2]->stringComponent, "Geo::Agent.badge");
    EXPECT_EQ(roots[0]->key, key);
    // The root of an inherited attachment carries the parent key, not the key that was asked for;
    // only the instance identifier is the same.
    EXPECT_EQ(roots[2]->key->typeKey()->elementType(), types.agent);
    EXPECT_EQ(roots[2]->key->instanceId(), key->instanceId());
    for (const auto& root : roots) {
        EXPECT_TRUE(root->path->isRoot());
        // An expired or unset weak pointer locks to null, which is how a root is told from a
        // child.
        EXPECT_EQ(root->parent.lock(), nullptr);
        EXPECT_FALSE(root->isReadonly);
    }
    EXPECT_EQ(roots[0]->stringValue, "42");
    EXPECT_EQ(roots[2]->stringValue, "gold");
    // Attachments of another concept are never asked.
    for (const std::string& entry : store->log()) {
        EXPECT_EQ(entry.find("tags"), std::string::npos) << entry;
    }
}

TEST_F(DocumentBuilderTest, NothingStoredGivesNoRoot) {
    EXPECT_TRUE(DocumentBuilder::createDocuments(key, store).empty());
    // A key whose concept does have an attachment, but with no document stored.
    EXPECT_TRUE(DocumentBuilder::createDocuments(tags->createKey(UUId::create()), store).empty());
    // A concept without any attachment of its own, so there is nothing to ask the store for.
    const auto lonely = types.registry->createConcept(Tools, "Lonely", "");
    EXPECT_TRUE(DocumentBuilder::createDocuments(ValueKey::make(TypeKey::make(lonely), UUId::create()), store).empty());
    // A document reported present that the getter then does not return is skipped.
    EXPECT_TRUE(DocumentBuilder::createDocuments(key, std::make_shared<VanishingStore>(types.registry, false)).empty());
}

TEST_F(DocumentBuilderTest, ErrorsOfTheGetterPassThrough) {
    // A default UUId is nil and therefore invalid. The component and the "[has]" in the message
    // show that the error comes from the store, at the question whether a document exists, and
    // reaches the caller unchanged.
    EXPECT_ZORUN_ERROR(DocumentBuilder::createDocuments(notes->createKey(UUId()), store), MemoryStore::Component,
                       "KeyErrors", 10, "the instanceId of the key is invalid [has].");
    try {
        // Unlike the empty optional, which is skipped, a null pointer is an error of the builder
        // itself. Its component, domain and code are compared, its message is not.
        DocumentBuilder::createDocuments(key, std::make_shared<VanishingStore>(types.registry, true));
        ADD_FAILURE() << "a null document optional was taken";
    } catch (const Error& error) {
        EXPECT_EQ(error.component(), "Zorun.DocumentBuilder");
        EXPECT_EQ(error.domain(), "GeneralErrors");
        EXPECT_EQ(error.code(), 2);
    }
}

TEST_F(DocumentBuilderTest, Leaves) {
    // The quotes inside the text come back as they are, with none added around it: a string leaf
    // shows its plain content, not a quoted representation.
    const auto string = build(stringValue("a 'b'"));
    EXPECT_EQ(string->type, DocumentNodeType::Primitive);
    EXPECT_EQ(string->stringValue, "a 'b'");
    EXPECT_FALSE(string->isContainer);
    EXPECT_TRUE(string->isEditable());
    EXPECT_EQ(build(stringValue(""))->stringValue, "");
    EXPECT_EQ(build(ValueBool::make(true))->stringValue, "true");
    // 2.5 is exact in binary, so the expected text does not depend on rounding.
    EXPECT_EQ(build(ValueFloat::make(2.5f))->stringValue, "2.5");
    const auto readonly = build(int32Value(7), true);
    EXPECT_EQ(readonly->stringValue, "7");
    EXPECT_TRUE(readonly->isReadonly);
    EXPECT_FALSE(readonly->isEditable());

    // An enumeration is a leaf like a primitive, editable and without children; its cases do not
    // appear as nodes.
    const auto enumeration = build(ValueEnumeration::make(types.color, "green"));
    EXPECT_EQ(enumeration->type, DocumentNodeType::Enumeration);
    EXPECT_EQ(enumeration->stringValue, "green");
    EXPECT_TRUE(enumeration->isEditable());
    EXPECT_TRUE(enumeration->children.empty());
}

TEST_F(DocumentBuilderTest, KeysAreReadOnlyAndShowTheirDetailedType) {
    const auto node = build(key);
    EXPECT_EQ(node->type, DocumentNodeType::Key);
    EXPECT_FALSE(node->isContainer);
    // build passes readonly = false here, so the flag comes from the kind of the node and not from
    // the caller.
    EXPECT_TRUE(node->isReadonly);
    EXPECT_FALSE(node->isEditable());
    EXPECT_EQ(node->stringValue, "0a0b0c0d-0e0f-4001-8203-040506070809");
    EXPECT_EQ(node->stringValueTooltip, "key<Geo::Person>");
    // The parentheses name the concept the key was made for: a Person key turned into its Agent
    // parent shows Agent first and still remembers Person.
    EXPECT_EQ(build(key->toParentKey())->stringValueTooltip, "key<Geo::Agent>(Geo::Person)");
}

TEST_F(DocumentBuilderTest, VariantHasOneUnwrapChildWithItsFlag) {
    const auto variantType = TypeVariant::make({TypeInt32::instance(), TypeString::instance()});
    // Both values of the flag are tried, since the variant and the child under it must each carry
    // it.
    for (const bool readonly : {false, true}) {
        const auto node = build(ValueVariant::make(variantType, stringValue("s")), readonly);
        EXPECT_EQ(node->type, DocumentNodeType::Variant);
        EXPECT_TRUE(node->isContainer);
        EXPECT_EQ(node->isReadonly, readonly);
        // Names the type of the value held at the moment, string, although the variant could also
        // hold an int32.
        EXPECT_EQ(node->stringValue, "value is string.");
        ASSERT_EQ(node->children.size(), 1u);
        const auto& child = node->children[0];
        EXPECT_EQ(child->stringComponent, "unwrap()");
        // The paths are dereferenced because comparing the shared pointers would compare two
        // distinct objects and fail.
        EXPECT_TRUE(*child->path == *Path::fromUnwrap());
        EXPECT_EQ(child->stringValue, "s");
        EXPECT_EQ(child->isReadonly, readonly);
        EXPECT_EQ(child->parent.lock(), node);
    }
}

TEST_F(DocumentBuilderTest, StructuresHaveOneChildPerFieldInDeclarationOrder) {
    auto point = ValueStructure::make(types.point);
    // Only x is set; label keeps its default and must still get a child, as the count of two below
    // shows.
    point->set("x", int32Value(3));
    const auto node = build(point);
    EXPECT_EQ(node->type, DocumentNodeType::Structure);
    // The dash stands for a structure with a field that is neither bool nor number, here the
    // string label; the flags structure further down shows its content instead.
    EXPECT_EQ(node->stringValue, "-");
    ASSERT_EQ(node->children.size(), 2u);
    EXPECT_EQ(node->children[0]->stringComponent, "x");
    EXPECT_EQ(node->children[0]->stringValue, "3");
    EXPECT_TRUE(*node->children[0]->path == *Path::fromField("x"));
    EXPECT_EQ(node->children[1]->stringComponent, "label");
    EXPECT_TRUE(node->children[1]->isEditable());
    // A structure of bool and number fields only shows its representation.
    auto flags = ValueStructure::make(types.flags);
    flags->set("on", ValueBool::make(true));
    const auto compact = build(flags, true);
    // off was never set and appears with its default, false.
    EXPECT_EQ(compact->stringValue, "{on=true, off=false}");
    ASSERT_EQ(compact->children.size(), 2u);
    // The read-only flag handed to the structure reaches its fields too.
    EXPECT_TRUE(compact->children[1]->isReadonly);
}

TEST_F(DocumentBuilderTest, ErrorsOfUnknownCodesAndDeepNesting) {
    // A value whose type code the builder does not know must raise and not be turned into some
    // default node.
    EXPECT_ZORUN_ERROR(build(std::make_shared<UnknownKindValue>()), "Zorun.DocumentBuilder", "PanicErrors", 0,
                       "Panic: unhandled type unknown [buildNode].");
    std::shared_ptr<Value> value = int32Value(1);
    // The int32 is level 1 and the loop wraps it 1023 times, which makes exactly the 1024 levels
    // still allowed.
    for (int i = 1; i < 1024; ++i) {
        value = ValueAny::make(value);
    }
    const auto deep = build(value);
    EXPECT_EQ(deep->stringValue, "value is any.");
    // One more wrapping makes 1025 levels. The limit turns a nesting that could exhaust the stack
    // of the recursive builder into an ordinary error.
    EXPECT_ZORUN_ERROR(build(ValueAny::make(value)), "Zorun.DocumentBuilder", "GeneralErrors", 0,
                       "the document value is nested deeper than 1024 levels [buildNode].");
}

}  // namespace
}  // namespace Zorun::Testing
