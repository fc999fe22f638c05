#pragma once

// Drives a decoder over the fuzzer's Blob, and a reader over a Blob source of the
// same bytes, with a program of read operations also taken from the fuzzer's bytes:
// every scalar read, array reads of chosen counts, read, and the positioning
// operations. Every failure must be a Zorun::Error; anything else escapes and is
// reported as a crash.

#include "core/foundation/Zorun_Blob.h"
#include "core/foundation/Zorun_Error.h"
#include "core/streams/Zorun_StreamDecoding.h"
#include "core/streams/Zorun_StreamReaderBlob.h"
#include "core/streams/Zorun_StreamReading.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace Zorun::StreamFuzz {

inline constexpr int MostSteps = 200;

// A count or size: mostly small, sometimes any 64-bit number.
inline std::uint64_t chooseCount(FuzzedDataProvider& program) {
    if (program.ConsumeBool()) {
        return program.ConsumeIntegralInRange<std::uint64_t>(0, 64);
    }
    return program.ConsumeIntegral<std::uint64_t>();
}

// Room for count elements, or for every element the Blob can hold when the count
// claims more: a sound stream never stores more than the bytes it was given.
template <typename Number>
void readArray(StreamReading& in, FuzzedDataProvider& program, const Blob& blob,
               void (StreamReading::*read)(Number*, std::uint64_t)) {
    const std::uint64_t count = chooseCount(program);
    const std::uint64_t room = std::min<std::uint64_t>(count, blob.size() / sizeof(Number) + 1);
    std::vector<Number> values(room);
    (in.*read)(values.data(), count);
}

inline void step(StreamReading& in, StreamDecoding* decoder, FuzzedDataProvider& program, const Blob& blob) {
    switch (program.ConsumeIntegralInRange<int>(0, 32)) {
        case 0: in.readBool(); break;
        case 1: in.readUInt8(); break;
        case 2: in.readUInt16(); break;
        case 3: in.readUInt32(); break;
        case 4: in.readUInt64(); break;
        case 5: in.readInt8(); break;
        case 6: in.readInt16(); break;
        case 7: in.readInt32(); break;
        case 8: in.readInt64(); break;
        case 9: in.readFloat(); break;
        case 10: in.readDouble(); break;
        case 11: in.readBlobId(); break;
        case 12: in.readCommitId(); break;
        case 13: in.readUUId(); break;
        case 14: in.readString(); break;
        case 15: in.readBlob(); break;
        case 16: readArray(in, program, blob, &StreamReading::readUInt8s); break;
        case 17: readArray(in, program, blob, &StreamReading::readUInt16s); break;
        case 18: readArray(in, program, blob, &StreamReading::readUInt32s); break;
        case 19: readArray(in, program, blob, &StreamReading::readUInt64s); break;
        case 20: readArray(in, program, blob, &StreamReading::readInt8s); break;
        case 21: readArray(in, program, blob, &StreamReading::readInt16s); break;
        case 22: readArray(in, program, blob, &StreamReading::readInt32s); break;
        case 23: readArray(in, program, blob, &StreamReading::readInt64s); break;
        case 24: readArray(in, program, blob, &StreamReading::readFloats); break;
        case 25: readArray(in, program, blob, &StreamReading::readDoubles); break;
        case 26: {
            const std::uint64_t size = chooseCount(program);
            std::vector<std::uint8_t> bytes(std::min<std::uint64_t>(size, blob.size() + 1));
            in.read(bytes.data(), size);
            break;
        }
        case 27:
            if (decoder != nullptr) decoder->setOffset(chooseCount(program));
            break;
        case 28:
            if (decoder != nullptr) decoder->rewind();
            break;
        default:
            if (decoder != nullptr && decoder->hasMore() != (decoder->offset() < blob.size())) {
                __builtin_trap();
            }
            break;
    }
}

inline void run(StreamReading& in, StreamDecoding* decoder, const std::vector<std::uint8_t>& steps, const Blob& blob) {
    FuzzedDataProvider program(steps.data(), steps.size());
    for (int i = 0; i < MostSteps && program.remaining_bytes() > 0; ++i) {
        try {
            step(in, decoder, program, blob);
        } catch (const Error&) {
        }
    }
}

// The input is a Blob and the program that reads it.
template <typename Decoder, typename Reader>
int fuzzStreams(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const Blob blob = input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 4096));
    const std::vector<std::uint8_t> steps = input.ConsumeRemainingBytes<std::uint8_t>();

    const std::shared_ptr<Decoder> decoder = Decoder::make(blob);
    run(*decoder, decoder.get(), steps, blob);

    const std::shared_ptr<Reader> reader = Reader::make(StreamReaderBlob::make(blob));
    run(*reader, nullptr, steps, blob);
    return 0;
}

}  // namespace Zorun::StreamFuzz
