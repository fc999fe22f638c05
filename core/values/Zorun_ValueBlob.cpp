/*
 * Implements the byte-string value. Two factories build a fresh object from moved-in or
 * zero-filled bytes, and a third hands out one shared empty object. Equality and order let
 * ValueComparing settle null, identity and differing type codes before the bytes are read. The
 * hash is kept after its first computation, so the bytes must be complete before anything hashes
 * the value.
 */
#include "core/values/Zorun_ValueBlob.h"

#include "core/foundation/Zorun_TextHelpers.h"
#include "core/types/Zorun_Keywords.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_HashBytes.h"
#include "core/values/Zorun_ValueCast.h"
#include "core/values/Zorun_ValueComparing.h"
#include "core/values/Zorun_ValueTypeCheck.h"

namespace Zorun {

namespace {
const std::string ValueBlobComponent = "Zorun.ValueBlob";
}

std::shared_ptr<ValueBlob> ValueBlob::make(Blob blob) {
    return std::make_shared<ValueBlob>(Token{}, std::move(blob));
}

std::shared_ptr<ValueBlob> ValueBlob::make(std::uint64_t size) {
    // Parentheses select the count-and-fill constructor: a size of 3 gives the bytes 0, 0, 0.
    return std::make_shared<ValueBlob>(Token{}, Blob(size, 0));
}

std::shared_ptr<ValueBlob> ValueBlob::emptyValue() {
    // Every caller gets this one object, so filling it through the non-constant blob() would
    // change the empty value everywhere.
    static const std::shared_ptr<ValueBlob> shared = std::make_shared<ValueBlob>(Token{}, Blob());
    return shared;
}

std::shared_ptr<ValueBlob> ValueBlob::cast(const std::shared_ptr<Value>& value) {
    return castValue<ValueBlob>(value, TypeCode::Blob, ValueBlobComponent);
}

TypeCode ValueBlob::typeCode() const {
    return TypeCode::Blob;
}

std::shared_ptr<Type> ValueBlob::type() const {
    return TypeBlob::instance();
}

void ValueBlob::checkType(const std::string& component, const std::string& operation, const Type* expected) const {
    checkValueType(*this, nullptr, component, operation, expected);
}

std::string ValueBlob::representation() const {
    return "blob(" + std::to_string(blob_.size()) + ")";
}

std::string ValueBlob::description() const {
    return joinColon(representation(), Keywords::Blob);
}

std::string ValueBlob::description(const NameSpace&) const {
    return description();
}

std::uint64_t ValueBlob::hash() const {
    // Nothing resets the cached result, so bytes changed after this call would leave a stale hash.
    return cachedHash(cachedHash_, hashComputed_, [this] { return hashBytes(blob_); });
}

bool ValueBlob::equal(const std::shared_ptr<Value>& other) const {
    if (const auto decided = ValueComparing::equalBeforeContents(*this, other, ValueBlobComponent)) {
        return *decided;
    }
    // The unchecked cast is valid because a null other or another type code has already been
    // decided above.
    return blob_ == static_cast<const ValueBlob&>(*other).blob_;
}

std::uint8_t ValueBlob::compare(const std::shared_ptr<Value>& other) const {
    if (const auto decided = ValueComparing::compareBeforeContents(*this, other, ValueBlobComponent)) {
        return *decided;
    }
    // Vectors of unsigned bytes order lexicographically, a proper prefix first.
    return ValueComparing::orderCode(blob_ <=> static_cast<const ValueBlob&>(*other).blob_);
}

}  // namespace Zorun
