/*
 * Turns the attachments stored for a key and its ancestors into trees of DocumentNode.
 * createDocuments selects and orders the attachments and starts one tree for each stored value;
 * buildNode then makes the node for the value found at a path, choosing the node's form by type
 * code. Nodes are given the whole document and a path into it rather than just their own value,
 * and a child's path is its parent's path plus one step. The readonly flag is passed down along
 * the same way.
 */
#include "core/html/Zorun_DocumentBuilder.h"

#include "core/attachments/Zorun_AttachmentGetting.h"
#include "core/foundation/Zorun_GeneralErrors.h"
#include "core/foundation/Zorun_PanicErrors.h"
#include "core/html/Zorun_DocumentBuilderSupport.h"
#include "core/html/Zorun_DocumentNode.h"
#include "core/html/Zorun_NestingDepth.h"
#include "core/paths/Zorun_Path.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeEnumerationCase.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureField.h"
#include "core/values/Zorun_ValueEnumeration.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueVariant.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Zorun {

namespace {

const std::string DocumentBuilderComponent = "Zorun.DocumentBuilder";

// An attachment chosen for a level key, with its identifier computed once for the sort.
struct DocumentBuilderSelection {
    std::string identifier;
    std::shared_ptr<Attachment> attachment;
};

}  // namespace

// Roots come out by level, the key's own first, and by identifier within a level. If the key holds
// attachments "b" and "a" and its parent holds "c", the result is a, b, c. Levels with nothing
// stored add no root, so the result can be empty.
std::vector<std::shared_ptr<DocumentNode>> DocumentBuilder::createDocuments(
    const std::shared_ptr<ValueKey>& key, const std::shared_ptr<AttachmentGetting>& attachmentGetting) {
    std::vector<std::shared_ptr<DocumentNode>> roots;
    // ValueKey::keys lists the root ancestor first; the key's own level comes first here.
    std::vector<std::shared_ptr<ValueKey>> levels = ValueKey::keys(key);
    std::reverse(levels.begin(), levels.end());
    for (const std::shared_ptr<ValueKey>& level : levels) {
        const std::shared_ptr<Type> levelType = level->type();
        std::vector<DocumentBuilderSelection> selected;
        for (const std::shared_ptr<Attachment>& attachment : attachmentGetting->definitions()->attachments()) {
            // An attachment belongs to a level only if its key type is that level's type; testing
            // this first means has is asked only about keys of the fitting type.
            if (TypeHelper::isSameType(attachment->typeKey(), levelType) && attachmentGetting->has(attachment, level)) {
                selected.push_back({attachment->identifier(), attachment});
            }
        }
        // Gives an order that doesn't depend on how the definitions list the attachments; only
        // equal identifiers keep their listed order. The comparison is by character code, so "B"
        // sorts before "a".
        std::stable_sort(selected.begin(), selected.end(),
                         [](const DocumentBuilderSelection& a, const DocumentBuilderSelection& b) {
                             return a.identifier < b.identifier;
                         });
        for (const DocumentBuilderSelection& selection : selected) {
            const std::shared_ptr<ValueOptional> stored = attachmentGetting->get(selection.attachment, level);
            // has has already answered yes for this pair, so a null pointer here breaks the
            // contract between has and get. A nil optional is an ordinary state and is merely
            // skipped, as there is no value to unwrap.
            ZORUN_ASSERT(DocumentBuilderComponent, stored != nullptr);
            if (stored->isNil()) {
                continue;
            }
            std::shared_ptr<DocumentNode> root =
                buildNode(level, selection.attachment, stored->unwrap(), Path::make(), false);
            // A root has no parent to label it with a field name or a step such as unwrap(), so
            // the attachment's identifier takes that place.
            root->stringComponent = selection.identifier;
            roots.push_back(std::move(root));
        }
    }
    return roots;
}

// The path must lead to a value inside document. A readonly of true marks this node and is handed
// on to what is built below it; false doesn't guarantee an editable node, since keys are readonly
// regardless.
std::shared_ptr<DocumentNode> DocumentBuilder::buildNode(const std::shared_ptr<ValueKey>& key,
                                                         const std::shared_ptr<Attachment>& attachment,
                                                         const std::shared_ptr<Value>& document,
                                                         const std::shared_ptr<Path>& path, bool readonly) {
    // The depth is the number of path steps plus one: a root with no steps counts as 1, a field of
    // a field as 3. The check comes before the path is resolved and before any child is built.
    checkNestingDepth(DocumentBuilderComponent, "buildNode", "document value", path->components().size() + 1);
    const std::shared_ptr<Value> value = path->at(document);
    const TypeCode code = value->typeCode();
    // Relies on the order of TypeCode: each code up to and including Blob is treated as a leaf. A
    // new code placed before Blob becomes a primitive here without further change, while one
    // placed after it needs its own case below.
    if (code <= TypeCode::Blob) {
        auto node = DocumentNode::make(DocumentNodeType::Primitive, key, attachment, document, path);
        node->isContainer = false;
        node->isReadonly = readonly;
        node->stringValue = code == TypeCode::String ? static_cast<const ValueString&>(*value).text()
                                                     : value->representation();
        return node;
    }
    switch (code) {
        // The container builders receive the document and path, not the value resolved above, so
        // the path must stay valid for that same document.
        case TypeCode::Vec: return buildVecNode(key, attachment, document, path, readonly);
        case TypeCode::Mat: return buildMatNode(key, attachment, document, path, readonly);
        case TypeCode::Tuple: return buildTupleNode(key, attachment, document, path, readonly);
        case TypeCode::Optional: return buildOptionalNode(key, attachment, document, path, readonly);
        case TypeCode::Vector: return buildVectorNode(key, attachment, document, path, readonly);
        case TypeCode::Set: return buildSetNode(key, attachment, document, path, readonly);
        case TypeCode::Map: return buildMapNode(key, attachment, document, path, readonly);
        case TypeCode::XArray: return buildXArrayNode(key, attachment, document, path, readonly);
        case TypeCode::Any: return buildAnyNode(key, attachment, document, path, readonly);
        case TypeCode::Variant: {
            auto node = DocumentNode::make(DocumentNodeType::Variant, key, attachment, document, path);
            node->isReadonly = readonly;
            // The node's own text is derived from the held value, while the value itself becomes
            // the single child, one unwrap step further down the path.
            node->stringValue = DocumentBuilderSupport::valueIsText(*static_cast<const ValueVariant&>(*value).unwrap());
            DocumentBuilderSupport::buildChild(node, DocumentBuilderSupport::childPath(*path)->unwrap(), node->isReadonly, "unwrap()");
            return node;
        }
        case TypeCode::Enumeration: {
            auto node = DocumentNode::make(DocumentNodeType::Enumeration, key, attachment, document, path);
            node->isContainer = false;
            node->isReadonly = readonly;
            node->stringValue = static_cast<const ValueEnumeration&>(*value).enumerationCase()->name();
            return node;
        }
        case TypeCode::Structure: {
            auto node = DocumentNode::make(DocumentNodeType::Structure, key, attachment, document, path);
            node->isReadonly = readonly;
            // A reference into value, which keeps the structure alive until the function returns,
            // and so throughout the building of the children.
            const auto& structure = static_cast<const ValueStructure&>(*value);
            // A compact structure gets a text of its own in addition to its children; the fields
            // are built in both cases.
            if (structure.typeStructure()->isCompact()) {
                node->stringValue = structure.representation();
            }
            // Children follow the field order of the type. The field name serves both as the path
            // step and as the child's label, so the two can't drift apart.
            for (const auto& field : structure.typeStructure()->fields()) {
                DocumentBuilderSupport::buildChild(node, DocumentBuilderSupport::childPath(*path)->field(field->name()), node->isReadonly, field->name());
            }
            return node;
        }
        case TypeCode::Key: {
            auto node = DocumentNode::make(DocumentNodeType::Key, key, attachment, document, path);
            node->isContainer = false;
            // Set regardless of the readonly argument, so a key inside an editable document still
            // can't be edited. It is also a leaf: the referenced key's own documents are not
            // expanded here.
            node->isReadonly = true;
            node->stringValue = value->representation();
            node->stringValueTooltip = static_cast<const ValueKey&>(*value).detailTypeRepresentation();
            return node;
        }
        // Because of this default, a compiler won't warn about a type code that has no case; it
        // shows up only at run time, as the error thrown below.
        default: break;
    }
    throw PanicErrors::unhandledType(DocumentBuilderComponent, "buildNode", value->type());
}

}  // namespace Zorun
