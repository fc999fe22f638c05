/*
 * Runs an attachment function that reads documents through an AttachmentGetting. call wraps the
 * derived class's implementation in the base class's checkedCall, and representation passes the
 * base class the text for the extra first parameter, which is not among the arguments.
 */
#include "core/attachments/Zorun_AttachmentGettingFunction.h"

namespace Zorun {

namespace {
const std::string AttachmentGettingEntry = "attachment_getting: AttachmentGetting";
}

AttachmentGettingFunction::AttachmentGettingFunction(std::shared_ptr<FunctionPrototype> prototype,
                                                     std::string documentation)
    : AttachmentFunction(std::move(prototype), std::move(documentation)) {}

std::string AttachmentGettingFunction::representation() const { return representationWith(AttachmentGettingEntry); }

std::shared_ptr<Value> AttachmentGettingFunction::call(const std::shared_ptr<AttachmentGetting>& attachmentGetting,
                                                       const std::vector<std::shared_ptr<Value>>& arguments) {
    // The lambda captures the parameters by reference, so it is valid only until call returns and
    // must not be stored.
    return checkedCall(arguments, [&] { return implementation(attachmentGetting, arguments); });
}

}  // namespace Zorun
