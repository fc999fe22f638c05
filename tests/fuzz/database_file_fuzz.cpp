// Database files come from outside: opening one and reading everything it holds must
// answer any bytes with data or a Zorun::Error, never a crash or a hang. The first
// byte chooses whether the rest is the whole file or edits (offset, xor mask) to a
// small valid database holding a document and two blobs, so that the fuzzer also
// reaches the tables and the metadata rows behind a valid header.

#include "Zorun_Attachment.h"
#include "Zorun_DatabaseSQLite.h"
#include "Zorun_Error.h"
#include "Zorun_NameSpace.h"
#include "Zorun_SQLite.h"
#include "Zorun_TypeConcept.h"
#include "Zorun_TypePrimitives.h"
#include "Zorun_ValueKey.h"
#include "Zorun_ValueOptional.h"
#include "Zorun_ValueSet.h"
#include "Zorun_ValueString.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::filesystem::path fuzzDatabasePath(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("zorun-fuzz-" + std::to_string(::getpid()) + "-" + name);
}

const Zorun::Blob& fuzzDatabaseSample() {
    static const Zorun::Blob bytes = [] {
        const std::filesystem::path path = fuzzDatabasePath("sample.db");
        std::filesystem::remove(path);
        {
            auto database = Zorun::DatabaseSQLite::create(path, "Fuzz sample.");
            auto definitions = Zorun::Definitions::make();
            const Zorun::NameSpace blog(Zorun::UUId("0b1c2d3e-4f50-4617-8829-3a4b5c6d7e8f"), "Blog");
            const auto post = definitions->createConcept(blog, "Post", "");
            const auto notes = definitions->createAttachment(blog, "notes", post, Zorun::TypeString::instance(), "");
            database->extendDefinitions(definitions);
            database->beginTransaction(0);
            database->set(notes, notes->createKey(), Zorun::ValueString::make("a note"));
            database->createBlob(Zorun::BlobLayout(), Zorun::Blob{1, 2, 3, 4});
            database->createBlob(Zorun::BlobLayout(Zorun::BlobLayout::Float, 2), Zorun::Blob(8, 7));
            database->commit();
        }
        std::ifstream in(path, std::ios::binary);
        Zorun::Blob content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::filesystem::remove(path);
        return content;
    }();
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
        if (info->chunked() || info->size() > (1u << 20)) {
            continue;
        }
        Zorun::Blob whole(info->size());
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
    Zorun::Blob file;
    if ((data[0] & 0x80) != 0) {
        file = fuzzDatabaseSample();
        // Triples of (offset low, offset high, xor mask).
        for (std::size_t at = 1; at + 3 <= size; at += 3) {
            const std::size_t offset = (data[at] | (std::size_t{data[at + 1]} << 8)) % file.size();
            file[offset] ^= data[at + 2];
        }
    } else {
        file.assign(data + 1, data + size);
    }
    const std::filesystem::path path = fuzzDatabasePath("input.db");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    try {
        Zorun::DatabaseSQLite::isCompatible(path);
        const auto database = Zorun::DatabaseSQLite::open(path, true);
        fuzzDatabaseReadAll(*database);
    } catch (const Zorun::Error&) {
    }
    return 0;
}
