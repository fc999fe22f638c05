#include "Zorun_StreamBinaryCodec.h"
#include "Zorun_TypeContainer.h"
#include "Zorun_TypePrimitives.h"
#include "Zorun_ValueDecoder.h"
#include "Zorun_ValueEncoder.h"
#include "Zorun_ValueNumbers.h"
#include "Zorun_ValueVector.h"

#include <benchmark/benchmark.h>

namespace {

constexpr std::int32_t ValueBenchElementCount = 10'000'000;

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

}  // namespace

// Decoding a vector<int32> of ten million elements: with packSized (argument 1) one
// block copy and no value objects, without it (argument 0) one value per element.
static void ValueDecodeInt32Vector(benchmark::State& state) {
    const bool packSized = state.range(0) != 0;
    const Zorun::Blob& blob = valueBenchVectorBlob();
    const std::shared_ptr<Zorun::Type> type = Zorun::TypeVector::make(Zorun::TypeInt32::instance());
    const auto codec = Zorun::StreamBinaryCodec::instance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Zorun::ValueDecoder::decode(blob, codec, type, nullptr, packSized));
    }
    state.SetItemsProcessed(state.iterations() * ValueBenchElementCount);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(blob.size()));
}
BENCHMARK(ValueDecodeInt32Vector)->ArgName("packSized")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
