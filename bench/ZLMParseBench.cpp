#include "zlm/parser/Zorun_ZLMHelper.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

// The whole parse (lex, parse, walk, convert) of a generated text of name spaces with
// concepts, clubs and enumerations, which need no name resolution, so that its
// throughput shows; the tables the recognizers learn are kept across parses.
namespace {

const std::string& zlmParseBenchText() {
    static const std::string text = [] {
        std::string result;
        for (int block = 0; block < 1000; ++block) {
            char uuid[40];
            std::snprintf(uuid, sizeof uuid, "00000000-0000-0000-0000-%012d", block + 1);
            result += "namespace n" + std::to_string(block) + " {" + uuid + "} {\n";
            for (int item = 0; item < 10; ++item) {
                const std::string name = std::to_string(item);
                result += "\"\"\"Concept number " + name + ".\"\"\" concept C" + name + ";\nclub K" + name + ";\n";
                result += "enum E" + name + " { Red, Green, Blue, \"\"\"the last\"\"\" Black };\n";
            }
            result += "};\n";
        }
        return result;
    }();
    return text;
}

void ZLMParseWhole(benchmark::State& state) {
    const auto builder = Zorun::ZLMBuilder::make();
    builder->append("bench.zlm", zlmParseBenchText());
    for (auto _ : state) {
        const auto report = Zorun::ZLMParseReport::make();
        std::shared_ptr<Zorun::ZLMDefinitions> zlmDefinitions;
        std::shared_ptr<Zorun::Definitions> definitions;
        if (!Zorun::ZLMHelper::parse(builder, report, zlmDefinitions, definitions)) {
            state.SkipWithError("the text did not parse");
            break;
        }
        benchmark::DoNotOptimize(zlmDefinitions);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * zlmParseBenchText().size()));
}

}  // namespace

BENCHMARK(ZLMParseWhole)->Unit(benchmark::kMillisecond);
