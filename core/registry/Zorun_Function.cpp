/*
 * Runs the body supplied by a derived class between two prototype checks, so wrong arguments throw
 * before the body has had any effect.
 */
#include "core/registry/Zorun_Function.h"

#include "core/registry/Zorun_FunctionPrototype.h"

namespace Zorun {

Function::Function(std::shared_ptr<FunctionPrototype> prototype, std::string documentation)
    : prototype_(std::move(prototype)), documentation_(std::move(documentation)) {}

std::string Function::representation() const { return prototype_->representation(); }

std::shared_ptr<Value> Function::call(const std::vector<std::shared_ptr<Value>>& arguments) {
    prototype_->checkArguments(arguments);
    // Side effects of the body remain when its result is refused.
    return prototype_->checkResult(implementation(arguments));
}

}  // namespace Zorun
