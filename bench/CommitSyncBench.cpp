/*
 * Builds, once per chain length, a target database file and a source file that extends it, then
 * times two ways of producing an up-to-date or duplicate file. The built files stay cached for the
 * process and are shared by both benchmarks, so the timed loops write only to separate copies. A
 * target synced in place would have nothing left to fetch on the next pass.
 */
#include "core/commits/Zorun_CommitData.h"
#include "core/commits/Zorun_CommitDatabaseSQLite.h"
#include "core/commits/Zorun_CommitHeader.h"
#include "core/commits/Zorun_CommitSynchronizer.h"
#include "core/paths/Zorun_ValueOpcode.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <unistd.h>

// An incremental sync: 10 new commits of the source fetched onto a target file holding
// a chain of n commits, beside a plain copy of the target file through SQLite's backup
// API (what shipping the whole file would cost instead).
namespace {

// The process id in the name keeps concurrent runs out of each other's files.
const std::filesystem::path& benchFolder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("zorun-sync-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// Appends count commits to the chain ending at head, in one transaction; returns the new head.
Zorun::CommitId appendChain(Zorun::CommitDatabaseSQLite& database, Zorun::CommitId head, std::int64_t count,
                            std::int64_t first) {
    const auto codec = Zorun::StreamBinaryCodec::instance();
    // One encoded empty opcode list serves as the data of every commit.
    const Zorun::Blob data = Zorun::ValueOpcode::encode({}, codec);
    database.beginTransaction(0);
    for (std::int64_t i = 0; i < count; ++i) {
        const std::string label = "commit " + std::to_string(first + i);
        // The id is computed from the commit itself, so a draft with an invalid id comes first.
        // The stored commit differs from it only in the id and the last header argument.
        const auto draft = Zorun::CommitData::make(
            Zorun::CommitHeader::make(Zorun::CommitId::invalid(), head, label, 0, Zorun::CommitId::invalid(), 0), data);
        const Zorun::CommitId id = Zorun::CommitData::computeCommitId(*draft, codec);
        // With first 1000 and i 3, the label is "commit 1003" and the last argument 1004.0.
        database.createCommitData(Zorun::CommitData::make(
            Zorun::CommitHeader::make(id, head, label, 0, Zorun::CommitId::invalid(), 1.0 + first + i), data));
        head = id;
    }
    database.commit();
    return head;
}

// The target file of n commits and the source file of the same commits and 10 more,
// made once per size.
struct SyncFiles {
    explicit SyncFiles(std::int64_t n)
        : target(benchFolder() / ("target-" + std::to_string(n) + ".db")),
          source(benchFolder() / ("source-" + std::to_string(n) + ".db")) {
        Zorun::CommitId head;
        {
            // The inner block drops this database handle before the file is copied.
            const auto database = Zorun::CommitDatabaseSQLite::create(target, "");
            head = appendChain(*database, Zorun::CommitId::invalid(), n, 0);
        }
        std::filesystem::copy_file(target, source);
        // Passing n as first continues the numbering: for n = 1000 the added labels run from
        // "commit 1000" to "commit 1009".
        appendChain(*Zorun::CommitDatabaseSQLite::open(source, false), head, 10, n);
    }
    std::filesystem::path target, source;
};

const SyncFiles& filesOf(std::int64_t n) {
    static std::map<std::int64_t, SyncFiles> files;
    // The files are built only when n is not yet in the map. References to map elements stay valid
    // as other sizes are added, so callers may keep theirs.
    return files.try_emplace(n, n).first->second;
}

void CommitSyncTenOntoTarget(benchmark::State& state) {
    const SyncFiles& files = filesOf(state.range(0));
    const auto copy = benchFolder() / "sync-copy.db";
    const auto source = Zorun::CommitDatabaseSQLite::open(files.source, true);
    for (auto _ : state) {
        state.PauseTiming();
        // Restores a target that still lacks the ten commits; copying and opening it stay outside
        // the timing.
        std::filesystem::copy_file(files.target, copy, std::filesystem::copy_options::overwrite_existing);
        const auto target = Zorun::CommitDatabaseSQLite::open(copy, false);
        state.ResumeTiming();
        const auto synchronizer =
            Zorun::CommitSynchronizer::make(source, target, Zorun::CommitSynchronizer::Mode::Fetch, 25000000);
        const auto info = synchronizer->sync(nullptr);
        // Keeps a pass that fetched too little or too much from passing as a valid time.
        if (info.fetch.commits != 10) {
            state.SkipWithError("the sync did not send 10 commits");
        }
    }
}
BENCHMARK(CommitSyncTenOntoTarget)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void CommitSyncBackupCopyOfTarget(benchmark::State& state) {
    const SyncFiles& files = filesOf(state.range(0));
    const auto copy = benchFolder() / "backup-copy.db";
    for (auto _ : state) {
        sqlite3* from = nullptr;
        sqlite3* to = nullptr;
        sqlite3_open_v2(files.target.c_str(), &from, SQLITE_OPEN_READONLY, nullptr);
        std::filesystem::remove(copy);
        sqlite3_open_v2(copy.c_str(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
        // A page count of -1 copies the whole database in one step, and success is then
        // SQLITE_DONE, not SQLITE_OK.
        const int rc = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
        // The backup has to be finished before either connection is closed, since it still uses
        // both.
        sqlite3_backup_finish(backup);
        sqlite3_close(to);
        sqlite3_close(from);
        if (rc != SQLITE_DONE) {
            state.SkipWithError("the backup failed");
        }
    }
}
BENCHMARK(CommitSyncBackupCopyOfTarget)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
