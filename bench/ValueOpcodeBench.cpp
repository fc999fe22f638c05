// The opcodes of a document difference and their replay, on a map document where 1%
// of the entries changed, on a structure holding that map, and on a vector document.
// Each runs at several sizes so that the cost can be seen to grow linearly (the maps
// also at 400,000 entries, past the step where they stop fitting in the caches).

#include "core/paths/Zorun_Path.h"
#include "core/paths/Zorun_ValueOpcode.h"
#include "core/paths/Zorun_ValueProcessor.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureDescriptor.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueVector.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <utility>

namespace {

const Zorun::ValueOpcodeKey BenchKey(Zorun::UUId::create(), Zorun::UUId::create(), Zorun::UUId::create());

std::shared_ptr<Zorun::Value> benchKeyText(std::int64_t index) {
    char text[16];
    std::snprintf(text, sizeof text, "k%08lld", static_cast<long long>(index));
    return Zorun::ValueString::make(text);
}

// A map<string, int64> of count entries, and a copy where every hundredth entry has a
// new value.
std::pair<std::shared_ptr<Zorun::ValueMap>, std::shared_ptr<Zorun::ValueMap>> benchMaps(std::int64_t count) {
    const auto type = Zorun::TypeMap::make(Zorun::TypeString::instance(), Zorun::TypeInt64::instance());
    auto before = Zorun::ValueMap::make(type);
    for (std::int64_t index = 0; index < count; ++index) {
        before->set(benchKeyText(index), Zorun::ValueInt64::make(index));
    }
    auto after = before->copy();
    for (std::int64_t index = 0; index < count; index += 100) {
        after->set(benchKeyText(index), Zorun::ValueInt64::make(-index));
    }
    return {before, after};
}

// A structure Holder {name: string, entries: map<string, int64>} around each map.
std::pair<std::shared_ptr<Zorun::Value>, std::shared_ptr<Zorun::Value>> benchStructures(std::int64_t count) {
    const auto [before, after] = benchMaps(count);
    const auto descriptor = Zorun::TypeStructureDescriptor::make("Holder", "");
    descriptor->addField("name", Zorun::TypeString::instance(), "");
    descriptor->addField("entries", before->typeMap(), "");
    Zorun::TypeName typeName(Zorun::NameSpace(Zorun::UUId("5b8a0b5e-0d3c-4c1e-9d55-7d0e3c7e2a11"), "Bench"), "Holder");
    const Zorun::UUId runtimeId = Zorun::TypeHelper::runtimeIdOfStructure(typeName, descriptor);
    const auto type = Zorun::TypeStructure::make(std::move(typeName), runtimeId, descriptor);
    auto first = Zorun::ValueStructure::make(type);
    first->set("entries", before);
    auto second = Zorun::ValueStructure::make(type);
    second->set("entries", after);
    return {first, second};
}

// A vector<uint64> of count numbers and a copy where every hundredth number changed.
std::pair<std::shared_ptr<Zorun::Value>, std::shared_ptr<Zorun::Value>> benchVectors(std::int64_t count) {
    const auto type = Zorun::TypeVector::make(Zorun::TypeUInt64::instance());
    auto before = Zorun::ValueVector::make(type, false, nullptr);
    for (std::int64_t index = 0; index < count; ++index) {
        before->append(Zorun::ValueUInt64::make(static_cast<std::uint64_t>(index)));
    }
    auto after = before->copy();
    for (std::int64_t index = 0; index < count; index += 100) {
        after->set(static_cast<std::uint64_t>(index), Zorun::ValueUInt64::make(0));
    }
    return {before, after};
}

template <typename Documents>
void benchDiff(benchmark::State& state, const Documents& documents) {
    const auto [before, after] = documents(state.range(0));
    std::size_t opcodes = 0;
    for (auto _ : state) {
        const auto made = Zorun::ValueOpcode::diff(BenchKey, before, after, false);
        opcodes = made.size();
        benchmark::DoNotOptimize(made.data());
    }
    state.counters["opcodes"] = static_cast<double>(opcodes);
    state.SetComplexityN(state.range(0));
}

// One iteration replays the difference forwards and then backwards, so that every
// iteration starts from the same document without copying it.
template <typename Documents>
void benchReplay(benchmark::State& state, const Documents& documents) {
    const auto [before, after] = documents(state.range(0));
    const auto forward = Zorun::ValueOpcode::diff(BenchKey, before, after, false);
    const auto backward = Zorun::ValueOpcode::diff(BenchKey, after, before, false);
    std::shared_ptr<Zorun::Value> document = Zorun::Value::copy(before);
    for (auto _ : state) {
        Zorun::ValueProcessor::process(false, true, forward, document);
        Zorun::ValueProcessor::process(false, true, backward, document);
    }
    if (!document->equal(before)) {
        state.SkipWithError("the replay did not give the document back");
    }
    state.counters["opcodes"] = static_cast<double>(forward.size());
    state.SetComplexityN(state.range(0));
}

void MapDiff(benchmark::State& state) {
    benchDiff(state, benchMaps);
}
void MapReplayForwardAndBack(benchmark::State& state) {
    benchReplay(state, benchMaps);
}
void StructureDiff(benchmark::State& state) {
    benchDiff(state, benchStructures);
}
void StructureReplayForwardAndBack(benchmark::State& state) {
    benchReplay(state, benchStructures);
}
void VectorDiff(benchmark::State& state) {
    benchDiff(state, benchVectors);
}
void VectorReplayForwardAndBack(benchmark::State& state) {
    benchReplay(state, benchVectors);
}

}  // namespace

BENCHMARK(MapDiff)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(400000)
    ->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
BENCHMARK(MapReplayForwardAndBack)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(400000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(StructureDiff)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
BENCHMARK(StructureReplayForwardAndBack)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(VectorDiff)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
BENCHMARK(VectorReplayForwardAndBack)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);
