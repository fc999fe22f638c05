#pragma once

#include "core/foundation/Zorun_Blob.h"
#include "core/foundation/Zorun_ValueOpcodeType.h"
#include "core/paths/Zorun_ValueOpcodeKey.h"
#include "core/paths/Zorun_ValueOpcodeOutput.h"
#include "core/types/Zorun_DefinitionsChecking.h"

#include <memory>
#include <string>
#include <vector>

namespace Zorun {

class Path;
class StreamCodecInstancing;
class StreamReading;
class StreamWriting;
class Value;
class ValueMap;
class ValueOpcode;
class ValueSet;
class ValueStructure;

using ValueOpcodes = std::vector<std::shared_ptr<ValueOpcode>>;

// One recorded edit of one document (the base of the ten opcode classes of
// Zorun_ValueOpcodes.h): its kind and the key of the document. An opcode never
// changes after it is made; it owns copies of the path and value it was made from.
class ValueOpcode {
public:
    virtual ~ValueOpcode() = default;
    ValueOpcode(const ValueOpcode&) = delete;
    ValueOpcode& operator=(const ValueOpcode&) = delete;

    ValueOpcodeType type() const noexcept { return type_; }
    const ValueOpcodeKey& key() const noexcept { return key_; }

    // Writes the key and the body of the opcode (not its kind code) to the stream; the
    // errors of the stream and of the path, type and value writers pass through.
    void encode(const std::shared_ptr<StreamWriting>& stream) const;
    // The same into the output, through its encoder's own calls where it has one.
    virtual void encodeThrough(const ValueOpcodeOutput& output) const = 0;

    // Writes the key's three ids: attachment runtime id, instance id, concept runtime id.
    void encodeKey(const std::shared_ptr<StreamWriting>& stream) const;
    // Reads the three ids of a key and builds it (hash computed).
    static ValueOpcodeKey decodeKey(const std::shared_ptr<StreamReading>& stream);

    // The opcode list form (ValueOpcodeWriter) through a fresh encoder of the codec.
    static Blob encode(const ValueOpcodes& opcodes, const std::shared_ptr<StreamCodecInstancing>& codec);
    // As encode, the bytes replacing what data held, in its memory where the codec's
    // encoder writes into a blob (the binary and raw formats); data is left empty on a
    // failure.
    static void encodeInto(const ValueOpcodes& opcodes, const std::shared_ptr<StreamCodecInstancing>& codec,
                           Blob& data);
    // The list read from the start of the blob (ValueOpcodeReader); trailing bytes are
    // ignored.
    static ValueOpcodes decode(const Blob& blob, const std::shared_ptr<StreamCodecInstancing>& codec,
                               const std::shared_ptr<const DefinitionsChecking>& definitions);

    // The opcodes of the key that turn the document into the value (both not null, of
    // one type): none when they are equal; set, map and structure documents are
    // compared by element, entry and field (nested structures too when recursive);
    // any other document is replaced whole by one DocumentSet. TypeErrors code 110
    // ("diff", component "Zorun.ValueOpcode") when the value's type is not the
    // document's. Cost linear in the sizes of both values.
    static ValueOpcodes diff(const ValueOpcodeKey& key, const std::shared_ptr<Value>& document,
                             const std::shared_ptr<Value>& value, bool recursive);

protected:
    ValueOpcode(ValueOpcodeType type, const ValueOpcodeKey& key) noexcept : type_(type), key_(key) {}

    // encodeKey's ids through Out: StreamWriting or an encoder itself.
    template <class Out>
    void writeKey(Out& out) const {
        out.writeUUId(key_.attachmentRuntimeId());
        out.writeUUId(key_.instanceId());
        out.writeUUId(key_.conceptRuntimeId());
    }

    // The value's type (type binary form) followed by the value (value binary form).
    static void writeTypedValue(const std::shared_ptr<Value>& value, const std::shared_ptr<StreamWriting>& stream);
    // The same with the type code of a primitive through Out, which stream points to.
    template <class Out>
    static void writeTypedValue(const std::shared_ptr<Value>& value, Out& out,
                                const std::shared_ptr<StreamWriting>& stream);
    // A type, then a value of that type (not pack-sized).
    static std::shared_ptr<Value> readTypedValue(const std::shared_ptr<StreamReading>& stream,
                                                 const std::shared_ptr<const DefinitionsChecking>& definitions);
    // ContainerErrors code 0 ("make", component "Zorun.ValueOpcode") for a null argument.
    static void checkPresent(const void* argument);

private:
    // The opcodes of one set, map or structure at the path, appended in the order
    // SetSubtract, SetUnion; MapSubtract, MapUpdate, MapUnion; fields in declaration
    // order, depth first.
    static void diffSet(ValueOpcodes& opcodes, const ValueOpcodeKey& key, const std::shared_ptr<Path>& path,
                        const std::shared_ptr<ValueSet>& oldSet, const std::shared_ptr<ValueSet>& newSet);
    static void diffMap(ValueOpcodes& opcodes, const ValueOpcodeKey& key, const std::shared_ptr<Path>& path,
                        const std::shared_ptr<ValueMap>& oldMap, const std::shared_ptr<ValueMap>& newMap);
    static void diffStructure(ValueOpcodes& opcodes, const ValueOpcodeKey& key, const std::shared_ptr<Path>& path,
                              const std::shared_ptr<ValueStructure>& oldStructure,
                              const std::shared_ptr<ValueStructure>& newStructure, bool recursive);

    const ValueOpcodeType type_;
    const ValueOpcodeKey key_;
};

}  // namespace Zorun
