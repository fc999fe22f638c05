/*
 * Implements the string value: making it, its text forms, its hash and its comparisons. Both make
 * overloads and emptyValue end in the same constructors, and only the place of the object differs:
 * its own allocation, an arena slot, or one static object. As the text is const once built, a
 * value can be shared freely and its hash kept. equal and compare first let ValueComparing settle
 * what needs no look at the bytes.
 */
#include "core/values/Zorun_ValueString.h"

#include "core/foundation/Zorun_TextHelpers.h"
#include "core/types/Zorun_Keywords.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_HashBytes.h"
#include "core/values/Zorun_ValueCast.h"
#include "core/values/Zorun_ValueComparing.h"
#include "core/values/Zorun_ValueStringArena.h"
#include "core/values/Zorun_ValueTypeCheck.h"

#include <new>

namespace Zorun {

namespace {
const std::string ValueStringComponent = "Zorun.ValueString";
}

std::shared_ptr<ValueString> ValueString::make(std::string text) {
    return std::make_shared<ValueString>(Token{}, std::move(text));
}

std::shared_ptr<ValueString> ValueString::make(std::string text, ValueStringArena& arena) {
    if (!ValueStringArena::holdsBytesInline(text)) {
        // A text with bytes outside the string object gets its own allocation, so that one long
        // text cannot be held in memory by a short neighbour in its block.
        return make(std::move(text));
    }
    // The lambda may refer to the parameter because the arena calls it before make returns.
    return arena.make([&text](void* slot) { return buildInSlot(slot, std::move(text)); });
}

std::shared_ptr<ValueString> ValueString::emptyValue() {
    // Initialised once even when several threads arrive together; every caller then shares this
    // object.
    static const std::shared_ptr<ValueString> shared = std::make_shared<ValueString>(Token{}, std::string());
    return shared;
}

std::shared_ptr<ValueString> ValueString::cast(const std::shared_ptr<Value>& value) {
    return castValue<ValueString>(value, TypeCode::String, ValueStringComponent);
}

std::shared_ptr<const ValueString> ValueString::cast(const std::shared_ptr<const Value>& value) {
    return castValue<ValueString>(value, TypeCode::String, ValueStringComponent);
}

TypeCode ValueString::typeCode() const {
    return TypeCode::String;
}

std::shared_ptr<Type> ValueString::type() const {
    return TypeString::instance();
}

void ValueString::checkType(const std::string& component, const std::string& operation, const Type* expected) const {
    checkValueType(*this, nullptr, component, operation, expected);
}

std::string ValueString::representation() const {
    std::string text;
    // Room for both quotes: a text of 3 bytes gives 5.
    text.reserve(text_.size() + 2);
    text += '\'';
    text += text_;
    text += '\'';
    return text;
}

std::string ValueString::description() const {
    return joinColon(representation(), Keywords::String);
}

std::string ValueString::description(const NameSpace&) const {
    return description();
}

std::uint64_t ValueString::hash() const {
    return cachedHash(cachedHash_, [this] { return hashStandardBytes(text_.data(), text_.size()); });
}

bool ValueString::equal(const std::shared_ptr<Value>& other) const {
    if (const auto decided = ValueComparing::equalBeforeContents(*this, other, ValueStringComponent)) {
        return *decided;
    }
    // The cast relies on the check above having settled every other that is not a string.
    return text_ == static_cast<const ValueString&>(*other).text_;
}

std::uint8_t ValueString::compare(const std::shared_ptr<Value>& other) const {
    if (const auto decided = ValueComparing::compareBeforeContents(*this, other, ValueStringComponent)) {
        return *decided;
    }
    // std::string compares its bytes as unsigned characters, a proper prefix first.
    return ValueComparing::orderCode(text_.compare(static_cast<const ValueString&>(*other).text_));
}

}  // namespace Zorun
