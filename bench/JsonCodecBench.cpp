/*
 * Measures how long it takes to turn large values into JSON text and back. Each of the four
 * registered functions hands one of two prebuilt values to one of two shared helpers, which hold
 * the timed loops. The values are built on first use and then shared by the encode and decode
 * runs, so building them stays out of the timings. Decoding needs text to read, so its helper
 * first encodes the same value, also before the loop.
 */
#include "core/json/Zorun_JsonValueDecoder.h"
#include "core/json/Zorun_JsonValueEncoder.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueVector.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

// The JSON value codec on a vector of 1M int32 and on a map of 100k string keys;
// both build and read the whole document in memory.
namespace {

const std::shared_ptr<Zorun::Value>& jsonBenchVector() {
    static const std::shared_ptr<Zorun::Value> vector = [] {
        const auto result =
            Zorun::ValueVector::make(Zorun::TypeVector::make(Zorun::TypeInt32::instance()), false, nullptr);
        for (std::int32_t i = 0; i < 1000000; ++i) {
            // Runs from -3500000 through 0 (at i = 500000) to 3499993, so the text mixes signs and
            // digit counts and stays well inside int32.
            result->append(Zorun::ValueInt32::make(i * 7 - 3500000));
        }
        return result;
    }();
    return vector;
}

const std::shared_ptr<Zorun::Value>& jsonBenchMap() {
    static const std::shared_ptr<Zorun::Value> map = [] {
        const auto result =
            Zorun::ValueMap::make(Zorun::TypeMap::make(Zorun::TypeString::instance(), Zorun::TypeDouble::instance()));
        for (int i = 0; i < 100000; ++i) {
            // The index makes each key distinct, so no set() replaces an earlier entry. Values go
            // 0, 0.5, 1 up to 49999.5, half of them with a fraction.
            result->set(Zorun::ValueString::make("key" + std::to_string(i)), Zorun::ValueDouble::make(i * 0.5));
        }
        return result;
    }();
    return map;
}

void jsonEncodeBench(benchmark::State& state, const std::shared_ptr<Zorun::Value>& value) {
    for (auto _ : state) {
        // The string is local to the iteration, so allocating and freeing it is part of the
        // measured time.
        std::string text = Zorun::JsonValueEncoder::jsonEncode(value, -1);
        benchmark::DoNotOptimize(text.data());
    }
}

void jsonDecodeBench(benchmark::State& state, const std::shared_ptr<Zorun::Value>& value) {
    const std::string text = Zorun::JsonValueEncoder::jsonEncode(value, -1);
    // An empty registry is enough here, because both values use only built-in element types and
    // the type to decode comes from the value itself.
    const std::shared_ptr<const Zorun::Definitions> definitions = Zorun::Definitions::make();
    for (auto _ : state) {
        std::shared_ptr<Zorun::Value> decoded = Zorun::JsonValueDecoder::jsonDecode(text, value->type(), definitions);
        benchmark::DoNotOptimize(decoded.get());
    }
    // Throughput counts bytes of JSON text, not the size of the decoded value in memory.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void JsonEncodeInt32Vector(benchmark::State& state) { jsonEncodeBench(state, jsonBenchVector()); }
void JsonDecodeInt32Vector(benchmark::State& state) { jsonDecodeBench(state, jsonBenchVector()); }
void JsonEncodeStringMap(benchmark::State& state) { jsonEncodeBench(state, jsonBenchMap()); }
void JsonDecodeStringMap(benchmark::State& state) { jsonDecodeBench(state, jsonBenchMap()); }

}  // namespace

BENCHMARK(JsonEncodeInt32Vector)->Unit(benchmark::kMillisecond);
BENCHMARK(JsonDecodeInt32Vector)->Unit(benchmark::kMillisecond);
BENCHMARK(JsonEncodeStringMap)->Unit(benchmark::kMillisecond);
BENCHMARK(JsonDecodeStringMap)->Unit(benchmark::kMillisecond);
