#pragma once

#include "core/types/Zorun_Type.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Zorun {

// The representations of member types seen from the name space, joined by the
// separator (the texts of tuples and variants).
std::string joinedMemberTexts(const std::vector<std::shared_ptr<Type>>& types, const NameSpace& nameSpace,
                              std::string_view separator);

}  // namespace Zorun
