/*
 * Times three uses of one generated definition model: a round trip through the binary codec,
 * rendering to text, and conversion into a registry. Each benchmark builds its model from the
 * benchmark argument before the timed loop, so building it is not measured. The loops only read
 * that model, and the item counts they report are structures, not iterations.
 */
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"
#include "zlm/convert/Zorun_ZLMDefinitionsRenderConfiguration.h"
#include "zlm/convert/Zorun_ZLMDefinitionsRenderDriver.h"
#include "zlm/convert/Zorun_ZLMDefinitionsRendererText.h"
#include "zlm/convert/Zorun_ZLMDefinitionsToDefinitions.h"
#include "zlm/model/Zorun_ZLMDefinitions.h"
#include "zlm/model/Zorun_ZLMLiteralValue.h"
#include "zlm/model/Zorun_ZLMTypeReference.h"
#include "zlm/model/Zorun_ZLMTypeVector.h"

#include <benchmark/benchmark.h>

namespace {

// count structures of twenty fields in one name space, in chains of ten: each but the
// first of a chain holds a vector of the previous one.
std::shared_ptr<Zorun::ZLMDefinitions> zlmConvertBenchDefinitions(std::int64_t count) {
    auto definitions = Zorun::ZLMDefinitions::make();
    const Zorun::NameSpace nameSpace(Zorun::UUId("6f1f3b1e-2c4d-4e5f-8a9b-0c1d2e3f4a5b"), "Bench");
    for (std::int64_t index = 0; index < count; ++index) {
        std::vector<std::shared_ptr<Zorun::ZLMStructureField>> fields;
        // Fields f0 to f18 get the defaults 1 to 19; the twentieth field is the vector added after
        // the loop.
        for (int field = 0; field < 19; ++field) {
            fields.push_back(Zorun::ZLMStructureField::make(
                "f" + std::to_string(field), Zorun::ZLMTypeReference::primitiveInt64(),
                Zorun::ZLMLiteralValue::make(Zorun::ZLMLiteralDomain::Integer, std::to_string(field + 1)), "doc"));
        }
        // An index divisible by ten starts a new chain: S20 holds a vector of strings, S21 a
        // vector of S20, and so on up to S29. The nesting therefore stays bounded whatever the
        // count, and index - 1 is never negative, since index 0 takes the string branch.
        const auto previous = index % 10 == 0 ? Zorun::ZLMTypeReference::primitiveString()
                                         : Zorun::ZLMTypeReference::make(
                                               Zorun::TypeName(nameSpace, "S" + std::to_string(index - 1)),
                                               Zorun::ZLMTypeReferenceDomain::Structure);
        fields.push_back(Zorun::ZLMStructureField::make(
            "inner", Zorun::ZLMTypeVector::make(previous),
            Zorun::ZLMLiteralValue::make(Zorun::ZLMLiteralDomain::None, ""), ""));
        // Structures are appended in index order, so a reference points to one already in the
        // list.
        definitions->structures.push_back(Zorun::ZLMStructure::make(Zorun::TypeName(nameSpace, "S" + std::to_string(index)),
                                                                    std::move(fields), "", Zorun::UUId::nil()));
    }
    return definitions;
}

}  // namespace

// Writing and reading the binary form: one pass each, every list given its room once.
static void ZLMDefinitionsBinaryRoundTrip(benchmark::State& state) {
    const auto definitions = zlmConvertBenchDefinitions(state.range(0));
    const auto& codec = *Zorun::StreamTokenBinaryCodec::instance();
    for (auto _ : state) {
        // The encoded form is a temporary that lives until the end of the full expression, so it
        // is still there while decode reads it.
        benchmark::DoNotOptimize(Zorun::ZLMDefinitions::decode(definitions->encode(codec), codec));
    }
    // With an argument of 1000, 50 iterations count as 50000 items, which makes the rates of
    // different arguments comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ZLMDefinitionsBinaryRoundTrip)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Rendering only appends to one stream, so the time grows linearly with the count.
static void ZLMDefinitionsRenderText(benchmark::State& state) {
    const auto definitions = zlmConvertBenchDefinitions(state.range(0));
    const auto configuration = Zorun::ZLMDefinitionsRenderConfiguration::make(true, true);
    for (auto _ : state) {
        // A new renderer is made in each iteration, so its construction is part of the measured
        // time, while the configuration is made once and given to both the driver and the
        // renderer.
        benchmark::DoNotOptimize(Zorun::renderZLMDefinitions(
            definitions, configuration, Zorun::ZLMDefinitionsRendererText::make(configuration), {}));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ZLMDefinitionsRenderText)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Converting into a registry creates and validates every structure and its defaults.
static void ZLMDefinitionsToRegistry(benchmark::State& state) {
    const auto definitions = zlmConvertBenchDefinitions(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Zorun::ZLMDefinitionsToDefinitions::convert(definitions));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// The larger argument is half that of the other two benchmarks, so compare them by items per
// second rather than by time.
BENCHMARK(ZLMDefinitionsToRegistry)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
