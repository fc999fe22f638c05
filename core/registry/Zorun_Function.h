#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Zorun {

class FunctionPrototype;
class Value;

// A callable with a prototype and a documentation text. The program that embeds the
// library derives from it and supplies the body; every call is checked against the
// prototype before and after the body runs.
class Function {
public:
    virtual ~Function() = default;

    // The body: the arguments, already checked, to the result.
    virtual std::shared_ptr<Value> implementation(const std::vector<std::shared_ptr<Value>>& arguments) = 0;

    const std::shared_ptr<FunctionPrototype>& prototype() const noexcept { return prototype_; }
    const std::string& documentation() const noexcept { return documentation_; }

    // The prototype's representation.
    std::string representation() const;
    // The prototype's checkArguments, the body, then the prototype's checkResult of what
    // the body returned, which is returned; every error passes through.
    std::shared_ptr<Value> call(const std::vector<std::shared_ptr<Value>>& arguments);

protected:
    Function(std::shared_ptr<FunctionPrototype> prototype, std::string documentation);

private:
    const std::shared_ptr<FunctionPrototype> prototype_;
    const std::string documentation_;
};

}  // namespace Zorun
