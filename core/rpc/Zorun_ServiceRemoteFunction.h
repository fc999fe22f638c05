#pragma once

#include "core/registry/Zorun_FunctionPrototype.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Zorun {

class Value;

// What the two kinds of remote function share: the prototype a service described, the
// documentation, and the checks of a call against the prototype. The checks raise the
// prototype's errors (component "Zorun.FunctionPrototype") and change nothing.
class ServiceRemoteFunction {
public:
    const std::shared_ptr<FunctionPrototype>& prototype() const noexcept { return prototype_; }
    const std::string& documentation() const noexcept { return documentation_; }
    // The function's name: its prototype's.
    const std::string& name() const noexcept { return prototype_->name(); }

    // Returns when the arguments match the parameters in count and type.
    void checkArguments(const std::vector<std::shared_ptr<Value>>& arguments) const {
        prototype_->checkArguments(arguments);
    }
    // The result itself when it has the return type.
    std::shared_ptr<Value> checkResult(const std::shared_ptr<Value>& result) const {
        return prototype_->checkResult(result);
    }
    // The void value when the return type is void.
    std::shared_ptr<Value> checkVoidResult() const { return prototype_->checkVoidResult(); }

protected:
    ServiceRemoteFunction(std::shared_ptr<FunctionPrototype> prototype, std::string documentation)
        : prototype_(std::move(prototype)), documentation_(std::move(documentation)) {}
    ~ServiceRemoteFunction() = default;

private:
    const std::shared_ptr<FunctionPrototype> prototype_;
    const std::string documentation_;
};

}  // namespace Zorun
