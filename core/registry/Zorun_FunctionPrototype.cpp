/*
 * Describes a callable's signature and holds calls to it. A caller runs checkArguments before the
 * body and passes what the body returns through checkResult; both compare types with
 * TypeHelper::isSameType and put the prototype's name in their errors. The signature is fixed at
 * construction, so the checks share no changing state. Comparing two prototypes with matches is
 * looser than checking a call, since it gives any parameters special treatment.
 */
#include "core/registry/Zorun_FunctionPrototype.h"

#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/foundation/Zorun_TextHelpers.h"
#include "core/registry/Zorun_FunctionErrors.h"
#include "core/types/Zorun_Type.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/values/Zorun_Value.h"
#include "core/values/Zorun_ValueVoid.h"

namespace Zorun {

namespace {
const std::string FunctionPrototypeComponent = "Zorun.FunctionPrototype";
}

FunctionPrototype::FunctionPrototype(Token, std::string name, Parameters parameters, std::shared_ptr<Type> returnType)
    : name_(std::move(name)), parameters_(std::move(parameters)), returnType_(std::move(returnType)) {}

std::shared_ptr<FunctionPrototype> FunctionPrototype::make(std::string name, Parameters parameters,
                                                           std::shared_ptr<Type> returnType) {
    return std::make_shared<FunctionPrototype>(Token{}, std::move(name), std::move(parameters),
                                               std::move(returnType));
}

std::shared_ptr<FunctionPrototype> FunctionPrototype::make(const std::vector<std::shared_ptr<Type>>& parameterTypes,
                                                           std::shared_ptr<Type> returnType) {
    Parameters parameters;
    parameters.reserve(parameterTypes.size());
    for (std::size_t index = 0; index < parameterTypes.size(); ++index) {
        // Names are made from the position, so three types give p0, p1 and p2, and argument errors
        // can still point at one parameter.
        parameters.emplace_back("p" + std::to_string(index), parameterTypes[index]);
    }
    return make("lambda", std::move(parameters), std::move(returnType));
}

std::string FunctionPrototype::representation() const {
    std::vector<std::string> texts;
    texts.reserve(parameters_.size());
    for (const auto& [name, type] : parameters_) {
        texts.push_back(name + ": " + type->representation());
    }
    return name_ + "(" + join(texts, ", ") + ") -> " + returnType_->representation();
}

void FunctionPrototype::checkArguments(const std::vector<std::shared_ptr<Value>>& arguments) const {
    // Comparing the counts first makes every index in the loop below valid for both vectors. A
    // prototype without parameters accepts only an empty list.
    if (arguments.size() != parameters_.size()) {
        throw FunctionErrors::argumentCountMismatch(FunctionPrototypeComponent, name_, arguments.size(),
                                                    parameters_.size());
    }
    for (std::size_t index = 0; index < parameters_.size(); ++index) {
        const auto& [parameterName, parameterType] = parameters_[index];
        const std::string context = "checkArguments." + name_ + "." + parameterName;
        // The null test has to precede the call of type() on the argument. Arguments are checked
        // in order, so the first bad one decides the error and later ones are not looked at.
        if (!arguments[index]) {
            throw ContainerErrors::unexpectedNullValue(FunctionPrototypeComponent, context);
        }
        const std::shared_ptr<Type> argumentType = arguments[index]->type();
        // There is no exemption for any here, unlike in matches: the argument's own type must be
        // the same as the parameter's.
        if (!TypeHelper::isSameType(argumentType, parameterType)) {
            throw TypeErrors::expectedType(FunctionPrototypeComponent, context, argumentType, parameterType);
        }
    }
}

std::shared_ptr<Value> FunctionPrototype::checkResult(const std::shared_ptr<Value>& result) const {
    const std::string context = "checkResult." + name_;
    if (!result) {
        throw ContainerErrors::unexpectedNullValue(FunctionPrototypeComponent, context);
    }
    const std::shared_ptr<Type> resultType = result->type();
    if (!TypeHelper::isSameType(resultType, returnType_)) {
        throw TypeErrors::expectedType(FunctionPrototypeComponent, context, resultType, returnType_);
    }
    return result;
}

// Sends the void value through the ordinary result check, so a prototype with another return type
// raises the same error as a wrong result would.
std::shared_ptr<Value> FunctionPrototype::checkVoidResult() const { return checkResult(ValueVoid::make()); }

// Not symmetric: with equal return types, a prototype taking any matches one taking a string, but
// the reverse fails because string and any differ. The return type gets no such leeway. The other
// prototype must not be null.
bool FunctionPrototype::matches(const std::shared_ptr<FunctionPrototype>& other) const noexcept {
    if (!TypeHelper::isSameType(returnType_, other->returnType_) || parameters_.size() != other->parameters_.size()) {
        return false;
    }
    for (std::size_t index = 0; index < parameters_.size(); ++index) {
        const std::shared_ptr<Type>& mine = parameters_[index].second;
        if (mine->typeCode() != TypeCode::Any && !TypeHelper::isSameType(mine, other->parameters_[index].second)) {
            return false;
        }
    }
    return true;
}

}  // namespace Zorun
