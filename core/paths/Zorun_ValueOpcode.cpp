/*
 * Turns opcode lists into blobs and back, and holds the stream helpers that the opcode classes
 * share for keys and typed values. A list goes out through encodeInto, which chooses the encoder;
 * ValueOpcodeWriter then walks the list and calls back into each opcode's encodeThrough. decode
 * takes the reverse path through ValueOpcodeReader. The id order of writeKey and decodeKey, and
 * the type-then-value order of writeTypedValue and readTypedValue, must change in pairs, or
 * written lists no longer read back.
 */
#include "core/paths/Zorun_ValueOpcode.h"

#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/paths/Zorun_ValueOpcodeReader.h"
#include "core/paths/Zorun_ValueOpcodeWriter.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/streams/Zorun_StreamBinaryEncoder.h"
#include "core/streams/Zorun_StreamCodecInstancing.h"
#include "core/streams/Zorun_StreamRawCodec.h"
#include "core/streams/Zorun_StreamRawEncoder.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/types/Zorun_TypeReader.h"
#include "core/types/Zorun_TypeWriter.h"
#include "core/values/Zorun_Value.h"
#include "core/values/Zorun_ValueReader.h"
#include "core/values/Zorun_ValueWriter.h"

#include <cstdint>
#include <utility>

namespace Zorun {

namespace {
const std::string ValueOpcodeComponent = "Zorun.ValueOpcode";

// The opcodes written through an encoder of the caller's: no writer keeps the stream
// past its call, so the pointer handed to them owns nothing and costs no count.
Blob encodeWith(StreamEncoding& encoder, const ValueOpcodes& opcodes) {
    // Aliasing an empty shared_ptr gives a pointer that is not null but has a use count of 0, so
    // dropping it never deletes the encoder.
    const std::shared_ptr<StreamWriting> stream(std::shared_ptr<void>(), &encoder);
    ValueOpcodeWriter::write(opcodes, stream);
    return encoder.endEncoding();
}

// The same through a blob encoder of the stack, its calls made on its own class, into
// data's memory.
template <class Encoder>
void encodeIntoBlob(Encoder& encoder, const ValueOpcodes& opcodes, Blob& data) {
    encoder.writeInto(std::move(data));
    const std::shared_ptr<StreamWriting> stream(std::shared_ptr<void>(), &encoder);
    ValueOpcodeWriter::write(opcodes, encoder, stream);
    // Reached only once the whole list is written: an exception from an opcode skips it, so data
    // never receives half a list.
    data = encoder.endEncoding();
}
}  // namespace

void ValueOpcode::encode(const std::shared_ptr<StreamWriting>& stream) const {
    encodeThrough(ValueOpcodeOutput(stream));
}

void ValueOpcode::encodeKey(const std::shared_ptr<StreamWriting>& stream) const { writeKey(*stream); }

ValueOpcodeKey ValueOpcode::decodeKey(const std::shared_ptr<StreamReading>& stream) {
    // One statement per id: as arguments of the constructor call the three reads would run in an
    // unspecified order, and the ids could change places.
    const UUId attachmentRuntimeId = stream->readUUId();
    const UUId instanceId = stream->readUUId();
    const UUId conceptRuntimeId = stream->readUUId();
    return ValueOpcodeKey(attachmentRuntimeId, instanceId, conceptRuntimeId);
}

Blob ValueOpcode::encode(const ValueOpcodes& opcodes, const std::shared_ptr<StreamCodecInstancing>& codec) {
    Blob data;
    encodeInto(opcodes, codec, data);
    return data;
}

void ValueOpcode::encodeInto(const ValueOpcodes& opcodes, const std::shared_ptr<StreamCodecInstancing>& codec,
                             Blob& data) {
    // The encoders of the two blob formats live on the stack and write into data's
    // memory: an allocation or two less.
    static const StreamCodecInstancing* const binary = StreamBinaryCodec::instance().get();
    static const StreamCodecInstancing* const raw = StreamRawCodec::instance().get();
    if (codec.get() == binary) {
        StreamBinaryEncoder encoder(StreamLayout::hostIsBigEndian);
        encodeIntoBlob(encoder, opcodes, data);
        return;
    }
    if (codec.get() == raw) {
        StreamRawEncoder encoder;
        encodeIntoBlob(encoder, opcodes, data);
        return;
    }
    data = encodeWith(*codec->createEncoder(), opcodes);
}

ValueOpcodes ValueOpcode::decode(const Blob& blob, const std::shared_ptr<StreamCodecInstancing>& codec,
                                 const std::shared_ptr<const DefinitionsChecking>& definitions) {
    return ValueOpcodeReader::read(codec->createDecoder(blob), definitions);
}

void ValueOpcode::writeTypedValue(const std::shared_ptr<Value>& value, const std::shared_ptr<StreamWriting>& stream) {
    writeTypedValue(value, *stream, stream);
}

template <class Out>
void ValueOpcode::writeTypedValue(const std::shared_ptr<Value>& value, Out& out,
                                  const std::shared_ptr<StreamWriting>& stream) {
    // A primitive type is written as its code alone, which the value gives without a
    // copy of its type's pointer.
    const TypeCode code = value->typeCode();
    // readTypedValue reads both forms through TypeReader, so this single byte has to be a complete
    // type for it, with the value following at once.
    if (TypeHelper::isPrimitive(code)) {
        out.writeUInt8(static_cast<std::uint8_t>(code));
    } else {
        TypeWriter::write(value->type(), stream);
    }
    ValueWriter::write(value, stream);
}

// The template's body is in this file while the opcode classes that call it are compiled
// elsewhere, so each class used as Out needs its instantiation here; without it the link fails.
template void ValueOpcode::writeTypedValue(const std::shared_ptr<Value>&, StreamWriting&,
                                           const std::shared_ptr<StreamWriting>&);
template void ValueOpcode::writeTypedValue(const std::shared_ptr<Value>&, StreamBinaryEncoder&,
                                           const std::shared_ptr<StreamWriting>&);
template void ValueOpcode::writeTypedValue(const std::shared_ptr<Value>&, StreamRawEncoder&,
                                           const std::shared_ptr<StreamWriting>&);

std::shared_ptr<Value> ValueOpcode::readTypedValue(const std::shared_ptr<StreamReading>& stream,
                                                   const std::shared_ptr<const DefinitionsChecking>& definitions) {
    // The type has to be read first: it tells ValueReader how to take the bytes that follow.
    const auto type = TypeReader::read(stream, definitions);
    return ValueReader::read(type, stream, definitions, false);
}

void ValueOpcode::checkPresent(const void* argument) {
    // A raw address is enough for the test, so one function serves paths and values alike.
    if (!argument) {
        throw ContainerErrors::unexpectedNullValue(ValueOpcodeComponent, "make");
    }
}

}  // namespace Zorun
