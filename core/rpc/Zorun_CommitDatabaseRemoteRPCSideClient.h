#pragma once

#include "core/commits/Zorun_CommitDatabasing.h"
#include "core/foundation/Zorun_Socket.h"
#include "core/rpc/Zorun_RPCConnection.h"

#include <cstdint>
#include <memory>

namespace Zorun {

// The client end of "RemoteCommitDatabasing": a commit-database driver that keeps
// nothing itself; every operation but close and isClosed is one request and one reply
// exchanged with a commit-database server over a connected socket. A server-side
// failure arrives as the server's own Zorun::Error; a closed connection makes the
// operations from dataVersion on throw CommitDatabasingErrors code 0 before sending, and
// the same when a close on another thread ends one of them while it waits on the
// server (or in a process forked after connecting). Each operation is one exchange,
// which holds the connection's lock.
class CommitDatabaseRemoteRPCSideClient : public CommitDatabasing {
public:
    // Builds a protocol and a connection over the socket; sends nothing.
    static std::shared_ptr<CommitDatabaseRemoteRPCSideClient> make(std::shared_ptr<Socket> socket);

    explicit CommitDatabaseRemoteRPCSideClient(std::shared_ptr<Socket> socket);

    CallLock& callLock() noexcept override { return connection_->callLock(); }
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
    DefinitionsExtendInfo extendDefinitions(const DefinitionsConst& other) override;
    std::string definitionsHexDigest() override;
    std::shared_ptr<BlobStatistics> blobStatistics() override;
    std::set<BlobId> blobIds() override;
    std::shared_ptr<BlobInfo> blobInfo(const BlobId& blobId) override;
    std::vector<std::shared_ptr<BlobInfo>> blobInfos(const std::set<BlobId>& blobIds) override;
    std::optional<Blob> blob(const BlobId& blobId) override;
    // Fills the buffer when the reply holds exactly size bytes; otherwise throws
    // SQLiteErrors code 40 and leaves the buffer as it was.
    void blobRead(std::int64_t rowId, std::uint8_t* destination, std::uint64_t size) override;
    bool createBlob(const BlobId& blobId, const BlobLayout& blobLayout, const Blob& blob) override;
    UUId blobStreamCreate(const BlobLayout& blobLayout, std::uint64_t size) override;
    void blobStreamWrite(const UUId& streamId, const std::uint8_t* bytes, std::uint64_t count,
                         std::uint64_t offset) override;
    void blobStreamClose(const UUId& streamId, const BlobId& blobId) override;
    void blobStreamDelete(const UUId& streamId) override;
    bool createZeroBlob(const BlobId& blobId, const BlobLayout& blobLayout, std::uint64_t size) override;
    void writeBlob(const BlobId& blobId, const std::uint8_t* bytes, std::uint64_t count, std::uint64_t offset) override;
    bool freezeBlob(const BlobId& blobId) override;
    // Fills the buffer when the reply holds exactly size bytes; otherwise throws
    // SQLiteBlobErrors code 10 and leaves the buffer as it was.
    void readBlob(const BlobId& blobId, std::uint8_t* destination, std::uint64_t size, std::uint64_t offset) override;
    std::set<BlobId> unknownBlobIds(const std::set<BlobId>& blobIds) override;
    std::vector<std::shared_ptr<BlobData>> blobDatas(const std::set<BlobId>& blobIds) override;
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
    std::shared_ptr<CommitData> commitData(const CommitId& commitId) override;
    std::vector<std::shared_ptr<CommitData>> commitDatas(const std::set<CommitId>& commitIds) override;
    std::vector<std::shared_ptr<CommitData>> commitDatas() override;
    void deleteCommit(const CommitId& commitId) override;
    void resetCommits() override;
    std::shared_ptr<CommitSyncData> syncData(const std::set<CommitId>& commitIds) override;

    // The time of one empty exchange, in milliseconds with microsecond resolution.
    double ping();
    // Megabytes (10^6 bytes) per second of an upload of size megabytes of zero bytes.
    double uploadSpeed(std::uint64_t size);
    // Megabytes per second of a download of size megabytes (the request carries as many).
    double downloadSpeed(std::uint64_t size);

private:
    // The exchange of one request; the closed test first when checked is set.
    std::shared_ptr<RPCPacket> call(const RPCPacket& request, bool checked = true);

    std::shared_ptr<RPCConnection> connection_;
};

}  // namespace Zorun
