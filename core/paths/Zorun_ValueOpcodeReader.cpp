/*
 * Rebuilds an opcode list from a stream: read takes the count and calls readOpcode that many
 * times, which takes a kind byte and hands the stream to the decode of the matching class. Nothing
 * in the stream marks where an opcode ends, so each decode must consume exactly the body its class
 * writes.
 */
#include "core/paths/Zorun_ValueOpcodeReader.h"

#include "core/foundation/Zorun_PanicErrors.h"
#include "core/paths/Zorun_ValueOpcodes.h"
#include "core/streams/Zorun_StreamDecoding.h"

#include <algorithm>

namespace Zorun {

namespace {
const std::string ValueOpcodeReaderComponent = "Zorun.ValueOpcodeReader";
}  // namespace

ValueOpcodes ValueOpcodeReader::read(const std::shared_ptr<StreamReading>& stream,
                                     const std::shared_ptr<const DefinitionsChecking>& definitions) {
    const std::uint64_t count = stream->readUInt64();
    ValueOpcodes opcodes;
    if (count == 0) {
        return opcodes;
    }
    // Only the room is capped, not the loop: it still runs to the full count, and the vector grows
    // if it has to.
    opcodes.reserve(reservation(*stream, count));
    for (std::uint64_t index = 0; index < count; ++index) {
        opcodes.push_back(readOpcode(stream, definitions));
    }
    return opcodes;
}

std::uint64_t ValueOpcodeReader::reservation(const StreamReading& stream, std::uint64_t count) noexcept {
    std::uint64_t most = UnknownSizeReservation;
    // The pointer form of the cast gives null for other readers instead of throwing, as noexcept
    // requires.
    if (const auto* decoding = dynamic_cast<const StreamDecoding*>(&stream)) {
        const std::uint64_t size = decoding->blob().size();
        const std::uint64_t offset = decoding->offset();
        // With 498 bytes left, 498 / 49 is 10, so a count of 1000000 reserves 10 places and a
        // count of 3 reserves 3. The comparison keeps the unsigned subtraction from wrapping.
        most = offset < size ? (size - offset) / MinimumOpcodeBytes : 0;
    }
    return std::min(count, most);
}

std::shared_ptr<ValueOpcode> ValueOpcodeReader::readOpcode(
    const std::shared_ptr<StreamReading>& stream, const std::shared_ptr<const DefinitionsChecking>& definitions) {
    const std::uint8_t code = stream->readUInt8();
    // There is no default: a byte that matches no case leaves the switch and reaches the throw. A
    // new kind needs its case here.
    switch (static_cast<ValueOpcodeType>(code)) {
    case ValueOpcodeType::DocumentSet:
        return ValueOpcodeDocumentSet::decode(stream, definitions);
    case ValueOpcodeType::DocumentUpdate:
        return ValueOpcodeDocumentUpdate::decode(stream, definitions);
    case ValueOpcodeType::SetUnion:
        return ValueOpcodeSetUnion::decode(stream, definitions);
    case ValueOpcodeType::SetSubtract:
        return ValueOpcodeSetSubtract::decode(stream, definitions);
    case ValueOpcodeType::MapUnion:
        return ValueOpcodeMapUnion::decode(stream, definitions);
    case ValueOpcodeType::MapSubtract:
        return ValueOpcodeMapSubtract::decode(stream, definitions);
    case ValueOpcodeType::MapUpdate:
        return ValueOpcodeMapUpdate::decode(stream, definitions);
    case ValueOpcodeType::XArrayInsert:
        return ValueOpcodeXArrayInsert::decode(stream, definitions);
    case ValueOpcodeType::XArrayUpdate:
        return ValueOpcodeXArrayUpdate::decode(stream, definitions);
    case ValueOpcodeType::XArrayRemove:
        return ValueOpcodeXArrayRemove::decode(stream, definitions);
    }
    throw PanicErrors::unhandledOpcodeType(ValueOpcodeReaderComponent, "readOpcode", code);
}

}  // namespace Zorun
