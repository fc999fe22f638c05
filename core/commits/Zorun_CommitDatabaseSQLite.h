#pragma once

#include "core/commits/Zorun_CommitDatabasing.h"
#include "core/commits/Zorun_SQLiteCommitGraphIndex.h"
#include "core/commits/Zorun_SQLiteCommitReadCache.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace Zorun {

class SQLite;
class StreamCodecInstancing;

// The commit database driver on one SQLite connection: a file or a private in-memory
// database ("InMemory", documentation "In Memory") with the tables zl_metadata, zl_blob
// and zl_commit. It keeps only what it can tell is still current (the graph index and
// the read cache, which follow the connection's change marker); every other operation
// reads the file. Only extendDefinitions and createBlobs run a transaction of their
// own, and both refuse while the caller has one open (SQLiteErrors code 20). Errors of
// its own carry the component "Zorun.CommitDatabaseSQLite"; after close every operation
// but path, close and isClosed throws the SQLite layer's closed-database error.
// Every operation but close holds the connection's lock (SQLite::Call) for its whole
// run, so that calls from several threads take turns; close is the connection's (see
// SQLite::close). In a forked child the database is closed.
class CommitDatabaseSQLite final : public CommitDatabasing {
    struct Token {};

public:
    // Called by the factories only.
    CommitDatabaseSQLite(Token, std::shared_ptr<SQLite> connection,
                         std::shared_ptr<StreamCodecInstancing> codec) noexcept;

    // A new database file with the "StreamBinary" codec, empty definitions, no commit and
    // no blob; an empty documentation stores "not documented.". DatabaseErrors code 0
    // when anything exists at the path; a failure after the file was made removes it.
    static std::shared_ptr<CommitDatabaseSQLite> create(const std::filesystem::path& path,
                                                        const std::string& documentation);
    // A new private in-memory database, living as long as the driver.
    static std::shared_ptr<CommitDatabaseSQLite> createInMemory();
    // An existing database file: DatabaseErrors code 1 when nothing is at the path,
    // SQLiteCommitErrors code 0 without the three tables, DatabaseErrors code 20 for
    // another version, the metadata errors for a missing row or an unknown codec.
    static std::shared_ptr<CommitDatabaseSQLite> open(const std::filesystem::path& path, bool readOnly);
    // Whether an SQLite file is at the path and holds the three tables, looked at through
    // a connection of the mode: one that may write first rolls back the journal of a
    // writer killed during a transaction; the SQLite layer's error for such a file that
    // cannot be opened (a read-only look at a file with that journal: "attempt to write
    // a readonly database").
    static bool isCompatible(const std::filesystem::path& path, bool readOnly = true);
    // The blob ids the opcodes of the record use, decoded with the stored codec and
    // definitions; the decoder's errors pass through.
    std::set<BlobId> collectCommitBlobIds(const CommitData& record);
    // The driver's own connection.
    const std::shared_ptr<SQLite>& sqlite() const noexcept { return connection_; }
    CallLock& callLock() noexcept override;

    void close() override;
    bool isClosed() override;
    void beginTransaction(std::int32_t mode) override;
    void commit() override;
    void rollback() override;
    bool inTransaction() override;
    std::int64_t dataVersion() override;
    std::filesystem::path path() override;
    std::string codecName() override;
    UUId uuid() override;
    std::string documentation() override;
    DefinitionsConst definitions() override;
    // SQLiteErrors code 20 while a transaction is open; rolls back what it began when a
    // step fails.
    DefinitionsExtendInfo extendDefinitions(const DefinitionsConst& other) override;
    std::string definitionsHexDigest() override;
    // Whether definitionsHexDigest would answer the hexdigest, without a copy of it.
    bool definitionsHexDigestIs(const std::string& hexdigest);

    std::shared_ptr<BlobStatistics> blobStatistics() override;
    std::set<BlobId> blobIds() override;
    std::shared_ptr<BlobInfo> blobInfo(const BlobId& blobId) override;
    std::vector<std::shared_ptr<BlobInfo>> blobInfos(const std::set<BlobId>& blobIds) override;
    std::optional<Blob> blob(const BlobId& blobId) override;
    void blobRead(std::int64_t rowId, std::uint8_t* destination, std::uint64_t size) override;
    bool createBlob(const BlobId& blobId, const BlobLayout& blobLayout, const Blob& blob) override;
    UUId blobStreamCreate(const BlobLayout& blobLayout, std::uint64_t size) override;
    void blobStreamWrite(const UUId& streamId, const std::uint8_t* bytes, std::uint64_t count,
                         std::uint64_t offset) override;
    void blobStreamClose(const UUId& streamId, const BlobId& blobId) override;
    void blobStreamDelete(const UUId& streamId) override;
    bool createZeroBlob(const BlobId& blobId, const BlobLayout& blobLayout, std::uint64_t size) override;
    void writeBlob(const BlobId& blobId, const std::uint8_t* bytes, std::uint64_t count,
                   std::uint64_t offset) override;
    bool freezeBlob(const BlobId& blobId) override;
    void readBlob(const BlobId& blobId, std::uint8_t* destination, std::uint64_t size, std::uint64_t offset) override;
    std::set<BlobId> unknownBlobIds(const std::set<BlobId>& blobIds) override;
    std::vector<std::shared_ptr<BlobData>> blobDatas(const std::set<BlobId>& blobIds) override;
    // SQLiteErrors code 20 while a transaction is open, which stays open and unchanged;
    // rolls back what it began when a step fails.
    std::set<BlobId> createBlobs(const std::vector<std::shared_ptr<BlobData>>& blobDatas) override;

    std::set<CommitId> commitIds() override;
    std::set<CommitId> headCommitIds() override;
    std::set<CommitId> childrenCommitIds(const CommitId& commitId) override;
    std::set<CommitId> nephewCommitIds(const CommitId& commitId) override;
    std::optional<CommitId> firstCommitId() override;
    std::optional<CommitId> lastCommitId() override;
    bool commitExists(const CommitId& commitId) override;
    std::shared_ptr<CommitHeader> commitHeader(const CommitId& commitId) override;
    bool createCommitData(const std::shared_ptr<CommitData>& commitData) override;
    // The same for the record of the header and the data.
    bool createCommitData(const CommitHeader& header, const Blob& data);
    std::shared_ptr<CommitData> commitData(const CommitId& commitId) override;
    // The record of the commit and those stored before it, latest first, at most limit
    // of them, from one statement; empty when the commit is not stored.
    std::vector<std::shared_ptr<CommitData>> commitDatasFrom(const CommitId& commitId, std::size_t limit);
    std::vector<std::shared_ptr<CommitData>> commitDatas(const std::set<CommitId>& commitIds) override;
    std::vector<std::shared_ptr<CommitData>> commitDatas() override;
    void deleteCommit(const CommitId& commitId) override;
    // Opens no transaction: each deletion commits by itself unless the caller has one
    // open. When the first commit uses no blob every blob stays; blobs not frozen stay.
    void resetCommits() override;
    std::shared_ptr<CommitSyncData> syncData(const std::set<CommitId>& commitIds) override;

private:
    static std::shared_ptr<CommitDatabaseSQLite> createOn(const std::shared_ptr<SQLite>& connection, bool inMemory,
                                                          const std::string& documentation);
    // Runs the work in an exclusive or deferred transaction of its own, refused with
    // SQLiteErrors code 20 (naming the operation) while one is open; rolls back and
    // throws again when the work fails.
    template <typename Work>
    auto inOwnTransaction(const std::string& operation, std::int32_t mode, Work&& work);

    const std::shared_ptr<SQLite> connection_;
    const std::shared_ptr<StreamCodecInstancing> codec_;
    // Answers childrenCommitIds and nephewCommitIds without a scan per call.
    SQLiteCommitGraphIndex graphIndex_;
    // Answers the definitions hexdigest, the heads and the existence of recent commits, read on
    // every commit, without a look-up each time.
    SQLiteCommitReadCache readCache_;
};

}  // namespace Zorun
