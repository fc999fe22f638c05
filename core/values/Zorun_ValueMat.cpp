#include "core/values/Zorun_ValueMat.h"

#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/foundation/Zorun_GeneralErrors.h"
#include "core/foundation/Zorun_PanicErrors.h"
#include "core/foundation/Zorun_TextHelpers.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/values/Zorun_NumericArray.h"
#include "core/values/Zorun_ValueCast.h"
#include "core/values/Zorun_ValueComparing.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueTypeCheck.h"
#include "core/values/Zorun_ValueVector.h"

#include <algorithm>
#include <vector>

namespace Zorun {

namespace {
const std::string ValueMatComponent = "Zorun.ValueMat";

// The longest text a matrix without rows is given: the largest text the stores keep.
// Such a matrix holds no number, so its text ("()" per column) is the one text that
// does not grow with the memory the value takes; a type read from outside could
// otherwise make printing it exhaust the memory.
constexpr std::uint64_t ValueMatLongestEmptyText = 2147483645;

struct ValueMatContext {
    static inline const std::string At{"at"};
    static inline const std::string Set{"set"};
    static inline const std::string Identity{"ValueMat"};
    static inline const std::string Representation{"representation"};
    static inline const std::string Equal{"equal"};
    static inline const std::string Compare{"compare"};
};

// The shared one of a numeric value class.
template <TypeCode Code>
std::shared_ptr<Value> valueMatSharedOne() {
    if constexpr (Code >= TypeCode::UInt8 && Code <= TypeCode::UInt64) {
        return ValueNumberOf<Code>::oneValue();
    } else {
        return ValueNumberOf<Code>::one();
    }
}

// The shared one of the element type of a matrix.
std::shared_ptr<Value> valueMatOne(const std::shared_ptr<Type>& elementType) {
    switch (elementType->typeCode()) {
        case TypeCode::UInt8: return valueMatSharedOne<TypeCode::UInt8>();
        case TypeCode::UInt16: return valueMatSharedOne<TypeCode::UInt16>();
        case TypeCode::UInt32: return valueMatSharedOne<TypeCode::UInt32>();
        case TypeCode::UInt64: return valueMatSharedOne<TypeCode::UInt64>();
        case TypeCode::Int8: return valueMatSharedOne<TypeCode::Int8>();
        case TypeCode::Int16: return valueMatSharedOne<TypeCode::Int16>();
        case TypeCode::Int32: return valueMatSharedOne<TypeCode::Int32>();
        case TypeCode::Int64: return valueMatSharedOne<TypeCode::Int64>();
        case TypeCode::Float: return valueMatSharedOne<TypeCode::Float>();
        case TypeCode::Double: return valueMatSharedOne<TypeCode::Double>();
        default: throw PanicErrors::unhandledType(ValueMatComponent, ValueMatContext::Identity, elementType);
    }
}
}  // namespace

ValueMat::ValueMat(Token, std::shared_ptr<TypeMat> typeMat, std::shared_ptr<NumericArray> numericArray,
                   bool identity)
    : typeMat_(std::move(typeMat)),
      elementTypeCode_(typeMat_->elementType()->typeCode()),
      numericArray_(std::move(numericArray)) {
    if (identity) {
        const std::shared_ptr<Value> one = valueMatOne(typeMat_->elementType());
        const std::uint64_t diagonal = std::min(typeMat_->columns(), typeMat_->rows());
        for (std::uint64_t i = 0; i < diagonal; ++i) {
            numericArray_->set(ValueMatContext::Identity, (typeMat_->rows() + 1) * i, one);
        }
    }
}

std::shared_ptr<ValueMat> ValueMat::make(std::shared_ptr<TypeMat> typeMat) {
    auto numbers = NumericArray::make(typeMat->elementType(), typeMat->elementCount());
    return std::make_shared<ValueMat>(Token{}, std::move(typeMat), std::move(numbers), true);
}

std::shared_ptr<ValueMat> ValueMat::cast(const std::shared_ptr<Value>& value) {
    return castValue<ValueMat>(value, TypeCode::Mat, ValueMatComponent);
}

std::shared_ptr<ValueMat> ValueMat::copy() const {
    return std::make_shared<ValueMat>(Token{}, typeMat_, NumericArray::copy(*numericArray_), false);
}

std::uint64_t ValueMat::size() const noexcept {
    return typeMat_->elementCount();
}

std::shared_ptr<Value> ValueMat::at(std::uint64_t column, std::uint64_t row) const {
    return numericArray_->at(ValueMatContext::At, checkIndex(ValueMatContext::At, column, row));
}

std::shared_ptr<Value> ValueMat::at(std::uint64_t index) const {
    std::uint64_t column = 0;
    std::uint64_t row = 0;
    columnRow(index, column, row);
    return at(column, row);
}

void ValueMat::set(std::uint64_t column, std::uint64_t row, const std::shared_ptr<Value>& value) {
    if (!value) {
        throw ContainerErrors::unexpectedNullValue(ValueMatComponent, ValueMatContext::Set);
    }
    value->checkType(ValueMatComponent, ValueMatContext::Set, typeMat_->elementType().get());
    numericArray_->set(ValueMatContext::Set, checkIndex(ValueMatContext::Set, column, row), value);
}

void ValueMat::set(std::uint64_t index, const std::shared_ptr<Value>& value) {
    std::uint64_t column = 0;
    std::uint64_t row = 0;
    columnRow(index, column, row);
    set(column, row, value);
}

void ValueMat::columnRow(std::uint64_t index, std::uint64_t& column, std::uint64_t& row) const noexcept {
    // Without rows there is no column to compute: the pair (index, 0) lies outside the
    // matrix, so the flat operations report it as out of range instead of dividing by 0.
    const std::uint64_t rows = typeMat_->rows();
    if (rows == 0) {
        column = index;
        row = 0;
        return;
    }
    column = index / rows;
    row = index % rows;
}

std::uint64_t ValueMat::flatIndex(std::uint64_t column, std::uint64_t row) const noexcept {
    return column * typeMat_->rows() + row;
}

bool ValueMat::isAValidIndex(std::uint64_t index) const noexcept {
    const std::uint64_t rows = typeMat_->rows();
    return rows != 0 && index / rows < typeMat_->columns();
}

bool ValueMat::isAValidIndex(std::uint64_t column, std::uint64_t row) const noexcept {
    return column < typeMat_->columns() && row < typeMat_->rows();
}

std::uint64_t ValueMat::checkIndex(const std::string& context, std::uint64_t column, std::uint64_t row) const {
    if (!isAValidIndex(column, row)) {
        throw ContainerErrors::indexPairOutOfRange(ValueMatComponent, context, column, row);
    }
    return flatIndex(column, row);
}

void ValueMat::checkElementType(const std::string& context, TypeCode code) const {
    if (code != elementTypeCode_) {
        throw TypeErrors::expectedElementType(ValueMatComponent, context, code, elementTypeCode_);
    }
}

std::shared_ptr<ValueVector> ValueMat::toVector() const {
    auto result = ValueVector::make(typeMat_->elementsType(), false, StreamBinaryCodec::instance());
    // Column-major order is the order of the flat indexes; a matrix without numbers
    // (no rows or no columns) has none, however many columns or rows it names.
    const std::uint64_t count = size();
    result->reserve(count);
    for (std::uint64_t index = 0; index < count; ++index) {
        result->append(at(index));
    }
    return result;
}

TypeCode ValueMat::typeCode() const {
    return TypeCode::Mat;
}

std::shared_ptr<Type> ValueMat::type() const {
    return typeMat_;
}

void ValueMat::checkType(const std::string& component, const std::string& operation, const Type* expected) const {
    checkValueType(*this, &typeMat_->runtimeId(), component, operation, expected);
}

std::string ValueMat::representation() const {
    const std::uint64_t columns = typeMat_->columns();
    const std::uint64_t rows = typeMat_->rows();
    if (rows == 0 && columns > ValueMatLongestEmptyText / 4) {
        throw GeneralErrors::error(ValueMatComponent, "the text of a matrix of " + std::to_string(columns) +
                                                          " columns without rows is too long [" +
                                                          ValueMatContext::Representation + "].");
    }
    // One text grown in place: no text per column or per number is kept, so a matrix of
    // many columns without rows costs its text alone.
    std::string text = "[";
    for (std::uint64_t column = 0; column < columns; ++column) {
        text += column == 0 ? "(" : ", (";
        for (std::uint64_t row = 0; row < rows; ++row) {
            if (row > 0) {
                text += ", ";
            }
            text += numericArray_->at(ValueMatContext::Representation, flatIndex(column, row))->representation();
        }
        text += ')';
    }
    text += ']';
    return text;
}

std::string ValueMat::description() const {
    return joinColon(representation(), typeMat_->representation());
}

std::string ValueMat::description(const NameSpace&) const {
    return description();
}

std::uint64_t ValueMat::hash() const {
    return numericArray_->hash();
}

bool ValueMat::equal(const std::shared_ptr<Value>& other) const {
    if (const auto decided = ValueComparing::equalBeforeContents(*this, other, ValueMatComponent)) {
        return *decided;
    }
    const auto& otherMat = static_cast<const ValueMat&>(*other);
    if (otherMat.typeMat_->runtimeId() != typeMat_->runtimeId()) {
        return false;
    }
    return numericArray_->equal(ValueMatContext::Equal, otherMat.numericArray_);
}

std::uint8_t ValueMat::compare(const std::shared_ptr<Value>& other) const {
    if (const auto decided = ValueComparing::compareBeforeContents(*this, other, ValueMatComponent)) {
        return *decided;
    }
    const auto& otherMat = static_cast<const ValueMat&>(*other);
    const std::uint8_t byType = typeMat_->runtimeId().compare(otherMat.typeMat_->runtimeId());
    if (byType != 1) {
        return byType;
    }
    return numericArray_->compare(ValueMatContext::Compare, otherMat.numericArray_);
}

}  // namespace Zorun
