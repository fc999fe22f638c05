// Database files come from outside: opening one and reading everything it holds must
// answer any bytes with data or a Zorun::Error, never a crash or a hang. The sample
// that inputs may edit holds a document and two blobs.

#include "FuzzDatabaseFile.h"
#include "core/database/Zorun_DatabaseSQLite.h"
#include "core/foundation/Zorun_Error.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/storage/Zorun_SQLite.h"
#include "core/types/Zorun_NameSpace.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueString.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace {

// Feeds each input, as a database file, through the driver's check, open and read calls, and
// swallows the Zorun errors they raise. The sample is built on the first call and kept in a
// static, so later inputs reuse the same bytes. Values read are thrown away: a run fails only by
// crashing, hanging or letting another exception out.
const Zorun::Blob& fuzzDatabaseSample() {
    static const Zorun::Blob bytes = ZorunFuzz::sampleFile("sample.db", [](const std::filesystem::path& path) {
        {
            // The inner scope destroys the database handle before the lambda returns, so nothing
            // here still holds the file open afterwards.
            auto database = Zorun::DatabaseSQLite::create(path, "Fuzz sample.");
            auto definitions = Zorun::Definitions::make();
            const Zorun::NameSpace blog(Zorun::UUId("0b1c2d3e-4f50-4617-8829-3a4b5c6d7e8f"), "Blog");
            const auto post = definitions->createConcept(blog, "Post", "");
            const auto notes = definitions->createAttachment(blog, "notes", post, Zorun::TypeString::instance(), "");
            database->extendDefinitions(definitions);
            database->beginTransaction(0);
            database->set(notes, notes->createKey(), Zorun::ValueString::make("a note"));
            database->createBlob(Zorun::BlobLayout(), Zorun::Blob{1, 2, 3, 4});
            // Two floats of 4 bytes make one 8-byte element, so the blob is eight bytes of value
            // 7.
            database->createBlob(Zorun::BlobLayout(Zorun::BlobLayout::Float, 2), Zorun::Blob(8, 7));
            database->commit();
        }
    });
    return bytes;
}

// Reads everything the database holds through the driver.
void fuzzDatabaseReadAll(Zorun::DatabaseSQLite& database) {
    database.codecName();
    database.uuid();
    database.documentation();
    database.definitionsHexDigest();
    database.blobStatistics();
    const auto ids = database.blobIds();
    for (const auto& info : database.blobInfos(ids)) {
        // The size comes from the file under test, so this bound limits the buffer allocated
        // below. A blob of exactly 1048576 bytes is still read.
        if (info->chunked() || info->size() > (1u << 20)) {
            continue;
        }
        Zorun::Blob whole(info->size());
        // The same blob is read three ways: by row id, by blob id from offset 0, and as a returned
        // whole.
        database.blobRead(info->rowId(), whole.data(), whole.size());
        database.readBlob(info->blobId(), whole.data(), whole.size(), 0);
        database.blob(info->blobId());
    }
    for (const auto& attachment : database.definitions()->attachments()) {
        const auto keys = database.keys(attachment);
        for (std::uint64_t index = 0; index < keys->size(); ++index) {
            database.get(attachment, Zorun::ValueKey::cast(keys->at(index)));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // This stays outside the try, so a failure to prepare the file is not mistaken for a rejected
    // input.
    const std::filesystem::path path = ZorunFuzz::inputFile(data, size, fuzzDatabaseSample());
    try {
        Zorun::DatabaseSQLite::isCompatible(path);
        const auto database = Zorun::DatabaseSQLite::open(path, true);
        fuzzDatabaseReadAll(*database);
    } catch (const Zorun::Error&) {
    }
    return 0;
}
