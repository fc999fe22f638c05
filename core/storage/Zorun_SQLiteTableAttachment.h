#pragma once

#include "core/foundation/Zorun_Blob.h"
#include "core/foundation/Zorun_UUId.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Zorun {

class SQLite;

// The table zl_attachment of the documents of a database file: one row per attachment
// runtime id and key, whose data cell holds the encoded document. Stateless: every
// operation takes the connection and prepares its statement itself; all but rowId and
// hasTables first throw databaseClosed (component "Zorun.SQLiteTableAttachment").
class SQLiteTableAttachment {
public:
    // A key as storage and the wire carry it: the instance id, then the runtime id of
    // the instance's concept.
    struct Key {
        UUId instanceId;
        UUId conceptRuntimeId;
    };

    SQLiteTableAttachment() = delete;

    // Creates the table when it does not exist.
    static void createTable(const std::shared_ptr<SQLite>& connection);
    // Whether the tables zl_attachment, zl_blob and zl_metadata all exist.
    static bool hasTables(const std::shared_ptr<SQLite>& connection);
    // The keys of the attachment's documents, in the order the query yields them.
    static std::vector<Key> keys(const std::shared_ptr<SQLite>& connection, const UUId& attachmentRuntimeId);
    static bool has(const std::shared_ptr<SQLite>& connection, const UUId& attachmentRuntimeId, const Key& key);
    // The stored bytes, or nothing.
    static std::optional<Blob> get(const std::shared_ptr<SQLite>& connection, const UUId& attachmentRuntimeId,
                                   const Key& key);
    // Stores the bytes, replacing a document stored for the key; true when written.
    // SQLiteErrors blobSizeMismatch (code 40) when the reserved cell has another size.
    static bool set(const std::shared_ptr<SQLite>& connection, const UUId& attachmentRuntimeId, const Key& key,
                    const Blob& document);
    // Deletes the document; true when a row went.
    static bool del(const std::shared_ptr<SQLite>& connection, const UUId& attachmentRuntimeId, const Key& key);
    // The rowid of the document, or nothing.
    static std::optional<std::int64_t> rowId(const std::shared_ptr<SQLite>& connection,
                                             const UUId& attachmentRuntimeId, const Key& key);
};

}  // namespace Zorun
