#pragma once

#include "core/foundation/Zorun_Blob.h"
#include "core/values/Zorun_Value.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Zorun {

// The value of blob (code 16): a byte string owned by the value, treated as immutable
// once filled. Its texts never show the bytes; its hash is computed once.
class ValueBlob final : public Value {
    struct Token {};

public:
    // Called by make and emptyValue only.
    ValueBlob(Token, Blob blob) noexcept : blob_(std::move(blob)) {}

    // A new value holding the bytes (moved in, never copied).
    static std::shared_ptr<ValueBlob> make(Blob blob);
    // A new value of size zero bytes, for its creator to fill in place (through the
    // non-constant blob()) before the value is hashed or handed on.
    static std::shared_ptr<ValueBlob> make(std::uint64_t size);
    // The shared empty blob, made on first use (the default of the type).
    static std::shared_ptr<ValueBlob> emptyValue();
    // The same object as a blob value; TypeErrors code 110 "expected blob, got <type>
    // [cast]." (component "Zorun.ValueBlob") for another code.
    static std::shared_ptr<ValueBlob> cast(const std::shared_ptr<Value>& value);

    const Blob& blob() const noexcept { return blob_; }
    // The bytes to fill in place; only the creator of a fresh value may change them.
    Blob& blob() noexcept { return blob_; }

    // 16; the shared blob type.
    TypeCode typeCode() const override;
    std::shared_ptr<Type> type() const override;
    // Passes when the expected code is 16, else TypeErrors code 110 with the caller's
    // component and operation.
    void checkType(const std::string& component, const std::string& operation, const Type* expected) const override;
    // "blob(<byte count>)".
    std::string representation() const override;
    // The representation and ":blob"; the name space plays no part.
    std::string description() const override;
    std::string description(const NameSpace& nameSpace) const override;
    // hashBytes of the bytes, computed once.
    std::uint64_t hash() const override;
    // The same bytes; ContainerErrors code 0 ("equal") for a null other.
    bool equal(const std::shared_ptr<Value>& other) const override;
    // Byte-wise order of unsigned bytes, a proper prefix first; other codes by code;
    // ContainerErrors code 0 ("compare") for a null other.
    std::uint8_t compare(const std::shared_ptr<Value>& other) const override;

private:
    Blob blob_;
    mutable std::atomic<std::uint64_t> cachedHash_{0};
    mutable std::atomic<bool> hashComputed_{false};
};

}  // namespace Zorun
