#include "core/types/Zorun_NameSpace.h"

namespace Zorun {

NameSpace::NameSpace(const UUId& uuid, std::string name) : uuid_(uuid), name_(std::move(name)) {}

bool NameSpace::isGlobal() const noexcept { return !uuid_.isValid(); }

std::string NameSpace::qualifiedName(const std::string& name) const {
    if (isGlobal()) {
        return name;
    }
    return name_ + "::" + name;
}

std::string NameSpace::relativeName(const NameSpace& pointOfView, const std::string& name) const {
    if (pointOfView.uuid_ == uuid_) {
        return name;
    }
    return qualifiedName(name);
}

}  // namespace Zorun
