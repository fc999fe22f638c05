#include "core/registry/Zorun_Definitions.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/types/Zorun_NameSpace.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureDescriptor.h"

#include <benchmark/benchmark.h>

namespace {

// A registry of count types: half concepts in chains of ten, half structures each
// holding a key of one concept and, but at the start of a chain of ten, a vector of
// the previous structure.
std::shared_ptr<Zorun::Definitions> definitionsBenchRegistry(std::int64_t count) {
    auto definitions = Zorun::Definitions::make();
    const Zorun::NameSpace nameSpace(Zorun::UUId("6f1f3b1e-2c4d-4e5f-8a9b-0c1d2e3f4a5b"), "Bench");
    std::shared_ptr<Zorun::TypeConcept> parent;
    std::shared_ptr<Zorun::TypeStructure> previous;
    for (std::int64_t index = 0; index < count / 2; ++index) {
        parent = definitions->createConcept(nameSpace, "C" + std::to_string(index), index % 10 == 0 ? nullptr : parent,
                                            "");
        auto descriptor = Zorun::TypeStructureDescriptor::make("S" + std::to_string(index), "");
        descriptor->addField("owner", Zorun::TypeKey::make(parent), "");
        descriptor->addField("size", Zorun::TypeInt64::instance(), "");
        if (index % 10 != 0) {
            descriptor->addField("inner", Zorun::TypeVector::make(previous), "");
        }
        previous = definitions->createStructure(nameSpace, descriptor);
    }
    return definitions;
}

}  // namespace

// Reading a registry back from its binary form rebuilds and re-validates every type:
// names and attachment identities are checked through indexes, and what a structure
// refers to is checked one level deep, so the cost grows with the count, not its square.
static void DefinitionsDecode(benchmark::State& state) {
    const auto codec = Zorun::StreamBinaryCodec::instance();
    const Zorun::Blob blob = Zorun::Definitions::encode(definitionsBenchRegistry(state.range(0)), codec);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Zorun::Definitions::decode(blob, codec));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(blob.size()));
}
BENCHMARK(DefinitionsDecode)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

static void DefinitionsEncode(benchmark::State& state) {
    const auto codec = Zorun::StreamBinaryCodec::instance();
    const auto definitions = definitionsBenchRegistry(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Zorun::Definitions::encode(definitions, codec));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(DefinitionsEncode)->Arg(10000)->Unit(benchmark::kMillisecond);

// The digest hashes 16 bytes per user type.
static void DefinitionsHexdigest(benchmark::State& state) {
    const auto definitions = definitionsBenchRegistry(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(definitions->hexdigest());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(DefinitionsHexdigest)->Arg(10000);
