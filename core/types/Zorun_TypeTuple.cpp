/*
 * Builds tuple types and prints them. Both make forms reject concept-like members, and the form
 * with a count expands to a list and ends in the list form, which derives the runtime id and
 * creates the object.
 */
#include "core/types/Zorun_TypeTuple.h"

#include "core/types/Zorun_TypeCast.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/types/Zorun_TypeMembers.h"

namespace Zorun {

namespace {
const std::string TypeTupleComponent = "Zorun.TypeTuple";
}

TypeTuple::TypeTuple(Token, const UUId& runtimeId, std::vector<std::shared_ptr<Type>> types)
    : Type(TypeCode::Tuple, runtimeId), types_(std::move(types)) {}

std::shared_ptr<TypeTuple> TypeTuple::make(std::vector<std::shared_ptr<Type>> types) {
    for (const std::shared_ptr<Type>& type : types) {
        if (TypeHelper::isConceptLike(type->typeCode())) {
            throw TypeErrors::expectedKey(TypeTupleComponent, "make", type);
        }
    }
    // The id is computed first, because the next line moves the list away.
    const UUId runtimeId = TypeHelper::runtimeIdOfTuple(types);
    return std::make_shared<TypeTuple>(Token{}, runtimeId, std::move(types));
}

std::shared_ptr<TypeTuple> TypeTuple::make(const std::shared_ptr<Type>& type, std::uint64_t count) {
    // Checked here as well as in the list form: with count 0 the list is empty and its loop would
    // let a concept through.
    if (TypeHelper::isConceptLike(type->typeCode())) {
        throw TypeErrors::expectedKey(TypeTupleComponent, "make", type);
    }
    return make(std::vector<std::shared_ptr<Type>>(count, type));
}

std::shared_ptr<TypeTuple> TypeTuple::cast(const std::shared_ptr<Type>& type) {
    return castType<TypeTuple>(type, TypeCode::Tuple, TypeTupleComponent);
}

std::string TypeTuple::representation(const NameSpace& nameSpace) const {
    return "tuple<" + joinedMemberTexts(types_, nameSpace, ", ") + ">";
}

}  // namespace Zorun
