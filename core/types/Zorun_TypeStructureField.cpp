/*
 * Builds the immutable description of a single structure field and prints it as text. make is the
 * entry point: it takes a private copy of the default value and moves the remaining arguments into
 * the object.
 */
#include "core/types/Zorun_TypeStructureField.h"

#include "core/foundation/Zorun_TextHelpers.h"
#include "core/types/Zorun_StructureFieldTexts.h"
#include "core/types/Zorun_Type.h"
#include "core/values/Zorun_Value.h"

namespace Zorun {

TypeStructureField::TypeStructureField(Token, std::uint64_t index, std::string name, std::shared_ptr<Type> type,
                                       std::shared_ptr<Value> defaultValue, std::string documentation)
    : index_(index),
      name_(std::move(name)),
      type_(std::move(type)),
      defaultValue_(std::move(defaultValue)),
      documentation_(std::move(documentation)) {}

std::shared_ptr<TypeStructureField> TypeStructureField::make(std::uint64_t index, std::string name,
                                                             std::shared_ptr<Type> type,
                                                             const std::shared_ptr<Value>& defaultValue,
                                                             std::string documentation) {
    // With its own copy, the field does not change when the caller later alters the value it
    // passed in. A null default stays null and is not copied.
    std::shared_ptr<Value> ownDefault = defaultValue ? Value::copy(defaultValue) : nullptr;
    return std::make_shared<TypeStructureField>(Token{}, index, std::move(name), std::move(type),
                                                std::move(ownDefault), std::move(documentation));
}

// A field named size of type int32 without a default gives size:int32.
std::string TypeStructureField::representation() const {
    return joinColon(name_, type_->representation()) + assignmentText(defaultValue_);
}

}  // namespace Zorun
