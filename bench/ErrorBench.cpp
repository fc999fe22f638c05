#include "core/foundation/Zorun_Error.h"

#include <benchmark/benchmark.h>

// Making a record costs a host-name lookup; what() returns the text built then.
static void ErrorConstruction(benchmark::State& state) {
    for (auto _ : state) {
        Zorun::Error error("Zorun.Bench", "BenchErrors", 1, "message");
        benchmark::DoNotOptimize(error.what());
    }
}
BENCHMARK(ErrorConstruction);

static void ErrorParse(benchmark::State& state) {
    const std::string text = "[proc@host]:Zorun.Bench:BenchErrors:12:a message: with a colon";
    for (auto _ : state) {
        benchmark::DoNotOptimize(Zorun::Error::parse(text));
    }
}
BENCHMARK(ErrorParse);
