/*
 * Holds an attachment's data and derives two texts from it: a declaration for people to read and a
 * lookup key. Both ask the key type for its text, so that pointer must be set before either is
 * called.
 */
#include "zlm/model/Zorun_ZLMAttachment.h"

#include "core/types/Zorun_Keywords.h"

#include <utility>

namespace Zorun {

ZLMAttachment::ZLMAttachment(TypeName typeName, std::shared_ptr<ZLMTypeReference> keyType,
                             std::shared_ptr<ZLMType> documentType, std::string documentation, const UUId& runtimeId)
    : type_name(std::move(typeName)),
      key_type(std::move(keyType)),
      document_type(std::move(documentType)),
      documentation(std::move(documentation)),
      runtime_id(runtimeId) {}

std::shared_ptr<ZLMAttachment> ZLMAttachment::make(TypeName typeName, std::shared_ptr<ZLMTypeReference> keyType,
                                                   std::shared_ptr<ZLMType> documentType, std::string documentation,
                                                   const UUId& runtimeId) {
    return std::make_shared<ZLMAttachment>(std::move(typeName), std::move(keyType), std::move(documentType),
                                           std::move(documentation), runtimeId);
}

// Passing its own name space shortens only the types that live beside the attachment.
std::string ZLMAttachment::representation() const { return representation(type_name.nameSpace()); }

std::string ZLMAttachment::representation(const NameSpace& nameSpace) const {
    return Keywords::Attachment + '<' + key_type->representation(nameSpace) + ", " +
           document_type->representation(nameSpace) + "> " + type_name.representation();
}

// The attachment's name space is not part of the result: B::N and C::N, both keyed by A::K, give
// the same "A::K.N".
std::string ZLMAttachment::identifier() const { return key_type->representation() + '.' + type_name.name(); }

}  // namespace Zorun
