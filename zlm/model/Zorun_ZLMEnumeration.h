#pragma once

#include "core/foundation/Zorun_UUId.h"
#include "core/types/Zorun_TypeName.h"
#include "zlm/model/Zorun_ZLMEnumerationCase.h"
#include "zlm/model/Zorun_ZLMTypeReference.h"

#include <memory>
#include <string>
#include <vector>

namespace Zorun {

// An enumeration of ZLM definitions: its name, its cases in declaration order and its
// documentation. Only runtime_id changes after make.
class ZLMEnumeration {
public:
    // For make; stores the fields and makes type_reference (domain Enumeration).
    ZLMEnumeration(TypeName typeName, std::vector<std::shared_ptr<ZLMEnumerationCase>> members,
                   std::string documentation, const UUId& runtimeId);

    // A new enumeration; nothing is checked.
    static std::shared_ptr<ZLMEnumeration> make(TypeName typeName,
                                                std::vector<std::shared_ptr<ZLMEnumerationCase>> members,
                                                std::string documentation, const UUId& runtimeId);

    // The type name's text: "<name space>::<name>", or the name alone when global.
    std::string representation() const;

    const TypeName type_name;
    const std::vector<std::shared_ptr<ZLMEnumerationCase>> members;
    const std::string documentation;
    const std::shared_ptr<ZLMTypeReference> type_reference;
    UUId runtime_id;
};

}  // namespace Zorun
