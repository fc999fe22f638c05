#pragma once

#include "core/blobs/Zorun_BlobInfo.h"
#include "core/blobs/Zorun_BlobLayout.h"
#include "core/blobs/Zorun_BlobStatistics.h"
#include "core/foundation/Zorun_Blob.h"
#include "core/foundation/Zorun_BlobId.h"
#include "core/foundation/Zorun_CallLock.h"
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

class Attachment;
class Value;
class ValueKey;
class ValueOptional;
class ValueSet;

// The driver of a document database: its connection, transactions, metadata, blobs and
// documents. One transaction at a time, in mode 0 deferred, 1 immediate or 2 exclusive.
// Blob queries see only frozen blobs. Every failure is a Zorun::Error of the driver or
// of the layers below; after one the driver stays usable and an open transaction stays
// open. Each operation holds the driver's callLock(), so threads take turns on one
// driver.
class Databasing {
public:
    virtual ~Databasing() = default;

    // The lock of what the driver's calls share (its SQLite connection, its connection
    // to the peer): each of its operations holds it, and so does each operation of the
    // facade over it.
    virtual CallLock& callLock() noexcept = 0;

    // Releases the connection; again, nothing.
    virtual void close() = 0;
    virtual bool isClosed() = 0;

    // Starts a transaction in the mode.
    virtual void beginTransaction(std::int32_t mode) = 0;
    // Ends the transaction keeping its changes.
    virtual void commit() = 0;
    // Ends the transaction dropping its changes.
    virtual void rollback() = 0;
    virtual bool inTransaction() = 0;

    // A number that changes when another connection has committed to the same file.
    virtual std::int64_t dataVersion() = 0;
    // The file's path, "InMemory" for an in-memory database.
    virtual std::filesystem::path path() = 0;
    // The stored "CodecName", "UUID" and "Documentation" metadata.
    virtual std::string codecName() = 0;
    virtual UUId uuid() = 0;
    virtual std::string documentation() = 0;
    // The definitions the database knows, shared.
    virtual std::shared_ptr<Definitions> definitions() = 0;
    // Merges the definitions into the stored ones in a transaction of its own (refused
    // while one is open) and returns what was added.
    virtual DefinitionsExtendInfo extendDefinitions(const std::shared_ptr<Definitions>& definitions) = 0;
    // The hexdigest of definitions().
    virtual std::string definitionsHexDigest() = 0;

    virtual std::shared_ptr<BlobStatistics> blobStatistics() = 0;
    virtual std::set<BlobId> blobIds() = 0;
    // Null when the blob is not stored.
    virtual std::shared_ptr<BlobInfo> blobInfo(const BlobId& blobId) = 0;
    // The records of the stored ids only.
    virtual std::vector<std::shared_ptr<BlobInfo>> blobInfos(const std::set<BlobId>& blobIds) = 0;
    // Nothing when the blob is not stored.
    virtual std::optional<Blob> blob(const BlobId& blobId) = 0;
    // Copies the whole data of the blob row into the destination of size bytes.
    virtual void blobRead(std::int64_t rowId, std::uint8_t* destination, std::uint64_t size) = 0;
    // Stores the blob under BlobId::fromContent unless it is stored; returns the id.
    virtual BlobId createBlob(const BlobLayout& blobLayout, const Blob& blob) = 0;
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
    // Whether a blob was deleted.
    virtual bool delBlob(const BlobId& blobId) = 0;

    // A set of the attachment's keys type, one key per stored document.
    virtual std::shared_ptr<ValueSet> keys(const std::shared_ptr<Attachment>& attachment) = 0;
    virtual bool has(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key) = 0;
    // An optional of the attachment's optional document type, nil when none is stored.
    virtual std::shared_ptr<ValueOptional> get(const std::shared_ptr<Attachment>& attachment,
                                               const std::shared_ptr<ValueKey>& key) = 0;
    // Stores the document, replacing one stored for the key; true when written.
    virtual bool set(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                     const std::shared_ptr<Value>& value) = 0;
    // Whether a document was deleted.
    virtual bool del(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key) = 0;
};

}  // namespace Zorun
