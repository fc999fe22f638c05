#pragma once

#include "core/foundation/Zorun_UUId.h"
#include "core/types/Zorun_TypeName.h"
#include "zlm/model/Zorun_ZLMTypeReference.h"

#include <memory>
#include <string>

namespace Zorun {

// A concept of ZLM definitions: its name, the concept it "is a" (or none) and its
// documentation. Only runtime_id changes after make, when the run-time concept is known.
class ZLMConcept {
public:
    // For make; stores the fields and makes type_reference (domain Concept).
    ZLMConcept(TypeName typeName, std::shared_ptr<ZLMTypeReference> parent, std::string documentation,
               const UUId& runtimeId);

    // A new concept; the parent may be null. Nothing is checked.
    static std::shared_ptr<ZLMConcept> make(TypeName typeName, std::shared_ptr<ZLMTypeReference> parent,
                                            std::string documentation, const UUId& runtimeId);

    // The type name's text: "<name space>::<name>", or the name alone when global.
    std::string representation() const;

    const TypeName type_name;
    const std::shared_ptr<ZLMTypeReference> parent;
    const std::string documentation;
    const std::shared_ptr<ZLMTypeReference> type_reference;
    UUId runtime_id;
};

}  // namespace Zorun
