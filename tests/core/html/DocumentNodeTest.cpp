// Document nodes: the identifier derived from the path, the defaults of a new node,
// the predicates, and the weak link to the parent.

#include "HtmlTestSupport.h"
#include "core/html/Zorun_DocumentNode.h"
#include "core/paths/Zorun_Path.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueBool.h"
#include "core/values/Zorun_ValueDigestId.h"
#include "core/values/Zorun_ValueEnumeration.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueUUId.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Zorun::Testing {
namespace {

// MD5 of the binary form of the root path (the count 0 as eight zero bytes), and of
// the path .x (count 2, the kind code 4 as a present uint8 any, then "x" as a present
// string any), computed with Python's hashlib.
const UUId RootPathId("7dea362b-3fac-8e00-956a-4952a3d4f474");
const UUId FieldXPathId("a14f95bb-5c61-44ca-e700-0c2c93ba79ca");

// The registry in types has to exist before the attachment, and the attachment before its key, so
// the order of the members matters. The key gets a new random identifier for each test; no test
// compares its text.
class DocumentNodeTest : public ::testing::Test {
protected:
    // Only the path, the document and the kind vary between tests. The document is not held to the
    // Point type the attachment declares, which lets the predicate tests pass in bools, numbers
    // and identifiers.
    std::shared_ptr<DocumentNode> make(const std::shared_ptr<Value>& document,
                                       const std::shared_ptr<Path>& path = Path::make(),
                                       DocumentNodeType type = DocumentNodeType::Structure) const {
        return DocumentNode::make(type, key, attachment, document, path);
    }

    HtmlTypes types;
    const std::shared_ptr<Attachment> attachment =
        types.registry->createAttachment(Geo, "where", types.person, types.point, "");
    const std::shared_ptr<ValueKey> key = attachment->createKey(UUId::create());
};

TEST_F(DocumentNodeTest, NewNodeHoldsItsValueAndTheDefaults) {
    const auto document = ValueStructure::make(types.point);
    const auto node = make(document);
    EXPECT_EQ(node->type, DocumentNodeType::Structure);
    EXPECT_EQ(node->key, key);
    EXPECT_EQ(node->attachment, attachment);
    EXPECT_EQ(node->document, document);
    // At the root path the value is the document itself, the same object and not a copy, since
    // shared pointers compare by address.
    EXPECT_EQ(node->value, document);
    EXPECT_EQ(node->uuid, RootPathId);
    EXPECT_EQ(node->stringComponent, "-");
    EXPECT_EQ(node->stringValue, "-");
    EXPECT_EQ(node->stringPath, ".");
    EXPECT_EQ(node->stringType, "Geo::Point");
    // The two tooltips swap what one might expect: the one of the component shows the type, the
    // one of the value shows the path.
    EXPECT_EQ(node->stringComponentTooltip, "Geo::Point");
    EXPECT_EQ(node->stringValueTooltip, ".");
    // A new node starts as a read-only container, so whoever makes an editable leaf has to clear
    // both flags.
    EXPECT_TRUE(node->isContainer);
    EXPECT_TRUE(node->isReadonly);
    EXPECT_FALSE(node->isEditable());
    // Expandable needs children, not just the container flag: this node is a container and still
    // not expandable.
    EXPECT_FALSE(node->isExpandable());
    EXPECT_EQ(node->parent.lock(), nullptr);
    EXPECT_TRUE(node->children.empty());
}

TEST_F(DocumentNodeTest, IdentifierDependsOnThePathAlone) {
    const auto point = ValueStructure::make(types.point);
    const auto node = make(point, Path::fromField("x"), DocumentNodeType::Primitive);
    // The node holds the very object stored in the field, found by following the path from the
    // document.
    EXPECT_EQ(node->value, point->at("x"));
    EXPECT_EQ(node->uuid, FieldXPathId);
    EXPECT_EQ(node->stringPath, ".x");
    EXPECT_EQ(node->stringType, "int32");
    // Another document of another type, under another attachment and key.
    const auto other = types.registry->createStructure(
        Tools, structureDescriptor("Other", {{"x", TypeString::instance()}}));
    const auto otherAttachment = types.registry->createAttachment(Tools, "other", types.agent, other, "");
    // Same path, but key, attachment, document and even the type of x differ (string instead of
    // int32). An identifier is therefore unique only within one document; two trees share the
    // identifiers of equal paths.
    const auto otherNode = DocumentNode::make(DocumentNodeType::Primitive, otherAttachment->createKey(UUId::create()),
                                              otherAttachment, ValueStructure::make(other), Path::fromField("x"));
    EXPECT_EQ(otherNode->uuid, FieldXPathId);
    EXPECT_EQ(DocumentNode::uuidOfPath(*Path::make()), RootPathId);
}

TEST_F(DocumentNodeTest, MakeRaisesWhenThePathDoesNotLeadIntoTheDocument) {
    // A node cannot exist without a value: a field the structure lacks, or an index into a plain
    // int32, makes the lookup fail, and the Error leaves make.
    EXPECT_THROW(make(ValueStructure::make(types.point), Path::fromField("missing")), Error);
    EXPECT_THROW(make(int32Value(1), Path::fromIndex(0)), Error);
}

TEST_F(DocumentNodeTest, ValuePredicatesFollowTheTypeCodeOfTheValue) {
    using Predicate = bool (DocumentNode::*)() const noexcept;
    // Pointers to the member functions let the loop below try every predicate on every value, so
    // one that wrongly says yes is caught as well as one that wrongly says no.
    const std::map<std::string, Predicate> predicates = {
        {"boolean", &DocumentNode::isBoolean}, {"numeric", &DocumentNode::isNumeric},
        {"integer", &DocumentNode::isInteger}, {"uint8", &DocumentNode::isUInt8},
        {"uint16", &DocumentNode::isUInt16},   {"uint32", &DocumentNode::isUInt32},
        {"uint64", &DocumentNode::isUInt64},   {"int8", &DocumentNode::isInt8},
        {"int16", &DocumentNode::isInt16},     {"int32", &DocumentNode::isInt32},
        {"int64", &DocumentNode::isInt64},     {"real", &DocumentNode::isReal},
        {"float", &DocumentNode::isFloat},     {"double", &DocumentNode::isDouble},
        {"blob_id", &DocumentNode::isBlobId},  {"commit_id", &DocumentNode::isCommitId},
        {"uuid", &DocumentNode::isUUId},       {"string", &DocumentNode::isString},
    };
    // Each set lists the full answer for its value, and a predicate left out has to be false. An
    // int8, for example, is numeric, integer and int8 but not real; an enumeration and a structure
    // satisfy none.
    const std::vector<std::pair<std::shared_ptr<Value>, std::set<std::string>>> cases = {
        {ValueBool::make(true), {"boolean"}},
        {ValueUInt8::make(1), {"numeric", "integer", "uint8"}},
        {ValueUInt16::make(1), {"numeric", "integer", "uint16"}},
        {ValueUInt32::make(1), {"numeric", "integer", "uint32"}},
        {ValueUInt64::make(1), {"numeric", "integer", "uint64"}},
        {ValueInt8::make(1), {"numeric", "integer", "int8"}},
        {ValueInt16::make(1), {"numeric", "integer", "int16"}},
        {int32Value(1), {"numeric", "integer", "int32"}},
        {ValueInt64::make(1), {"numeric", "integer", "int64"}},
        {ValueFloat::make(1), {"numeric", "real", "float"}},
        {ValueDouble::make(1), {"numeric", "real", "double"}},
        {ValueBlobId::make(), {"blob_id"}},
        {ValueCommitId::make(), {"commit_id"}},
        {ValueUUId::make(UUId()), {"uuid"}},
        {stringValue("a"), {"string"}},
        {ValueEnumeration::make(types.color, "red"), {}},
        {ValueStructure::make(types.point), {}},
    };
    for (const auto& [document, expected] : cases) {
        // The kind is Primitive even for the enumeration and the structure, so the answers can
        // only come from the type of the value.
        const auto node = make(document, Path::make(), DocumentNodeType::Primitive);
        for (const auto& [name, predicate] : predicates) {
            // The outer parentheses are needed because a call binds tighter than the member
            // pointer operator.
            EXPECT_EQ((*node.*predicate)(), expected.count(name) == 1) << name << " of " << document->representation();
        }
    }
}

TEST_F(DocumentNodeTest, KindPredicatesAndEditability) {
    const auto node = make(int32Value(1));
    // Any counts as a collection although it holds a single value; Variant and Structure do not.
    const std::set<DocumentNodeType> collections = {DocumentNodeType::Optional, DocumentNodeType::Vector,
                                                    DocumentNodeType::Set,      DocumentNodeType::Map,
                                                    DocumentNodeType::XArray,   DocumentNodeType::Any};
    // The kinds are walked by number, which also fixes the numbers of Primitive (0), Enumeration
    // (12) and Key (14). A kind added after 14 is not covered until this bound is raised.
    for (std::uint32_t kind = 0; kind <= 14; ++kind) {
        node->type = static_cast<DocumentNodeType>(kind);
        EXPECT_EQ(node->isCollection(), collections.count(node->type) == 1) << kind;
        EXPECT_EQ(node->isPrimitive(), kind == 0) << kind;
        EXPECT_EQ(node->isEnumeration(), kind == 12) << kind;
        EXPECT_EQ(node->isKey(), kind == 14) << kind;
    }
    // The loop leaves the kind at 14, Key, and the node still becomes editable below once both
    // flags are cleared. Editability looks at the flags alone; key nodes are kept from editing by
    // their read-only flag.
    node->isReadonly = false;
    EXPECT_FALSE(node->isEditable());  // still a container
    node->isContainer = false;
    EXPECT_TRUE(node->isEditable());
    node->isReadonly = true;
    EXPECT_FALSE(node->isEditable());
}

TEST_F(DocumentNodeTest, ChildReportsNoParentOnceTheTreeIsGone) {
    const auto document = ValueStructure::make(types.point);
    // Made outside the block so that it outlives the root.
    const auto child = make(document, Path::fromField("x"), DocumentNodeType::Primitive);
    {
        const auto root = make(document);
        // The tree owns downwards only: children holds shared pointers, parent a weak one. A
        // shared parent would form a cycle, and neither node would ever be freed.
        child->parent = root;
        root->children.push_back(child);
        EXPECT_TRUE(root->isExpandable());
        EXPECT_EQ(child->parent.lock(), root);
    }
    // The end of the block dropped the last owner of the root, so the weak link has expired; the
    // child lives on through its own pointer. Code holding a lone child must therefore check the
    // locked parent for null.
    EXPECT_EQ(child->parent.lock(), nullptr);
}

}  // namespace
}  // namespace Zorun::Testing
