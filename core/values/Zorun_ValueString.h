#pragma once

#include "core/values/Zorun_Value.h"

#include <atomic>
#include <memory>
#include <new>
#include <string>
#include <string_view>

namespace Zorun {

class ValueStringArena;

// The value of string (code 15): an immutable text of UTF-8 bytes (neither validated
// nor normalised) with a hash computed on first use and kept.
class ValueString final : public Value {
    struct Token {};

public:
    // Called by make and emptyValue only.
    ValueString(Token, std::string&& text) noexcept : text_(std::move(text)) {}
    ValueString(Token, std::string_view text) : text_(text) {}

    // A new value holding the text (moved in); even the empty text gives a new object.
    static std::shared_ptr<ValueString> make(std::string text);
    // The same value, a new object built in the arena's room when the text is short
    // (ValueStringArena::holdsBytesInline), else as make builds it.
    static std::shared_ptr<ValueString> make(std::string text, ValueStringArena& arena);
    // A new object holding the text (moved in) built in free room that keeps it and
    // destroys it; the room is aligned for it and holds at least sizeof(ValueString).
    static ValueString* buildInSlot(void* slot, std::string&& text) noexcept {
        return ::new (slot) ValueString(Token{}, std::move(text));
    }
    // The same from a copy of the text's bytes.
    static ValueString* buildInSlot(void* slot, std::string_view text) {
        return ::new (slot) ValueString(Token{}, text);
    }
    // The shared empty string, made on first use (the default of the type).
    static std::shared_ptr<ValueString> emptyValue();
    // The same object as a string value; TypeErrors code 110 "expected string, got
    // <type> [cast]." (component "Zorun.ValueString") for another code.
    static std::shared_ptr<ValueString> cast(const std::shared_ptr<Value>& value);
    static std::shared_ptr<const ValueString> cast(const std::shared_ptr<const Value>& value);

    const std::string& text() const noexcept { return text_; }

    // 15; the shared string type.
    TypeCode typeCode() const override;
    std::shared_ptr<Type> type() const override;
    // Passes when the expected code is 15, else TypeErrors code 110 with the caller's
    // component and operation.
    void checkType(const std::string& component, const std::string& operation, const Type* expected) const override;
    // "'" + text + "'", quotes inside not escaped.
    std::string representation() const override;
    // The representation and ":string"; the name space plays no part.
    std::string description() const override;
    std::string description(const NameSpace& nameSpace) const override;
    // The standard library's hash of the bytes (MurmurHash64A, seed 0xc70f6907),
    // computed once; safe when a shared value is hashed on several threads.
    std::uint64_t hash() const override;
    // The same bytes; ContainerErrors code 0 ("equal") for a null other.
    bool equal(const std::shared_ptr<Value>& other) const override;
    // Byte-wise order of unsigned bytes, a proper prefix first; other codes by code;
    // ContainerErrors code 0 ("compare") for a null other.
    std::uint8_t compare(const std::shared_ptr<Value>& other) const override;

private:
    const std::string text_;
    // 0 until the hash is computed.
    mutable std::atomic<std::uint64_t> cachedHash_{0};
};

}  // namespace Zorun
