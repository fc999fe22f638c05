/*
 * Stores the parts of a structure field as given and uses the bare name as its text, without type
 * or default value.
 */
#include "zlm/model/Zorun_ZLMStructureField.h"

#include <utility>

namespace Zorun {

// The arguments are taken by value and moved on, so the type and default value objects stay shared
// with the caller. A null default value is stored as null.
ZLMStructureField::ZLMStructureField(std::string name, std::shared_ptr<ZLMType> type,
                                     std::shared_ptr<ZLMLiteral> defaultValue, std::string documentation)
    : name(std::move(name)),
      type(std::move(type)),
      default_value(std::move(defaultValue)),
      documentation(std::move(documentation)) {}

std::shared_ptr<ZLMStructureField> ZLMStructureField::make(std::string name, std::shared_ptr<ZLMType> type,
                                                           std::shared_ptr<ZLMLiteral> defaultValue,
                                                           std::string documentation) {
    return std::make_shared<ZLMStructureField>(std::move(name), std::move(type), std::move(defaultValue),
                                               std::move(documentation));
}

std::string ZLMStructureField::representation() const { return name; }

}  // namespace Zorun
