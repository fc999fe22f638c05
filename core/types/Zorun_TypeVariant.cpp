/*
 * Builds variant types, looks up their members and prints them. make enforces 1 to 256 members
 * with distinct descriptions, and the lookup relies on that limit when it returns a position as
 * uint8. The members stay in make order; a second list ordered by type code is filled on first use
 * and kept.
 */
#include "core/types/Zorun_TypeVariant.h"

#include "core/types/Zorun_TypeCast.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/types/Zorun_TypeMembers.h"

#include <algorithm>
#include <unordered_set>

namespace Zorun {

namespace {
const std::string TypeVariantComponent = "Zorun.TypeVariant";
// Positions run from 0 to 255, the full range of the uint8 that indexOf returns.
constexpr std::size_t VariantMemberLimit = 256;
}  // namespace

TypeVariant::TypeVariant(Token, const UUId& runtimeId, std::vector<std::shared_ptr<Type>> types)
    : Type(TypeCode::Variant, runtimeId), types_(std::move(types)) {}

std::shared_ptr<TypeVariant> TypeVariant::make(std::vector<std::shared_ptr<Type>> types) {
    if (types.empty()) {
        throw TypeErrors::variantEmpty(TypeVariantComponent);
    }
    if (types.size() > VariantMemberLimit) {
        throw TypeErrors::variantTooMany(TypeVariantComponent, types.size());
    }
    std::unordered_set<std::string> descriptions;
    for (const std::shared_ptr<Type>& type : types) {
        if (TypeHelper::isConceptLike(type->typeCode())) {
            throw TypeErrors::expectedKey(TypeVariantComponent, "make", type);
        }
        // insert reports false when the text is already in the set, so the later of two equal
        // members is the one named in the error.
        if (!descriptions.insert(type->description()).second) {
            throw TypeErrors::variantDuplicated(TypeVariantComponent, "make", type);
        }
    }
    const UUId runtimeId = TypeHelper::runtimeIdOfVariant(types);
    return std::make_shared<TypeVariant>(Token{}, runtimeId, std::move(types));
}

std::shared_ptr<TypeVariant> TypeVariant::cast(const std::shared_ptr<Type>& type) {
    return castType<TypeVariant>(type, TypeCode::Variant, TypeVariantComponent);
}

bool TypeVariant::contains(const std::shared_ptr<Type>& type) const noexcept { return indexOf(type).has_value(); }

std::optional<std::uint8_t> TypeVariant::indexOf(const std::shared_ptr<Type>& type) const noexcept {
    for (std::size_t index = 0; index < types_.size(); ++index) {
        if (TypeHelper::isSameType(types_[index], type)) {
            return static_cast<std::uint8_t>(index);
        }
    }
    return std::nullopt;
}

// call_once lets threads share this const method: one fills the list while the others wait for it.
// Members with codes 19, 17, 19 come out as the second, the first, the third.
const std::vector<std::shared_ptr<Type>>& TypeVariant::sortedTypes() const {
    std::call_once(sortedOnce_, [this] {
        // A copy is sorted, since the positions given by indexOf refer to types_.
        sortedTypes_ = types_;
        std::stable_sort(sortedTypes_.begin(), sortedTypes_.end(),
                         [](const std::shared_ptr<Type>& a, const std::shared_ptr<Type>& b) {
                             return a->typeCode() < b->typeCode();
                         });
    });
    return sortedTypes_;
}

std::string TypeVariant::representation(const NameSpace& nameSpace) const {
    return joinedMemberTexts(types_, nameSpace, "|");
}

std::string TypeVariant::description(const NameSpace& nameSpace) const {
    return "variant<" + joinedMemberTexts(types_, nameSpace, ", ") + ">";
}

}  // namespace Zorun
