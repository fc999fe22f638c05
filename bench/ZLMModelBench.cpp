#include "zlm/model/Zorun_ZLMDefinitions.h"
#include "zlm/model/Zorun_ZLMLiteralList.h"
#include "zlm/model/Zorun_ZLMLiteralValue.h"
#include "zlm/model/Zorun_ZLMStructureDependencies.h"
#include "zlm/model/Zorun_ZLMTypeOptional.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// The definition-language model where its work grows with the definitions: the text of
// a long list literal, and the ordering of structures that form one long chain of uses
// (each structure's field is an optional of the structure before it).
namespace {

void ZLMLiteralListText(benchmark::State& state) {
    std::vector<std::shared_ptr<Zorun::ZLMLiteral>> members;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        members.push_back(Zorun::ZLMLiteralValue::make(Zorun::ZLMLiteralDomain::Integer, std::to_string(i)));
    }
    const auto list = Zorun::ZLMLiteralList::make(std::move(members));
    for (auto _ : state) {
        benchmark::DoNotOptimize(list->representation());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ZLMLiteralListText)->Arg(1 << 20);

void ZLMStructureChainOrder(benchmark::State& state) {
    const auto definitions = Zorun::ZLMDefinitions::make();
    // Listed last to first, so that the search walks the whole chain from its first node.
    for (std::int64_t i = state.range(0); i-- > 0;) {
        std::vector<std::shared_ptr<Zorun::ZLMStructureField>> fields;
        if (i > 0) {
            const auto previous = Zorun::ZLMTypeReference::make(Zorun::TypeName("S" + std::to_string(i - 1)),
                                                                Zorun::ZLMTypeReferenceDomain::Structure);
            fields.push_back(Zorun::ZLMStructureField::make("previous", Zorun::ZLMTypeOptional::make(previous),
                                                            nullptr, ""));
        }
        definitions->structures.push_back(
            Zorun::ZLMStructure::make(Zorun::TypeName("S" + std::to_string(i)), std::move(fields), "",
                                      Zorun::UUId::nil()));
    }
    for (auto _ : state) {
        const Zorun::ZLMStructureDependencies dependencies(definitions);
        benchmark::DoNotOptimize(Zorun::ZLMStructure::orderedStructures(dependencies));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ZLMStructureChainOrder)->Arg(10000);

}  // namespace
