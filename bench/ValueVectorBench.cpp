// A vector<double> of 10^7 elements in a packed store, encoded and decoded through each
// codec, against a memcpy of the same bytes timed in the same loop: the counter
// "vs_memcpy" is the value coder's time over the memcpy's. Encoding builds a new Blob
// each time, so its memcpy copies into a new buffer too; decoding reads the elements
// as one block into the new vector's store, and its memcpy also copies into a new
// buffer. The binary and raw encoders take the packed block in one write; the
// token-binary form tokens every element, so there each element is decoded and
// written on its own. A packed at decodes one element whatever the vector's size.
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/streams/Zorun_StreamRawCodec.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueEncoder.h"
#include "core/values/Zorun_ValueReader.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueVectorStoreSized.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

constexpr std::uint64_t VectorBenchElements = 10'000'000;

using VectorBenchClock = std::chrono::steady_clock;

std::shared_ptr<Zorun::TypeVector> vectorBenchType() { return Zorun::TypeVector::make(Zorun::TypeDouble::instance()); }

// The binary form of count doubles 0.5, 1.5, ... written by the codec's own encoder,
// element after element as the value writer lays them out.
Zorun::Blob vectorBenchEncoded(const std::shared_ptr<Zorun::StreamCodecInstancing>& codec, std::uint64_t count) {
    const auto encoder = codec->createEncoder();
    encoder->writeUInt64(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        encoder->writeDouble(static_cast<double>(i) + 0.5);
    }
    return encoder->endEncoding();
}

std::shared_ptr<Zorun::ValueVector> vectorBenchPacked(const std::shared_ptr<Zorun::StreamCodecInstancing>& codec,
                                                      const Zorun::Blob& encoded) {
    return Zorun::ValueVector::cast(
        Zorun::ValueReader::read(vectorBenchType(), codec->createDecoder(encoded), nullptr, true));
}

template <typename CoderStep, typename CopyStep>
void vectorBenchAgainstMemcpy(benchmark::State& state, std::uint64_t bytes, CoderStep coderStep, CopyStep copyStep) {
    double coderSeconds = 0;
    double copySeconds = 0;
    for (auto _ : state) {
        const auto start = VectorBenchClock::now();
        coderStep();
        const auto middle = VectorBenchClock::now();
        copyStep();
        const auto end = VectorBenchClock::now();
        const double coder = std::chrono::duration<double>(middle - start).count();
        coderSeconds += coder;
        copySeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(coder);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["memcpy_ms"] = copySeconds * 1e3 / static_cast<double>(state.iterations());
    state.counters["vs_memcpy"] = coderSeconds / copySeconds;
}

void vectorBenchCopy(const Zorun::Blob& source) {
    const std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[source.size()]);
    std::memcpy(copy.get(), source.data(), source.size());
    benchmark::DoNotOptimize(copy.get());
}

void packedVectorEncode(benchmark::State& state, const std::shared_ptr<Zorun::StreamCodecInstancing>& codec) {
    const Zorun::Blob encoded = vectorBenchEncoded(codec, VectorBenchElements);
    const auto vector = vectorBenchPacked(codec, encoded);
    const Zorun::Blob& block = vector->sizedStore()->blob();
    vectorBenchAgainstMemcpy(
        state, block.size(),
        [&] {
            const Zorun::Blob blob = Zorun::ValueEncoder::encode(vector, codec);
            benchmark::DoNotOptimize(blob.data());
        },
        [&] { vectorBenchCopy(block); });
}

void packedVectorDecode(benchmark::State& state, const std::shared_ptr<Zorun::StreamCodecInstancing>& codec) {
    const Zorun::Blob encoded = vectorBenchEncoded(codec, VectorBenchElements);
    const auto type = vectorBenchType();
    vectorBenchAgainstMemcpy(
        state, encoded.size(),
        [&] {
            const auto value = Zorun::ValueReader::read(type, codec->createDecoder(encoded), nullptr, true);
            benchmark::DoNotOptimize(value.get());
        },
        [&] { vectorBenchCopy(encoded); });
}

void PackedVectorEncodeRaw(benchmark::State& state) { packedVectorEncode(state, Zorun::StreamRawCodec::instance()); }
void PackedVectorEncodeBinary(benchmark::State& state) {
    packedVectorEncode(state, Zorun::StreamBinaryCodec::instance());
}
void PackedVectorEncodeTokenBinary(benchmark::State& state) {
    packedVectorEncode(state, Zorun::StreamTokenBinaryCodec::instance());
}
void PackedVectorDecodeRaw(benchmark::State& state) { packedVectorDecode(state, Zorun::StreamRawCodec::instance()); }
void PackedVectorDecodeBinary(benchmark::State& state) {
    packedVectorDecode(state, Zorun::StreamBinaryCodec::instance());
}
void PackedVectorDecodeTokenBinary(benchmark::State& state) {
    packedVectorDecode(state, Zorun::StreamTokenBinaryCodec::instance());
}

BENCHMARK(PackedVectorEncodeRaw)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PackedVectorEncodeBinary)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PackedVectorEncodeTokenBinary)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PackedVectorDecodeRaw)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PackedVectorDecodeBinary)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PackedVectorDecodeTokenBinary)->UseManualTime()->Unit(benchmark::kMillisecond);

// One element read from a packed vector of range(0) elements: the same time whatever
// the size.
void PackedVectorAt(benchmark::State& state) {
    const auto codec = Zorun::StreamBinaryCodec::instance();
    const auto count = static_cast<std::uint64_t>(state.range(0));
    const auto vector = vectorBenchPacked(codec, vectorBenchEncoded(codec, count));
    std::uint64_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vector->at(index).get());
        index = (index + 1) % count;
    }
}
BENCHMARK(PackedVectorAt)->Arg(1'000)->Arg(10'000'000);

}  // namespace
