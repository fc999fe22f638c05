// Arrays through the raw, binary and token-binary codecs against a plain memcpy of the
// same bytes, timed in the same loop so both see the same memory: the counter
// "vs_memcpy" is the codec's time over the memcpy's. Writes build a new Blob each time,
// so their memcpy copies into a new buffer too; reads copy into the caller's array, as
// memcpy does. The token-binary form is also written and read one tokened number at a
// time, as the value writer and reader take the elements of a vector.
#include "core/streams/Zorun_StreamBinaryDecoder.h"
#include "core/streams/Zorun_StreamBinaryEncoder.h"
#include "core/streams/Zorun_StreamRawDecoder.h"
#include "core/streams/Zorun_StreamRawEncoder.h"
#include "core/streams/Zorun_StreamTokenBinaryDecoder.h"
#include "core/streams/Zorun_StreamTokenBinaryEncoder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numeric>
#include <vector>

namespace {

// That is 80 MB of doubles or 40 MB of int32, far more than common CPU caches hold, so the figures
// reflect main memory. The highest value, 10,000,000, fits in int32 and is exact in a double.
constexpr std::size_t BenchElements = 10'000'000;

using BenchClock = std::chrono::steady_clock;

// Runs both steps in each iteration but reports only the codec's time as the iteration time. This
// works only for benchmarks registered with UseManualTime; otherwise the library would time the
// whole loop, memcpy included. Whatever a step allocates and frees inside its lambda counts
// towards that step.
template <typename CodecStep, typename CopyStep>
void againstMemcpy(benchmark::State& state, std::size_t bytes, CodecStep codecStep, CopyStep copyStep) {
    double codecSeconds = 0;
    double copySeconds = 0;
    for (auto _ : state) {
        const auto start = BenchClock::now();
        codecStep();
        // One reading ends the codec's interval and starts the copy's, so nothing falls between
        // the two.
        const auto middle = BenchClock::now();
        copyStep();
        const auto end = BenchClock::now();
        const double codec = std::chrono::duration<double>(middle - start).count();
        codecSeconds += codec;
        copySeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(codec);
    }
    // The library divides this by the manual time, so the rate is the codec's alone.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["memcpy_ms"] = copySeconds * 1e3 / static_cast<double>(state.iterations());
    // A ratio of totals, not a mean of per-iteration ratios: 60 ms of codec time over 40 ms of
    // copying gives 1.5, and above 1 means slower than memcpy.
    state.counters["vs_memcpy"] = codecSeconds / copySeconds;
}

// What a write's memcpy does: the bytes copied into a buffer of their own.
void copyIntoNewBuffer(const void* data, std::size_t bytes) {
    // Plain new[] leaves the bytes uninitialised, so memcpy is the first to write them. A
    // std::vector would zero them first and make the reference look slower.
    const std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[bytes]);
    std::memcpy(copy.get(), data, bytes);
    // Keeps the compiler from dropping a copy that nothing reads.
    benchmark::DoNotOptimize(copy.get());
}

template <typename Number>
std::vector<Number> benchValues() {
    std::vector<Number> values(BenchElements);
    std::iota(values.begin(), values.end(), Number{1});
    return values;
}

// Number is deduced from the member pointer, so callers name only the encoder:
// &StreamWriting::writeDoubles makes it double and also picks the test data. Encoder must derive
// from StreamWriting for the call through the pointer to compile.
template <typename Encoder, typename Number>
void writeArray(benchmark::State& state, void (Zorun::StreamWriting::*write)(const Number*, std::uint64_t)) {
    const std::vector<Number> values = benchValues<Number>();
    const std::size_t bytes = values.size() * sizeof(Number);
    againstMemcpy(
        state, bytes,
        [&] {
            // A new encoder per iteration puts its creation, buffer growth and destruction into
            // the measured time, as the reference pays for its own new buffer.
            const std::shared_ptr<Encoder> encoder = Encoder::make();
            ((*encoder).*write)(values.data(), values.size());
            const Zorun::Blob blob = encoder->endEncoding();
            benchmark::DoNotOptimize(blob.data());
        },
        [&] { copyIntoNewBuffer(values.data(), bytes); });
}

// Encodes the array once before timing starts, then times only decoding. The compiler checks that
// write and read agree on Number, but not that Encoder and Decoder belong to the same format; the
// caller must pair them.
template <typename Encoder, typename Decoder, typename Number>
void readArray(benchmark::State& state, void (Zorun::StreamWriting::*write)(const Number*, std::uint64_t),
               void (Zorun::StreamReading::*read)(Number*, std::uint64_t)) {
    const std::vector<Number> values = benchValues<Number>();
    const std::shared_ptr<Encoder> encoder = Encoder::make();
    ((*encoder).*write)(values.data(), values.size());
    const Zorun::Blob blob = encoder->endEncoding();
    // Allocated and zeroed before the loop and reused by both steps, so neither pays for first
    // touching this memory.
    std::vector<Number> out(values.size());
    // The byte count is the encoded size, so anything a format adds to the numbers is included in
    // the throughput.
    againstMemcpy(
        state, blob.size(),
        [&] {
            // A new decoder each time makes every pass start again from the beginning of the blob.
            const std::shared_ptr<Decoder> decoder = Decoder::make(blob);
            ((*decoder).*read)(out.data(), out.size());
            benchmark::DoNotOptimize(out.data());
        },
        [&] {
            std::memcpy(out.data(), blob.data(), blob.size());
            benchmark::DoNotOptimize(out.data());
        });
}

void RawWriteDoubles(benchmark::State& state) { writeArray<Zorun::StreamRawEncoder>(state, &Zorun::StreamWriting::writeDoubles); }
void BinaryWriteDoubles(benchmark::State& state) { writeArray<Zorun::StreamBinaryEncoder>(state, &Zorun::StreamWriting::writeDoubles); }
void RawWriteInt32s(benchmark::State& state) { writeArray<Zorun::StreamRawEncoder>(state, &Zorun::StreamWriting::writeInt32s); }
void BinaryWriteInt32s(benchmark::State& state) { writeArray<Zorun::StreamBinaryEncoder>(state, &Zorun::StreamWriting::writeInt32s); }

void RawReadDoubles(benchmark::State& state) {
    readArray<Zorun::StreamRawEncoder, Zorun::StreamRawDecoder>(state, &Zorun::StreamWriting::writeDoubles,
                                                             &Zorun::StreamReading::readDoubles);
}
void BinaryReadDoubles(benchmark::State& state) {
    readArray<Zorun::StreamBinaryEncoder, Zorun::StreamBinaryDecoder>(state, &Zorun::StreamWriting::writeDoubles,
                                                                &Zorun::StreamReading::readDoubles);
}
void RawReadInt32s(benchmark::State& state) {
    readArray<Zorun::StreamRawEncoder, Zorun::StreamRawDecoder>(state, &Zorun::StreamWriting::writeInt32s,
                                                             &Zorun::StreamReading::readInt32s);
}
void BinaryReadInt32s(benchmark::State& state) {
    readArray<Zorun::StreamBinaryEncoder, Zorun::StreamBinaryDecoder>(state, &Zorun::StreamWriting::writeInt32s,
                                                                &Zorun::StreamReading::readInt32s);
}

void TokenBinaryWriteDoubles(benchmark::State& state) {
    writeArray<Zorun::StreamTokenBinaryEncoder>(state, &Zorun::StreamWriting::writeDoubles);
}
void TokenBinaryWriteInt32s(benchmark::State& state) {
    writeArray<Zorun::StreamTokenBinaryEncoder>(state, &Zorun::StreamWriting::writeInt32s);
}
void TokenBinaryReadDoubles(benchmark::State& state) {
    readArray<Zorun::StreamTokenBinaryEncoder, Zorun::StreamTokenBinaryDecoder>(
        state, &Zorun::StreamWriting::writeDoubles, &Zorun::StreamReading::readDoubles);
}
void TokenBinaryReadInt32s(benchmark::State& state) {
    readArray<Zorun::StreamTokenBinaryEncoder, Zorun::StreamTokenBinaryDecoder>(
        state, &Zorun::StreamWriting::writeInt32s, &Zorun::StreamReading::readInt32s);
}

// The numbers one by one, each with its token (a byte more per number than the memcpy
// copies).
void TokenBinaryWriteEachDouble(benchmark::State& state) {
    const std::vector<double> values = benchValues<double>();
    // Counts the numbers alone, 80,000,000 bytes, without their tokens, so this throughput and
    // that of the matching read below rest on different byte counts.
    const std::size_t bytes = values.size() * sizeof(double);
    againstMemcpy(
        state, bytes,
        [&] {
            const auto encoder = Zorun::StreamTokenBinaryEncoder::make();
            for (const double value : values) {
                encoder->writeDouble(value);
            }
            const Zorun::Blob blob = encoder->endEncoding();
            benchmark::DoNotOptimize(blob.data());
        },
        [&] { copyIntoNewBuffer(values.data(), bytes); });
}
void TokenBinaryReadEachDouble(benchmark::State& state) {
    const std::vector<double> values = benchValues<double>();
    const auto encoder = Zorun::StreamTokenBinaryEncoder::make();
    // The blob must be written number by number, because the timed loop reads it back with one
    // readDouble() per element.
    for (const double value : values) {
        encoder->writeDouble(value);
    }
    const Zorun::Blob blob = encoder->endEncoding();
    std::vector<double> out(values.size());
    againstMemcpy(
        state, blob.size(),
        [&] {
            const auto decoder = Zorun::StreamTokenBinaryDecoder::make(blob);
            for (double& value : out) {
                value = decoder->readDouble();
            }
            benchmark::DoNotOptimize(out.data());
        },
        [&] {
            // The tokens make the blob larger than out, so the copy is limited to the size of out.
            // What lands there is tokens and numbers mixed, which does no harm: only the time
            // matters, and the next decoding pass overwrites it.
            std::memcpy(out.data(), blob.data(), out.size() * sizeof(double));
            benchmark::DoNotOptimize(out.data());
        });
}

// UseManualTime is required on each benchmark that goes through againstMemcpy, since that helper
// supplies the iteration time itself.
BENCHMARK(RawWriteDoubles)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BinaryWriteDoubles)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RawReadDoubles)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BinaryReadDoubles)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RawWriteInt32s)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BinaryWriteInt32s)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RawReadInt32s)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BinaryReadInt32s)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(TokenBinaryWriteDoubles)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(TokenBinaryReadDoubles)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(TokenBinaryWriteInt32s)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(TokenBinaryReadInt32s)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(TokenBinaryWriteEachDouble)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(TokenBinaryReadEachDouble)->UseManualTime()->Unit(benchmark::kMillisecond);

// Many small Blobs into one encoder: with geometric growth the cost per call stays
// flat as the count grows (compare the per-item times of the two sizes).
void BinaryWriteSmallBlobs(benchmark::State& state) {
    const Zorun::Blob small(16, 0xab);
    const auto count = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        // Starting from a new encoder in each iteration makes the buffer grow from the start
        // again, and that growth is the cost under test.
        const auto encoder = Zorun::StreamBinaryEncoder::make();
        for (std::size_t i = 0; i < count; ++i) {
            encoder->writeBlob(small);
        }
        benchmark::DoNotOptimize(encoder->endEncoding().data());
    }
    // One item is one writeBlob() call, which makes the item rates of the two counts directly
    // comparable.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}
// The library's own timing applies here, as there is no memcpy step to leave out. With a flat cost
// per call, 100,000 blobs take about ten times as long as 10,000; growth that copied the whole
// buffer on each call would take nearer a hundred times.
BENCHMARK(BinaryWriteSmallBlobs)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
