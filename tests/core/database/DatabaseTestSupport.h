#pragma once

// Temporary folders and raw SQL helpers shared by the database tests.

#include "core/foundation/Zorun_TextHelpers.h"
#include "core/storage/Zorun_SQLite.h"
#include "core/storage/Zorun_SQLiteStatement.h"
#include "streams/StreamTempFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Zorun::Testing {

// The test's own temporary folder, with paths in it and files written into it.
class TemporaryFolder {
public:
    std::filesystem::path path() const { return std::filesystem::path(folder_.file("")).parent_path(); }
    std::filesystem::path operator/(const std::string& name) const { return folder_.file(name); }

    // Writes the bytes into a new file of the folder and returns its path.
    std::filesystem::path write(const std::string& name, const std::string& bytes) const {
        StreamTest::writeFileBytes(folder_.file(name), blobFromString(bytes));
        return folder_.file(name);
    }

private:
    StreamTest::TempFolder folder_;
};

// A created in-memory connection.
inline std::shared_ptr<SQLite> memoryConnection() {
    auto connection = SQLite::make("InMemory");
    connection->create(true);
    return connection;
}

// The first column of every row of the query, as text.
inline std::vector<std::string> queryTexts(const std::shared_ptr<SQLite>& connection, const std::string& sql) {
    SQLiteStatement statement(*connection);
    statement.prepare(sql);
    std::vector<std::string> rows;
    while (statement.step()) {
        rows.push_back(statement.columnText(0));
    }
    return rows;
}

// The text stored in sqlite_master for the table.
inline std::string schemaOf(const std::shared_ptr<SQLite>& connection, const std::string& table) {
    const auto rows = queryTexts(connection, "SELECT sql FROM sqlite_master WHERE type='table' AND name='" + table + "'");
    return rows.empty() ? std::string() : rows.front();
}

}  // namespace Zorun::Testing
