#pragma once

#include "core/foundation/Zorun_Blob.h"
#include "core/foundation/Zorun_UUId.h"
#include "core/registry/Zorun_Definitions.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Zorun {

class SQLite;
class StreamCodecInstancing;

// The meaning of the metadata rows of a database file: "CodecName", "Definitions",
// "DefinitionsHexDigest", "Documentation", "UUID" and "Version". A row that must be read
// and is missing throws SQLiteTableMetadataErrors code 0 (component "Zorun.SQLiteHelper").
class SQLiteHelper {
public:
    SQLiteHelper() = delete;

    // The format version of the files: "1.2".
    static const std::string& formatVersion();

    // Writes the six rows of a new database; an empty documentation stores
    // "not documented.". Opens no transaction of its own.
    static void initialize(const std::shared_ptr<SQLite>& connection, const DefinitionsConst& definitions,
                           const std::string& documentation, const std::shared_ptr<StreamCodecInstancing>& codec);
    // The bytes of a row that must exist.
    static Blob metadata(const std::shared_ptr<SQLite>& connection, const std::string& identifier);
    static std::string codecName(const std::shared_ptr<SQLite>& connection);
    static std::string definitionsHexDigest(const std::shared_ptr<SQLite>& connection);
    static std::string documentation(const std::shared_ptr<SQLite>& connection);
    // The "UUID" row parsed; UUIdErrors code 1 for a malformed text.
    static UUId uuid(const std::shared_ptr<SQLite>& connection);
    static std::string version(const std::shared_ptr<SQLite>& connection);
    // DatabaseErrors code 20 (the caller's component and operation) unless the version
    // is exactly "1.2".
    static void checkVersion(const std::shared_ptr<SQLite>& connection, const std::string& component,
                             const std::string& operation);
    // The codec of the stored name; SQLiteErrors code 10 when none is registered.
    static std::shared_ptr<StreamCodecInstancing> codec(const std::shared_ptr<SQLite>& connection);
    // The "Definitions" row (read first) decoded with the database's codec.
    static std::shared_ptr<Definitions> definitions(const std::shared_ptr<SQLite>& connection);
    // Rewrites the "Definitions" row, then the "DefinitionsHexDigest" row.
    static void setDefinitions(const std::shared_ptr<SQLite>& connection,
                               const std::shared_ptr<StreamCodecInstancing>& codec,
                               const DefinitionsConst& definitions);
    // Writes "1.2" into the "Version" row.
    static void setVersion(const std::shared_ptr<SQLite>& connection);
    // Whether anything, of any file type, is at the path; never throws.
    static bool pathExists(const std::filesystem::path& path) noexcept;
    // Removes a database file that a failed create made, with the journal the library
    // may have left beside it. Only regular files go: what cannot be removed stays.
    static void removeMadeFile(const std::filesystem::path& path) noexcept;
    // Builds a new database file: DatabaseErrors code 0 (the caller's component, context
    // "create") when anything is at the path; else runs the build on a new connection to
    // the path, and when it fails closes the connection, removes the file it made and
    // throws again.
    static void createFile(const std::filesystem::path& path, const std::string& component,
                           const std::function<void(const std::shared_ptr<SQLite>&)>& build);
    // A connection to the existing file at the path: DatabaseErrors code 1 (the caller's
    // component, context "open") when nothing is there.
    static std::shared_ptr<SQLite> openFile(const std::filesystem::path& path, bool readOnly,
                                            const std::string& component);
    // A connection to an existing file, opened read-only or read-write.
    static std::shared_ptr<SQLite> openSQLite(const std::filesystem::path& path, bool readOnly);
};

}  // namespace Zorun
