#include "zlm/parser/Zorun_ZLMHelper.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

// The whole parse, checks included, of texts whose checks dominate: a long is-a chain
// of concepts and a long chain of structures holding the next one. The concept walk
// and the containment search take quadratic time in the chain's length overall. The
// chains stay within the 1024 levels of nesting that the checks allow.
namespace {

std::string zlmChecksChainText(int length, bool concepts) {
    std::string text = "namespace app {00000000-0000-0000-0000-000000000001} {\n";
    for (int index = 0; index < length; ++index) {
        const std::string name = "D" + std::to_string(index);
        const std::string next = "D" + std::to_string(index + 1);
        if (concepts) {
            text += "concept " + name + (index + 1 < length ? " is a " + next : std::string()) + ";\n";
        } else {
            text += "struct " + name + " { int32 x = 1; " + (index + 1 < length ? next + " next; " : std::string()) + "};\n";
        }
    }
    return text + "};\n";
}

void zlmChecksParse(benchmark::State& state, bool concepts) {
    const auto builder = Zorun::ZLMBuilder::make();
    builder->append("bench.zlm", zlmChecksChainText(static_cast<int>(state.range(0)), concepts));
    for (auto _ : state) {
        const auto report = Zorun::ZLMParseReport::make();
        std::shared_ptr<Zorun::ZLMDefinitions> zlmDefinitions;
        std::shared_ptr<Zorun::Definitions> definitions;
        if (!Zorun::ZLMHelper::parse(builder, report, zlmDefinitions, definitions)) {
            state.SkipWithError("the text did not pass the checks");
            break;
        }
        benchmark::DoNotOptimize(zlmDefinitions);
    }
}

void ZLMChecksConceptChain(benchmark::State& state) { zlmChecksParse(state, true); }
void ZLMChecksStructureChain(benchmark::State& state) { zlmChecksParse(state, false); }

}  // namespace

BENCHMARK(ZLMChecksConceptChain)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(ZLMChecksStructureChain)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);
