// Reads an opcode list, or a path, from arbitrary bytes with one of the three
// decoders, against the registry of FuzzDefinitions.h. The first byte chooses the
// reader and the codec; the rest is the input. Any input must end in a result or in a
// Zorun::Error: never a crash, a hang or an exhaustion of the stack or the memory.
// What was read writes back to bytes that read and write again to the same bytes.

#include "FuzzDefinitions.h"
#include "core/foundation/Zorun_Error.h"
#include "core/paths/Zorun_Path.h"
#include "core/paths/Zorun_ValueOpcode.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/streams/Zorun_StreamRawCodec.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

std::shared_ptr<Zorun::StreamCodecInstancing> fuzzCodec(std::uint8_t choice) {
    switch (choice % 3) {
    case 0:
        return Zorun::StreamBinaryCodec::instance();
    case 1:
        return Zorun::StreamRawCodec::instance();
    default:
        return Zorun::StreamTokenBinaryCodec::instance();
    }
}

void checkOpcodeList(const Zorun::Blob& blob, const std::shared_ptr<Zorun::StreamCodecInstancing>& codec) {
    const auto opcodes = Zorun::ValueOpcode::decode(blob, codec, Zorun::Fuzz::fuzzRegistry());
    const Zorun::Blob written = Zorun::ValueOpcode::encode(opcodes, codec);
    const auto reread = Zorun::ValueOpcode::decode(written, codec, Zorun::Fuzz::fuzzRegistry());
    if (reread.size() != opcodes.size() || Zorun::ValueOpcode::encode(reread, codec) != written) {
        __builtin_trap();
    }
}

void checkPath(const Zorun::Blob& blob, const std::shared_ptr<Zorun::StreamCodecInstancing>& codec) {
    const auto path = Zorun::Path::decode(blob, codec, Zorun::Fuzz::fuzzRegistry());
    const Zorun::Blob written = path->encode(codec);
    const auto reread = Zorun::Path::decode(written, codec, Zorun::Fuzz::fuzzRegistry());
    if (!(*reread == *path) || reread->encode(codec) != written) {
        __builtin_trap();
    }
    // The text and the walk raise only Zorun errors, whatever the steps are.
    (void)path->representation();
    if (!path->isRoot()) {
        (void)path->isApplicable(path->lastComponentValue());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t choice = data[0];
    const Zorun::Blob blob(data + 1, data + size);
    const auto codec = fuzzCodec(choice >> 1);
    try {
        if (choice & 1) {
            checkPath(blob, codec);
        } else {
            checkOpcodeList(blob, codec);
        }
    } catch (const Zorun::Error&) {
    }
    return 0;
}
