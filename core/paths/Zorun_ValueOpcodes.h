#pragma once

#include "core/foundation/Zorun_UUId.h"
#include "core/paths/Zorun_Path.h"
#include "core/paths/Zorun_ValueOpcode.h"
#include "core/values/Zorun_Value.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueSet.h"

#include <memory>

namespace Zorun {

// The ten document-edit opcodes. make copies the path (Path::copy) and the value
// (Value::copy, or the set's or map's copy) it is given; the public constructors take
// what the caller already owns, without copies. decode reads what encode writes (after
// the list's kind byte): the key, then the body; the registry is only handed on to the
// path, type and value readers, whose errors pass through. Every argument must be
// present: make throws ContainerErrors code 0 ("make") for a null one.

// Replaces the whole document. Body: the value's type, the value.
class ValueOpcodeDocumentSet final : public ValueOpcode {
public:
    static constexpr ValueOpcodeType opcodeType = ValueOpcodeType::DocumentSet;

    ValueOpcodeDocumentSet(const ValueOpcodeKey& key, std::shared_ptr<Value> value) noexcept
        : ValueOpcode(opcodeType, key), value_(std::move(value)) {}

    static std::shared_ptr<ValueOpcodeDocumentSet> make(const ValueOpcodeKey& key,
                                                        const std::shared_ptr<Value>& value);
    static std::shared_ptr<ValueOpcodeDocumentSet> decode(const std::shared_ptr<StreamReading>& stream,
                                                          const std::shared_ptr<const DefinitionsChecking>& definitions);

    const std::shared_ptr<Value>& value() const noexcept { return value_; }
    void encodeThrough(const ValueOpcodeOutput& output) const override;

private:
    // The body through Out (StreamWriting or an encoder), which stream points to.
    template <class Out>
    void writeBody(Out& out, const std::shared_ptr<StreamWriting>& stream) const;

    const std::shared_ptr<Value> value_;
};

// The opcodes of a path and a value of the class Content: DocumentUpdate (assign the
// value at the path), SetUnion and SetSubtract (add or remove the set's elements),
// MapUnion (set the map's entries), MapSubtract (remove the set's keys) and MapUpdate
// (replace the values of keys already present). Body: the path, the value's type, the
// value. decode throws TypeErrors code 110 ("cast") when a set or a map is expected and
// the value read is of another kind.
template <ValueOpcodeType Code, typename Content>
class ValueOpcodePathValueOf final : public ValueOpcode {
public:
    static constexpr ValueOpcodeType opcodeType = Code;

    ValueOpcodePathValueOf(const ValueOpcodeKey& key, std::shared_ptr<Path> path,
                           std::shared_ptr<Content> value) noexcept
        : ValueOpcode(Code, key), path_(std::move(path)), value_(std::move(value)) {}

    static std::shared_ptr<ValueOpcodePathValueOf> make(const ValueOpcodeKey& key, const std::shared_ptr<Path>& path,
                                                        const std::shared_ptr<Content>& value);
    static std::shared_ptr<ValueOpcodePathValueOf> decode(
        const std::shared_ptr<StreamReading>& stream, const std::shared_ptr<const DefinitionsChecking>& definitions);

    const std::shared_ptr<Path>& path() const noexcept { return path_; }
    const std::shared_ptr<Content>& value() const noexcept { return value_; }
    void encodeThrough(const ValueOpcodeOutput& output) const override;

private:
    // The body through Out (StreamWriting or an encoder), which stream points to.
    template <class Out>
    void writeBody(Out& out, const std::shared_ptr<StreamWriting>& stream) const;

    const std::shared_ptr<Path> path_;
    const std::shared_ptr<Content> value_;
};

extern template class ValueOpcodePathValueOf<ValueOpcodeType::DocumentUpdate, Value>;
extern template class ValueOpcodePathValueOf<ValueOpcodeType::SetUnion, ValueSet>;
extern template class ValueOpcodePathValueOf<ValueOpcodeType::SetSubtract, ValueSet>;
extern template class ValueOpcodePathValueOf<ValueOpcodeType::MapUnion, ValueMap>;
extern template class ValueOpcodePathValueOf<ValueOpcodeType::MapSubtract, ValueSet>;
extern template class ValueOpcodePathValueOf<ValueOpcodeType::MapUpdate, ValueMap>;

using ValueOpcodeDocumentUpdate = ValueOpcodePathValueOf<ValueOpcodeType::DocumentUpdate, Value>;
using ValueOpcodeSetUnion = ValueOpcodePathValueOf<ValueOpcodeType::SetUnion, ValueSet>;
using ValueOpcodeSetSubtract = ValueOpcodePathValueOf<ValueOpcodeType::SetSubtract, ValueSet>;
using ValueOpcodeMapUnion = ValueOpcodePathValueOf<ValueOpcodeType::MapUnion, ValueMap>;
using ValueOpcodeMapSubtract = ValueOpcodePathValueOf<ValueOpcodeType::MapSubtract, ValueSet>;
using ValueOpcodeMapUpdate = ValueOpcodePathValueOf<ValueOpcodeType::MapUpdate, ValueMap>;

// Inserts the new position, holding nothing, before beforePosition in the xarray at
// the path. Body: the path, beforePosition, position.
class ValueOpcodeXArrayInsert final : public ValueOpcode {
public:
    static constexpr ValueOpcodeType opcodeType = ValueOpcodeType::XArrayInsert;

    ValueOpcodeXArrayInsert(const ValueOpcodeKey& key, std::shared_ptr<Path> path, const UUId& beforePosition,
                            const UUId& position) noexcept
        : ValueOpcode(opcodeType, key), path_(std::move(path)), beforePosition_(beforePosition), position_(position) {}

    static std::shared_ptr<ValueOpcodeXArrayInsert> make(const ValueOpcodeKey& key, const std::shared_ptr<Path>& path,
                                                         const UUId& beforePosition, const UUId& position);
    static std::shared_ptr<ValueOpcodeXArrayInsert> decode(
        const std::shared_ptr<StreamReading>& stream, const std::shared_ptr<const DefinitionsChecking>& definitions);

    const std::shared_ptr<Path>& path() const noexcept { return path_; }
    const UUId& beforePosition() const noexcept { return beforePosition_; }
    const UUId& position() const noexcept { return position_; }
    void encodeThrough(const ValueOpcodeOutput& output) const override;

private:
    // The body through Out (StreamWriting or an encoder), which stream points to.
    template <class Out>
    void writeBody(Out& out, const std::shared_ptr<StreamWriting>& stream) const;

    const std::shared_ptr<Path> path_;
    const UUId beforePosition_;
    const UUId position_;
};

// Stores the value at the position of the xarray at the path. Body: the path, the
// position, the value's type, the value.
class ValueOpcodeXArrayUpdate final : public ValueOpcode {
public:
    static constexpr ValueOpcodeType opcodeType = ValueOpcodeType::XArrayUpdate;

    ValueOpcodeXArrayUpdate(const ValueOpcodeKey& key, std::shared_ptr<Path> path, const UUId& position,
                            std::shared_ptr<Value> value) noexcept
        : ValueOpcode(opcodeType, key), path_(std::move(path)), position_(position), value_(std::move(value)) {}

    static std::shared_ptr<ValueOpcodeXArrayUpdate> make(const ValueOpcodeKey& key, const std::shared_ptr<Path>& path,
                                                         const UUId& position, const std::shared_ptr<Value>& value);
    static std::shared_ptr<ValueOpcodeXArrayUpdate> decode(
        const std::shared_ptr<StreamReading>& stream, const std::shared_ptr<const DefinitionsChecking>& definitions);

    const std::shared_ptr<Path>& path() const noexcept { return path_; }
    const UUId& position() const noexcept { return position_; }
    const std::shared_ptr<Value>& value() const noexcept { return value_; }
    void encodeThrough(const ValueOpcodeOutput& output) const override;

private:
    // The body through Out (StreamWriting or an encoder), which stream points to.
    template <class Out>
    void writeBody(Out& out, const std::shared_ptr<StreamWriting>& stream) const;

    const std::shared_ptr<Path> path_;
    const UUId position_;
    const std::shared_ptr<Value> value_;
};

// Removes the value at the position of the xarray at the path (the position stays).
// Body: the path, the position.
class ValueOpcodeXArrayRemove final : public ValueOpcode {
public:
    static constexpr ValueOpcodeType opcodeType = ValueOpcodeType::XArrayRemove;

    ValueOpcodeXArrayRemove(const ValueOpcodeKey& key, std::shared_ptr<Path> path, const UUId& position) noexcept
        : ValueOpcode(opcodeType, key), path_(std::move(path)), position_(position) {}

    static std::shared_ptr<ValueOpcodeXArrayRemove> make(const ValueOpcodeKey& key, const std::shared_ptr<Path>& path,
                                                         const UUId& position);
    static std::shared_ptr<ValueOpcodeXArrayRemove> decode(
        const std::shared_ptr<StreamReading>& stream, const std::shared_ptr<const DefinitionsChecking>& definitions);

    const std::shared_ptr<Path>& path() const noexcept { return path_; }
    const UUId& position() const noexcept { return position_; }
    void encodeThrough(const ValueOpcodeOutput& output) const override;

private:
    // The body through Out (StreamWriting or an encoder), which stream points to.
    template <class Out>
    void writeBody(Out& out, const std::shared_ptr<StreamWriting>& stream) const;

    const std::shared_ptr<Path> path_;
    const UUId position_;
};

}  // namespace Zorun
