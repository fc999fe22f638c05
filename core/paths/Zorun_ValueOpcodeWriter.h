#pragma once

#include "core/paths/Zorun_ValueOpcode.h"

#include <memory>

namespace Zorun {

class StreamBinaryEncoder;
class StreamRawEncoder;
class StreamWriting;

// Writes an opcode list in its stored form: the count as a uint64, then per opcode its
// kind code as a uint8 and its body (ValueOpcode::encode). The form is the data of
// every mutations commit, so the same list always gives the same operations.
class ValueOpcodeWriter {
public:
    ValueOpcodeWriter() = delete;

    // Writes the list (no null opcode) to the stream; the errors of the stream and of
    // the opcodes' encode pass through.
    static void write(const ValueOpcodes& opcodes, const std::shared_ptr<StreamWriting>& stream);
    // The same through the encoder's own calls (no dispatch per write); stream points to
    // out, for the writers that take a stream.
    static void write(const ValueOpcodes& opcodes, StreamBinaryEncoder& out,
                      const std::shared_ptr<StreamWriting>& stream);
    static void write(const ValueOpcodes& opcodes, StreamRawEncoder& out, const std::shared_ptr<StreamWriting>& stream);
};

}  // namespace Zorun
