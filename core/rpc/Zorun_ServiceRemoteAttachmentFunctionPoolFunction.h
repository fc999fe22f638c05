#pragma once

#include "core/rpc/Zorun_ServiceRemoteFunction.h"

#include <memory>
#include <string>

namespace Zorun {

// A function of a remote attachment function pool: a mutating one changes the caller's
// documents, a getting one only reads them. Its prototype lists the explicit
// parameters; the attachment it works on is not one of them.
class ServiceRemoteAttachmentFunctionPoolFunction final : public ServiceRemoteFunction {
    struct Token {};

public:
    ServiceRemoteAttachmentFunctionPoolFunction(Token, bool isMutable, std::shared_ptr<FunctionPrototype> prototype,
                                                std::string documentation)
        : ServiceRemoteFunction(std::move(prototype), std::move(documentation)), isMutable_(isMutable) {}

    static std::shared_ptr<ServiceRemoteAttachmentFunctionPoolFunction> make(
        bool isMutable, std::shared_ptr<FunctionPrototype> prototype, std::string documentation);

    bool isMutable() const noexcept { return isMutable_; }

    // As the prototype's text, with "attachmentMutating: attachmentMutating" or
    // "attachmentGetting: attachmentGetting" ahead of the parameters.
    std::string representation() const;

private:
    const bool isMutable_;
};

}  // namespace Zorun
