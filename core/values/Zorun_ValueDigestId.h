#pragma once

#include "core/foundation/Zorun_BlobId.h"
#include "core/foundation/Zorun_CommitId.h"
#include "core/values/Zorun_Value.h"

#include <memory>
#include <type_traits>

namespace Zorun {

// The values of blob_id (code 12) and commit_id (code 13): one immutable 20-byte id
// each. The two classes differ only by their id type and code; each is an instance of
// this template. Texts, hash, equality and order are the id's own (40 hex digits, the
// cached byte fold, the 20 bytes, memcmp order).
template <TypeCode Code>
class ValueDigestIdOf final : public Value {
    static_assert(Code == TypeCode::BlobId || Code == TypeCode::CommitId);
    struct Token {};

public:
    using Id = std::conditional_t<Code == TypeCode::BlobId, BlobId, CommitId>;

    // Called by make and invalidValue only.
    ValueDigestIdOf(Token, const Id& id) noexcept : id_(id) {}

    // A new value holding the invalid (all-zero) id; not the shared one.
    static std::shared_ptr<ValueDigestIdOf> make();
    // A new value holding a copy of the id, its hash cache included.
    static std::shared_ptr<ValueDigestIdOf> make(const Id& id);
    // The shared value of the invalid id, made on first use (the default of the type).
    static std::shared_ptr<ValueDigestIdOf> invalidValue();
    // The same object as this class; TypeErrors code 110 "expected blob_id (commit_id),
    // got <type> [cast]." with "Zorun.ValueBlobId" ("Zorun.ValueCommitId") for another code.
    static std::shared_ptr<ValueDigestIdOf> cast(const std::shared_ptr<Value>& value);
    static std::shared_ptr<const ValueDigestIdOf> cast(const std::shared_ptr<const Value>& value);

    const Id& id() const noexcept { return id_; }

    // 12 or 13; the shared blob_id or commit_id type.
    TypeCode typeCode() const override;
    std::shared_ptr<Type> type() const override;
    // Passes when the expected code is the class's, else TypeErrors code 110 with the
    // caller's component and operation.
    void checkType(const std::string& component, const std::string& operation, const Type* expected) const override;
    // The 40 lower-case hex digits of the id.
    std::string representation() const override;
    // The representation, ":" and the keyword; the name space plays no part.
    std::string description() const override;
    std::string description(const NameSpace& nameSpace) const override;
    // The id's hash, cached inside the id on first use.
    std::uint64_t hash() const override;
    // The same 20 bytes; ContainerErrors code 0 ("equal") for a null other.
    bool equal(const std::shared_ptr<Value>& other) const override;
    // The bytes in memcmp order, other codes by code; ContainerErrors code 0
    // ("compare") for a null other.
    std::uint8_t compare(const std::shared_ptr<Value>& other) const override;

private:
    const Id id_;
};

extern template class ValueDigestIdOf<TypeCode::BlobId>;
extern template class ValueDigestIdOf<TypeCode::CommitId>;

using ValueBlobId = ValueDigestIdOf<TypeCode::BlobId>;
using ValueCommitId = ValueDigestIdOf<TypeCode::CommitId>;

}  // namespace Zorun
