#pragma once

#include "core/foundation/Zorun_Blob.h"

#include <memory>
#include <optional>
#include <set>
#include <string>

namespace Zorun {

class SQLite;

// The table zl_metadata of named byte values that describes a database file. Stateless:
// every operation takes the connection, prepares its statements itself and first throws
// databaseClosed (component "Zorun.SQliteTableMetadata") naming itself on a closed one.
class SQliteTableMetadata {
public:
    SQliteTableMetadata() = delete;

    // Creates the table when it does not exist.
    static void createTable(const std::shared_ptr<SQLite>& connection);
    // Every identifier.
    static std::set<std::string> ids(const std::shared_ptr<SQLite>& connection);
    // Whether a row has the identifier.
    static bool has(const std::shared_ptr<SQLite>& connection, const std::string& identifier);
    // Stores the data under the identifier, replacing a value stored before; the
    // SQLiteErrors blobSizeMismatch (code 40) when the reserved cell has another size.
    static void set(const std::shared_ptr<SQLite>& connection, const std::string& identifier, const Blob& data);
    // The data of the identifier, or nothing.
    static std::optional<Blob> get(const std::shared_ptr<SQLite>& connection, const std::string& identifier);
    // Deletes the row of the identifier, if any.
    static void del(const std::shared_ptr<SQLite>& connection, const std::string& identifier);
};

}  // namespace Zorun
