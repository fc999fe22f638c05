#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Zorun {

class FunctionPrototype;
class Value;

// A named operation with a typed prototype that runs on the documents of a store: the
// common part of AttachmentGettingFunction and AttachmentMutatingFunction, which the
// program that embeds the library derives from. Code that holds one tells the two
// kinds apart by a checked downcast.
class AttachmentFunction {
public:
    virtual ~AttachmentFunction() = default;

    // "<name>(<interface entry>, <parameter>: <type>, ...) -> <return type>".
    virtual std::string representation() const = 0;

    const std::shared_ptr<FunctionPrototype>& prototype() const noexcept { return prototype_; }
    const std::string& documentation() const noexcept { return documentation_; }

protected:
    AttachmentFunction(std::shared_ptr<FunctionPrototype> prototype, std::string documentation);

    // The prototype's text with the entry of the interface object ahead of the
    // parameters.
    std::string representationWith(const std::string& interfaceEntry) const;

    // The prototype's checkArguments, then the body, then the prototype's checkResult of
    // what the body returned, which is returned; every error passes through, and an
    // argument error stops the call before the body runs.
    template <typename Body>
    std::shared_ptr<Value> checkedCall(const std::vector<std::shared_ptr<Value>>& arguments, Body&& body) const {
        checkArguments(arguments);
        return checkResult(body());
    }

private:
    void checkArguments(const std::vector<std::shared_ptr<Value>>& arguments) const;
    std::shared_ptr<Value> checkResult(const std::shared_ptr<Value>& result) const;

    const std::shared_ptr<FunctionPrototype> prototype_;
    const std::string documentation_;
};

}  // namespace Zorun
