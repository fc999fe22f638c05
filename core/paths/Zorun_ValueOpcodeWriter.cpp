/*
 * Writes opcode lists through one template that the three write overloads share. They differ only
 * in the class the calls are made on, the stream interface or one of the two encoders, and the
 * ValueOpcodeOutput they build carries that choice into each opcode's encodeThrough.
 */
#include "core/paths/Zorun_ValueOpcodeWriter.h"

#include "core/streams/Zorun_StreamBinaryEncoder.h"
#include "core/streams/Zorun_StreamRawEncoder.h"
#include "core/streams/Zorun_StreamWriting.h"

namespace Zorun {

namespace {

// The list through Out: StreamWriting, or the encoder itself that output holds.
template <class Out>
void writeList(const ValueOpcodes& opcodes, Out& out, const ValueOpcodeOutput& output) {
    out.writeUInt64(opcodes.size());
    for (const auto& opcode : opcodes) {
        // The reader picks the decoding class from this byte alone, so it must come before the
        // body.
        out.writeUInt8(static_cast<std::uint8_t>(static_cast<std::uint32_t>(opcode->type()) & 0xffu));
        opcode->encodeThrough(output);
    }
}

}  // namespace

void ValueOpcodeWriter::write(const ValueOpcodes& opcodes, const std::shared_ptr<StreamWriting>& stream) {
    writeList(opcodes, *stream, ValueOpcodeOutput(stream));
}

void ValueOpcodeWriter::write(const ValueOpcodes& opcodes, StreamBinaryEncoder& out,
                              const std::shared_ptr<StreamWriting>& stream) {
    writeList(opcodes, out, ValueOpcodeOutput(out, stream));
}

void ValueOpcodeWriter::write(const ValueOpcodes& opcodes, StreamRawEncoder& out,
                              const std::shared_ptr<StreamWriting>& stream) {
    writeList(opcodes, out, ValueOpcodeOutput(out, stream));
}

}  // namespace Zorun
