/*
 * Makes single tree nodes and answers questions about their kind. The make function follows the
 * path to the value, derives the uuid from the path and hands both to the constructor, which fills
 * in default texts and flags. The container builders then overwrite those defaults and link the
 * nodes into a tree. The predicates read the node kind or the type code of the stored value and
 * change nothing.
 */
#include "core/html/Zorun_DocumentNode.h"

#include "core/foundation/Zorun_HashMD5.h"
#include "core/foundation/Zorun_TextHelpers.h"
#include "core/paths/Zorun_Path.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/types/Zorun_Type.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/values/Zorun_Value.h"

namespace Zorun {

// Path and value must not be null, as both are dereferenced for the texts. The path text is read
// through this->path because the parameter of that name has been moved from by then. It also
// relies on path and value being declared before the strings, since members are initialised in
// declaration order.
DocumentNode::DocumentNode(Token, DocumentNodeType type, std::shared_ptr<ValueKey> key,
                           std::shared_ptr<Attachment> attachment, std::shared_ptr<Value> document,
                           std::shared_ptr<Path> path, std::shared_ptr<Value> value, const UUId& uuid)
    : type(type),
      key(std::move(key)),
      attachment(std::move(attachment)),
      document(std::move(document)),
      path(std::move(path)),
      value(std::move(value)),
      uuid(uuid),
      stringComponent("-"),
      stringValue("-"),
      stringPath(this->path->representation()),
      stringType(this->value->type()->representation()),
      isContainer(true),
      isReadonly(true) {
    stringComponentTooltip = stringType;
    stringValueTooltip = stringPath;
}

std::shared_ptr<DocumentNode> DocumentNode::make(DocumentNodeType type, std::shared_ptr<ValueKey> key,
                                                 std::shared_ptr<Attachment> attachment,
                                                 std::shared_ptr<Value> document, std::shared_ptr<Path> path) {
    // Value and uuid are taken first, because the call below moves document and path away.
    std::shared_ptr<Value> value = path->at(document);
    const UUId uuid = uuidOfPath(*path);
    return std::make_shared<DocumentNode>(Token{}, type, std::move(key), std::move(attachment), std::move(document),
                                          std::move(path), std::move(value), uuid);
}

// Depends on the path alone: nodes at the same path in two documents get the same uuid, so it
// identifies a node only within one document.
UUId DocumentNode::uuidOfPath(const Path& path) {
    const Blob blob = path.encode(StreamBinaryCodec::instance());
    // An MD5 digest has 128 bits, which is exactly the size of a uuid, so no digit is dropped or
    // padded.
    return UUId(uuidTextFromHexDigest(HashMD5::hash(blob.data(), blob.size())));
}

// Vec, Mat, Tuple and MapEntry fall to the default and give false, although their nodes are
// containers with children.
bool DocumentNode::isCollection() const noexcept {
    switch (type) {
        case DocumentNodeType::Optional:
        case DocumentNodeType::Vector:
        case DocumentNodeType::Set:
        case DocumentNodeType::Map:
        case DocumentNodeType::XArray:
        case DocumentNodeType::Any: return true;
        default: return false;
    }
}

// This and the predicates below look at the type of the value, not at the node kind. The
// constructor has already dereferenced the value, so it is present here.
bool DocumentNode::isBoolean() const noexcept { return value->typeCode() == TypeCode::Bool; }
bool DocumentNode::isNumeric() const noexcept { return TypeHelper::isNumeric(value->typeCode()); }
bool DocumentNode::isInteger() const noexcept { return TypeHelper::isInteger(value->typeCode()); }
bool DocumentNode::isUInt8() const noexcept { return value->typeCode() == TypeCode::UInt8; }
bool DocumentNode::isUInt16() const noexcept { return value->typeCode() == TypeCode::UInt16; }
bool DocumentNode::isUInt32() const noexcept { return value->typeCode() == TypeCode::UInt32; }
bool DocumentNode::isUInt64() const noexcept { return value->typeCode() == TypeCode::UInt64; }
bool DocumentNode::isInt8() const noexcept { return value->typeCode() == TypeCode::Int8; }
bool DocumentNode::isInt16() const noexcept { return value->typeCode() == TypeCode::Int16; }
bool DocumentNode::isInt32() const noexcept { return value->typeCode() == TypeCode::Int32; }
bool DocumentNode::isInt64() const noexcept { return value->typeCode() == TypeCode::Int64; }
bool DocumentNode::isReal() const noexcept { return TypeHelper::isReal(value->typeCode()); }
bool DocumentNode::isFloat() const noexcept { return value->typeCode() == TypeCode::Float; }
bool DocumentNode::isDouble() const noexcept { return value->typeCode() == TypeCode::Double; }
bool DocumentNode::isBlobId() const noexcept { return value->typeCode() == TypeCode::BlobId; }
bool DocumentNode::isCommitId() const noexcept { return value->typeCode() == TypeCode::CommitId; }
bool DocumentNode::isUUId() const noexcept { return value->typeCode() == TypeCode::UUId; }
bool DocumentNode::isString() const noexcept { return value->typeCode() == TypeCode::String; }

}  // namespace Zorun
