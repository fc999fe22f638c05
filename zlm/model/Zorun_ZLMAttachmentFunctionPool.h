#pragma once

#include "core/foundation/Zorun_UUId.h"
#include "zlm/model/Zorun_ZLMAttachmentFunction.h"

#include <memory>
#include <string>
#include <vector>

namespace Zorun {

// An attachment function pool of ZLM definitions: its uuid, its name, its functions in
// the order given and its documentation.
class ZLMAttachmentFunctionPool {
public:
    // For make; stores the fields.
    ZLMAttachmentFunctionPool(const UUId& uuid, std::string name,
                              std::vector<std::shared_ptr<ZLMAttachmentFunction>> functions,
                              std::string documentation);

    // A new pool; nothing is checked (the uuid may be nil, names may repeat).
    static std::shared_ptr<ZLMAttachmentFunctionPool> make(
        const UUId& uuid, std::string name, std::vector<std::shared_ptr<ZLMAttachmentFunction>> functions,
        std::string documentation);

    const UUId uuid;
    const std::string name;
    const std::vector<std::shared_ptr<ZLMAttachmentFunction>> functions;
    const std::string documentation;
};

}  // namespace Zorun
