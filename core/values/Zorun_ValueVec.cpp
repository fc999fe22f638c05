/*
 * Implements a fixed-length sequence of numbers as a thin layer over a numeric array, whose
 * element type and length come from the vec type at creation. Element access, hashing and number
 * comparison are forwarded to that array, most with a context string naming the operation.
 * Equality and order settle null, type code and vec type first and reach the array only when those
 * agree. The array is shared with callers of numericArray(), so writes through it show up here at
 * once.
 */
#include "core/values/Zorun_ValueVec.h"

#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/foundation/Zorun_TextHelpers.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/values/Zorun_NumericArray.h"
#include "core/values/Zorun_ValueCast.h"
#include "core/values/Zorun_ValueComparing.h"
#include "core/values/Zorun_ValueTypeCheck.h"
#include "core/values/Zorun_ValueVector.h"

namespace Zorun {

namespace {
const std::string ValueVecComponent = "Zorun.ValueVec";

// The contexts under which the numeric array reports the vec's operations.
struct ValueVecContext {
    static inline const std::string At{"at"};
    static inline const std::string Set{"set"};
    static inline const std::string IsAValidIndex{"isAValidIndex"};
    static inline const std::string Representation{"Vec.representation"};
    static inline const std::string Description{"Vec.description"};
    static inline const std::string DescriptionIn{"Vec.descriptionIn"};
    static inline const std::string Equal{"equal"};
    static inline const std::string Compare{"compare"};
};
}  // namespace

ValueVec::ValueVec(Token, std::shared_ptr<TypeVec> typeVec, std::shared_ptr<NumericArray> numericArray) noexcept
    : typeVec_(std::move(typeVec)), numericArray_(std::move(numericArray)) {}

std::shared_ptr<ValueVec> ValueVec::make(std::shared_ptr<TypeVec> typeVec) {
    // The array is built before typeVec is moved into the vec; after the move the pointer would be
    // empty and its element type and size out of reach.
    auto numbers = NumericArray::make(typeVec->elementType(), typeVec->size());
    return std::make_shared<ValueVec>(Token{}, std::move(typeVec), std::move(numbers));
}

std::shared_ptr<ValueVec> ValueVec::cast(const std::shared_ptr<Value>& value) {
    return castValue<ValueVec>(value, TypeCode::Vec, ValueVecComponent);
}

std::shared_ptr<const ValueVec> ValueVec::cast(const std::shared_ptr<const Value>& value) {
    return castValue<ValueVec>(value, TypeCode::Vec, ValueVecComponent);
}

std::uint64_t ValueVec::size() const noexcept {
    return typeVec_->size();
}

std::shared_ptr<Value> ValueVec::at(std::uint64_t index) const {
    return numericArray_->at(ValueVecContext::At, index);
}

void ValueVec::set(std::uint64_t index, const std::shared_ptr<Value>& value) {
    numericArray_->set(ValueVecContext::Set, index, value);
}

bool ValueVec::isAValidIndex(std::uint64_t index) const noexcept {
    return numericArray_->isAValidIndex(ValueVecContext::IsAValidIndex, index);
}

std::shared_ptr<ValueVec> ValueVec::copy() const {
    // The type object is shared but the array is copied, so a set on the copy leaves this vec's
    // numbers as they are.
    return std::make_shared<ValueVec>(Token{}, typeVec_, NumericArray::copy(*numericArray_));
}

std::shared_ptr<ValueVector> ValueVec::vector() const {
    // With false for packSized the vector takes a generic store whatever codec is given, so the
    // codec has no effect on the result.
    auto result = ValueVector::make(typeVec_->elementsType(), false, StreamBinaryCodec::instance());
    const std::uint64_t count = size();
    result->reserve(count);
    for (std::uint64_t index = 0; index < count; ++index) {
        // append checks each value against the vector's element type, so elementsType() must name
        // a vector whose elements are of this vec's number type.
        result->append(at(index));
    }
    return result;
}

TypeCode ValueVec::typeCode() const {
    return TypeCode::Vec;
}

std::shared_ptr<Type> ValueVec::type() const {
    return typeVec_;
}

void ValueVec::checkType(const std::string& component, const std::string& operation, const Type* expected) const {
    checkValueType(*this, &typeVec_->runtimeId(), component, operation, expected);
}

std::string ValueVec::representation() const {
    return numericArray_->representation(ValueVecContext::Representation);
}

std::string ValueVec::description() const {
    return joinColon(numericArray_->representation(ValueVecContext::Description), typeVec_->description());
}

std::string ValueVec::description(const NameSpace& nameSpace) const {
    return joinColon(numericArray_->representation(ValueVecContext::DescriptionIn), typeVec_->description(nameSpace));
}

std::uint64_t ValueVec::hash() const {
    // The vec mixes in nothing of its own type, so vecs of different types may share a hash; equal
    // still tells them apart by runtime id.
    return numericArray_->hash();
}

bool ValueVec::equal(const std::shared_ptr<Value>& other) const {
    if (const auto decided = ValueComparing::equalBeforeContents(*this, other, ValueVecComponent)) {
        return *decided;
    }
    // The cast relies on equalBeforeContents having answered for null and for other type codes.
    const auto& otherVec = static_cast<const ValueVec&>(*other);
    if (otherVec.typeVec_->runtimeId() != typeVec_->runtimeId()) {
        return false;
    }
    return numericArray_->equal(ValueVecContext::Equal, otherVec.numericArray_);
}

std::uint8_t ValueVec::compare(const std::shared_ptr<Value>& other) const {
    if (const auto decided = ValueComparing::compareBeforeContents(*this, other, ValueVecComponent)) {
        return *decided;
    }
    const auto& otherVec = static_cast<const ValueVec&>(*other);
    const std::uint8_t byType = typeVec_->runtimeId().compare(otherVec.typeVec_->runtimeId());
    // Results are 0 for less, 1 for equal and 2 for greater, so anything but 1 settles the order
    // and the numbers are not looked at.
    if (byType != 1) {
        return byType;
    }
    return numericArray_->compare(ValueVecContext::Compare, otherVec.numericArray_);
}

}  // namespace Zorun
