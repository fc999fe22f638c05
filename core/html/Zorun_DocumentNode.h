#pragma once

#include "core/foundation/Zorun_DocumentNodeType.h"
#include "core/foundation/Zorun_UUId.h"

#include <memory>
#include <string>
#include <vector>

namespace Zorun {

class Attachment;
class Path;
class Value;
class ValueKey;

// One node of the tree view of the documents stored for a key: the portion of one
// document at one path, with the display texts and flags a tree view shows and the
// links to its parent (weak) and children (owned). Made by make and filled by the
// document tree builder; nothing changes a node once the builder has returned it.
class DocumentNode {
    struct Token {};

public:
    // Called by make only.
    DocumentNode(Token, DocumentNodeType type, std::shared_ptr<ValueKey> key, std::shared_ptr<Attachment> attachment,
                 std::shared_ptr<Value> document, std::shared_ptr<Path> path, std::shared_ptr<Value> value,
                 const UUId& uuid);

    // A node of the kind for the value at the path in the document (the five arguments
    // taken over): its uuid is the MD5 digest of the path's binary form, its texts and
    // flags the defaults ("-" as label and value text, the type text as label tooltip,
    // the path text as value tooltip, a read-only container). The errors of following
    // the path pass through.
    static std::shared_ptr<DocumentNode> make(DocumentNodeType type, std::shared_ptr<ValueKey> key,
                                              std::shared_ptr<Attachment> attachment, std::shared_ptr<Value> document,
                                              std::shared_ptr<Path> path);

    // The identifier of the nodes at the path: the MD5 digest of its binary form
    // (binary codec), in digest order.
    static UUId uuidOfPath(const Path& path);

    // Not a container and not read-only.
    bool isEditable() const noexcept { return !isContainer && !isReadonly; }
    // Whether it has children.
    bool isExpandable() const noexcept { return !children.empty(); }
    // The kinds Primitive, Enumeration, Key.
    bool isPrimitive() const noexcept { return type == DocumentNodeType::Primitive; }
    bool isEnumeration() const noexcept { return type == DocumentNodeType::Enumeration; }
    bool isKey() const noexcept { return type == DocumentNodeType::Key; }
    // The kinds Optional, Vector, Set, Map, XArray and Any.
    bool isCollection() const noexcept;
    // By the type code of the value: bool; 2-11; 2-9; each integer width; 10 or 11;
    // float; double; blob_id; commit_id; uuid; string.
    bool isBoolean() const noexcept;
    bool isNumeric() const noexcept;
    bool isInteger() const noexcept;
    bool isUInt8() const noexcept;
    bool isUInt16() const noexcept;
    bool isUInt32() const noexcept;
    bool isUInt64() const noexcept;
    bool isInt8() const noexcept;
    bool isInt16() const noexcept;
    bool isInt32() const noexcept;
    bool isInt64() const noexcept;
    bool isReal() const noexcept;
    bool isFloat() const noexcept;
    bool isDouble() const noexcept;
    bool isBlobId() const noexcept;
    bool isCommitId() const noexcept;
    bool isUUId() const noexcept;
    bool isString() const noexcept;

    DocumentNodeType type;
    // The key under which the document is stored, its attachment and the whole document.
    std::shared_ptr<ValueKey> key;
    std::shared_ptr<Attachment> attachment;
    std::shared_ptr<Value> document;
    // Where this node's value lies in the document (the empty path at a root), and the
    // value found there.
    std::shared_ptr<Path> path;
    std::shared_ptr<Value> value;
    UUId uuid;
    std::string stringComponent;
    std::string stringComponentTooltip;
    std::string stringValue;
    std::string stringValueTooltip;
    std::string stringPath;
    std::string stringType;
    bool isContainer;
    bool isReadonly;
    std::weak_ptr<DocumentNode> parent;
    std::vector<std::shared_ptr<DocumentNode>> children;
};

}  // namespace Zorun
