/*
 * Times a memcpy, an encode and a decode over one shared buffer of pseudo-random bytes. The buffer
 * is built on first use and kept for the whole process, and all three rates count raw bytes rather
 * than Base64 characters, so they can be read side by side.
 */
#include "core/blobs/Zorun_Base64.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>

// Base64 of 16 MiB beside a plain copy of the same bytes, so that the two can be
// compared within one run.
namespace {

constexpr std::size_t Base64BenchSize = std::size_t{16} << 20;

const Zorun::Blob& base64BenchBytes() {
    static const Zorun::Blob bytes = [] {
        // The fixed seed gives the same bytes on every run.
        Zorun::Blob result(Base64BenchSize);
        std::mt19937_64 random(42);
        for (std::uint8_t& byte : result) {
            byte = static_cast<std::uint8_t>(random());
        }
        return result;
    }();
    return bytes;
}

void Base64CopyBaseline(benchmark::State& state) {
    const Zorun::Blob& bytes = base64BenchBytes();
    // Allocated before the loop, so the copy is timed without an allocation, while encode and
    // decode produce a new object on each pass.
    Zorun::Blob copy(bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void Base64Encode(benchmark::State& state) {
    const Zorun::Blob& bytes = base64BenchBytes();
    for (auto _ : state) {
        std::string text = Zorun::Base64::encode(bytes);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void Base64Decode(benchmark::State& state) {
    const std::string text = Zorun::Base64::encode(base64BenchBytes());
    for (auto _ : state) {
        Zorun::Blob bytes = Zorun::Base64::decode(text);
        benchmark::DoNotOptimize(bytes.data());
    }
    // Counts the 16 MiB that come out, not the text that goes in, which is about a third longer.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * base64BenchBytes().size()));
}

}  // namespace

BENCHMARK(Base64CopyBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(Base64Encode)->Unit(benchmark::kMillisecond);
BENCHMARK(Base64Decode)->Unit(benchmark::kMillisecond);
