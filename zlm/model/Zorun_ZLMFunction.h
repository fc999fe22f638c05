#pragma once

#include "zlm/model/Zorun_ZLMFunctionPrototype.h"

#include <memory>
#include <string>

namespace Zorun {

// A function of a function pool of ZLM definitions: its prototype and documentation.
class ZLMFunction {
public:
    // For make; stores both fields.
    ZLMFunction(std::shared_ptr<ZLMFunctionPrototype> prototype, std::string documentation);

    // A new function; nothing is checked.
    static std::shared_ptr<ZLMFunction> make(std::shared_ptr<ZLMFunctionPrototype> prototype,
                                             std::string documentation);

    const std::shared_ptr<ZLMFunctionPrototype> prototype;
    const std::string documentation;
};

}  // namespace Zorun
