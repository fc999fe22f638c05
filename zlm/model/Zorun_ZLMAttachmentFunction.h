#pragma once

#include "zlm/model/Zorun_ZLMFunctionPrototype.h"

#include <memory>
#include <string>

namespace Zorun {

// A function of an attachment function pool of ZLM definitions: whether it is declared
// mutable (it then changes attachments at run time), its prototype and documentation.
class ZLMAttachmentFunction {
public:
    // For make; stores the fields.
    ZLMAttachmentFunction(bool isMutable, std::shared_ptr<ZLMFunctionPrototype> prototype, std::string documentation);

    // A new attachment function; nothing is checked.
    static std::shared_ptr<ZLMAttachmentFunction> make(bool isMutable, std::shared_ptr<ZLMFunctionPrototype> prototype,
                                                       std::string documentation);

    const bool isMutable;
    const std::shared_ptr<ZLMFunctionPrototype> prototype;
    const std::string documentation;
};

}  // namespace Zorun
