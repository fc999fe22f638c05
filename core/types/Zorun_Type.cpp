#include "core/types/Zorun_Type.h"

namespace Zorun {

std::string Type::representation() const { return representation(NameSpace()); }

std::string Type::description() const { return description(NameSpace()); }

std::string Type::description(const NameSpace& nameSpace) const { return representation(nameSpace); }

}  // namespace Zorun
