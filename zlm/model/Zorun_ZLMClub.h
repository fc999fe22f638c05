#pragma once

#include "core/foundation/Zorun_UUId.h"
#include "core/types/Zorun_TypeName.h"
#include "zlm/model/Zorun_ZLMTypeReference.h"

#include <memory>
#include <string>
#include <vector>

namespace Zorun {

// A club of ZLM definitions: its name, its member concepts in the producer's order and
// its documentation. Only runtime_id changes after make.
class ZLMClub {
public:
    // For make; stores the fields and makes type_reference (domain Club).
    ZLMClub(TypeName typeName, std::vector<std::shared_ptr<ZLMTypeReference>> members, std::string documentation,
            const UUId& runtimeId);

    // A new club; nothing is checked.
    static std::shared_ptr<ZLMClub> make(TypeName typeName, std::vector<std::shared_ptr<ZLMTypeReference>> members,
                                         std::string documentation, const UUId& runtimeId);

    // The type name's text: "<name space>::<name>", or the name alone when global.
    std::string representation() const;

    const TypeName type_name;
    const std::vector<std::shared_ptr<ZLMTypeReference>> members;
    const std::string documentation;
    const std::shared_ptr<ZLMTypeReference> type_reference;
    UUId runtime_id;
};

}  // namespace Zorun
