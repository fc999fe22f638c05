#pragma once

#include "core/types/Zorun_NameSpace.h"

#include <memory>
#include <string>
#include <vector>

namespace Zorun {

class TypeStructureField;
class Value;

// "" for a null value, else "=" + the value's representation.
std::string assignmentText(const std::shared_ptr<Value>& value);

// "{" + the field texts joined by ", " + "}"; a field text is "<name>:<type seen from
// the name space>" followed by the assignment text of its default value.
std::string structureFieldsRepresentation(const NameSpace& nameSpace,
                                          const std::vector<std::shared_ptr<TypeStructureField>>& fields);

}  // namespace Zorun
