/*
 * Pairs a name with its name space and compares, orders, hashes and prints the pair. Comparisons
 * look at the name space first and at the name only when the name spaces are equal.
 */
#include "core/types/Zorun_TypeName.h"

namespace Zorun {

TypeName::TypeName(std::string name) : name_(std::move(name)) {}

TypeName::TypeName(NameSpace nameSpace, std::string name) : nameSpace_(std::move(nameSpace)), name_(std::move(name)) {}

std::string TypeName::representation() const { return nameSpace_.qualifiedName(name_); }

std::string TypeName::representation(const NameSpace& pointOfView) const {
    return nameSpace_.relativeName(pointOfView, name_);
}

bool TypeName::operator<(const TypeName& other) const noexcept {
    if (nameSpace_ != other.nameSpace_) {
        return nameSpace_ < other.nameSpace_;
    }
    return name_ < other.name_;
}

bool TypeName::operator==(const TypeName& other) const noexcept {
    return nameSpace_ == other.nameSpace_ && name_ == other.name_;
}

// Equal names must hash alike, so only what equality compares may enter. std::hash may differ
// between library implementations, so the value suits in-memory tables, not storage.
std::uint64_t TypeName::hash() const noexcept {
    const std::uint64_t u = nameSpace_.hash();
    const std::uint64_t h = std::hash<std::string>{}(name_);
    return (h + 0x9e3779b97f4a7c15ull + (u << 6) + (u >> 2)) ^ u;
}

}  // namespace Zorun
