/*
 * Builds the signature text of a function and forwards the argument and result checks to its
 * prototype.
 */
#include "core/attachments/Zorun_AttachmentFunction.h"

#include "core/foundation/Zorun_TextHelpers.h"
#include "core/registry/Zorun_FunctionPrototype.h"
#include "core/types/Zorun_Type.h"

namespace Zorun {

AttachmentFunction::AttachmentFunction(std::shared_ptr<FunctionPrototype> prototype, std::string documentation)
    : prototype_(std::move(prototype)), documentation_(std::move(documentation)) {}

// With the entry "store" and one parameter key of type T, a function f returning R reads "f(store,
// key: T) -> R"; without parameters it reads "f(store) -> R".
std::string AttachmentFunction::representationWith(const std::string& interfaceEntry) const {
    std::vector<std::string> entries;
    entries.reserve(prototype_->parameters().size() + 1);
    entries.push_back(interfaceEntry);
    for (const auto& [name, type] : prototype_->parameters()) {
        entries.push_back(name + ": " + type->representation());
    }
    return prototype_->name() + "(" + join(entries, ", ") + ") -> " + prototype_->returnType()->representation();
}

// Defined here because the header only forward-declares FunctionPrototype, so the checkedCall
// template cannot call the prototype itself.
void AttachmentFunction::checkArguments(const std::vector<std::shared_ptr<Value>>& arguments) const {
    prototype_->checkArguments(arguments);
}

std::shared_ptr<Value> AttachmentFunction::checkResult(const std::shared_ptr<Value>& result) const {
    return prototype_->checkResult(result);
}

}  // namespace Zorun
