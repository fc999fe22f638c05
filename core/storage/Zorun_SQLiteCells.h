#pragma once

#include "core/foundation/Zorun_Blob.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Zorun {
class SQLite;
}

// The storage pattern of the SQLite tables: a row reserves its "data" cell as a
// zero-filled blob of the final size, and the bytes move in and out through an
// incremental blob handle, never as a bound value.
namespace Zorun::SQLiteCells {

// The byte count of a value that goes into one cell as a 32-bit count; SQLiteBlobErrors
// valueTooLarge (code 40, "int32", "data size") beyond 2147483647.
std::int32_t cellSize(const std::string& component, const std::string& operation, std::uint64_t size);
// Writes size bytes into the data cell of the row: SQLiteErrors blobSizeMismatch (code
// 40, component and operation of the caller) when the cell holds another size.
void writeCell(const std::shared_ptr<SQLite>& connection, const std::string& component, const std::string& operation,
               const std::string& table, std::int64_t rowId, const std::uint8_t* bytes, std::int32_t size);
// The bytes of the data cell of the row.
Blob readCell(const std::shared_ptr<SQLite>& connection, const std::string& table, std::int64_t rowId);

}  // namespace Zorun::SQLiteCells
