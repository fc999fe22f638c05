#pragma once

#include "core/blobs/Zorun_BlobData.h"
#include "core/blobs/Zorun_BlobInfo.h"
#include "core/blobs/Zorun_BlobLayout.h"
#include "core/blobs/Zorun_BlobStatistics.h"
#include "core/commits/Zorun_CommitData.h"
#include "core/commits/Zorun_CommitHeader.h"
#include "core/commits/Zorun_CommitSyncData.h"
#include "core/foundation/Zorun_Blob.h"
#include "core/foundation/Zorun_BlobId.h"
#include "core/foundation/Zorun_CallLock.h"
#include "core/foundation/Zorun_CommitId.h"
#include "core/foundation/Zorun_UUId.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/registry/Zorun_DefinitionsExtendInfo.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Zorun {

// The driver of a commit database: its connection, transactions, metadata, blobs and
// commit records. It stores and returns records unchanged and checks nothing about the
// commit graph. Id sets are walked in ascending order of their 20 bytes; an absent
// record is null, an absent id or blob an empty optional. Blob queries see frozen
// blobs only. Every failure is a Zorun::Error; an open transaction stays open after one
// (except where an operation runs a transaction of its own). Each operation holds the
// driver's callLock(), so threads take turns on one driver.
class CommitDatabasing {
public:
    virtual ~CommitDatabasing() = default;

    // The lock of what the driver's calls share (its SQLite connection, its connection
    // to the peer): each of its operations holds it, and so does each operation of the
    // facade over it.
    virtual CallLock& callLock() noexcept = 0;

    // Releases the connection; again, nothing.
    virtual void close() = 0;
    virtual bool isClosed() = 0;

    // Starts a transaction: 0 deferred, 1 immediate, 2 exclusive; any other mode does nothing.
    virtual void beginTransaction(std::int32_t mode) = 0;
    // Ends the transaction keeping its changes.
    virtual void commit() = 0;
    // Ends the transaction dropping its changes.
    virtual void rollback() = 0;
    virtual bool inTransaction() = 0;
    // A marker that changes when the database changes: another connection committed to
    // the same file, or this connection wrote to it.
    virtual std::int64_t dataVersion() = 0;
    // The file's path, "InMemory" for an in-memory database.
    virtual std::filesystem::path path() = 0;
    // The stored "CodecName", "UUID" and "Documentation" metadata.
    virtual std::string codecName() = 0;
    virtual UUId uuid() = 0;
    virtual std::string documentation() = 0;
    // The stored definitions, decoded with the database codec.
    virtual DefinitionsConst definitions() = 0;
    // Adds the types of other that the stored definitions lack, in a transaction of its
    // own (refused while one is open), and returns what was added.
    virtual DefinitionsExtendInfo extendDefinitions(const DefinitionsConst& other) = 0;
    // The stored "DefinitionsHexDigest".
    virtual std::string definitionsHexDigest() = 0;

    virtual std::shared_ptr<BlobStatistics> blobStatistics() = 0;
    virtual std::set<BlobId> blobIds() = 0;
    // Null when the blob is not stored.
    virtual std::shared_ptr<BlobInfo> blobInfo(const BlobId& blobId) = 0;
    // The records of the stored ids only, ascending.
    virtual std::vector<std::shared_ptr<BlobInfo>> blobInfos(const std::set<BlobId>& blobIds) = 0;
    // Nothing when the blob is not stored.
    virtual std::optional<Blob> blob(const BlobId& blobId) = 0;
    // Copies the whole data of the blob row (the row id of a BlobInfo) into the
    // destination of size bytes.
    virtual void blobRead(std::int64_t rowId, std::uint8_t* destination, std::uint64_t size) = 0;
    // Stores the bytes under the caller's id; false when a blob of that id is stored.
    virtual bool createBlob(const BlobId& blobId, const BlobLayout& blobLayout, const Blob& blob) = 0;
    // Reserves a stream of that size; returns its id.
    virtual UUId blobStreamCreate(const BlobLayout& blobLayout, std::uint64_t size) = 0;
    virtual void blobStreamWrite(const UUId& streamId, const std::uint8_t* bytes, std::uint64_t count,
                                 std::uint64_t offset) = 0;
    // Turns the stream into the blob of the id.
    virtual void blobStreamClose(const UUId& streamId, const BlobId& blobId) = 0;
    // Drops the stream.
    virtual void blobStreamDelete(const UUId& streamId) = 0;
    // Reserves a zero-filled blob that is not frozen; whether it was reserved.
    virtual bool createZeroBlob(const BlobId& blobId, const BlobLayout& blobLayout, std::uint64_t size) = 0;
    virtual void writeBlob(const BlobId& blobId, const std::uint8_t* bytes, std::uint64_t count,
                           std::uint64_t offset) = 0;
    // Freezes the blob; whether a row changed.
    virtual bool freezeBlob(const BlobId& blobId) = 0;
    // Copies size bytes of a frozen blob from offset on into the destination.
    virtual void readBlob(const BlobId& blobId, std::uint8_t* destination, std::uint64_t size,
                          std::uint64_t offset) = 0;
    // The members of the set that are not stored (frozen).
    virtual std::set<BlobId> unknownBlobIds(const std::set<BlobId>& blobIds) = 0;
    // The records of the ids found, ascending.
    virtual std::vector<std::shared_ptr<BlobData>> blobDatas(const std::set<BlobId>& blobIds) = 0;
    // Stores every record in one transaction of its own; the ids newly stored.
    virtual std::set<BlobId> createBlobs(const std::vector<std::shared_ptr<BlobData>>& blobDatas) = 0;

    // Every stored commit id.
    virtual std::set<CommitId> commitIds() = 0;
    // The stored commits that are neither a stored commit's parent nor a stored Merge
    // commit's target.
    virtual std::set<CommitId> headCommitIds() = 0;
    // The commits made on the commit.
    virtual std::set<CommitId> childrenCommitIds(const CommitId& commitId) = 0;
    // The Merge commits that target the commit.
    virtual std::set<CommitId> nephewCommitIds(const CommitId& commitId) = 0;
    // The commit of the first row ever stored, unless that row was deleted.
    virtual std::optional<CommitId> firstCommitId() = 0;
    // The commit of the greatest timestamp, the later stored on a tie.
    virtual std::optional<CommitId> lastCommitId() = 0;
    virtual bool commitExists(const CommitId& commitId) = 0;
    // Null when the commit is not stored.
    virtual std::shared_ptr<CommitHeader> commitHeader(const CommitId& commitId) = 0;
    // Stores the record unchanged; false, changing nothing, when its id is stored.
    virtual bool createCommitData(const std::shared_ptr<CommitData>& commitData) = 0;
    // Null when the commit is not stored.
    virtual std::shared_ptr<CommitData> commitData(const CommitId& commitId) = 0;
    // The records of the stored ids, ascending; the others are skipped.
    virtual std::vector<std::shared_ptr<CommitData>> commitDatas(const std::set<CommitId>& commitIds) = 0;
    // Every stored record, in storage order.
    virtual std::vector<std::shared_ptr<CommitData>> commitDatas() = 0;
    // Removes the commit's row whether or not others refer to it; blobs stay.
    virtual void deleteCommit(const CommitId& commitId) = 0;
    // Deletes every commit but the first, and the stored blobs the first does not use.
    virtual void resetCommits() = 0;
    // The codec name, the definitions hexdigest and commitDatas (commitIds).
    virtual std::shared_ptr<CommitSyncData> syncData(const std::set<CommitId>& commitIds) = 0;
};

}  // namespace Zorun
