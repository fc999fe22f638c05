/*
 * Keeps functions in a hash map under their prototypes' names, with query as the one lookup that
 * add and check both build on.
 */
#include "core/registry/Zorun_FunctionPool.h"

#include "core/registry/Zorun_Function.h"
#include "core/registry/Zorun_FunctionErrors.h"
#include "core/registry/Zorun_FunctionPrototype.h"

namespace Zorun {

namespace {
const std::string FunctionPoolComponent = "Zorun.FunctionPool";
}

FunctionPool::FunctionPool(Token, const UUId& uuid, std::string name, std::string documentation)
    : uuid_(uuid), name_(std::move(name)), documentation_(std::move(documentation)) {}

std::shared_ptr<FunctionPool> FunctionPool::make(const UUId& uuid, std::string name, std::string documentation) {
    // make_shared needs a public constructor; the private Token keeps outside code from naming the
    // type it would have to pass.
    return std::make_shared<FunctionPool>(Token{}, uuid, std::move(name), std::move(documentation));
}

// The function and its prototype must not be null, as both are dereferenced before anything is
// checked.
void FunctionPool::add(const std::shared_ptr<Function>& function) {
    const std::string& name = function->prototype()->name();
    // Tested first because emplace would silently keep the old entry and drop the new function.
    if (query(name)) {
        throw FunctionErrors::alreadyRegistered(FunctionPoolComponent, name);
    }
    functions_.emplace(name, function);
}

std::shared_ptr<Function> FunctionPool::query(const std::string& name) const {
    const auto found = functions_.find(name);
    return found == functions_.end() ? nullptr : found->second;
}

std::shared_ptr<Function> FunctionPool::check(const std::string& name) const {
    std::shared_ptr<Function> function = query(name);
    if (!function) {
        throw FunctionErrors::unregisteredFunction(FunctionPoolComponent, name);
    }
    return function;
}

// The vector is a fresh copy sharing the functions, so later additions to the pool do not show in
// it.
std::vector<std::shared_ptr<Function>> FunctionPool::functions() const {
    std::vector<std::shared_ptr<Function>> functions;
    functions.reserve(functions_.size());
    for (const auto& entry : functions_) {
        functions.push_back(entry.second);
    }
    return functions;
}

}  // namespace Zorun
