/*
 * Creates attachment functions and writes their signature with the implicit attachment argument
 * put first.
 */
#include "core/rpc/Zorun_ServiceRemoteAttachmentFunctionPoolFunction.h"

namespace Zorun {

std::shared_ptr<ServiceRemoteAttachmentFunctionPoolFunction> ServiceRemoteAttachmentFunctionPoolFunction::make(
    bool isMutable, std::shared_ptr<FunctionPrototype> prototype, std::string documentation) {
    return std::make_shared<ServiceRemoteAttachmentFunctionPoolFunction>(Token{}, isMutable, std::move(prototype),
                                                                         std::move(documentation));
}

std::string ServiceRemoteAttachmentFunctionPoolFunction::representation() const {
    std::string text = prototype()->representation();
    std::string attachment =
        isMutable_ ? "attachmentMutating: attachmentMutating" : "attachmentGetting: attachmentGetting";
    // The separator is needed only when parameters follow. For a getting function "size" without
    // parameters, the insertion at 4 + 1 = 5 gives "size(attachmentGetting: attachmentGetting",
    // then the rest of the prototype's text.
    if (!prototype()->parameters().empty()) attachment += ", ";
    // The prototype's text starts with the name and "(".
    text.insert(prototype()->name().size() + 1, attachment);
    return text;
}

}  // namespace Zorun
