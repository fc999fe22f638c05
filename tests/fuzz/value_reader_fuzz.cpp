// Reads a type, then a value of that type, from arbitrary bytes with the binary
// decoder, against a registry that holds one definition type of each kind. Any input
// must end in a value or in a Zorun::Error: never a crash, a hang or an exhaustion of
// the stack or the memory. A value read writes back to bytes that read to an equal
// value and write the same bytes again.

#include "../core/values/ValueFixtures.h"
#include "core/foundation/Zorun_Error.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/types/Zorun_TypeReader.h"
#include "core/values/Zorun_ValueDecoder.h"
#include "core/values/Zorun_ValueEncoder.h"
#include "core/values/Zorun_ValueReader.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// The registry of the value tests: concepts with a parent, a club, an enumeration and
// a structure.
std::shared_ptr<const Zorun::DefinitionsChecking> valueFuzzRegistry() {
    static const Zorun::Testing::ValueRegistry registry;
    return registry.definitions;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Zorun::Blob blob(data, data + size);
    const auto codec = Zorun::StreamBinaryCodec::instance();
    std::shared_ptr<Zorun::Type> type;
    std::shared_ptr<Zorun::Value> value;
    try {
        const std::shared_ptr<Zorun::StreamDecoding> decoder = codec->createDecoder(blob);
        type = Zorun::TypeReader::read(decoder, valueFuzzRegistry());
        value = Zorun::ValueReader::read(type, decoder, valueFuzzRegistry(), false);
    } catch (const Zorun::Error&) {
    }
    if (!type) {
        return 0;
    }
    if (value) {
        const Zorun::Blob written = Zorun::ValueEncoder::encode(value, codec);
        const auto reread = Zorun::ValueDecoder::decode(written, codec, type, valueFuzzRegistry(), false);
        if (reread->compare(value) != 1 || Zorun::ValueEncoder::encode(reread, codec) != written) {
            __builtin_trap();
        }
    }
    // The same bytes read pack-sized hold the same elements, decoded only when they are
    // looked at (by compare and hash; texts are not asked for: a matrix without numbers,
    // mat<T, n, 0>, prints one group per column, so a few bytes can claim a text of any
    // length). Where the first read failed, the elements may fail when decoded.
    try {
        const std::shared_ptr<Zorun::StreamDecoding> decoder = codec->createDecoder(blob);
        Zorun::TypeReader::read(decoder, valueFuzzRegistry());
        const std::shared_ptr<Zorun::Value> packed = Zorun::ValueReader::read(type, decoder, valueFuzzRegistry(), true);
        // Its binary form does not depend on how its vectors keep their elements.
        if (value && (packed->compare(value) != 1 || Zorun::ValueEncoder::encode(packed, codec) !=
                                                        Zorun::ValueEncoder::encode(value, codec))) {
            __builtin_trap();
        }
        (void)packed->hash();
    } catch (const Zorun::Error&) {
        if (value) {
            throw;
        }
    }
    return 0;
}
