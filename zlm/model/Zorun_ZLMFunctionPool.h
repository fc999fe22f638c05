#pragma once

#include "core/foundation/Zorun_UUId.h"
#include "zlm/model/Zorun_ZLMFunction.h"

#include <memory>
#include <string>
#include <vector>

namespace Zorun {

// A function pool of ZLM definitions: its uuid as written, its name, its functions in
// declaration order and its documentation.
class ZLMFunctionPool {
public:
    // For make; stores the fields.
    ZLMFunctionPool(const UUId& uuid, std::string name, std::vector<std::shared_ptr<ZLMFunction>> functions,
                    std::string documentation);

    // A new pool; nothing is checked.
    static std::shared_ptr<ZLMFunctionPool> make(const UUId& uuid, std::string name,
                                                 std::vector<std::shared_ptr<ZLMFunction>> functions,
                                                 std::string documentation);

    const UUId uuid;
    const std::string name;
    const std::vector<std::shared_ptr<ZLMFunction>> functions;
    const std::string documentation;
};

}  // namespace Zorun
