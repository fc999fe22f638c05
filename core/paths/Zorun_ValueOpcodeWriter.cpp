#include "core/paths/Zorun_ValueOpcodeWriter.h"

#include "core/streams/Zorun_StreamWriting.h"

namespace Zorun {

void ValueOpcodeWriter::write(const ValueOpcodes& opcodes, const std::shared_ptr<StreamWriting>& stream) {
    stream->writeUInt64(opcodes.size());
    for (const auto& opcode : opcodes) {
        stream->writeUInt8(static_cast<std::uint8_t>(static_cast<std::uint32_t>(opcode->type()) & 0xffu));
        opcode->encode(stream);
    }
}

}  // namespace Zorun
