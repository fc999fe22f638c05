#include "core/html/Zorun_DocumentBuilder.h"
#include "core/html/Zorun_DocumentNode.h"
#include "core/html/Zorun_HtmlValueRenderer.h"
#include "core/html/Zorun_HtmlValueRendererPretty.h"
#include "core/paths/Zorun_Path.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/types/Zorun_NameSpace.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueVector.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

// The HTML of large values and the document trees of large containers.
namespace {

std::shared_ptr<Zorun::ValueVector> htmlBenchVector(std::int64_t count) {
    auto vector = Zorun::ValueVector::make(Zorun::TypeVector::make(Zorun::TypeInt32::instance()), false, nullptr);
    for (std::int64_t i = 0; i < count; ++i) {
        vector->append(Zorun::ValueInt32::make(static_cast<std::int32_t>(i)));
    }
    return vector;
}

std::shared_ptr<Zorun::ValueSet> htmlBenchSet(std::int64_t count) {
    auto set = Zorun::ValueSet::make(Zorun::TypeSet::make(Zorun::TypeInt32::instance()));
    for (std::int64_t i = 0; i < count; ++i) {
        set->add(Zorun::ValueInt32::make(static_cast<std::int32_t>(i)));
    }
    return set;
}

// A registry with one attachment of any documents, and a key of its concept.
struct HtmlBenchStore {
    std::shared_ptr<Zorun::Definitions> registry = Zorun::Definitions::make();
    Zorun::NameSpace nameSpace{Zorun::UUId("5e1f3b1e-2c4d-4e5f-8a9b-0c1d2e3f4a5b"), "Bench"};
    std::shared_ptr<Zorun::Attachment> attachment = registry->createAttachment(
        nameSpace, "data", registry->createConcept(nameSpace, "Item", ""), Zorun::TypeAny::instance(), "");
    std::shared_ptr<Zorun::ValueKey> key = attachment->createKey(Zorun::UUId::create());
};

}  // namespace

// The compact and the pretty HTML of a vector<int32> of count numbers.
static void HtmlValueVectorRepresentation(benchmark::State& state) {
    const auto vector = htmlBenchVector(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Zorun::HtmlValueRenderer::representation(vector).size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(HtmlValueVectorRepresentation)->Arg(100000)->Unit(benchmark::kMillisecond);

static void HtmlValueVectorPretty(benchmark::State& state) {
    const auto vector = htmlBenchVector(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Zorun::HtmlValueRendererPretty::render(vector, true).size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(HtmlValueVectorPretty)->Arg(100000)->Unit(benchmark::kMillisecond);

// The document tree of a vector and of a set of count numbers: every node follows its
// path from the document, and a set element is found by a walk of the set, so the set
// grows quadratically.
static void htmlBenchTree(benchmark::State& state, const std::shared_ptr<Zorun::Value>& document) {
    const HtmlBenchStore store;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Zorun::DocumentBuilder::buildNode(store.key, store.attachment, document, Zorun::Path::make(), false));
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

static void DocumentTreeOfVector(benchmark::State& state) { htmlBenchTree(state, htmlBenchVector(state.range(0))); }
BENCHMARK(DocumentTreeOfVector)->RangeMultiplier(4)->Range(1 << 10, 1 << 14)->Complexity()
    ->Unit(benchmark::kMillisecond);

static void DocumentTreeOfSet(benchmark::State& state) { htmlBenchTree(state, htmlBenchSet(state.range(0))); }
BENCHMARK(DocumentTreeOfSet)->RangeMultiplier(4)->Range(1 << 10, 1 << 14)->Complexity()
    ->Unit(benchmark::kMillisecond);
