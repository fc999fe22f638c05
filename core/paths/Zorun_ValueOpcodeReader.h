#pragma once

#include "core/paths/Zorun_ValueOpcode.h"
#include "core/types/Zorun_DefinitionsChecking.h"

#include <cstdint>
#include <memory>

namespace Zorun {

class StreamReading;

// Reads an opcode list in the form ValueOpcodeWriter writes. The count comes from
// outside (commit data, remote messages), so the room reserved up front never exceeds
// what the bytes left in the stream could hold.
class ValueOpcodeReader {
public:
    ValueOpcodeReader() = delete;

    // The smallest body an opcode can have in any codec, kind byte included: the kind
    // code and the three ids of the key.
    static constexpr std::uint64_t MinimumOpcodeBytes = 1 + 3 * 16;
    // The reservation for a stream that cannot tell how many bytes remain.
    static constexpr std::uint64_t UnknownSizeReservation = 1024;

    // The opcodes of the list, in stream order. PanicErrors code 2 "Panic: unhandled
    // opcode type <n> [readOpcode]." (component "Zorun.ValueOpcodeReader") for a kind
    // byte above 9; the errors of the stream (a list that ends early) and of the
    // opcodes' decode pass through, and no partial list is returned.
    static ValueOpcodes read(const std::shared_ptr<StreamReading>& stream,
                             const std::shared_ptr<const DefinitionsChecking>& definitions);

    // The room to reserve for a count read from the stream: the count, at most what the
    // bytes left in a blob decoder could hold, at most UnknownSizeReservation for any
    // other reader.
    static std::uint64_t reservation(const StreamReading& stream, std::uint64_t count) noexcept;

private:
    // One opcode: its kind byte, then the body of that kind.
    static std::shared_ptr<ValueOpcode> readOpcode(const std::shared_ptr<StreamReading>& stream,
                                                   const std::shared_ptr<const DefinitionsChecking>& definitions);
};

}  // namespace Zorun
