#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureDescriptor.h"
#include "core/values/Zorun_ValueDecoder.h"
#include "core/values/Zorun_ValueEncoder.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueVector.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr std::int32_t ValueBenchElementCount = 10'000'000;
constexpr std::int32_t ValueBenchStructureCount = 100'000;

// The binary form of a vector<int32> of ten million numbers, made once.
const Zorun::Blob& valueBenchVectorBlob() {
    static const Zorun::Blob blob = [] {
        const auto vector = Zorun::ValueVector::make(Zorun::TypeVector::make(Zorun::TypeInt32::instance()), true,
                                                     Zorun::StreamBinaryCodec::instance());
        vector->reserve(ValueBenchElementCount);
        for (std::int32_t i = 0; i < ValueBenchElementCount; ++i) {
            vector->append(Zorun::ValueInt32::make(i - ValueBenchElementCount / 2));
        }
        return Zorun::ValueEncoder::encode(vector, Zorun::StreamBinaryCodec::instance());
    }();
    return blob;
}

// A small structure of five fields: Point {id: int64, x: double, y: double, label: string,
// weight: int32}.
std::shared_ptr<Zorun::TypeStructure> valueBenchPointType() {
    static const std::shared_ptr<Zorun::TypeStructure> type = [] {
        const auto descriptor = Zorun::TypeStructureDescriptor::make("Point", "");
        descriptor->addField("id", Zorun::TypeInt64::instance(), "");
        descriptor->addField("x", Zorun::TypeDouble::instance(), "");
        descriptor->addField("y", Zorun::TypeDouble::instance(), "");
        descriptor->addField("label", Zorun::TypeString::instance(), "");
        descriptor->addField("weight", Zorun::TypeInt32::instance(), "");
        Zorun::TypeName typeName(Zorun::NameSpace(Zorun::UUId("7c1e0a52-9d1b-4f43-8a0e-2b6f0c5d9e31"), "Bench"),
                                 "Point");
        const Zorun::UUId runtimeId = Zorun::TypeHelper::runtimeIdOfStructure(typeName, descriptor);
        return Zorun::TypeStructure::make(std::move(typeName), runtimeId, descriptor);
    }();
    return type;
}

// A vector<Point> of a hundred thousand structures made one by one.
std::shared_ptr<Zorun::ValueVector> valueBenchStructureVector() {
    const auto type = valueBenchPointType();
    const auto vector = Zorun::ValueVector::make(Zorun::TypeVector::make(type), false, nullptr);
    for (std::int32_t i = 0; i < ValueBenchStructureCount; ++i) {
        const auto point = Zorun::ValueStructure::make(type);
        point->set("id", Zorun::ValueInt64::make(i));
        point->set("x", Zorun::ValueDouble::make(i * 0.5));
        point->set("y", Zorun::ValueDouble::make(i * -0.25));
        point->set("label", Zorun::ValueString::make("p" + std::to_string(i)));
        point->set("weight", Zorun::ValueInt32::make(i % 100));
        vector->append(point);
    }
    return vector;
}

// The binary form of that vector, made once.
const Zorun::Blob& valueBenchStructureBlob() {
    static const Zorun::Blob blob =
        Zorun::ValueEncoder::encode(valueBenchStructureVector(), Zorun::StreamBinaryCodec::instance());
    return blob;
}

// Times the decode of the blob as the type beside a memcpy of the same bytes into a new
// buffer, in the same loop: the counters give the decode's nanoseconds per element and
// its time over the memcpy's.
void valueBenchDecodeAgainstMemcpy(benchmark::State& state, const Zorun::Blob& blob,
                                   const std::shared_ptr<Zorun::Type>& type, bool packSized, std::int64_t elements) {
    using Clock = std::chrono::steady_clock;
    const auto codec = Zorun::StreamBinaryCodec::instance();
    double decodeSeconds = 0;
    double copySeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(Zorun::ValueDecoder::decode(blob, codec, type, nullptr, packSized));
        const auto middle = Clock::now();
        const std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[blob.size()]);
        std::memcpy(copy.get(), blob.data(), blob.size());
        benchmark::DoNotOptimize(copy.get());
        const auto end = Clock::now();
        const double decode = std::chrono::duration<double>(middle - start).count();
        decodeSeconds += decode;
        copySeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(decode);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * elements);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(blob.size()));
    state.counters["ns_per_element"] = decodeSeconds * 1e9 / (iterations * static_cast<double>(elements));
    state.counters["memcpy_ms"] = copySeconds * 1e3 / iterations;
    state.counters["vs_memcpy"] = decodeSeconds / copySeconds;
}

}  // namespace

// Decoding a vector<int32> of ten million elements: with packSized (argument 1) one
// block copy and no value objects, without it (argument 0) one value per element.
static void ValueDecodeInt32Vector(benchmark::State& state) {
    valueBenchDecodeAgainstMemcpy(state, valueBenchVectorBlob(), Zorun::TypeVector::make(Zorun::TypeInt32::instance()),
                                  state.range(0) != 0, ValueBenchElementCount);
}
BENCHMARK(ValueDecodeInt32Vector)->ArgName("packSized")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

// Decoding a vector of a hundred thousand five-field structures, element by element:
// one structure and five field values per element.
static void ValueDecodeStructureVector(benchmark::State& state) {
    valueBenchDecodeAgainstMemcpy(state, valueBenchStructureBlob(), Zorun::TypeVector::make(valueBenchPointType()),
                                  false, ValueBenchStructureCount);
}
BENCHMARK(ValueDecodeStructureVector)->UseManualTime()->Unit(benchmark::kMillisecond);

// Encoding the vector of a hundred thousand five-field structures to its binary form:
// with argument 0 the structures made one by one (each field owning its value), with 1
// the structures read element by element (their fields sharing their block's room).
static void ValueEncodeStructureVector(benchmark::State& state) {
    const auto codec = Zorun::StreamBinaryCodec::instance();
    const std::shared_ptr<Zorun::Value> vector =
        state.range(0) == 0 ? valueBenchStructureVector()
                            : Zorun::ValueDecoder::decode(valueBenchStructureBlob(), codec,
                                                          Zorun::TypeVector::make(valueBenchPointType()), nullptr, false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Zorun::ValueEncoder::encode(vector, codec));
    }
    state.SetItemsProcessed(state.iterations() * ValueBenchStructureCount);
}
BENCHMARK(ValueEncodeStructureVector)->ArgName("decoded")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
