// Reads a type from arbitrary bytes with the binary decoder, against a registry that
// holds one definition type of each kind. Any input must end in a type or in a
// Zorun::Error: never a crash, a hang or an exhaustion of the stack or the memory.

#include "FuzzDefinitions.h"
#include "core/foundation/Zorun_Error.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/types/Zorun_TypeCodec.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Zorun::Blob blob(data, data + size);
    try {
        const std::shared_ptr<Zorun::Type> type =
            Zorun::decodeType(blob, Zorun::StreamBinaryCodec::instance(), Zorun::Fuzz::fuzzRegistry());
        // What was read writes back and reads again to the same type.
        const Zorun::Blob again = Zorun::encodeType(type, Zorun::StreamBinaryCodec::instance());
        const auto reread =
            Zorun::decodeType(again, Zorun::StreamBinaryCodec::instance(), Zorun::Fuzz::fuzzRegistry());
        if (reread->runtimeId() != type->runtimeId() || reread->description() != type->description()) {
            __builtin_trap();
        }
    } catch (const Zorun::Error&) {
    }
    return 0;
}
