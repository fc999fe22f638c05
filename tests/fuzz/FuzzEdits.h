#pragma once

// The input of a decoder fuzz target: the fuzzer's bytes after the first one, read
// either as they are or, when the first byte has its high bit set, as edits to a
// valid sample, so that the fuzzer also reaches deep into valid input.

#include "core/foundation/Zorun_Blob.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/streams/Zorun_StreamRawCodec.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Zorun::FuzzEdits {

// The three stream codecs, chosen by the first byte modulo 3.
inline const std::array<std::shared_ptr<StreamCodecInstancing>, 3>& codecs() {
    static const std::array<std::shared_ptr<StreamCodecInstancing>, 3> all = {
        StreamBinaryCodec::instance(), StreamRawCodec::instance(), StreamTokenBinaryCodec::instance()};
    return all;
}

// The sample encoded once in each codec, in the order of codecs(); encode takes a codec.
template <typename Encode>
std::array<Blob, 3> encodedInEachCodec(const Encode& encode) {
    std::array<Blob, 3> encoded;
    for (std::size_t index = 0; index < encoded.size(); ++index) {
        encoded[index] = encode(codecs()[index]);
    }
    return encoded;
}

// The bytes to decode. Edits are triples of (offset low, offset high, xor mask)
// applied to the sample; a final odd byte truncates it to that many 256ths.
inline Blob inputBlob(const std::uint8_t* data, std::size_t size, const Blob& sample) {
    if ((data[0] & 0x80) == 0) {
        return Blob(data + 1, data + size);
    }
    Blob blob = sample;
    std::size_t at = 1;
    for (; at + 3 <= size; at += 3) {
        const std::size_t offset = (data[at] | (std::size_t{data[at + 1]} << 8)) % blob.size();
        blob[offset] ^= data[at + 2];
    }
    if (at < size) {
        blob.resize(blob.size() * data[at] / 256);
    }
    return blob;
}

}  // namespace Zorun::FuzzEdits
