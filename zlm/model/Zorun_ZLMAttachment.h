#pragma once

#include "core/foundation/Zorun_UUId.h"
#include "core/types/Zorun_TypeName.h"
#include "zlm/model/Zorun_ZLMType.h"
#include "zlm/model/Zorun_ZLMTypeReference.h"

#include <memory>
#include <string>

namespace Zorun {

// An attachment of ZLM definitions: documents of one type stored under the keys of a
// concept, a club or any_concept. Not a type, so it has no type reference. Only
// runtime_id changes after make.
class ZLMAttachment {
public:
    // For make; stores the fields.
    ZLMAttachment(TypeName typeName, std::shared_ptr<ZLMTypeReference> keyType, std::shared_ptr<ZLMType> documentType,
                  std::string documentation, const UUId& runtimeId);

    // A new attachment; nothing is checked (key and document types must not be null).
    static std::shared_ptr<ZLMAttachment> make(TypeName typeName, std::shared_ptr<ZLMTypeReference> keyType,
                                               std::shared_ptr<ZLMType> documentType, std::string documentation,
                                               const UUId& runtimeId);

    // "attachment<K, D> N": the key and document types with the prefix of the
    // attachment's own name space left out, N the full type name.
    std::string representation() const;
    // The same with the prefix of the given name space left out of K and D.
    std::string representation(const NameSpace& nameSpace) const;
    // The key under which attachments are found: the key type's full text, "." and the
    // attachment's bare name.
    std::string identifier() const;

    const TypeName type_name;
    const std::shared_ptr<ZLMTypeReference> key_type;
    const std::shared_ptr<ZLMType> document_type;
    const std::string documentation;
    UUId runtime_id;
};

}  // namespace Zorun
