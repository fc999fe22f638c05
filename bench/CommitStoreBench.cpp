#include "core/commits/Zorun_CommitDatabase.h"
#include "core/commits/Zorun_CommitMutableState.h"
#include "core/commits/Zorun_CommitState.h"
#include "core/commits/Zorun_CommitStore.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/types/Zorun_NameSpace.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueString.h"

#include <benchmark/benchmark.h>

#include <string>

// Undo and redo of one edit through the store on a history of n commits, beside one
// plain commit of the same edit through the database: an undo and a redo each add a
// commit and evaluate the state at it; and a commit followed by a read. Each step grows
// the history, so the number of steps is fixed and small beside the history.
namespace {

struct StoreHistory {
    // n edits of one key, or, with newKeys, of a new key each.
    explicit StoreHistory(std::int64_t n, bool newKeys = false) {
        const Zorun::NameSpace bench(Zorun::UUId("6d1e2f3a-4b5c-4d6e-8f70-8192a3b4c5d6"), "StoreBench");
        auto definitions = Zorun::Definitions::make();
        const auto post = definitions->createConcept(bench, "Post", "");
        notes = definitions->createAttachment(bench, "notes", post, Zorun::TypeString::instance(), "");
        database->extendDefinitions(definitions);
        store->use(database);
        key = notes->createKey();
        for (std::int64_t i = 0; i < n; ++i) {
            store->dispatchSet("edit " + std::to_string(i), notes, newKeys && i > 0 ? notes->createKey() : key,
                               Zorun::ValueString::make(std::to_string(i)));
        }
    }

    std::shared_ptr<Zorun::CommitDatabase> database = Zorun::CommitDatabase::createInMemory();
    std::shared_ptr<Zorun::CommitStore> store = Zorun::CommitStore::make();
    std::shared_ptr<Zorun::Attachment> notes;
    std::shared_ptr<Zorun::ValueKey> key;
};

void CommitStoreUndoRedo(benchmark::State& state) {
    StoreHistory history(state.range(0));
    for (auto _ : state) {
        history.store->undo();
        history.store->redo();
    }
    if (!history.store->canUndo() || history.store->canRedo()) {
        state.SkipWithError("undo and redo did not return to the last edit");
    }
}
BENCHMARK(CommitStoreUndoRedo)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(50)->Unit(benchmark::kMicrosecond);

void CommitStorePlainCommit(benchmark::State& state) {
    StoreHistory history(state.range(0));
    std::int64_t i = 0;
    for (auto _ : state) {
        const auto mutableState = Zorun::CommitMutableState::make(history.store->state());
        mutableState->set(history.notes, history.key, Zorun::ValueString::make("plain " + std::to_string(i++)));
        benchmark::DoNotOptimize(history.database->commitMutations("plain", mutableState));
    }
}
BENCHMARK(CommitStorePlainCommit)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(50)->Unit(benchmark::kMicrosecond);

// On a history of n commits, each setting a new key, a commit of a new key through the
// store and then a get of the first key's document in the new state: a program that
// reads after each commit. The state's document index extends its parent's.
void CommitStoreCommitThenRead(benchmark::State& state) {
    StoreHistory history(state.range(0), true);
    history.store->state()->get(history.notes, history.key);
    std::int64_t i = 0;
    for (auto _ : state) {
        history.store->dispatchSet("more", history.notes, history.notes->createKey(),
                                   Zorun::ValueString::make("more " + std::to_string(i++)));
        benchmark::DoNotOptimize(history.store->state()->get(history.notes, history.key));
    }
}
BENCHMARK(CommitStoreCommitThenRead)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
