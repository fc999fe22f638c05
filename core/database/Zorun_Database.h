#pragma once

#include "core/attachments/Zorun_AttachmentGetting.h"
#include "core/blobs/Zorun_BlobGetting.h"
#include "core/database/Zorun_Databasing.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Zorun {

class BlobStream;

// The object through which programs use a document database: it holds one driver and
// forwards to it, and is a read-only document source and blob source. Its blob streams
// compute the blob id over the bytes as they pass and drop the driver's stream when an
// append or the close fails. It adds no errors of its own. Threads may share it: each
// operation holds the driver's lock (Databasing::callLock) for its whole run, a blob
// stream's steps included, and a thread that finds it held waits for it (the lock's
// own errors, WaitInterrupted and the reentrant call, pass through); close and
// isClosed alone take no lock, so that a close from another thread never waits for a
// call in progress, which ends with the driver's closed error.
class Database final : public AttachmentGetting, public BlobGetting {
    struct Token {};

public:
    // Called by make only.
    Database(Token, std::shared_ptr<Databasing> driver) noexcept : driver_(std::move(driver)) {}

    // The facade over the driver.
    static std::shared_ptr<Database> make(std::shared_ptr<Databasing> driver);
    // Over a new in-memory SQLite database.
    static std::shared_ptr<Database> createInMemory();
    // Over a new SQLite database file (DatabaseSQLite::create).
    static std::shared_ptr<Database> create(const std::filesystem::path& path, const std::string& documentation);
    // Over an existing SQLite database file (DatabaseSQLite::open).
    static std::shared_ptr<Database> open(const std::filesystem::path& path, bool readOnly);
    // Whether the file holds the tables of a document database.
    static bool isCompatible(const std::filesystem::path& path);
    // Over the named database of a database server, reached over TCP or at a local
    // socket (DatabaseRemote::connect, connectLocal).
    static std::shared_ptr<Database> connect(const std::string& database, const std::string& host,
                                             const std::string& service = DefaultService);
    static std::shared_ptr<Database> connectLocal(const std::string& database,
                                                  const std::filesystem::path& socketPath);
    // The names of the databases that a server offers (DatabaseRemote::databases).
    static std::vector<std::string> databases(const std::string& host, const std::string& service = DefaultService);
    static std::vector<std::string> databasesLocal(const std::filesystem::path& socketPath);

    // The service of a database server when none is given: "54322".
    static const std::string DefaultService;

    // The driver itself.
    const std::shared_ptr<Databasing>& databasing() const noexcept { return driver_; }
    // Whether the driver's path is "InMemory".
    bool inMemory() const;

    DefinitionsConst definitions() const override;
    std::shared_ptr<ValueSet> keys(const std::shared_ptr<Attachment>& attachment) const override;
    bool has(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key) const override;
    std::shared_ptr<ValueOptional> get(const std::shared_ptr<Attachment>& attachment,
                                       const std::shared_ptr<ValueKey>& key) const override;

    std::shared_ptr<BlobStatistics> blobStatistics() override;
    std::set<BlobId> blobIds() override;
    std::shared_ptr<BlobInfo> blobInfo(const BlobId& blobId) override;
    std::vector<std::shared_ptr<BlobInfo>> blobInfos(const std::set<BlobId>& blobIds) override;
    std::optional<Blob> blob(const BlobId& blobId) override;
    void blobRead(std::int64_t rowId, std::uint8_t* destination, std::uint64_t size) override;

    void close();
    bool isClosed();
    void beginTransaction(std::int32_t mode);
    void commit();
    void rollback();
    bool inTransaction();
    std::filesystem::path path();
    std::string codecName();
    UUId uuid();
    std::string documentation();
    DefinitionsExtendInfo extendDefinitions(const std::shared_ptr<Definitions>& definitions);
    std::string definitionsHexDigest();
    BlobId createBlob(const BlobLayout& blobLayout, const Blob& blob);
    void readBlob(const BlobId& blobId, std::uint8_t* destination, std::uint64_t size, std::uint64_t offset);
    bool delBlob(const BlobId& blobId);
    bool set(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
             const std::shared_ptr<Value>& value);
    bool del(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key);

    // A driver stream of that layout and size paired with a hashing BlobStream.
    std::shared_ptr<BlobStream> blobStreamCreate(const BlobLayout& blobLayout, std::uint64_t size);
    // Writes the bytes at the stream's offset, then feeds them to the stream; on a
    // failure the driver's stream is deleted and the failure propagates.
    void blobStreamAppend(const std::shared_ptr<BlobStream>& stream, const std::uint8_t* bytes, std::uint64_t count);
    // Closes the stream (BlobStreamErrors code 2 while bytes are missing) and turns the
    // driver's stream into the blob of the content's id, which it returns; on a failure
    // the driver's stream is deleted and the failure propagates.
    BlobId blobStreamClose(const std::shared_ptr<BlobStream>& stream);

private:
    const std::shared_ptr<Databasing> driver_;
};

}  // namespace Zorun
