/*
 * Copies whole values between memory and the data cell of a row, through a blob handle that lives
 * for one call and is closed on return or exception alike. Writing never resizes a cell, so the
 * row must already hold one of exactly the value's size.
 */
#include "core/storage/Zorun_SQLiteCells.h"

#include "core/storage/Zorun_SQLite.h"
#include "core/storage/Zorun_SQLiteBlob.h"
#include "core/storage/Zorun_SQLiteBlobErrors.h"
#include "core/storage/Zorun_SQLiteErrors.h"

#include <limits>

namespace Zorun::SQLiteCells {

namespace {
const std::string CellColumn = "data";
}

std::int32_t cellSize(const std::string& component, const std::string& operation, std::uint64_t size) {
    constexpr auto maximum = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    if (size > maximum) {
        throw SQLiteBlobErrors::valueTooLarge(component, operation, "int32", "data size", size, maximum);
    }
    // Cannot lose bits after the check above: 2147483647 is converted, 2147483648 has already
    // thrown.
    return static_cast<std::int32_t>(size);
}

void writeCell(const std::shared_ptr<SQLite>& connection, const std::string& component, const std::string& operation,
               const std::string& table, std::int64_t rowId, const std::uint8_t* bytes, std::int32_t size) {
    SQLiteBlob cell(*connection);
    cell.open(table, CellColumn, rowId, 1);
    const std::int32_t found = cell.bytes();
    // A shorter value would otherwise replace only the front of the cell: 3 bytes written into a
    // cell of 5 would leave the last 2 as they were.
    if (found != size) {
        throw SQLiteErrors::blobSizeMismatch(component, operation, rowId, static_cast<std::uint64_t>(size),
                                             static_cast<std::uint64_t>(found));
    }
    cell.write(bytes, size, 0);
}

Blob readCell(const std::shared_ptr<SQLite>& connection, const std::string& table, std::int64_t rowId) {
    SQLiteBlob cell(*connection);
    cell.open(table, CellColumn, rowId, 0);
    Blob bytes(static_cast<std::size_t>(cell.bytes()));
    // For an empty cell the count is 0, and read returns without calling SQLite.
    cell.read(bytes.data(), static_cast<std::int32_t>(bytes.size()), 0);
    return bytes;
}

}  // namespace Zorun::SQLiteCells
