#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueSet.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

// The int32 values 0 .. count - 1 in a fixed shuffled order, so that insertions land
// all over the tree.
std::vector<std::shared_ptr<Zorun::Value>> shuffledInt32s(std::int64_t count) {
    std::vector<std::shared_ptr<Zorun::Value>> keys;
    keys.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        keys.push_back(Zorun::ValueInt32::make(static_cast<std::int32_t>(i)));
    }
    std::shuffle(keys.begin(), keys.end(), std::mt19937_64(42));
    return keys;
}

std::shared_ptr<Zorun::TypeMap> int32MapType() {
    return Zorun::TypeMap::make(Zorun::TypeInt32::instance(), Zorun::TypeInt32::instance());
}

}  // namespace

// Filling a map<int32, int32> with count keys: logarithmic per insertion.
static void ValueMapInsertInt32Keys(benchmark::State& state) {
    const auto keys = shuffledInt32s(state.range(0));
    const auto type = int32MapType();
    const auto value = Zorun::ValueInt32::make(1);
    for (auto _ : state) {
        const auto map = Zorun::ValueMap::make(type);
        for (const auto& key : keys) {
            map->set(key, value);
        }
        benchmark::DoNotOptimize(map->size());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ValueMapInsertInt32Keys)->RangeMultiplier(8)->Range(1 << 11, 1 << 20)->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

// Looking every key of a map of count keys up: logarithmic per lookup.
static void ValueMapLookupInt32Keys(benchmark::State& state) {
    const auto keys = shuffledInt32s(state.range(0));
    const auto map = Zorun::ValueMap::make(int32MapType());
    const auto value = Zorun::ValueInt32::make(1);
    for (const auto& key : keys) {
        map->set(key, value);
    }
    for (auto _ : state) {
        for (const auto& key : keys) {
            benchmark::DoNotOptimize(map->at(key));
        }
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ValueMapLookupInt32Keys)->RangeMultiplier(8)->Range(1 << 11, 1 << 20)->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

// The union of two interleaved sets of count members each (the even and the odd
// numbers), so that the merge alternates at every step: one linear pass.
static void ValueSetUnion(benchmark::State& state) {
    const auto type = Zorun::TypeSet::make(Zorun::TypeInt32::instance());
    const auto evens = Zorun::ValueSet::make(type);
    const auto odds = Zorun::ValueSet::make(type);
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        evens->add(Zorun::ValueInt32::make(static_cast<std::int32_t>(2 * i)));
        odds->add(Zorun::ValueInt32::make(static_cast<std::int32_t>(2 * i + 1)));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(evens->union_(odds));
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * 2 * state.range(0));
}
BENCHMARK(ValueSetUnion)->RangeMultiplier(8)->Range(1 << 11, 1 << 20)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
