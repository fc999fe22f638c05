// ZLM definitions in their binary form come from files and peers: the reader must
// answer any bytes with definitions or a Zorun::Error, never a crash, a hang or an
// exhaustion of the stack or the memory. The first byte chooses the codec and whether
// the rest is read as it is or as edits (offset, xor mask) to the encoded form of
// definitions holding every kind, so that the fuzzer also reaches deep into valid
// input. Definitions that are read write back to bytes that read back to the same bytes.

#include "../zlm/convert/ZLMConvertFixtures.h"
#include "FuzzEdits.h"

#include "core/foundation/Zorun_Error.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

const std::array<Zorun::Blob, 3>& zlmFuzzSampleBlobs() {
    static const std::array<Zorun::Blob, 3> blobs = Zorun::FuzzEdits::encodedInEachCodec(
        [sample = Zorun::ZLMConvertTest::richDefinitions()](const auto& codec) { return sample->encode(*codec); });
    return blobs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t choice = data[0] % 3;
    const auto& codec = *Zorun::FuzzEdits::codecs()[choice];
    const Zorun::Blob blob = Zorun::FuzzEdits::inputBlob(data, size, zlmFuzzSampleBlobs()[choice]);
    std::shared_ptr<Zorun::ZLMDefinitions> definitions;
    try {
        definitions = Zorun::ZLMDefinitions::decode(blob, codec);
    } catch (const Zorun::Error&) {
        return 0;
    }
    const Zorun::Blob again = definitions->encode(codec);
    if (Zorun::ZLMDefinitions::decode(again, codec)->encode(codec) != again) {
        __builtin_trap();
    }
    return 0;
}
