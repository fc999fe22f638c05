#pragma once

// Temporary folders and raw SQL helpers shared by the database tests.

#include "Zorun_SQLite.h"
#include "Zorun_SQLiteStatement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Zorun::Testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() / ("zorun-database-" + std::to_string(random()) + "-" +
                                                          std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Writes the bytes into a new file of the folder and returns its path.
    std::filesystem::path write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path file = path_ / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

private:
    std::filesystem::path path_;
};

// A created in-memory connection.
inline std::shared_ptr<SQLite> memoryConnection() {
    auto connection = SQLite::make("InMemory");
    connection->create(true);
    return connection;
}

// The first column of every row of the query, as text.
inline std::vector<std::string> queryTexts(const std::shared_ptr<SQLite>& connection, const std::string& sql) {
    SQLiteStatement statement(connection->handle());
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
