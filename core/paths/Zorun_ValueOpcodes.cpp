/*
 * Makes, reads and writes the ten opcode classes. An opcode is built either by make, which refuses
 * null pointers and stores copies, or by decode, which keeps the objects just read without copying
 * them. On the way out, encodeThrough lets ValueOpcodeOutput pick the class to write through and
 * writeBody writes the fields. A body carries no field marks, so writeBody and decode of one class
 * must keep the same order.
 */
#include "core/paths/Zorun_ValueOpcodes.h"

#include "core/streams/Zorun_StreamBinaryEncoder.h"
#include "core/streams/Zorun_StreamRawEncoder.h"
#include "core/streams/Zorun_StreamReading.h"
#include "core/streams/Zorun_StreamWriting.h"

#include <type_traits>

namespace Zorun {

namespace {

// The copy an opcode keeps of the value it is made from.
template <typename Content>
std::shared_ptr<Content> opcodeContentCopy(const std::shared_ptr<Content>& value) {
    // Value is copied by a static function that takes the pointer, the set and map classes by a
    // member. if constexpr drops the other branch, so each Content needs only its own form.
    if constexpr (std::is_same_v<Content, Value>) {
        return Value::copy(value);
    } else {
        return value->copy();
    }
}

// The value read from a body, seen as the class the opcode holds.
template <typename Content>
std::shared_ptr<Content> opcodeContentCast(const std::shared_ptr<Value>& value) {
    // The type in the stream decides what is read, so a set or map also comes back as a plain
    // Value and has to be narrowed before the opcode can hold it.
    if constexpr (std::is_same_v<Content, Value>) {
        return value;
    } else {
        return Content::cast(value);
    }
}

}  // namespace

std::shared_ptr<ValueOpcodeDocumentSet> ValueOpcodeDocumentSet::make(const ValueOpcodeKey& key,
                                                                     const std::shared_ptr<Value>& value) {
    // Checked before the copy, so a null is reported as an error of make and never gets as far as
    // Value::copy.
    checkPresent(value.get());
    return std::make_shared<ValueOpcodeDocumentSet>(key, Value::copy(value));
}

std::shared_ptr<ValueOpcodeDocumentSet> ValueOpcodeDocumentSet::decode(
    const std::shared_ptr<StreamReading>& stream, const std::shared_ptr<const DefinitionsChecking>& definitions) {
    // Read into a local first: as a second call argument beside readTypedValue, the key could be
    // read after the value.
    const ValueOpcodeKey key = decodeKey(stream);
    return std::make_shared<ValueOpcodeDocumentSet>(key, readTypedValue(stream, definitions));
}

template <class Out>
void ValueOpcodeDocumentSet::writeBody(Out& out, const std::shared_ptr<StreamWriting>& stream) const {
    writeKey(out);
    writeTypedValue(value_, out, stream);
}

void ValueOpcodeDocumentSet::encodeThrough(const ValueOpcodeOutput& output) const {
    // The generic lambda is compiled for StreamWriting and for both encoders, so writeBody exists
    // in three forms and the encoder classes must be complete here. stream() goes along for the
    // writers that take only a stream.
    output.visit([&](auto& out) { writeBody(out, output.stream()); });
}

template <ValueOpcodeType Code, typename Content>
std::shared_ptr<ValueOpcodePathValueOf<Code, Content>> ValueOpcodePathValueOf<Code, Content>::make(
    const ValueOpcodeKey& key, const std::shared_ptr<Path>& path, const std::shared_ptr<Content>& value) {
    checkPresent(path.get());
    checkPresent(value.get());
    // The diff gives one path to several opcodes; the copy leaves each opcode with its own.
    return std::make_shared<ValueOpcodePathValueOf>(key, path->copy(), opcodeContentCopy(value));
}

template <ValueOpcodeType Code, typename Content>
std::shared_ptr<ValueOpcodePathValueOf<Code, Content>> ValueOpcodePathValueOf<Code, Content>::decode(
    const std::shared_ptr<StreamReading>& stream, const std::shared_ptr<const DefinitionsChecking>& definitions) {
    const ValueOpcodeKey key = decodeKey(stream);
    auto path = Path::read(stream, definitions);
    // The value follows the path directly, and its own leading type says how to read it.
    auto value = opcodeContentCast<Content>(readTypedValue(stream, definitions));
    return std::make_shared<ValueOpcodePathValueOf>(key, std::move(path), std::move(value));
}

template <ValueOpcodeType Code, typename Content>
template <class Out>
void ValueOpcodePathValueOf<Code, Content>::writeBody(Out& out, const std::shared_ptr<StreamWriting>& stream) const {
    writeKey(out);
    // The path goes through stream while the key goes through out. Both lead to the same object,
    // so the bytes land in the order of the calls; were stream to point elsewhere, the body would
    // be split between two outputs.
    path_->write(stream);
    writeTypedValue(value_, out, stream);
}

template <ValueOpcodeType Code, typename Content>
void ValueOpcodePathValueOf<Code, Content>::encodeThrough(const ValueOpcodeOutput& output) const {
    output.visit([&](auto& out) { writeBody(out, output.stream()); });
}

// The members are defined in this file, so other files link against these six instantiations, and
// a new pair of code and content needs a line here. MapSubtract holds a ValueSet because it names
// only the keys to remove.
template class ValueOpcodePathValueOf<ValueOpcodeType::DocumentUpdate, Value>;
template class ValueOpcodePathValueOf<ValueOpcodeType::SetUnion, ValueSet>;
template class ValueOpcodePathValueOf<ValueOpcodeType::SetSubtract, ValueSet>;
template class ValueOpcodePathValueOf<ValueOpcodeType::MapUnion, ValueMap>;
template class ValueOpcodePathValueOf<ValueOpcodeType::MapSubtract, ValueSet>;
template class ValueOpcodePathValueOf<ValueOpcodeType::MapUpdate, ValueMap>;

std::shared_ptr<ValueOpcodeXArrayInsert> ValueOpcodeXArrayInsert::make(const ValueOpcodeKey& key,
                                                                       const std::shared_ptr<Path>& path,
                                                                       const UUId& beforePosition,
                                                                       const UUId& position) {
    // Only the path can be null. The two ids are stored as given, without a check of their values
    // or of each other.
    checkPresent(path.get());
    return std::make_shared<ValueOpcodeXArrayInsert>(key, path->copy(), beforePosition, position);
}

std::shared_ptr<ValueOpcodeXArrayInsert> ValueOpcodeXArrayInsert::decode(
    const std::shared_ptr<StreamReading>& stream, const std::shared_ptr<const DefinitionsChecking>& definitions) {
    const ValueOpcodeKey key = decodeKey(stream);
    auto path = Path::read(stream, definitions);
    // Both ids are of one class, so exchanging them here or in writeBody would still compile and
    // would silently swap their roles in every opcode read back.
    const UUId beforePosition = stream->readUUId();
    const UUId position = stream->readUUId();
    return std::make_shared<ValueOpcodeXArrayInsert>(key, std::move(path), beforePosition, position);
}

template <class Out>
void ValueOpcodeXArrayInsert::writeBody(Out& out, const std::shared_ptr<StreamWriting>& stream) const {
    writeKey(out);
    path_->write(stream);
    out.writeUUId(beforePosition_);
    out.writeUUId(position_);
}

void ValueOpcodeXArrayInsert::encodeThrough(const ValueOpcodeOutput& output) const {
    output.visit([&](auto& out) { writeBody(out, output.stream()); });
}

std::shared_ptr<ValueOpcodeXArrayUpdate> ValueOpcodeXArrayUpdate::make(const ValueOpcodeKey& key,
                                                                       const std::shared_ptr<Path>& path,
                                                                       const UUId& position,
                                                                       const std::shared_ptr<Value>& value) {
    checkPresent(path.get());
    checkPresent(value.get());
    // The value is kept as a plain Value, whatever its type; writeTypedValue puts that type in
    // front of it in the body.
    return std::make_shared<ValueOpcodeXArrayUpdate>(key, path->copy(), position, Value::copy(value));
}

std::shared_ptr<ValueOpcodeXArrayUpdate> ValueOpcodeXArrayUpdate::decode(
    const std::shared_ptr<StreamReading>& stream, const std::shared_ptr<const DefinitionsChecking>& definitions) {
    const ValueOpcodeKey key = decodeKey(stream);
    auto path = Path::read(stream, definitions);
    const UUId position = stream->readUUId();
    // The only read left inside the argument list: the key, path and position are already taken,
    // so the order in which the arguments are evaluated does not matter.
    return std::make_shared<ValueOpcodeXArrayUpdate>(key, std::move(path), position,
                                                     readTypedValue(stream, definitions));
}

template <class Out>
void ValueOpcodeXArrayUpdate::writeBody(Out& out, const std::shared_ptr<StreamWriting>& stream) const {
    writeKey(out);
    path_->write(stream);
    // The position stands between path and value, where decode expects it; written after the
    // value, it would be read as the start of the value's type.
    out.writeUUId(position_);
    writeTypedValue(value_, out, stream);
}

void ValueOpcodeXArrayUpdate::encodeThrough(const ValueOpcodeOutput& output) const {
    output.visit([&](auto& out) { writeBody(out, output.stream()); });
}

std::shared_ptr<ValueOpcodeXArrayRemove> ValueOpcodeXArrayRemove::make(const ValueOpcodeKey& key,
                                                                       const std::shared_ptr<Path>& path,
                                                                       const UUId& position) {
    // A removal carries no value, so the path is the only pointer to check.
    checkPresent(path.get());
    return std::make_shared<ValueOpcodeXArrayRemove>(key, path->copy(), position);
}

std::shared_ptr<ValueOpcodeXArrayRemove> ValueOpcodeXArrayRemove::decode(
    const std::shared_ptr<StreamReading>& stream, const std::shared_ptr<const DefinitionsChecking>& definitions) {
    const ValueOpcodeKey key = decodeKey(stream);
    auto path = Path::read(stream, definitions);
    // The body ends with this id. In a list the next byte is already the kind code of the
    // following opcode, so decode must read no further.
    const UUId position = stream->readUUId();
    return std::make_shared<ValueOpcodeXArrayRemove>(key, std::move(path), position);
}

template <class Out>
void ValueOpcodeXArrayRemove::writeBody(Out& out, const std::shared_ptr<StreamWriting>& stream) const {
    writeKey(out);
    path_->write(stream);
    // No typed value follows, unlike in an update, so the body is the key, the path and this one
    // id.
    out.writeUUId(position_);
}

void ValueOpcodeXArrayRemove::encodeThrough(const ValueOpcodeOutput& output) const {
    output.visit([&](auto& out) { writeBody(out, output.stream()); });
}

}  // namespace Zorun
