/*
 * Runs an attachment function that may change documents through an AttachmentMutating. call hands
 * the derived class's implementation to the base class's checkedCall as a closure, and
 * representation adds the interface object as a leading entry, since it travels outside the
 * arguments.
 */
#include "core/attachments/Zorun_AttachmentMutatingFunction.h"

namespace Zorun {

namespace {
const std::string AttachmentMutatingEntry = "attachment_mutating: AttachmentMutating";
}

AttachmentMutatingFunction::AttachmentMutatingFunction(std::shared_ptr<FunctionPrototype> prototype,
                                                     std::string documentation)
    : AttachmentFunction(std::move(prototype), std::move(documentation)) {}

std::string AttachmentMutatingFunction::representation() const { return representationWith(AttachmentMutatingEntry); }

std::shared_ptr<Value> AttachmentMutatingFunction::call(const std::shared_ptr<AttachmentMutating>& attachmentMutating,
                                                       const std::vector<std::shared_ptr<Value>>& arguments) {
    // Only the arguments go to checkedCall; the interface object reaches the body through the
    // capture, which is by reference and ends with this call.
    return checkedCall(arguments, [&] { return implementation(attachmentMutating, arguments); });
}

}  // namespace Zorun
