/*
 * Times three workloads on databases held in memory: setting documents, reading them back, and
 * streaming one blob in chunks. The two document benchmarks each build a store with one string
 * attachment and prepare their keys before the timed loop, while the stream benchmark makes a new
 * database on every pass. Writes are grouped in an explicit transaction, so a pass pays for one
 * commit rather than one per write.
 */
#include "core/blobs/Zorun_BlobStream.h"
#include "core/database/Zorun_Database.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/types/Zorun_NameSpace.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueString.h"

#include <benchmark/benchmark.h>

#include <vector>

// Documents and blobs of an in-memory database: every document operation prepares its
// statement and moves its bytes through a blob handle, and a blob stream writes its
// appends through blob handles as well.
namespace {

struct DatabaseBenchStore {
    DatabaseBenchStore() {
        const Zorun::NameSpace bench(Zorun::UUId("2b0c6a44-8f0e-4b8e-9d6e-1f2a3b4c5d6e"), "Bench");
        auto definitions = Zorun::Definitions::make();
        const auto post = definitions->createConcept(bench, "Post", "");
        notes = definitions->createAttachment(bench, "notes", post, Zorun::TypeString::instance(), "");
        database->extendDefinitions(definitions);
    }

    // This initializer runs before the constructor's body, which already uses the database.
    std::shared_ptr<Zorun::Database> database = Zorun::Database::createInMemory();
    std::shared_ptr<Zorun::Attachment> notes;
};

void DatabaseSetDocuments(benchmark::State& state) {
    DatabaseBenchStore store;
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<std::shared_ptr<Zorun::ValueKey>> keys;
    for (std::size_t i = 0; i < count; ++i) {
        keys.push_back(store.notes->createKey());
    }
    const auto document = Zorun::ValueString::make("a short note of a few words");
    for (auto _ : state) {
        store.database->beginTransaction(0);
        for (const auto& key : keys) {
            // The keys are the same on every pass, so the first pass adds the documents and later
            // ones set them again.
            store.database->set(store.notes, key, document);
        }
        store.database->commit();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}
BENCHMARK(DatabaseSetDocuments)->Arg(10000)->Unit(benchmark::kMillisecond);

void DatabaseGetDocuments(benchmark::State& state) {
    DatabaseBenchStore store;
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<std::shared_ptr<Zorun::ValueKey>> keys;
    const auto document = Zorun::ValueString::make("a short note of a few words");
    // Filling the store happens before the loop and is not timed.
    store.database->beginTransaction(0);
    for (std::size_t i = 0; i < count; ++i) {
        keys.push_back(store.notes->createKey());
        store.database->set(store.notes, keys.back(), document);
    }
    store.database->commit();
    for (auto _ : state) {
        for (const auto& key : keys) {
            benchmark::DoNotOptimize(store.database->get(store.notes, key));
        }
        // One listing of the keys is timed with each pass, though the item count covers only the
        // gets.
        benchmark::DoNotOptimize(store.database->keys(store.notes));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}
BENCHMARK(DatabaseGetDocuments)->Arg(10000)->Unit(benchmark::kMillisecond);

void DatabaseBlobStream(benchmark::State& state) {
    constexpr std::size_t total = std::size_t{64} << 20;
    const auto chunk = static_cast<std::size_t>(state.range(0));
    const Zorun::Blob bytes(chunk, 0x5A);
    for (auto _ : state) {
        // A new database per pass keeps earlier blobs from piling up; creating it is part of the
        // measured time.
        auto database = Zorun::Database::createInMemory();
        database->beginTransaction(0);
        const auto stream = database->blobStreamCreate(Zorun::BlobLayout(), total);
        // The chunk must divide the total evenly, because each append sends a full chunk: 1 MiB
        // gives 64 appends and 16 MiB gives 4. With another size the last append would run past
        // the total announced at creation.
        for (std::size_t written = 0; written < total; written += chunk) {
            database->blobStreamAppend(stream, bytes.data(), chunk);
        }
        benchmark::DoNotOptimize(database->blobStreamClose(stream));
        database->commit();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * total));
}
BENCHMARK(DatabaseBlobStream)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
