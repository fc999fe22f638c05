/*
 * Holds attachment functions twice: in a vector for the order of addition and in a hash map for
 * lookup by name. add writes both and relies on query to refuse a name that is already taken.
 * check is query with an error in place of the null result.
 */
#include "core/attachments/Zorun_AttachmentFunctionPool.h"

#include "core/attachments/Zorun_AttachmentFunction.h"
#include "core/attachments/Zorun_AttachmentFunctionErrors.h"
#include "core/registry/Zorun_FunctionPrototype.h"

namespace Zorun {

namespace {
const std::string AttachmentFunctionPoolComponent = "Zorun.AttachmentFunctionPool";
}

AttachmentFunctionPool::AttachmentFunctionPool(Token, const UUId& uuid, std::string name, std::string documentation)
    : uuid_(uuid), name_(std::move(name)), documentation_(std::move(documentation)) {}

std::shared_ptr<AttachmentFunctionPool> AttachmentFunctionPool::make(const UUId& uuid, std::string name,
                                                                     std::string documentation) {
    return std::make_shared<AttachmentFunctionPool>(Token{}, uuid, std::move(name), std::move(documentation));
}

void AttachmentFunctionPool::add(const std::shared_ptr<AttachmentFunction>& function) {
    // The function and its prototype are dereferenced before any check, so neither may be null.
    const std::string& name = function->prototype()->name();
    if (query(name)) {
        throw AttachmentFunctionErrors::alreadyRegistered(AttachmentFunctionPoolComponent, name);
    }
    // Reserve first, so that neither insertion can fail after the other has been made.
    functions_.reserve(functions_.size() + 1);
    // The map insertion can still run out of memory, so it has to come before push_back: if it
    // throws here, functions_ has gained capacity but no element, and the two containers still
    // agree.
    index_.emplace(name, function);
    functions_.push_back(function);
}

std::shared_ptr<AttachmentFunction> AttachmentFunctionPool::query(const std::string& name) const {
    const auto found = index_.find(name);
    return found == index_.end() ? nullptr : found->second;
}

std::shared_ptr<AttachmentFunction> AttachmentFunctionPool::check(const std::string& name) const {
    std::shared_ptr<AttachmentFunction> function = query(name);
    if (!function) {
        throw AttachmentFunctionErrors::unregisteredFunction(AttachmentFunctionPoolComponent, name);
    }
    return function;
}

}  // namespace Zorun
