#pragma once

#include "zlm/model/Zorun_ZLMType.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Zorun {

// The prototype of a pool function of ZLM definitions: its name, its parameters (name
// and type, in declaration order) and its return type.
class ZLMFunctionPrototype {
public:
    using Parameters = std::vector<std::pair<std::string, std::shared_ptr<ZLMType>>>;

    // For make; stores the fields.
    ZLMFunctionPrototype(std::string name, Parameters parameters, std::shared_ptr<ZLMType> returnType);

    // A new prototype; nothing is checked.
    static std::shared_ptr<ZLMFunctionPrototype> make(std::string name, Parameters parameters,
                                                      std::shared_ptr<ZLMType> returnType);

    const std::string name;
    const Parameters parameters;
    const std::shared_ptr<ZLMType> return_type;
};

}  // namespace Zorun
