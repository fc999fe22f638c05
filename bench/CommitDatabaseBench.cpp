#include "core/commits/Zorun_CommitData.h"
#include "core/commits/Zorun_CommitDatabase.h"
#include "core/commits/Zorun_CommitDatabaseSQLite.h"
#include "core/commits/Zorun_CommitMutableState.h"
#include "core/commits/Zorun_CommitState.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/storage/Zorun_SQLite.h"
#include "core/types/Zorun_NameSpace.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueString.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Commits of one small document each through the commit database facade, beside the
// same rows inserted through SQLite's C API; the state at the head of a history, cold
// (a new facade) and warm; and forward() from the root of a chain.
namespace {

const Zorun::NameSpace CommitBenchSpace(Zorun::UUId("3c1d7b55-9f1f-4c9f-8e7f-2a3b4c5d6e7f"), "Bench");

std::filesystem::path commitBenchPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("zorun-bench-" + std::to_string(::getpid()) + "-" + name);
}

struct CommitBenchStore {
    explicit CommitBenchStore(const std::filesystem::path& file) : path(file) {
        std::filesystem::remove(path);
        database = Zorun::CommitDatabase::create(path, "bench");
        auto definitions = Zorun::Definitions::make();
        const auto post = definitions->createConcept(CommitBenchSpace, "Post", "");
        notes = definitions->createAttachment(CommitBenchSpace, "notes", post, Zorun::TypeString::instance(), "");
        database->extendDefinitions(definitions);
    }
    ~CommitBenchStore() {
        database->close();
        std::filesystem::remove(path);
    }

    // One commit on the parent setting the note of the key; the state it is made on
    // carries the parent only, so that no history is evaluated.
    Zorun::CommitId commitNote(const Zorun::CommitId& parent, const std::shared_ptr<Zorun::ValueKey>& key,
                               const std::string& text) {
        const auto mutable_ = Zorun::CommitMutableState::make(
            Zorun::CommitState::make(parent, database->definitions(), {}));
        mutable_->set(notes, key, Zorun::ValueString::make(text));
        return database->commitMutations("note", mutable_);
    }
    // A chain of count commits, each setting a note of one of 16 keys (kept in keys);
    // returns its head.
    Zorun::CommitId chain(std::int64_t count) {
        keys.clear();
        for (int i = 0; i < 16; ++i) {
            keys.push_back(notes->createKey());
        }
        auto& driver = *database->commitDatabasing();
        driver.beginTransaction(2);
        Zorun::CommitId head;
        for (std::int64_t i = 0; i < count; ++i) {
            head = commitNote(head, keys[static_cast<std::size_t>(i % 16)], "note " + std::to_string(i));
        }
        driver.commit();
        return head;
    }

    const std::filesystem::path path;
    std::shared_ptr<Zorun::CommitDatabase> database;
    std::shared_ptr<Zorun::Attachment> notes;
    std::vector<std::shared_ptr<Zorun::ValueKey>> keys;
};

// Commits per second: range(0) commits, range(1) 1 inside one transaction, 0 autocommit.
// In autocommit every commit syncs the file (some 20 ms each on a shared disk), so that
// mode stops at 1000 commits: 10,000 would take minutes.
void CommitDatabaseCommits(benchmark::State& state) {
    const auto count = state.range(0);
    const bool oneTransaction = state.range(1) != 0;
    std::optional<CommitBenchStore> store;
    for (auto _ : state) {
        state.PauseTiming();
        store.reset();
        store.emplace(commitBenchPath("commits.db"));
        const auto key = store->notes->createKey();
        auto& driver = *store->database->commitDatabasing();
        state.ResumeTiming();
        if (oneTransaction) {
            driver.beginTransaction(2);
        }
        Zorun::CommitId head;
        for (std::int64_t i = 0; i < count; ++i) {
            head = store->commitNote(head, key, "note " + std::to_string(i));
        }
        if (oneTransaction) {
            driver.commit();
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(CommitDatabaseCommits)
    ->Args({1000, 1})->Args({10000, 1})->Args({100000, 1})->Args({1000, 0})
    ->Unit(benchmark::kMillisecond)->Iterations(1);

// The bytes of the data of commitNote's commit number i: the opcode count (8), the
// opcode's kind (1), its key (48), the string type (1), the text's length (8) and the
// text "note <i>".
std::size_t commitBenchDataSize(std::int64_t i) {
    std::size_t digits = 1;
    for (std::int64_t rest = i; rest >= 10; rest /= 10) {
        ++digits;
    }
    return 66 + 5 + digits;
}

// Whether commitBenchDataSize gives the size of the data that commitNote stores.
bool commitBenchDataSizeHolds() {
    CommitBenchStore store(commitBenchPath("size.db"));
    const auto key = store.notes->createKey();
    for (const std::int64_t i : {0, 9, 10, 12345, 100000}) {
        const auto id = store.commitNote(Zorun::CommitId(), key, "note " + std::to_string(i));
        if (store.database->commitDatabasing()->commitData(id)->data.size() != commitBenchDataSize(i)) {
            return false;
        }
    }
    return true;
}

// A 40-digit id of the row: the count in order (range(2) 0), or, as commit ids are
// digests, scattered over the key space (range(2) 1) by a 64-bit mix of it.
void commitBenchRowId(std::int64_t i, bool scattered, char (&id)[41]) {
    if (!scattered) {
        std::snprintf(id, sizeof id, "%040llx", static_cast<unsigned long long>(i + 1));
        return;
    }
    std::uint64_t z = static_cast<std::uint64_t>(i + 1) * 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    std::snprintf(id, sizeof id, "%016llx%016llx%08llx", static_cast<unsigned long long>(z),
                  static_cast<unsigned long long>(~z), static_cast<unsigned long long>(z >> 32));
}

// The journal mode, sync level and page cache of a connection, as its pragmas read.
struct CommitBenchConnectionSettings {
    std::string journalMode;
    std::string synchronous;
    std::string cacheSize;
    bool operator==(const CommitBenchConnectionSettings&) const = default;
};

std::string commitBenchPragma(sqlite3* db, const char* pragma) {
    sqlite3_stmt* statement = nullptr;
    std::string value;
    if (sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
        value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    return value;
}

CommitBenchConnectionSettings commitBenchSettings(sqlite3* db) {
    return {commitBenchPragma(db, "PRAGMA journal_mode"), commitBenchPragma(db, "PRAGMA synchronous"),
            commitBenchPragma(db, "PRAGMA cache_size")};
}

// The settings of the commit driver's connection once it writes, as in
// CommitDatabaseCommits: read inside its transaction.
CommitBenchConnectionSettings commitBenchDriverSettings() {
    CommitBenchStore store(commitBenchPath("settings.db"));
    auto& driver = *store.database->commitDatabasing();
    driver.beginTransaction(2);
    auto& connection = *dynamic_cast<Zorun::CommitDatabaseSQLite&>(driver).sqlite();
    const CommitBenchConnectionSettings settings{connection.getPragma("journal_mode").at(0),
                                                 connection.getPragma("synchronous").at(0),
                                                 connection.getPragma("cache_size").at(0)};
    driver.commit();
    return settings;
}

// The same rows (a 40-digit id, parent and target, a timestamp, a label, a type and as
// many bytes of data as the commit of commitNote holds) inserted with one prepared
// statement of SQLite's C API, in the same table of the same kind of file; the ids in
// order or scattered (see commitBenchRowId);
// on a connection with the library's defaults (range(3) 0) or opened as the commit driver
// opens its own (1): its 64 MiB page cache, its busy timeout and the journal mode that
// keeps the journal's file between commits; the run stops if the settings differ from
// the driver's.
void CommitDatabaseCommitsSQLiteRows(benchmark::State& state) {
    const auto count = state.range(0);
    const bool oneTransaction = state.range(1) != 0;
    const bool scattered = state.range(2) != 0;
    const bool driverCache = state.range(3) != 0;
    const auto path = commitBenchPath("rows.db");
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    const auto release = [&] {
        sqlite3_finalize(insert);
        sqlite3_close(db);
        insert = nullptr;
        db = nullptr;
        std::filesystem::remove(path);
        std::filesystem::remove(path.string() + "-journal");
    };
    if (!commitBenchDataSizeHolds()) {
        state.SkipWithError("the rows' data size differs from the commits'");
        return;
    }
    std::optional<CommitBenchConnectionSettings> driverSettings;
    if (driverCache) {
        driverSettings = commitBenchDriverSettings();
    }
    const std::vector<unsigned char> data(commitBenchDataSize(count), 7);
    for (auto _ : state) {
        state.PauseTiming();
        release();
        // Opened as the commit driver opens its own: without the library's per-call lock.
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_exec(db,
                     "CREATE TABLE zl_commit (commit_id TEXT PRIMARY KEY, parent_id TEXT, timestamp REAL, label TEXT, "
                     "type INTEGER, target_id TEXT, data BLOB) STRICT",
                     nullptr, nullptr, nullptr);
        if (driverCache) {
            sqlite3_exec(db, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
            sqlite3_busy_timeout(db, 10000);
            sqlite3_exec(db, "PRAGMA journal_mode=PERSIST", nullptr, nullptr, nullptr);
            if (!(commitBenchSettings(db) == *driverSettings)) {
                state.SkipWithError("the connection's settings differ from the commit driver's");
                break;
            }
        }
        state.ResumeTiming();
        // Prepared inside the timing, as the facade prepares its own on the first commit.
        sqlite3_prepare_v2(db,
                           "INSERT OR IGNORE INTO zl_commit (commit_id, parent_id, timestamp, label, type, target_id, "
                           "data) VALUES (?,?,?,?,?,?,?)",
                           -1, &insert, nullptr);
        if (oneTransaction) {
            sqlite3_exec(db, "BEGIN EXCLUSIVE TRANSACTION", nullptr, nullptr, nullptr);
        }
        std::string parent(40, '0');
        for (std::int64_t i = 0; i < count; ++i) {
            char id[41];
            commitBenchRowId(i, scattered, id);
            sqlite3_bind_text(insert, 1, id, 40, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, parent.data(), 40, SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 3, 1.0e9 + static_cast<double>(i));
            sqlite3_bind_text(insert, 4, "note", 4, SQLITE_STATIC);
            sqlite3_bind_int(insert, 5, 0);
            sqlite3_bind_text(insert, 6, "0000000000000000000000000000000000000000", 40, SQLITE_STATIC);
            sqlite3_bind_blob(insert, 7, data.data(), static_cast<int>(commitBenchDataSize(i)), SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
            parent.assign(id, 40);
        }
        if (oneTransaction) {
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
    }
    release();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(CommitDatabaseCommitsSQLiteRows)
    ->Args({1000, 1, 0, 0})->Args({10000, 1, 0, 0})->Args({100000, 1, 0, 0})->Args({1000, 0, 0, 0})
    ->Args({1000, 1, 1, 0})->Args({10000, 1, 1, 0})->Args({100000, 1, 1, 0})
    ->Args({1000, 1, 1, 1})->Args({10000, 1, 1, 1})->Args({100000, 1, 1, 1})
    ->Unit(benchmark::kMillisecond)->Iterations(1);

// state(head) and one get against the history length: cold through a new facade on the
// file each time, warm through one facade whose caches hold the history.
void CommitDatabaseStateCold(benchmark::State& state) {
    CommitBenchStore store(commitBenchPath("cold.db"));
    const auto head = store.chain(state.range(0));
    const auto key = store.notes->createKey();
    for (auto _ : state) {
        const auto database = Zorun::CommitDatabase::open(store.path, true);
        benchmark::DoNotOptimize(database->state(head)->get(store.notes, key));
    }
}
BENCHMARK(CommitDatabaseStateCold)->RangeMultiplier(4)->Range(1000, 64000)->Unit(benchmark::kMillisecond);

// The key of the get: range(1) 0 a key no commit sets, so that the get looks through
// every commit of the history; 1 a key of the chain, set within its last 16 commits.
void CommitDatabaseStateWarm(benchmark::State& state) {
    CommitBenchStore store(commitBenchPath("warm.db"));
    const auto head = store.chain(state.range(0));
    const auto key = state.range(1) != 0 ? store.keys.front() : store.notes->createKey();
    store.database->state(head);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.database->state(head)->get(store.notes, key));
    }
}
BENCHMARK(CommitDatabaseStateWarm)
    ->ArgsProduct({benchmark::CreateRange(1000, 64000, 4), {0, 1}})
    ->Unit(benchmark::kMillisecond);

// forward() from the root of a chain with a second head, so that it walks the chain.
void CommitDatabaseForwardFromRoot(benchmark::State& state) {
    CommitBenchStore store(commitBenchPath("forward.db"));
    const auto head = store.chain(state.range(0));
    const auto root = *store.database->firstCommitId();
    store.commitNote(Zorun::CommitId(), store.notes->createKey(), "a second root, a second head");
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.database->forward(root));
    }
    benchmark::DoNotOptimize(head);
}
BENCHMARK(CommitDatabaseForwardFromRoot)->RangeMultiplier(2)->Range(500, 4000)->Unit(benchmark::kMillisecond);

}  // namespace
