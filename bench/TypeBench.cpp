#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/types/Zorun_TypeCodec.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypePrimitives.h"

#include <benchmark/benchmark.h>

// A parameterised type computes its runtime id (one MD5 over 17 bytes) when it is made.
static void TypeVectorMake(benchmark::State& state) {
    const std::shared_ptr<Zorun::Type> element = Zorun::TypeInt32::instance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Zorun::TypeVector::make(element));
    }
}
BENCHMARK(TypeVectorMake);

// A map makes four derived types besides itself.
static void TypeMapMake(benchmark::State& state) {
    const std::shared_ptr<Zorun::Type> key = Zorun::TypeString::instance();
    const std::shared_ptr<Zorun::Type> element = Zorun::TypeDouble::instance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Zorun::TypeMap::make(key, element));
    }
}
BENCHMARK(TypeMapMake);

// Reading map<string, vector<optional<int32>>> from its binary form.
static void TypeDecode(benchmark::State& state) {
    const auto type = Zorun::TypeMap::make(
        Zorun::TypeString::instance(),
        Zorun::TypeVector::make(Zorun::TypeOptional::make(Zorun::TypeInt32::instance())));
    const auto codec = Zorun::StreamBinaryCodec::instance();
    const Zorun::Blob blob = Zorun::encodeType(type, codec);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Zorun::decodeType(blob, codec, nullptr));
    }
}
BENCHMARK(TypeDecode);
