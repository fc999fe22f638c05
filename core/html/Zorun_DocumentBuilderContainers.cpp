// The rules of the container kinds of the document tree builder: the node of a
// container, its value text, and one child per part with its path step, label and
// tooltips. The read-only flag flows down unchanged, except below the elements of a set
// and the keys of a map whose type holds a set or a map: those are changed only by
// taking them out and putting them back, never in place.

#include "core/html/Zorun_DocumentBuilder.h"

#include "core/html/Zorun_DocumentBuilderSupport.h"
#include "core/html/Zorun_DocumentNode.h"
#include "core/paths/Zorun_Path.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypeVec.h"
#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueMat.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueVec.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueXArray.h"

#include <string>

namespace Zorun {

namespace {

// Tooltip on the label of a vec or vector element. It names the type of the index in the label,
// not the type of the element, which goes into the value tooltip.
const std::string DocumentBuilderUInt64Tooltip = "uint64";

// The node of a container of the kind at the path, with the inherited flag.
std::shared_ptr<DocumentNode> documentContainerNode(DocumentNodeType type, const std::shared_ptr<ValueKey>& key,
                                                    const std::shared_ptr<Attachment>& attachment,
                                                    const std::shared_ptr<Value>& document,
                                                    const std::shared_ptr<Path>& path, bool readonly) {
    // make already follows the path, so node->value is filled when the callers cast it, and an
    // error in following the path leaves here before any child is built.
    auto node = DocumentNode::make(type, key, attachment, document, path);
    // make leaves every node read-only. Without this assignment the node would stay so, and its
    // children too, since the callers derive the child flag from node->isReadonly.
    node->isReadonly = readonly;
    return node;
}

// The child at Index i labelled "[i]" with the two tooltips of indexed elements.
void documentIndexedChild(const std::shared_ptr<DocumentNode>& node, std::uint64_t index,
                          const std::string& elementTooltip) {
    // Each child gets its own copy of the path, because the index step is appended to it. With one
    // shared path the steps would pile up: the second child would sit at 0 then 1 instead of at 1.
    // The returned reference is a slot in node->children and is good only until the next child is
    // appended.
    const auto& child = DocumentBuilderSupport::buildChild(
        node, DocumentBuilderSupport::childPath(*node->path)->index(index), node->isReadonly,
        DocumentBuilderSupport::bracketed(std::to_string(index)));
    // These replace the texts set while the child was built, so they have to come after
    // buildChild. They touch the child only, not the nodes below it.
    child->stringComponentTooltip = DocumentBuilderUInt64Tooltip;
    child->stringValueTooltip = elementTooltip;
}

// The child of a present optional or any, at Unwrap and labelled "unwrap()".
void documentUnwrapChild(const std::shared_ptr<DocumentNode>& node) {
    // No tooltips are set here, so the child keeps those from its own build. Both callers test
    // isNil first, because an empty wrapper has no value for the unwrap step to reach.
    DocumentBuilderSupport::buildChild(node, DocumentBuilderSupport::childPath(*node->path)->unwrap(),
                                       node->isReadonly, "unwrap()");
}

}  // namespace

// Shows the full text of the vec as its value, where buildVectorNode shows only a count, and then
// adds one child per element through documentIndexedChild. A vec of size 3 gets the labels [0],
// [1] and [2].
std::shared_ptr<DocumentNode> DocumentBuilder::buildVecNode(const std::shared_ptr<ValueKey>& key,
                                                            const std::shared_ptr<Attachment>& attachment,
                                                            const std::shared_ptr<Value>& document,
                                                            const std::shared_ptr<Path>& path, bool readonly) {
    auto node = documentContainerNode(DocumentNodeType::Vec, key, attachment, document, path, readonly);
    const auto vec = ValueVec::cast(node->value);
    node->stringValue = vec->representation();
    // All elements share one type, so its text is made once, before the loop.
    const std::string elementTooltip = vec->typeVec()->elementType()->representation();
    for (std::uint64_t i = 0; i < vec->size(); ++i) {
        documentIndexedChild(node, i, elementTooltip);
    }
    return node;
}

// Walks the elements by one flat index and turns that index into a pair of numbers for the label
// only. The path step stays the flat index, so label and path differ on purpose.
std::shared_ptr<DocumentNode> DocumentBuilder::buildMatNode(const std::shared_ptr<ValueKey>& key,
                                                            const std::shared_ptr<Attachment>& attachment,
                                                            const std::shared_ptr<Value>& document,
                                                            const std::shared_ptr<Path>& path, bool readonly) {
    auto node = documentContainerNode(DocumentNodeType::Mat, key, attachment, document, path, readonly);
    const auto mat = ValueMat::cast(node->value);
    node->stringValue = mat->representation();
    const TypeMat& typeMat = *mat->typeMat();
    const std::string elementTooltip = typeMat.elementType()->representation();
    const std::uint64_t rows = typeMat.rows();
    for (std::uint64_t i = 0; i < typeMat.elementCount(); ++i) {
        // The first number of the label counts full groups of rows elements, the second is the
        // place within the group. With 2 rows, index 3 gives 3 / 2 = 1 and 3 % 2 = 1, so "[1, 1]",
        // and index 4 gives "[2, 0]". Swapping the two would label the elements in another order
        // than the one they are read in.
        const auto& child = DocumentBuilderSupport::buildChild(
            node, DocumentBuilderSupport::childPath(*path)->index(i), node->isReadonly,
            DocumentBuilderSupport::bracketed(std::to_string(i / rows) + ", " + std::to_string(i % rows)));
        // The label holds two numbers, so its tooltip names a pair instead of the single uint64 of
        // vec and vector.
        child->stringComponentTooltip = "[uint64, uint64]";
        child->stringValueTooltip = elementTooltip;
    }
    return node;
}

// Works like buildVecNode but calls buildChild directly: the parts of a tuple may differ in type,
// so there is no common element tooltip to set, and each child keeps the tooltips of its own
// build.
std::shared_ptr<DocumentNode> DocumentBuilder::buildTupleNode(const std::shared_ptr<ValueKey>& key,
                                                              const std::shared_ptr<Attachment>& attachment,
                                                              const std::shared_ptr<Value>& document,
                                                              const std::shared_ptr<Path>& path, bool readonly) {
    auto node = documentContainerNode(DocumentNodeType::Tuple, key, attachment, document, path, readonly);
    const auto tuple = ValueTuple::cast(node->value);
    node->stringValue = tuple->representation();
    for (std::uint64_t i = 0; i < tuple->size(); ++i) {
        DocumentBuilderSupport::buildChild(node, DocumentBuilderSupport::childPath(*path)->index(i),
                                           node->isReadonly, DocumentBuilderSupport::bracketed(std::to_string(i)));
    }
    return node;
}

// Yields a node with one child or none. An empty optional has no children, so isExpandable is
// false for it, while isCollection is still true.
std::shared_ptr<DocumentNode> DocumentBuilder::buildOptionalNode(const std::shared_ptr<ValueKey>& key,
                                                                 const std::shared_ptr<Attachment>& attachment,
                                                                 const std::shared_ptr<Value>& document,
                                                                 const std::shared_ptr<Path>& path, bool readonly) {
    auto node = documentContainerNode(DocumentNodeType::Optional, key, attachment, document, path, readonly);
    const auto optional = ValueOptional::cast(node->value);
    node->stringValue = optional->isNil() ? "has no value." : "has a value.";
    if (!optional->isNil()) {
        documentUnwrapChild(node);
    }
    return node;
}

// Shows only the element count as value text; the contents appear through the children.
std::shared_ptr<DocumentNode> DocumentBuilder::buildVectorNode(const std::shared_ptr<ValueKey>& key,
                                                               const std::shared_ptr<Attachment>& attachment,
                                                               const std::shared_ptr<Value>& document,
                                                               const std::shared_ptr<Path>& path, bool readonly) {
    auto node = documentContainerNode(DocumentNodeType::Vector, key, attachment, document, path, readonly);
    const auto vector = ValueVector::cast(node->value);
    const std::uint64_t size = vector->size();
    // Gives "0 element", "1 element" and "2 elements": the plural starts above 1.
    node->stringValue = DocumentBuilderSupport::countText(size, "element", "elements");
    const std::string elementTooltip = vector->typeVector()->elementType()->representation();
    for (std::uint64_t i = 0; i < size; ++i) {
        documentIndexedChild(node, i, elementTooltip);
    }
    return node;
}

// Addresses each element by its place in the set, using an element step instead of the index step
// of vec and vector.
std::shared_ptr<DocumentNode> DocumentBuilder::buildSetNode(const std::shared_ptr<ValueKey>& key,
                                                            const std::shared_ptr<Attachment>& attachment,
                                                            const std::shared_ptr<Value>& document,
                                                            const std::shared_ptr<Path>& path, bool readonly) {
    auto node = documentContainerNode(DocumentNodeType::Set, key, attachment, document, path, readonly);
    const auto set = ValueSet::cast(node->value);
    const std::shared_ptr<Type>& elementType = set->typeSet()->elementType();
    const std::string elementTooltip = elementType->representation();
    // The inherited flag can only be tightened here: once the set is read-only, its elements are
    // too. In an editable set, elements of a plain integer type stay editable, while elements that
    // are vectors of sets become read-only along with everything below them.
    const bool childReadonly = node->isReadonly || TypeHelper::containsSetOrMap(elementType);
    for (std::uint64_t i = 0; i < set->size(); ++i) {
        // buildChild overwrites the label in any case, so the "-" has to be passed. It shows that
        // an element has no index or key of its own to display.
        const auto& child = DocumentBuilderSupport::buildChild(
            node, DocumentBuilderSupport::childPath(*path)->element(i), childReadonly, "-");
        // Label and value tooltip are the same, as the element type is the only type there is to
        // name.
        child->stringComponentTooltip = elementTooltip;
        child->stringValueTooltip = elementTooltip;
    }
    return node;
}

// Builds two levels: a MapEntry node per entry, and below it a key child at index 0 and a value
// child at index 1. The MapEntry nodes are made here and not through buildChild, so this method
// must set their flag, texts and parent link itself.
std::shared_ptr<DocumentNode> DocumentBuilder::buildMapNode(const std::shared_ptr<ValueKey>& key,
                                                            const std::shared_ptr<Attachment>& attachment,
                                                            const std::shared_ptr<Value>& document,
                                                            const std::shared_ptr<Path>& path, bool readonly) {
    auto node = documentContainerNode(DocumentNodeType::Map, key, attachment, document, path, readonly);
    const auto map = ValueMap::cast(node->value);
    node->stringValue = DocumentBuilderSupport::countText(map->size(), "entry", "entries");
    const TypeMap& typeMap = *map->typeMap();
    const std::string keyTooltip = typeMap.keyType()->representation();
    const std::string elementTooltip = typeMap.elementType()->representation();
    // Depends on the key type alone, so it is worked out once for all entries.
    const bool keyHoldsSetOrMap = TypeHelper::containsSetOrMap(typeMap.keyType());
    for (const auto& [entryKey, entryValue] : map->entries()) {
        auto entry = DocumentNode::make(DocumentNodeType::MapEntry, key, attachment, document,
                                        DocumentBuilderSupport::childPath(*path)->entry(entryKey));
        // Needed because make starts every node as read-only. Both children below take their flag
        // from this one.
        entry->isReadonly = node->isReadonly;
        entry->stringValue = entryValue->representation();
        // Only the key child is tightened by the key type. The value child keeps the flag of the
        // entry, so a value can stay editable beside a read-only key.
        const auto& keyChild = DocumentBuilderSupport::buildChild(
            entry, DocumentBuilderSupport::childPath(*entry->path)->index(0), entry->isReadonly || keyHoldsSetOrMap,
            "key");
        // keyChild refers to a slot in entry->children. Building the value child appends to the
        // same vector and may move its storage, so the key tooltips must be set before that call.
        keyChild->stringComponentTooltip = keyTooltip;
        keyChild->stringValueTooltip = keyTooltip;
        const auto& valueChild = DocumentBuilderSupport::buildChild(
            entry, DocumentBuilderSupport::childPath(*entry->path)->index(1), entry->isReadonly, "value");
        valueChild->stringComponentTooltip = elementTooltip;
        valueChild->stringValueTooltip = elementTooltip;
        // A collapsed entry reads as key and value: the key in brackets is the label, and the text
        // of the value was set above as the value text.
        entry->stringComponent = DocumentBuilderSupport::bracketed(entryKey->representation());
        entry->stringComponentTooltip = keyTooltip;
        entry->stringValueTooltip = elementTooltip;
        // The parent link is weak, so node and entry do not keep each other alive.
        entry->parent = node;
        // The move leaves entry empty, so everything that is set on the entry has to come before
        // this line.
        node->children.push_back(std::move(entry));
    }
    return node;
}

// Children are addressed by the identifier of their position, not by a running index. As a node's
// uuid is computed from its path, an element keeps its uuid when elements before it are added or
// removed.
std::shared_ptr<DocumentNode> DocumentBuilder::buildXArrayNode(const std::shared_ptr<ValueKey>& key,
                                                               const std::shared_ptr<Attachment>& attachment,
                                                               const std::shared_ptr<Value>& document,
                                                               const std::shared_ptr<Path>& path, bool readonly) {
    auto node = documentContainerNode(DocumentNodeType::XArray, key, attachment, document, path, readonly);
    const auto xarray = ValueXArray::cast(node->value);
    const auto items = xarray->items();
    node->stringValue = DocumentBuilderSupport::countText(items.size(), "element", "elements");
    // The same identifier serves as path step and, in brackets, as label, so the two always agree.
    for (const auto& item : items) {
        const auto& child = DocumentBuilderSupport::buildChild(
            node, DocumentBuilderSupport::childPath(*path)->position(item.first), node->isReadonly,
            DocumentBuilderSupport::bracketed(item.first.toString()));
        // Names the type of the identifier in the label. The value tooltip is left as the child's
        // build set it.
        child->stringComponentTooltip = "uuid";
    }
    return node;
}

// Like buildOptionalNode, with one child or none, but the text of a filled any names the type it
// holds, since the type of an any does not tell it.
std::shared_ptr<DocumentNode> DocumentBuilder::buildAnyNode(const std::shared_ptr<ValueKey>& key,
                                                            const std::shared_ptr<Attachment>& attachment,
                                                            const std::shared_ptr<Value>& document,
                                                            const std::shared_ptr<Path>& path, bool readonly) {
    auto node = documentContainerNode(DocumentNodeType::Any, key, attachment, document, path, readonly);
    const auto any = ValueAny::cast(node->value);
    // The test must come first: the other branch dereferences the unwrapped value. For a held type
    // whose text is uint64 the node reads "value is uint64."
    if (any->isNil()) {
        node->stringValue = "has no value.";
    } else {
        node->stringValue = DocumentBuilderSupport::valueIsText(*any->unwrap());
        documentUnwrapChild(node);
    }
    return node;
}

}  // namespace Zorun
