/*
 * Keeps the descriptive rows of a database file and creates or opens the file itself. Values are
 * stored as blobs, with text converted on the way in and out, and reads of the rows go through
 * metadata(), which throws when a row is absent. Nothing is cached here, so a call reads the
 * database again. The definitions can be decoded only with the codec whose name is stored beside
 * them, which ties those two rows together.
 */
#include "core/storage/Zorun_SQLiteHelper.h"

#include "core/foundation/Zorun_TextHelpers.h"
#include "core/storage/Zorun_DatabaseErrors.h"
#include "core/storage/Zorun_SQLite.h"
#include "core/storage/Zorun_SQLiteErrors.h"
#include "core/storage/Zorun_SQLiteTableMetadataErrors.h"
#include "core/storage/Zorun_SQliteTableMetadata.h"
#include "core/streams/Zorun_Codec.h"
#include "core/streams/Zorun_StreamCodecInstancing.h"

#include <system_error>

namespace Zorun {

namespace {
const std::string SQLiteHelperComponent = "Zorun.SQLiteHelper";
const std::string MetadataCodecName = "CodecName";
const std::string MetadataDefinitions = "Definitions";
const std::string MetadataDefinitionsHexDigest = "DefinitionsHexDigest";
const std::string MetadataDocumentation = "Documentation";
const std::string MetadataUUID = "UUID";
const std::string MetadataVersion = "Version";

std::string metadataText(const std::shared_ptr<SQLite>& connection, const std::string& identifier) {
    return stringFromBlob(SQLiteHelper::metadata(connection, identifier));
}
}  // namespace

// Built on the first call, so the text is ready even if another file's global needs it during
// start-up.
const std::string& SQLiteHelper::formatVersion() {
    static const std::string version = "1.2";
    return version;
}

// The rows are separate writes: if one throws, the earlier ones stay unless the caller's
// transaction takes them back.
void SQLiteHelper::initialize(const std::shared_ptr<SQLite>& connection, const DefinitionsConst& definitions,
                              const std::string& documentation,
                              const std::shared_ptr<StreamCodecInstancing>& codec) {
    const std::string text = documentation.empty() ? "not documented." : documentation;
    // The name must belong to the codec that encodes the definitions below, because definitions()
    // finds its decoder through this row.
    SQliteTableMetadata::set(connection, MetadataCodecName, blobFromString(codec->name()));
    SQliteTableMetadata::set(connection, MetadataDefinitions, Definitions::encode(definitions, codec));
    SQliteTableMetadata::set(connection, MetadataDefinitionsHexDigest, blobFromString(definitions->hexdigest()));
    SQliteTableMetadata::set(connection, MetadataDocumentation, blobFromString(text));
    // A fresh id is made on each call, so running this again on the same database would change its
    // identity.
    SQliteTableMetadata::set(connection, MetadataUUID, blobFromString(UUId::create().toString()));
    setVersion(connection);
}

Blob SQLiteHelper::metadata(const std::shared_ptr<SQLite>& connection, const std::string& identifier) {
    std::optional<Blob> data = SQliteTableMetadata::get(connection, identifier);
    if (!data) {
        throw SQLiteTableMetadataErrors::metadataMissing(SQLiteHelperComponent, identifier);
    }
    // Without the move the bytes would be copied, since an optional's content is not moved out
    // implicitly.
    return std::move(*data);
}

std::string SQLiteHelper::codecName(const std::shared_ptr<SQLite>& connection) {
    return metadataText(connection, MetadataCodecName);
}

std::string SQLiteHelper::definitionsHexDigest(const std::shared_ptr<SQLite>& connection) {
    return metadataText(connection, MetadataDefinitionsHexDigest);
}

std::string SQLiteHelper::documentation(const std::shared_ptr<SQLite>& connection) {
    return metadataText(connection, MetadataDocumentation);
}

UUId SQLiteHelper::uuid(const std::shared_ptr<SQLite>& connection) {
    return UUId(metadataText(connection, MetadataUUID));
}

std::string SQLiteHelper::version(const std::shared_ptr<SQLite>& connection) {
    return metadataText(connection, MetadataVersion);
}

void SQLiteHelper::checkVersion(const std::shared_ptr<SQLite>& connection, const std::string& component,
                                const std::string& operation) {
    const std::string stored = version(connection);
    // The texts are compared for equality, not order: "1.1", "1.3" and "1.20" are all refused.
    if (stored != formatVersion()) {
        throw DatabaseErrors::versionMismatch(component, operation, stored, formatVersion());
    }
}

std::shared_ptr<StreamCodecInstancing> SQLiteHelper::codec(const std::shared_ptr<SQLite>& connection) {
    const std::string name = codecName(connection);
    std::shared_ptr<StreamCodecInstancing> found = Codec::query(name);
    if (!found) {
        throw SQLiteErrors::codecNotSupported(SQLiteHelperComponent, name);
    }
    return found;
}

std::shared_ptr<Definitions> SQLiteHelper::definitions(const std::shared_ptr<SQLite>& connection) {
    const Blob stored = metadata(connection, MetadataDefinitions);
    return Definitions::decode(stored, codec(connection));
}

// The codec name row is left alone, so the codec given here must be the one already named there. A
// caller that needs the definitions and their digest to change together must hold a transaction
// around both writes.
void SQLiteHelper::setDefinitions(const std::shared_ptr<SQLite>& connection,
                                  const std::shared_ptr<StreamCodecInstancing>& codec,
                                  const DefinitionsConst& definitions) {
    SQliteTableMetadata::set(connection, MetadataDefinitions, Definitions::encode(definitions, codec));
    SQliteTableMetadata::set(connection, MetadataDefinitionsHexDigest, blobFromString(definitions->hexdigest()));
}

void SQLiteHelper::setVersion(const std::shared_ptr<SQLite>& connection) {
    SQliteTableMetadata::set(connection, MetadataVersion, blobFromString(formatVersion()));
}

bool SQLiteHelper::pathExists(const std::filesystem::path& path) noexcept {
    std::error_code error;
    // Links are not followed, so a link whose target is gone still counts as present. A lookup
    // that fails with type none counts as absent.
    const std::filesystem::file_type type = std::filesystem::symlink_status(path, error).type();
    return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none;
}

void SQLiteHelper::removeMadeFile(const std::filesystem::path& path) noexcept {
    std::filesystem::path journal = path;
    // Appends to the file name without a separator: "data.db" gives "data.db-journal".
    journal += "-journal";
    for (const std::filesystem::path& made : {path, journal}) {
        std::error_code error;
        // A link is seen as a link here and stays, as does a directory. Errors are dropped, so a
        // failure on the database file does not keep the journal from being tried.
        if (std::filesystem::symlink_status(made, error).type() == std::filesystem::file_type::regular) {
            std::filesystem::remove(made, error);
        }
    }
}

// The build receives the connection without the open() call that openSQLite makes, so opening is
// left to it. On success the connection is not closed here; it lives on if the build kept a copy
// of the pointer.
void SQLiteHelper::createFile(const std::filesystem::path& path, const std::string& component,
                              const std::function<void(const std::shared_ptr<SQLite>&)>& build) {
    if (pathExists(path)) {
        throw DatabaseErrors::fileExists(component, "create", path);
    }
    const std::shared_ptr<SQLite> connection = SQLite::make(path);
    try {
        build(connection);
    } catch (...) {
        // Nothing was at the path before: whatever is there now is this call's own, and
        // a half-made file would only be refused by a later create or open.
        connection->close();
        // Runs after the close, so that the connection no longer holds the files, and cannot
        // throw, so the build's own exception is the one passed on.
        removeMadeFile(path);
        throw;
    }
}

std::shared_ptr<SQLite> SQLiteHelper::openFile(const std::filesystem::path& path, bool readOnly,
                                               const std::string& component) {
    if (!pathExists(path)) {
        throw DatabaseErrors::noSuchFile(component, "open", path);
    }
    return openSQLite(path, readOnly);
}

// Does not look for the file first; openFile does that to report a missing one. If open() throws,
// the connection is released and nothing on disk is removed, unlike in createFile.
std::shared_ptr<SQLite> SQLiteHelper::openSQLite(const std::filesystem::path& path, bool readOnly) {
    std::shared_ptr<SQLite> connection = SQLite::make(path);
    connection->open(readOnly);
    return connection;
}

}  // namespace Zorun
