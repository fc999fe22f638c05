#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Zorun {

class Type;
class Value;

// The signature of a callable: its name, its named and typed parameters in call order
// and its return type. It checks the arguments and the result of a call; two types
// agree when they are one object or have equal codes and runtime ids, with no
// conversion. Immutable.
class FunctionPrototype {
    struct Token {};

public:
    using Parameter = std::pair<std::string, std::shared_ptr<Type>>;
    using Parameters = std::vector<Parameter>;

    // Called by make only.
    FunctionPrototype(Token, std::string name, Parameters parameters, std::shared_ptr<Type> returnType);

    static std::shared_ptr<FunctionPrototype> make(std::string name, Parameters parameters,
                                                   std::shared_ptr<Type> returnType);
    // A prototype named "lambda" whose parameters are named p0, p1, ...
    static std::shared_ptr<FunctionPrototype> make(const std::vector<std::shared_ptr<Type>>& parameterTypes,
                                                   std::shared_ptr<Type> returnType);

    const std::string& name() const noexcept { return name_; }
    const Parameters& parameters() const noexcept { return parameters_; }
    const std::shared_ptr<Type>& returnType() const noexcept { return returnType_; }

    // "<name>(<parameter>: <type>, ...) -> <return type>".
    std::string representation() const;

    // Returns when there is one argument of the parameter's type per parameter. Throws
    // FunctionErrors code 10 for another count, then TypeErrors code 110
    // ("checkArguments.<name>.<parameter>") for the first argument of another type, and
    // ContainerErrors code 0 for a null argument (component "Zorun.FunctionPrototype").
    void checkArguments(const std::vector<std::shared_ptr<Value>>& arguments) const;
    // The result when it has the return type; else TypeErrors code 110
    // ("checkResult.<name>"), or ContainerErrors code 0 for a null result.
    std::shared_ptr<Value> checkResult(const std::shared_ptr<Value>& result) const;
    // The void value once checkResult has accepted it: raises unless the return type is
    // void.
    std::shared_ptr<Value> checkVoidResult() const;

    // Whether the return types agree and both have as many parameters, each agreeing
    // with the other's at its position or being any on this side. Names are ignored.
    bool matches(const std::shared_ptr<FunctionPrototype>& other) const noexcept;

private:
    const std::string name_;
    const Parameters parameters_;
    const std::shared_ptr<Type> returnType_;
};

}  // namespace Zorun
