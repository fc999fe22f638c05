/*
 * Implements a growable sequence that checks arguments itself and leaves storage to an element
 * store, either generic or packed. make picks the store once: packed when the caller asks and the
 * element type allows it, otherwise generic and in one allocation with the vector. Methods that
 * take an index or a value run their checks first and then forward to the store, so that it can
 * count on valid indices and values of the element type. Texts, hash, equality and order read
 * elements through store_->at and so work alike over both kinds of store.
 */
#include "core/values/Zorun_ValueVector.h"

#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/foundation/Zorun_Error.h"
#include "core/foundation/Zorun_TextHelpers.h"
#include "core/streams/Zorun_StreamCodecInstancing.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/types/Zorun_TypeSizer.h"
#include "core/values/Zorun_ValueCast.h"
#include "core/values/Zorun_ValueComparing.h"
#include "core/values/Zorun_ValueElements.h"
#include "core/values/Zorun_ValueTypeCheck.h"
#include "core/values/Zorun_ValueVectorStoreGeneric.h"
#include "core/values/Zorun_ValueVectorStoreSized.h"

namespace Zorun {

namespace {

const std::string ValueVectorComponent = "Zorun.ValueVector";
// The operations' names, made once: the checks take them on every call.
const std::string VectorAtContext = "at";
const std::string VectorFrontContext = "front";
const std::string VectorBackContext = "back";
const std::string VectorPopContext = "pop";
const std::string VectorSetContext = "set";
const std::string VectorInsertContext = "insert";
const std::string VectorAppendContext = "append";
const std::string VectorExchangeContext = "exchange";
const std::string VectorIndexContext = "index";
const std::string VectorCountContext = "count";

// The packed store when it is asked for, the element type is sized and its encoding
// takes at least one byte under the codec and fits in 64 bits; otherwise null, for the
// generic store, so that packing never changes which vectors can be made or read.
std::shared_ptr<ValueVectorStoreSized> vectorSizedStoreFor(const std::shared_ptr<TypeVector>& typeVector,
                                                           bool packSized,
                                                           std::shared_ptr<StreamCodecInstancing> codec) {
    // A null codec leads to the generic store, since a packed one keeps its elements encoded under
    // a codec.
    if (packSized && codec && TypeSizer::isSized(typeVector->elementType())) {
        std::shared_ptr<ValueVectorStoreSized> sized;
        try {
            sized = ValueVectorStoreSized::make(typeVector, std::move(codec));
        } catch (const Error&) {
            // The sizer refuses an element size beyond 64 bits: no block holds one.
        }
        // sized is still null when make threw, hence the null test before the size is read. Only
        // Error is caught; exceptions of other types go on to the caller.
        if (sized && sized->elementSize() != 0) {
            return sized;
        }
    }
    return nullptr;
}

}  // namespace

ValueVector::ValueVector(Token, std::shared_ptr<TypeVector> typeVector,
                         std::shared_ptr<ValueVectorStoring> store) noexcept
    : typeVector_(std::move(typeVector)), store_(std::move(store)) {}

// A copy of store_ taken from such a vector does not keep the store alive; only holding the vector
// does. Vectors made by copy or with a packed store own a store allocated apart instead.
struct ValueVector::WithGenericStore {
    // The vector holds the store's address only, which it reads once both are made.
    explicit WithGenericStore(const std::shared_ptr<TypeVector>& typeVector)
        : vector(Token{}, typeVector, std::shared_ptr<ValueVectorStoring>(std::shared_ptr<void>(), &store)),
          store(ValueVectorStoreGeneric::Token{}, typeVector) {}

    // The vector first, so that a walk reading it reads the start of the store next.
    ValueVector vector;
    // Members are built in declaration order and destroyed in reverse, so the store does not exist
    // yet while the vector is constructed and is gone when the vector is destroyed. Neither
    // ValueVector's constructor nor its destructor may call through store_.
    ValueVectorStoreGeneric store;
};

std::shared_ptr<ValueVector> ValueVector::make(std::shared_ptr<TypeVector> typeVector, bool packSized,
                                               std::shared_ptr<StreamCodecInstancing> streamCodecInstancing) {
    // The helper takes typeVector by const reference, so the pointer is still set for whichever
    // branch uses it next; the codec is moved in and dropped if no packed store results.
    if (std::shared_ptr<ValueVectorStoreSized> sized =
            vectorSizedStoreFor(typeVector, packSized, std::move(streamCodecInstancing))) {
        return std::make_shared<ValueVector>(Token{}, std::move(typeVector), std::move(sized));
    }
    // A generic store in the vector's allocation.
    auto made = std::make_shared<WithGenericStore>(typeVector);
    // This aliasing shared_ptr counts references on the whole allocation but points at the vector
    // inside it, which keeps the store alive along with the vector.
    return std::shared_ptr<ValueVector>(made, &made->vector);
}

std::shared_ptr<ValueVector> ValueVector::makeOfNumbers(const std::shared_ptr<TypeVector>& typeVector,
                                                        ValueNumberRuns&& numbers) {
    auto made = std::make_shared<WithGenericStore>(typeVector);
    made->store.assignNumbers(std::move(numbers));
    return std::shared_ptr<ValueVector>(made, &made->vector);
}

std::shared_ptr<ValueVector> ValueVector::makeForAppends(const std::shared_ptr<TypeVector>& typeVector) {
    auto made = std::make_shared<WithGenericStore>(typeVector);
    // This path never tries a packed store, so sizedStore() gives null for the result, as it does
    // after makeOfNumbers.
    made->store.keepNumbersInRuns(typeVector->elementType()->typeCode());
    return std::shared_ptr<ValueVector>(made, &made->vector);
}

std::shared_ptr<ValueVector> ValueVector::cast(const std::shared_ptr<Value>& value) {
    return castValue<ValueVector>(value, TypeCode::Vector, ValueVectorComponent);
}

ValueVectorStoreSized* ValueVector::sizedStore() const noexcept {
    // This is a type test at run time on each call, so fetch the pointer once rather than inside
    // an element loop.
    return dynamic_cast<ValueVectorStoreSized*>(store_.get());
}

void ValueVector::checkValue(const std::shared_ptr<Value>& value, const std::string& context) const {
    if (!value) {
        throw ContainerErrors::unexpectedNullValue(ValueVectorComponent, context);
    }
    value->checkType(ValueVectorComponent, context, typeVector_->elementType().get());
}

std::shared_ptr<Value> ValueVector::at(std::uint64_t index) const {
    // The order decides the error: no index is valid in an empty vector, and the caller is told
    // that it is empty rather than that the index is wrong.
    checkNotEmpty(VectorAtContext);
    checkIndex(VectorAtContext, index, size());
    return store_->at(index);
}

std::shared_ptr<Value> ValueVector::front() const {
    checkNotEmpty(VectorFrontContext);
    return store_->at(0);
}

std::shared_ptr<Value> ValueVector::back() const {
    checkNotEmpty(VectorBackContext);
    // Without the empty check, size() - 1 would wrap from 0 to the largest 64-bit value.
    return store_->at(size() - 1);
}

std::shared_ptr<Value> ValueVector::pop(std::uint64_t index) {
    checkNotEmpty(VectorPopContext);
    checkIndex(VectorPopContext, index, size());
    return store_->pop(index);
}

void ValueVector::set(std::uint64_t index, std::shared_ptr<Value> value) {
    checkNotEmpty(VectorSetContext);
    checkIndex(VectorSetContext, index, size());
    checkValue(value, VectorSetContext);
    store_->set(index, std::move(value));
}

void ValueVector::insert(std::uint64_t index, std::shared_ptr<Value> value) {
    // There is no empty check because inserting at 0 into an empty vector is valid. With size 3,
    // index 3 passes and appends, while index 4 throws.
    checkInsertIndex(VectorInsertContext, index, size());
    checkValue(value, VectorInsertContext);
    store_->insert(index, std::move(value));
}

void ValueVector::append(std::shared_ptr<Value> value) {
    checkValue(value, VectorAppendContext);
    store_->append(std::move(value));
}

void ValueVector::extend(const std::shared_ptr<ValueVector>& other) {
    if (!other) {
        throw ContainerErrors::unexpectedNullValue(ValueVectorComponent, "extend");
    }
    // Matching runtime ids stand in for a check of each element, which is why the elements below
    // are appended without checkValue.
    if (other->typeVector_->runtimeId() != typeVector_->runtimeId()) {
        throw TypeErrors::expectedType(ValueVectorComponent, "extend", other->type(), type());
    }
    const ValueVectorStoreSized* own = sizedStore();
    const ValueVectorStoreSized* others = other->sizedStore();
    // Two packed stores match only when they hold the very same codec object: addresses are
    // compared, not contents, so equivalent but separate codecs take the element loop.
    const bool sameKind = own == nullptr ? others == nullptr
                                         : others != nullptr && &*own->streamCodecInstancing() ==
                                                                     &*others->streamCodecInstancing();
    if (sameKind) {
        store_->extend(*other->store_);
        return;
    }
    // other is a different vector here, because a vector matches its own kind and has returned
    // above, so the loop does not lengthen what it reads. Each element is read as a value and the
    // receiving store takes it in its own form.
    const std::uint64_t count = other->size();
    for (std::uint64_t i = 0; i < count; ++i) {
        store_->append(other->store_->at(i));
    }
}

void ValueVector::exchange(std::uint64_t index1, std::uint64_t index2) {
    // An empty vector needs no separate check, since index 0 already fails against size 0. Equal
    // indices pass and reach the store.
    checkIndex(VectorExchangeContext, index1, size());
    checkIndex(VectorExchangeContext, index2, size());
    store_->exchange(index1, index2);
}

std::optional<std::uint64_t> ValueVector::index(const std::shared_ptr<Value>& value) const {
    checkValue(value, VectorIndexContext);
    return store_->index(value);
}

std::uint64_t ValueVector::count(const std::shared_ptr<Value>& value) const {
    checkValue(value, VectorCountContext);
    std::uint64_t found = 0;
    const std::uint64_t total = size();
    for (std::uint64_t i = 0; i < total; ++i) {
        // equal is called on the value sought with the element as its argument, whereas index
        // leaves the matching to the store.
        if (value->equal(store_->at(i))) {
            ++found;
        }
    }
    return found;
}

void ValueVector::remove(const std::shared_ptr<Value>& value) {
    const std::optional<std::uint64_t> found = index(value);
    // An empty vector has no match and ends here, so the value is reported as absent rather than
    // the container as empty.
    if (!found) {
        throw ContainerErrors::notInContainer(ValueVectorComponent, "remove", value);
    }
    store_->pop(*found);
}

std::shared_ptr<ValueVector> ValueVector::copy() const {
    return std::make_shared<ValueVector>(Token{}, typeVector_, store_->copy());
}

void ValueVector::clear() { store_->clear(); }

void ValueVector::resize(std::uint64_t size) { store_->resize(size); }

bool ValueVector::empty() const { return store_->empty(); }

std::uint64_t ValueVector::size() const { return store_->size(); }

void ValueVector::reserve(std::uint64_t count) { store_->reserve(count); }

std::uint64_t ValueVector::capacity() const { return store_->capacity(); }

void ValueVector::shrinkToFit() { store_->shrinkToFit(); }

bool ValueVector::isValidIndex(std::uint64_t index) const { return isValidIndex(index, size()); }

bool ValueVector::isValidInsertIndex(std::uint64_t index) const { return isValidInsertIndex(index, size()); }

void ValueVector::checkNotEmpty(const std::string& context) const {
    if (empty()) {
        throw ContainerErrors::containerIsEmpty(ValueVectorComponent, context);
    }
}

void ValueVector::checkIndex(const std::string& context, std::uint64_t index, std::uint64_t size) {
    // The index is unsigned, so a negative number converted by a caller arrives as a huge index
    // and fails this single comparison.
    if (!isValidIndex(index, size)) {
        throw ContainerErrors::indexOutOfRange(ValueVectorComponent, context, index);
    }
}

void ValueVector::checkInsertIndex(const std::string& context, std::uint64_t index, std::uint64_t size) {
    if (!isValidInsertIndex(index, size)) {
        throw ContainerErrors::indexOutOfRange(ValueVectorComponent, context, index);
    }
}

TypeCode ValueVector::typeCode() const { return TypeCode::Vector; }

std::shared_ptr<Type> ValueVector::type() const { return typeVector_; }

void ValueVector::checkType(const std::string& component, const std::string& operation, const Type* expected) const {
    checkValueType(*this, &typeVector_->runtimeId(), component, operation, expected);
}

std::string ValueVector::representation() const {
    return ValueElements::enclosedTexts("[", "]", size(),
                                        [this](std::uint64_t i) { return store_->at(i)->representation(); });
}

std::string ValueVector::description() const {
    // The choice depends on the vector's element type, not on single elements, so it is made once
    // before the loop.
    const bool polymorphic = TypeHelper::isPolymorphic(typeVector_->elementType()->typeCode());
    const std::string elements = ValueElements::enclosedTexts("[", "]", size(), [&](std::uint64_t i) {
        return ValueElements::elementText(*store_->at(i), polymorphic);
    });
    return joinColon(elements, typeVector_->representation());
}

std::string ValueVector::description(const NameSpace& nameSpace) const {
    const bool polymorphic = TypeHelper::isPolymorphic(typeVector_->elementType()->typeCode());
    const std::string elements = ValueElements::enclosedTexts("[", "]", size(), [&](std::uint64_t i) {
        return ValueElements::elementText(*store_->at(i), polymorphic, nameSpace);
    });
    return joinColon(elements, typeVector_->description(nameSpace));
}

std::uint64_t ValueVector::hash() const {
    // Nothing is cached: the fold reads the elements again on each call, so a change made
    // elsewhere to a shared element can change the hash.
    return ValueElements::hashFold(size(), [this](std::uint64_t i) { return store_->at(i); });
}

bool ValueVector::equal(const std::shared_ptr<Value>& other) const {
    if (const std::optional<bool> decided = ValueComparing::equalBeforeContents(*this, other, ValueVectorComponent)) {
        return *decided;
    }
    const auto& otherVector = static_cast<const ValueVector&>(*other);
    // Sizes must match before elements are paired, since the walk runs to this vector's size and
    // could otherwise ask the other store for an index it lacks.
    if (typeVector_->runtimeId() != otherVector.typeVector_->runtimeId() || size() != otherVector.size()) {
        return false;
    }
    return ValueElements::equalElements(
        size(), [this](std::uint64_t i) { return store_->at(i); },
        [&](std::uint64_t i) { return otherVector.store_->at(i); });
}

std::uint8_t ValueVector::compare(const std::shared_ptr<Value>& other) const {
    if (const std::optional<std::uint8_t> decided =
            ValueComparing::compareBeforeContents(*this, other, ValueVectorComponent)) {
        return *decided;
    }
    const auto& otherVector = static_cast<const ValueVector&>(*other);
    const std::uint8_t byType = typeVector_->runtimeId().compare(otherVector.typeVector_->runtimeId());
    if (byType != 1) {
        return byType;
    }
    const std::uint64_t ownSize = size();
    const std::uint64_t otherSize = otherVector.size();
    // Size outranks content: [9] comes before [1, 2], because 1 < 2 returns 0 before any element
    // is read.
    if (ownSize != otherSize) {
        return ownSize < otherSize ? 0 : 2;
    }
    return ValueElements::compareElements(
        ownSize, [this](std::uint64_t i) { return store_->at(i); },
        [&](std::uint64_t i) { return otherVector.store_->at(i); });
}

}  // namespace Zorun
