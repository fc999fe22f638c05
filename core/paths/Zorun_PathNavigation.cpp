// Following a path through a value or a type, and assigning along it.

#include "core/paths/Zorun_Path.h"

#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/foundation/Zorun_GeneralErrors.h"
#include "core/paths/Zorun_PathErrors.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVec.h"
#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueMat.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueVariant.h"
#include "core/values/Zorun_ValueVec.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueXArray.h"

namespace Zorun {

namespace {
const std::string PathNavigationComponent = "Zorun.Path";

// Both kinds select a set element by its index. They part ways in patching, where only Element
// counts as irregular.
bool isPathSetStep(const PathComponent& step) noexcept {
    return step.type() == PathComponentType::Index || step.type() == PathComponentType::Element;
}

bool isPathMapStep(const PathComponent& step) noexcept {
    return step.type() == PathComponentType::Key || step.type() == PathComponentType::Entry;
}

// The step kind a value or type of the code accepts, named in the errors of a step of
// another kind; nothing for the codes that cannot be entered.
std::optional<PathComponentType> pathExpectedStepOf(TypeCode code) noexcept {
    // Set and Map take two step kinds each, but only the regular one is given here, so an error
    // names Index or Key. pathAcceptsStep adds Element and Entry.
    switch (code) {
    case TypeCode::Vec:
    case TypeCode::Mat:
    case TypeCode::Tuple:
    case TypeCode::Vector:
    case TypeCode::Set:
        return PathComponentType::Index;
    case TypeCode::Optional:
    case TypeCode::Any:
    case TypeCode::Variant:
        return PathComponentType::Unwrap;
    case TypeCode::Map:
        return PathComponentType::Key;
    case TypeCode::XArray:
        return PathComponentType::Position;
    case TypeCode::Structure:
        return PathComponentType::Field;
    default:
        return std::nullopt;
    }
}

// Whether a value or type of the code takes the step.
bool pathAcceptsStep(TypeCode code, const PathComponent& step) noexcept {
    switch (code) {
    case TypeCode::Set:
        return isPathSetStep(step);
    case TypeCode::Map:
        return isPathMapStep(step);
    default: {
        // An empty result means the code cannot be entered, so no step fits it.
        const auto expected = pathExpectedStepOf(code);
        return expected && *expected == step.type();
    }
    }
}

// Throws unsupportedType (with the type that typeOf gives) for a code that cannot be
// entered and expectedAtSubpath for a step of another kind than the code accepts.
template <typename TypeOf>
void checkPathStepFits(const std::string& context, TypeCode code, const TypeOf& typeOf, const PathComponent& step,
                   const Path& path, std::uint64_t position) {
    // This test comes first because the second error dereferences expected. typeOf is a callable
    // so that the type is fetched only when an error needs it.
    const auto expected = pathExpectedStepOf(code);
    if (!expected) {
        throw PathErrors::unsupportedType(PathNavigationComponent, context, typeOf());
    }
    if (!pathAcceptsStep(code, step)) {
        throw PathErrors::expectedAtSubpath(PathNavigationComponent, context, step, *expected,
                                            path.representationOfPrefix(position));
    }
}

// The part of the value that the step (which fits it) designates.
std::shared_ptr<Value> pathEnterValue(const std::string& context, const std::shared_ptr<Value>& value,
                                  const PathComponent& step) {
    // Counts on checkPathStepFits having passed: the typed readers of the step would otherwise
    // fail with a cast error that names no subpath. Index ranges are not tested here but left to
    // the containers.
    switch (value->typeCode()) {
    case TypeCode::Vec:
        return ValueVec::cast(value)->at(step.indexValue());
    case TypeCode::Mat:
        return ValueMat::cast(value)->at(step.indexValue());
    case TypeCode::Tuple:
        return ValueTuple::cast(value)->at(step.indexValue());
    case TypeCode::Optional:
        return ValueOptional::cast(value)->unwrap();
    case TypeCode::Vector:
        return ValueVector::cast(value)->at(step.indexValue());
    case TypeCode::Set:
        // The caller gets a copy, so changing it cannot alter an element inside the set, whose
        // place depends on its value.
        return Value::copy(ValueSet::cast(value)->at(step.indexValue()));
    case TypeCode::Map: {
        const auto map = ValueMap::cast(value);
        // An Entry step yields the whole entry, from which the next step goes on, while a Key step
        // yields the mapped value directly.
        if (step.type() == PathComponentType::Entry) {
            return map->entry(step.value());
        }
        return map->at(step.value());
    }
    case TypeCode::XArray: {
        const UUId& position = step.positionValue();
        auto held = ValueXArray::cast(value)->at(position);
        // A missing position comes back as null. Throwing here keeps followPrefix from
        // dereferencing it at the next step.
        if (!held) {
            throw ContainerErrors::noElementAtPosition(PathNavigationComponent, context, position);
        }
        return held;
    }
    case TypeCode::Any:
        return ValueAny::cast(value)->unwrap();
    case TypeCode::Variant:
        return ValueVariant::cast(value)->unwrap();
    case TypeCode::Structure:
        return ValueStructure::cast(value)->at(step.fieldName());
    // Not reached after checkPathStepFits, since each code that has an expected step has a case
    // above.
    default:
        throw PathErrors::unsupportedType(PathNavigationComponent, context, value->type());
    }
}

// The type of a value stored in a container of the type when the last step (which
// fits) goes there, checking the index against a tuple's members.
std::shared_ptr<Type> pathStoredTypeOf(const std::string& context, const std::shared_ptr<Type>& type,
                                   const PathComponent& step, const Path& path, std::uint64_t position) {
    // Any and Variant have no case here: checkType returns before reaching this call for them, and
    // type answers for them itself.
    switch (type->typeCode()) {
    case TypeCode::Vec:
        return TypeVec::cast(type)->elementType();
    case TypeCode::Mat:
        return TypeMat::cast(type)->elementType();
    case TypeCode::Tuple: {
        const auto& members = TypeTuple::cast(type)->types();
        const std::uint64_t index = step.indexValue();
        // Must precede the access to members[index]. A tuple of three members takes indexes 0 to
        // 2, and index 3 gives the error "Tuple3 is out of range".
        if (index >= members.size()) {
            throw PathErrors::indexOutOfRangeAtSubpath(PathNavigationComponent, context, "Tuple", index,
                                                       path.representationOfPrefix(position));
        }
        return members[index];
    }
    case TypeCode::Optional:
        return TypeOptional::cast(type)->elementType();
    case TypeCode::Vector:
        return TypeVector::cast(type)->elementType();
    case TypeCode::Set:
        return TypeSet::cast(type)->elementType();
    case TypeCode::Map:
        return TypeMap::cast(type)->elementType();
    case TypeCode::XArray:
        return TypeXArray::cast(type)->elementType();
    case TypeCode::Structure:
        return TypeStructure::cast(type)->check(step.fieldName())->type();
    default:
        throw PathErrors::unsupportedType(PathNavigationComponent, context, type);
    }
}

// Whether the index is below the count, else the out-of-range error with the label.
void checkPathTypeIndex(const std::string& context, const std::string& label, std::uint64_t index, std::uint64_t count,
                    const Path& path, std::uint64_t position) {
    if (index >= count) {
        throw PathErrors::indexOutOfRangeAtSubpath(PathNavigationComponent, context, label, index,
                                                   path.representationOfPrefix(position));
    }
}

bool pathSameType(const Type& a, const Type& b) noexcept {
    // The same object is the quick case. Two distinct objects match when both the type code and
    // the runtime id agree.
    return &a == &b || (a.typeCode() == b.typeCode() && a.runtimeId() == b.runtimeId());
}

// The part of the value the step designates, or null where at would fail.
std::shared_ptr<Value> pathEnterIfApplicable(const std::shared_ptr<Value>& value, const PathComponent& step) {
    const TypeCode code = value->typeCode();
    if (code == TypeCode::Set || !pathExpectedStepOf(code) || !pathAcceptsStep(code, step)) {
        return nullptr;
    }
    // From here on the step kind fits the code. What can still go wrong is an index out of range,
    // a nil or an absent key, position or field, so each case tests for that first and reports it
    // as null instead of an exception.
    switch (code) {
    case TypeCode::Vec:
        return ValueVec::cast(value)->isAValidIndex(step.indexValue()) ? pathEnterValue("isApplicable", value, step)
                                                                        : nullptr;
    case TypeCode::Mat:
        return ValueMat::cast(value)->isAValidIndex(step.indexValue()) ? pathEnterValue("isApplicable", value, step)
                                                                       : nullptr;
    case TypeCode::Tuple:
        return ValueTuple::cast(value)->isValidIndex(step.indexValue()) ? pathEnterValue("isApplicable", value, step)
                                                                         : nullptr;
    case TypeCode::Optional: {
        const auto optional = ValueOptional::cast(value);
        // Nil is tested before unwrap, because a nil optional has no part to enter.
        return optional->isNil() ? nullptr : optional->unwrap();
    }
    case TypeCode::Vector:
        return ValueVector::cast(value)->isValidIndex(step.indexValue()) ? pathEnterValue("isApplicable", value, step)
                                                                          : nullptr;
    case TypeCode::Map: {
        const auto map = ValueMap::cast(value);
        const auto& key = step.value();
        // The key's type is compared before contains is called, so the map is only searched for
        // keys of its own key type.
        if (!pathSameType(*key->type(), *map->typeMap()->keyType()) || !map->contains(key)) {
            return nullptr;
        }
        return pathEnterValue("isApplicable", value, step);
    }
    case TypeCode::XArray: {
        const auto xarray = ValueXArray::cast(value);
        const UUId& position = step.positionValue();
        return xarray->hasPosition(position) ? xarray->at(position) : nullptr;
    }
    case TypeCode::Any: {
        const auto any = ValueAny::cast(value);
        return any->isNil() ? nullptr : any->unwrap();
    }
    case TypeCode::Variant:
        return ValueVariant::cast(value)->unwrap();
    case TypeCode::Structure: {
        const auto structure = ValueStructure::cast(value);
        // The field is looked up in the structure's type first, so at is called only with a name
        // that the type knows.
        return structure->typeStructure()->query(step.fieldName()) ? structure->at(step.fieldName()) : nullptr;
    }
    default:
        return nullptr;
    }
}

}  // namespace

// Walks the first count steps and returns the value reached. at passes all steps, while type and
// set pass one fewer to stop at the container that the last step goes into. With count 0 the
// target itself is returned.
std::shared_ptr<Value> Path::followPrefix(const std::string& context, const std::shared_ptr<Value>& target,
                                          std::uint64_t count) const {
    ZORUN_ASSERT(PathNavigationComponent, count <= components_.size());
    std::shared_ptr<Value> current = target;
    for (std::uint64_t position = 0; position < count; ++position) {
        const PathComponent& step = *components_[position];
        // The fit is checked before each entry because pathEnterValue relies on it. The context,
        // the name of the public operation, ends up in the brackets of the error text.
        checkPathStepFits(context, current->typeCode(), [&current] { return current->type(); }, step, *this, position);
        current = pathEnterValue(context, current, step);
    }
    return current;
}

std::shared_ptr<Value> Path::at(const std::shared_ptr<Value>& target) const {
    return followPrefix("at", target, components_.size());
}

// Follows the path through types alone, with no value at hand. A null result is not a failure: it
// means an Any or Variant was met with steps still to go, and the type inside depends on the
// value. A path that ends at an Any returns that Any type, since the test runs only while a step
// remains. The root path returns the type given.
std::shared_ptr<Type> Path::checkType(const std::string& context, const std::shared_ptr<Type>& type) const {
    std::shared_ptr<Type> current = type;
    for (std::uint64_t position = 0; position < components_.size(); ++position) {
        const PathComponent& step = *components_[position];
        const TypeCode code = current->typeCode();
        if (code == TypeCode::Any || code == TypeCode::Variant) {
            return nullptr;
        }
        checkPathStepFits(context, code, [&current] { return current; }, step, *this, position);
        // Vec and Mat carry their size in the type, so an index can be judged here: a vec of size
        // 3 takes 0 to 2. Tuples are checked in pathStoredTypeOf. A vector's type has no length,
        // so its index passes unchecked.
        switch (code) {
        case TypeCode::Vec:
            checkPathTypeIndex(context, "Vec", step.indexValue(), TypeVec::cast(current)->size(), *this, position);
            break;
        case TypeCode::Mat:
            checkPathTypeIndex(context, "Mat", step.indexValue(), TypeMat::cast(current)->elementCount(), *this,
                           position);
            break;
        default:
            break;
        }
        current = pathStoredTypeOf(context, current, step, *this, position);
    }
    return current;
}

// Gives the type of the place the path designates, not of the value now in it: the walk stops at
// the container, and the container's type supplies the answer. The last step is therefore never
// entered, so a nil optional can still be asked for its element type.
std::shared_ptr<Type> Path::type(const std::shared_ptr<Value>& target) const {
    // The root has no container to ask. Without this test the subtraction below would wrap around
    // to a huge unsigned number.
    if (isRoot()) {
        throw PathErrors::unexpectedRootPath(PathNavigationComponent, "type");
    }
    const std::uint64_t last = components_.size() - 1;
    const auto parentValue = followPrefix("type", target, last);
    const PathComponent& step = *components_[last];
    const TypeCode code = parentValue->typeCode();
    const auto parentType = parentValue->type();
    checkPathStepFits("type", code, [&parentType] { return parentType; }, step, *this, last);
    // An Any may hold whatever value is put in it, so the place has type any, not the type of the
    // present content.
    if (code == TypeCode::Any) {
        return TypeAny::instance();
    }
    // A variant's content may be replaced by another of its alternatives, so the variant type
    // itself describes the place.
    if (code == TypeCode::Variant) {
        return parentType;
    }
    return pathStoredTypeOf("type", parentType, step, *this, last);
}

// Finds the container that the last step goes into and replaces the part there, changing the
// target in place. The root path is refused because there is no container to store into, and
// irregular paths are refused because they belong to patch.
void Path::set(const std::shared_ptr<Value>& target, const std::shared_ptr<Value>& value) const {
    if (isRoot()) {
        throw PathErrors::unexpectedRootPath(PathNavigationComponent, "set");
    }
    if (!isRegular()) {
        throw PathErrors::notRegular(PathNavigationComponent, "set", *this);
    }
    const std::uint64_t last = components_.size() - 1;
    const auto parentValue = followPrefix("set", target, last);
    const PathComponent& step = *components_[last];
    const TypeCode code = parentValue->typeCode();
    // Refused ahead of the step check, which would let an Index step on a set pass. Set elements
    // are replaced through patch with an Element step.
    if (code == TypeCode::Set) {
        throw PathErrors::unsupportedType(PathNavigationComponent, "set", parentValue->type());
    }
    checkPathStepFits("set", code, [&parentValue] { return parentValue->type(); }, step, *this, last);
    switch (code) {
    case TypeCode::Vec:
        ValueVec::cast(parentValue)->set(step.indexValue(), value);
        break;
    case TypeCode::Mat:
        ValueMat::cast(parentValue)->set(step.indexValue(), value);
        break;
    case TypeCode::Tuple:
        ValueTuple::cast(parentValue)->set(step.indexValue(), value);
        break;
    case TypeCode::Optional:
        // The last step is not entered, so wrap also works on an optional that is nil at the
        // moment. The Any case gains the same.
        ValueOptional::cast(parentValue)->wrap(value);
        break;
    case TypeCode::Vector:
        ValueVector::cast(parentValue)->set(step.indexValue(), value);
        break;
    case TypeCode::Map:
        // Only a Key step arrives here: an Entry step makes the path irregular, and that was
        // refused above.
        ValueMap::cast(parentValue)->set(step.value(), value);
        break;
    case TypeCode::XArray:
        ValueXArray::cast(parentValue)->set(step.positionValue(), value);
        break;
    case TypeCode::Any:
        ValueAny::cast(parentValue)->wrap(value);
        break;
    case TypeCode::Variant:
        ValueVariant::cast(parentValue)->wrap(value);
        break;
    case TypeCode::Structure:
        ValueStructure::cast(parentValue)->set(step.fieldName(), value);
        break;
    default:
        throw PathErrors::unsupportedType(PathNavigationComponent, "set", parentValue->type());
    }
}

// Answers by walking the value itself, so the result holds only for its present content. The root
// path has no steps and applies to every value.
bool Path::isApplicable(const std::shared_ptr<Value>& value) const {
    std::shared_ptr<Value> current = value;
    for (const auto& step : components_) {
        current = pathEnterIfApplicable(current, *step);
        // Null must end the walk here, since the next pass would read the type code through it.
        if (!current) {
            return false;
        }
    }
    return true;
}

}  // namespace Zorun
