// The document tree rules of the container kinds: value texts, the path step, label
// and tooltips of each child, and where the read-only flag turns on.

#include "HtmlTestSupport.h"
#include "core/html/Zorun_DocumentBuilder.h"
#include "core/html/Zorun_DocumentNode.h"
#include "core/paths/Zorun_Path.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeVec.h"
#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueMat.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueVec.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Zorun::Testing {
namespace {

// gtest creates a new fixture object for each test, so the registry, attachment and key below are
// not shared between tests. The attachment is declared with the any type, so one fixture fits
// documents of all the kinds built here.
class DocumentTreeRulesTest : public ::testing::Test {
protected:
    // Path::make() adds no step of its own to the children's paths. That is why the tests can
    // compare a child's path with a one-step path: the second element of a vector document equals
    // Path::fromIndex(1).
    std::shared_ptr<DocumentNode> build(const std::shared_ptr<Value>& document, bool readonly = false) const {
        return DocumentBuilder::buildNode(key, attachment, document, Path::make(), readonly);
    }

    // Collects the labels of the direct children in order, without descending. Comparing the whole
    // list with an expected one checks count, order and text at once.
    static std::vector<std::string> labels(const std::shared_ptr<DocumentNode>& node) {
        std::vector<std::string> labels;
        for (const auto& child : node->children) {
            labels.push_back(child->stringComponent);
        }
        return labels;
    }

    // Whether the predicate holds for the node and every node below it.
    static bool everywhere(const std::shared_ptr<DocumentNode>& node,
                           const std::function<bool(const DocumentNode&)>& predicate) {
        // The node is tested before its children, and the walk stops at the first failure. For a
        // leaf the result is just the predicate's answer, since the loop below has nothing to
        // visit.
        if (!predicate(*node)) {
            return false;
        }
        for (const auto& child : node->children) {
            if (!everywhere(child, predicate)) {
                return false;
            }
        }
        return true;
    }

    // Members are initialised in declaration order, and these three depend on it: the attachment
    // is created in the registry held by types, and the key is created from the attachment. Moving
    // one above the member it uses would read an object that is not constructed yet.
    HtmlTypes types;
    const std::shared_ptr<Attachment> attachment =
        types.registry->createAttachment(Geo, "data", types.person, TypeAny::instance(), "");
    const std::shared_ptr<ValueKey> key = attachment->createKey(UUId::create());
};

// The count text takes the singular for 0 as well as for 1 and turns plural from 2 on.
TEST_F(DocumentTreeRulesTest, VectorCountsAndIndexedChildren) {
    const std::vector<std::pair<std::size_t, std::string>> counts = {
        {0, "0 element"}, {1, "1 element"}, {2, "2 elements"}, {3, "3 elements"}};
    for (const auto& [count, expected] : counts) {
        std::vector<std::shared_ptr<Value>> elements;
        for (std::size_t i = 0; i < count; ++i) {
            // Values start at 10 so that an element's text cannot be mistaken for its index:
            // element 1 reads 11.
            elements.push_back(int32Value(static_cast<std::int32_t>(10 + i)));
        }
        const auto node = build(vectorOf(TypeInt32::instance(), elements));
        EXPECT_EQ(node->type, DocumentNodeType::Vector);
        EXPECT_EQ(node->stringValue, expected);
        EXPECT_EQ(node->children.size(), count);
        // Expandable must agree with having children, so the empty vector is the one case of the
        // four that is not.
        EXPECT_EQ(node->isExpandable(), count > 0);
    }
    const auto node = build(vectorOf(TypeInt32::instance(), {int32Value(10), int32Value(11)}));
    EXPECT_EQ(labels(node), (std::vector<std::string>{"[0]", "[1]"}));
    const auto& second = node->children[1];
    // The paths are dereferenced to compare their steps. Comparing the shared pointers would test
    // whether both are the same object, which they are not.
    EXPECT_TRUE(*second->path == *Path::fromIndex(1));
    EXPECT_EQ(second->stringValue, "11");
    // The two tooltips describe different things: the one on the label gives the type of the
    // index, the one on the value gives the type of the element.
    EXPECT_EQ(second->stringComponentTooltip, "uint64");
    EXPECT_EQ(second->stringValueTooltip, "int32");
    // The parent link has to be locked to get a shared pointer, so the comparison works because
    // the local variable node still holds the tree's root.
    EXPECT_EQ(second->parent.lock(), node);
    EXPECT_TRUE(second->isEditable());
}

TEST_F(DocumentTreeRulesTest, VecMatAndTuple) {
    auto vec = ValueVec::make(TypeVec::make(TypeFloat::instance(), 2));
    const auto vecNode = build(vec);
    EXPECT_EQ(vecNode->type, DocumentNodeType::Vec);
    // Nothing was set on the vec, so the text shows both components at their zero default, written
    // with a decimal.
    EXPECT_EQ(vecNode->stringValue, "(0.0, 0.0)");
    EXPECT_EQ(labels(vecNode), (std::vector<std::string>{"[0]", "[1]"}));
    EXPECT_EQ(vecNode->children[0]->stringComponentTooltip, "uint64");
    EXPECT_EQ(vecNode->children[0]->stringValueTooltip, "float");

    auto mat = ValueMat::make(TypeMat::make(TypeInt32::instance(), 2, 3));
    // Marks one cell to tie labels to flat positions. With sizes 2 and 3 and the second index
    // running fastest, cell (1, 2) is child 1 * 3 + 2 = 5, whose value is checked below.
    mat->set(1, 2, int32Value(9));
    const auto matNode = build(mat);
    EXPECT_EQ(matNode->type, DocumentNodeType::Mat);
    EXPECT_EQ(matNode->stringValue, mat->representation());
    EXPECT_EQ(labels(matNode),
              (std::vector<std::string>{"[0, 0]", "[0, 1]", "[0, 2]", "[1, 0]", "[1, 1]", "[1, 2]"}));
    // A cell's label shows two indices, but its path step is the single flat index. Child 3, for
    // example, is labelled [1, 0] and has the path Path::fromIndex(3).
    for (std::uint64_t i = 0; i < 6; ++i) {
        const auto& child = matNode->children[i];
        EXPECT_TRUE(*child->path == *Path::fromIndex(i)) << i;
        EXPECT_EQ(child->stringComponentTooltip, "[uint64, uint64]");
        EXPECT_EQ(child->stringValueTooltip, "int32");
    }
    EXPECT_EQ(matNode->children[5]->stringValue, "9");
    // A size of zero leaves no cells, so the node has no children even though the other size is 2.
    EXPECT_TRUE(build(ValueMat::make(TypeMat::make(TypeInt32::instance(), 2, 0)))->children.empty());

    // Inside the tuple's own text the string member is quoted, which keeps it distinct from the
    // number beside it.
    const auto tupleNode = build(ValueTuple::make({int32Value(1), stringValue("a")}));
    EXPECT_EQ(tupleNode->type, DocumentNodeType::Tuple);
    EXPECT_EQ(tupleNode->stringValue, "(1, 'a')");
    EXPECT_EQ(labels(tupleNode), (std::vector<std::string>{"[0]", "[1]"}));
    // Tuple members keep their default tooltips: their type and their path.
    EXPECT_EQ(tupleNode->children[1]->stringComponentTooltip, "string");
    // Unlike vector, vec and mat children, the value's tooltip here is the path text, and the type
    // moves to the label's tooltip.
    EXPECT_EQ(tupleNode->children[1]->stringValueTooltip, tupleNode->children[1]->stringPath);
}

TEST_F(DocumentTreeRulesTest, OptionalAndAny) {
    const auto optionalType = TypeOptional::make(TypeInt32::instance());
    // An optional without a value still yields a node with a text of its own, but no child to
    // open.
    const auto nil = build(ValueOptional::make(optionalType));
    EXPECT_EQ(nil->type, DocumentNodeType::Optional);
    EXPECT_EQ(nil->stringValue, "has no value.");
    EXPECT_FALSE(nil->isExpandable());
    const auto present = build(ValueOptional::make(optionalType, int32Value(4)));
    EXPECT_EQ(present->stringValue, "has a value.");
    // ASSERT ends the test here on a wrong count, because the next lines index into children and
    // would read past the end of an empty list.
    ASSERT_EQ(present->children.size(), 1u);
    EXPECT_EQ(present->children[0]->stringComponent, "unwrap()");
    EXPECT_TRUE(*present->children[0]->path == *Path::fromUnwrap());

    const auto nilAny = build(ValueAny::make(nullptr));
    EXPECT_EQ(nilAny->type, DocumentNodeType::Any);
    EXPECT_EQ(nilAny->stringValue, "has no value.");
    EXPECT_TRUE(nilAny->children.empty());
    // An any names the held type in its text, whereas the optional above says just that a value is
    // there. Both lead to the content through one child labelled unwrap().
    const auto any = build(ValueAny::make(ValueUInt8::make(3)));
    EXPECT_EQ(any->stringValue, "value is uint8.");
    ASSERT_EQ(any->children.size(), 1u);
    EXPECT_EQ(any->children[0]->stringComponent, "unwrap()");
    EXPECT_EQ(any->children[0]->stringValue, "3");
}

TEST_F(DocumentTreeRulesTest, SetElementsInAscendingOrder) {
    EXPECT_EQ(build(setOf(TypeInt32::instance(), {}))->stringValue, "-");
    // Added as 5 then 2 to show that children follow ascending order and not the order of
    // insertion: child 0 is 2, child 1 is 5.
    const auto node = build(setOf(TypeInt32::instance(), {int32Value(5), int32Value(2)}));
    EXPECT_EQ(node->type, DocumentNodeType::Set);
    // The text is the same dash for the empty set and for this one with two elements, so it gives
    // no count.
    EXPECT_EQ(node->stringValue, "-");
    EXPECT_EQ(labels(node), (std::vector<std::string>{"-", "-"}));
    // An element's path step is its place in ascending order, not its value. The label is a dash
    // because the place is not shown there.
    EXPECT_TRUE(*node->children[0]->path == *Path::fromElement(0));
    EXPECT_TRUE(*node->children[1]->path == *Path::fromElement(1));
    EXPECT_EQ(node->children[0]->stringValue, "2");
    EXPECT_EQ(node->children[1]->stringValue, "5");
    EXPECT_EQ(node->children[0]->stringComponentTooltip, "int32");
    EXPECT_EQ(node->children[0]->stringValueTooltip, "int32");
    // Elements of a set of numbers can be edited in a writable document.
    EXPECT_TRUE(node->children[0]->isEditable());
}

TEST_F(DocumentTreeRulesTest, MapEntriesHoldAKeyAndAValueChild) {
    EXPECT_EQ(build(mapOf(TypeString::instance(), TypeInt32::instance(), {}))->stringValue, "0 entry");
    EXPECT_EQ(build(mapOf(TypeString::instance(), TypeInt32::instance(), {{stringValue("a"), int32Value(1)}}))->stringValue,
              "1 entry");
    // The keys go in as c, a, b, and the entries are expected sorted by key. The entry for b is
    // therefore child 1, the one examined below.
    const auto map = mapOf(TypeString::instance(), TypeInt32::instance(),
                           {{stringValue("c"), int32Value(3)}, {stringValue("a"), int32Value(1)}, {stringValue("b"), int32Value(2)}});
    const auto node = build(map);
    EXPECT_EQ(node->type, DocumentNodeType::Map);
    EXPECT_EQ(node->stringValue, "3 entries");
    EXPECT_EQ(labels(node), (std::vector<std::string>{"['a']", "['b']", "['c']"}));
    const auto& entry = node->children[1];
    EXPECT_EQ(entry->type, DocumentNodeType::MapEntry);
    // The path step of an entry carries the key itself, so it does not depend on how many entries
    // come before it.
    EXPECT_TRUE(*entry->path == *Path::fromEntry(stringValue("b")));
    EXPECT_EQ(entry->parent.lock(), node);
    EXPECT_TRUE(entry->isContainer);
    // An entry cannot be edited although it is not read-only: it is a container, and edits are
    // made on its key and value children. The two flags therefore have to be checked separately.
    EXPECT_FALSE(entry->isEditable());
    EXPECT_FALSE(entry->isReadonly);
    // The entry repeats the value's text, so key and value can both be read from the entry without
    // opening it: label ['b'], text 2.
    EXPECT_EQ(entry->stringValue, "2");
    EXPECT_EQ(entry->stringComponentTooltip, "string");
    EXPECT_EQ(entry->stringValueTooltip, "int32");
    EXPECT_EQ(entry->stringType, "tuple<string, int32>");
    // Guards the two index accesses below, which need both children to exist.
    ASSERT_EQ(labels(entry), (std::vector<std::string>{"key", "value"}));
    const auto& keyChild = entry->children[0];
    const auto& valueChild = entry->children[1];
    // Below the entry, the key is index 0 and the value index 1, matching the tuple<string, int32>
    // type given for the entry.
    EXPECT_TRUE(*keyChild->path == *Path::fromEntry(stringValue("b"))->index(0));
    EXPECT_TRUE(*valueChild->path == *Path::fromEntry(stringValue("b"))->index(1));
    EXPECT_EQ(keyChild->stringValue, "b");
    EXPECT_EQ(valueChild->stringValue, "2");
    EXPECT_EQ(keyChild->stringComponentTooltip, "string");
    EXPECT_EQ(keyChild->stringValueTooltip, "string");
    EXPECT_EQ(valueChild->stringComponentTooltip, "int32");
    EXPECT_EQ(valueChild->stringValueTooltip, "int32");
    EXPECT_TRUE(keyChild->isEditable());
    EXPECT_TRUE(valueChild->isEditable());
    EXPECT_EQ(keyChild->parent.lock(), entry);
}

TEST_F(DocumentTreeRulesTest, XArrayChildrenAreItsVisiblePositions) {
    const UUId fourth("44444444-4444-4444-8444-444444444444");
    // The helper makes four positions, one of them disabled and one without a value. Two are left
    // to show, so the text counts 2 elements and the fourth position becomes child 1.
    const auto node = build(xarrayOf(TypeString::instance(), stringValue("x"), stringValue("y"), fourth));
    EXPECT_EQ(node->type, DocumentNodeType::XArray);
    EXPECT_EQ(node->stringValue, "2 elements");
    EXPECT_EQ(labels(node), (std::vector<std::string>{"[11111111-1111-4111-8111-111111111111]",
                                                      "[44444444-4444-4444-8444-444444444444]"}));
    const auto& child = node->children[1];
    // The step names the position's id, not the child's index among the visible ones.
    EXPECT_TRUE(*child->path == *Path::fromPosition(fourth));
    EXPECT_EQ(child->stringValue, "y");
    EXPECT_EQ(child->stringComponentTooltip, "uuid");
    EXPECT_EQ(child->stringValueTooltip, child->stringPath);
    EXPECT_EQ(build(ValueXArray::make(TypeXArray::make(TypeInt32::instance())))->stringValue, "0 element");
}

TEST_F(DocumentTreeRulesTest, SetsAndMapsInsideSetElementsAndMapKeysAreReadOnly) {
    // Asks for both conditions, since a node can be uneditable without being read-only, as a map
    // entry is.
    const auto readonly = [](const DocumentNode& node) { return node.isReadonly && !node.isEditable(); };
    const auto setOfInt32 = TypeSet::make(TypeInt32::instance());
    // A map whose keys are sets: every key subtree is read-only, the values are not.
    const auto map = mapOf(setOfInt32, TypeInt32::instance(),
                           {{setOf(TypeInt32::instance(), {int32Value(1), int32Value(2)}), int32Value(7)}});
    const auto mapNode = build(map);
    const auto& entry = mapNode->children.at(0);
    EXPECT_FALSE(entry->isReadonly);
    // Covers three nodes: the set that serves as key and its two elements. The entry above them
    // stays writable, so the flag turns on at the key child and not before.
    EXPECT_TRUE(everywhere(entry->children.at(0), readonly));
    EXPECT_EQ(entry->children.at(0)->children.size(), 2u);
    EXPECT_TRUE(entry->children.at(1)->isEditable());
    // A set of sets: every element subtree is read-only.
    auto sets = setOf(setOfInt32, {setOf(TypeInt32::instance(), {int32Value(3)})});
    const auto setNode = build(sets);
    // The outer set itself is writable; the flag starts at its elements.
    EXPECT_FALSE(setNode->isReadonly);
    EXPECT_TRUE(everywhere(setNode->children.at(0), readonly));
    // A read-only document stays read-only everywhere.
    EXPECT_TRUE(everywhere(build(map, true), readonly));
}

TEST_F(DocumentTreeRulesTest, NodeIdsFollowThePaths) {
    // Key 3 is the second entry in this map and the third in the next one, so equal ids below show
    // that the index plays no part.
    const auto before = build(mapOf(TypeInt32::instance(), TypeInt32::instance(), {{int32Value(1), int32Value(0)}, {int32Value(3), int32Value(0)}}));
    const auto after = build(mapOf(TypeInt32::instance(), TypeInt32::instance(),
                                   {{int32Value(1), int32Value(0)}, {int32Value(2), int32Value(0)}, {int32Value(3), int32Value(0)}}));
    // The entry of key 3 keeps its id when a smaller key is added.
    EXPECT_EQ(before->children[1]->uuid, after->children[2]->uuid);
    // The id can be computed from the path alone, without a tree, which is what keeps it stable
    // from one build to the next.
    EXPECT_EQ(before->children[1]->uuid, DocumentNode::uuidOfPath(*Path::fromEntry(int32Value(3))));
    // A set element's id follows its place in ascending order.
    const auto setBefore = build(setOf(TypeInt32::instance(), {int32Value(1), int32Value(3)}));
    // Adding 2 moves the value 3 from place 1 to place 2, so its id changes. Place 1 keeps its id
    // although it now holds 2 instead of 3.
    const auto setAfter = build(setOf(TypeInt32::instance(), {int32Value(1), int32Value(2), int32Value(3)}));
    EXPECT_NE(setBefore->children[1]->uuid, setAfter->children[2]->uuid);
    EXPECT_EQ(setBefore->children[1]->uuid, setAfter->children[1]->uuid);
    // An xarray element keeps its id while its position stays.
    const UUId fourth = UUId::create();
    const auto xarray = xarrayOf(TypeInt32::instance(), int32Value(1), int32Value(2), fourth);
    const auto xarrayBefore = build(xarray);
    // Puts the new element in front of the fourth position, which moves from child 1 to child 2.
    // The first tree has to be built before this call to capture the old arrangement.
    xarray->insert(fourth, int32Value(5));
    const auto xarrayAfter = build(xarray);
    EXPECT_EQ(xarrayBefore->children[1]->uuid, xarrayAfter->children[2]->uuid);
}

}  // namespace
}  // namespace Zorun::Testing
