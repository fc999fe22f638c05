#pragma once

#include "core/attachments/Zorun_AttachmentFunction.h"

#include <memory>
#include <string>
#include <vector>

namespace Zorun {

class AttachmentMutating;

// An attachment function that changes documents through an AttachmentMutating. The
// program that embeds the library derives from it and implements the body.
class AttachmentMutatingFunction : public AttachmentFunction {
public:
    // "<name>(attachment_mutating: AttachmentMutating, <parameter>: <type>, ...) -> <return type>".
    std::string representation() const override;

    // The body: the interface object, passed on unchanged, and the arguments, already
    // checked, to the result (never null; the void value for no useful result).
    virtual std::shared_ptr<Value> implementation(const std::shared_ptr<AttachmentMutating>& attachmentMutating,
                                                  const std::vector<std::shared_ptr<Value>>& arguments) = 0;

    // Checks the arguments against the prototype (FunctionErrors code 10, TypeErrors
    // code 110 "checkArguments.<function>.<parameter>", before the body runs), runs the
    // body and returns its result once it has the return type (TypeErrors code 110
    // "checkResult.<function>"; what the body changed stays changed). The body's errors
    // pass through.
    std::shared_ptr<Value> call(const std::shared_ptr<AttachmentMutating>& attachmentMutating,
                                const std::vector<std::shared_ptr<Value>>& arguments);

protected:
    AttachmentMutatingFunction(std::shared_ptr<FunctionPrototype> prototype, std::string documentation);
};

}  // namespace Zorun
