/*
 * Bundles a function's prototype with its mutable flag and documentation; make moves its arguments
 * through the constructor into const fields, so none can be reassigned later.
 */
#include "zlm/model/Zorun_ZLMAttachmentFunction.h"

#include <utility>

namespace Zorun {

// The prototype is shared with the caller, not cloned.
ZLMAttachmentFunction::ZLMAttachmentFunction(bool isMutable, std::shared_ptr<ZLMFunctionPrototype> prototype,
                                             std::string documentation)
    : isMutable(isMutable), prototype(std::move(prototype)), documentation(std::move(documentation)) {}

std::shared_ptr<ZLMAttachmentFunction> ZLMAttachmentFunction::make(bool isMutable,
                                                                   std::shared_ptr<ZLMFunctionPrototype> prototype,
                                                                   std::string documentation) {
    return std::make_shared<ZLMAttachmentFunction>(isMutable, std::move(prototype), std::move(documentation));
}

}  // namespace Zorun
