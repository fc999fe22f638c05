#pragma once

#include "core/database/Zorun_Databasing.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Zorun {

class SQLite;
class StreamCodecInstancing;

// The document database driver on one SQLite connection: a file or a private
// in-memory database ("InMemory", documentation "In Memory") with the tables
// zl_metadata, zl_attachment and zl_blob. It holds the codec and the definitions, lets
// createBlob, blobStreamCreate, blobStreamWrite, blobStreamClose, createZeroBlob,
// writeBlob, freezeBlob, delBlob, set and del run only inside a transaction
// (SQLiteErrors code 22), and checks documents against their attachment. Errors of its
// own carry the component "Zorun.DatabaseSQLite"; after close every operation that
// needs the connection throws the closed-database error (code 1) naming itself.
// Every operation but close holds the connection's lock (SQLite::Call) for its whole
// run, so that calls from several threads take turns; close is the connection's (see
// SQLite::close). In a forked child the database is closed.
class DatabaseSQLite final : public Databasing {
    struct Token {};

public:
    // Called by the factories only.
    DatabaseSQLite(Token, std::shared_ptr<SQLite> connection, std::shared_ptr<StreamCodecInstancing> codec,
                   std::shared_ptr<Definitions> definitions) noexcept;

    // A new database file with the "StreamBinary" codec and no user types; an empty
    // documentation stores "not documented.". DatabaseErrors code 0 when anything exists
    // at the path; a failure after the file was made removes it again.
    static std::shared_ptr<DatabaseSQLite> create(const std::filesystem::path& path, const std::string& documentation);
    // A new private in-memory database.
    static std::shared_ptr<DatabaseSQLite> createInMemory();
    // An existing database file: DatabaseErrors code 1 when nothing is at the path,
    // SQLiteTableAttachmentErrors code 0 without the three tables, DatabaseErrors code 20
    // for another version, the metadata errors for missing rows or an unknown codec.
    static std::shared_ptr<DatabaseSQLite> open(const std::filesystem::path& path, bool readOnly);
    // Whether a file exists at the path and holds the three tables.
    static bool isCompatible(const std::filesystem::path& path);

    // The connection.
    const std::shared_ptr<SQLite>& sqlite() const noexcept { return connection_; }
    CallLock& callLock() noexcept override;

    void close() override;
    bool isClosed() override;
    void beginTransaction(std::int32_t mode) override;
    // SQLiteErrors code 21 when no transaction is open.
    void commit() override;
    void rollback() override;
    bool inTransaction() override;
    std::int64_t dataVersion() override;
    std::filesystem::path path() override;
    std::string codecName() override;
    UUId uuid() override;
    std::string documentation() override;
    std::shared_ptr<Definitions> definitions() override;
    // SQLiteErrors code 20 while a transaction is open; rolls back and keeps the held
    // definitions when a step fails.
    DefinitionsExtendInfo extendDefinitions(const std::shared_ptr<Definitions>& definitions) override;
    std::string definitionsHexDigest() override;

    std::shared_ptr<BlobStatistics> blobStatistics() override;
    std::set<BlobId> blobIds() override;
    std::shared_ptr<BlobInfo> blobInfo(const BlobId& blobId) override;
    std::vector<std::shared_ptr<BlobInfo>> blobInfos(const std::set<BlobId>& blobIds) override;
    std::optional<Blob> blob(const BlobId& blobId) override;
    void blobRead(std::int64_t rowId, std::uint8_t* destination, std::uint64_t size) override;
    BlobId createBlob(const BlobLayout& blobLayout, const Blob& blob) override;
    UUId blobStreamCreate(const BlobLayout& blobLayout, std::uint64_t size) override;
    void blobStreamWrite(const UUId& streamId, const std::uint8_t* bytes, std::uint64_t count,
                         std::uint64_t offset) override;
    void blobStreamClose(const UUId& streamId, const BlobId& blobId) override;
    void blobStreamDelete(const UUId& streamId) override;
    // SQLiteBlobErrors code 2 for the invalid blob id.
    bool createZeroBlob(const BlobId& blobId, const BlobLayout& blobLayout, std::uint64_t size) override;
    void writeBlob(const BlobId& blobId, const std::uint8_t* bytes, std::uint64_t count,
                   std::uint64_t offset) override;
    // SQLiteBlobErrors code 2 for the invalid blob id.
    bool freezeBlob(const BlobId& blobId) override;
    void readBlob(const BlobId& blobId, std::uint8_t* destination, std::uint64_t size, std::uint64_t offset) override;
    bool delBlob(const BlobId& blobId) override;

    // The document operations check, in order: the transaction (set, del); a null
    // attachment or key, then value (ContainerErrors code 0); the attachment registered
    // (TypeErrors code 85); the key's and the value's types (TypeErrors code 110); the
    // key's instance id not nil (KeyErrors code 10); for set, every blob the value uses
    // stored and frozen (DatabaseErrors code 11).
    std::shared_ptr<ValueSet> keys(const std::shared_ptr<Attachment>& attachment) override;
    bool has(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key) override;
    std::shared_ptr<ValueOptional> get(const std::shared_ptr<Attachment>& attachment,
                                       const std::shared_ptr<ValueKey>& key) override;
    bool set(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
             const std::shared_ptr<Value>& value) override;
    bool del(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key) override;

private:
    static std::shared_ptr<DatabaseSQLite> createOn(const std::shared_ptr<SQLite>& connection, bool inMemory,
                                                    const std::string& documentation);
    // The closed-database error, then the code 22 error, naming the operation.
    void requireTransaction(const std::string& operation) const;
    // The checks shared by has, get, set and del, after the transaction test.
    void checkDocumentKey(const std::string& operation, const std::shared_ptr<Attachment>& attachment,
                          const std::shared_ptr<ValueKey>& key, const std::shared_ptr<Value>* value) const;

    const std::shared_ptr<SQLite> connection_;
    const std::shared_ptr<StreamCodecInstancing> codec_;
    std::shared_ptr<Definitions> definitions_;
};

}  // namespace Zorun
