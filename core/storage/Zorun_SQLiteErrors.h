#pragma once

#include "core/foundation/Zorun_Error.h"
#include "core/foundation/Zorun_UUId.h"

#include <cstdint>
#include <filesystem>
#include <string>

// Failures of the SQLite connection, its statements and blob handles, and of the
// transaction rules of the drivers ("SQLiteErrors").
namespace Zorun::SQLiteErrors {

// Code 0: "open <path> failed with error <message>."
Error openFailed(const std::string& component, const std::filesystem::path& path, const std::string& message);
// Code 1: "The database in closed [<operation>]" (no final period).
Error databaseClosed(const std::string& component, const std::string& operation);
// Whether the error is a databaseClosed error.
bool isDatabaseClosed(const Error& error) noexcept;
// Code 2: "The database is already opened."
Error alreadyOpened(const std::string& component);
// Code 10: "The codec <name> is not supported."
Error codecNotSupported(const std::string& component, const std::string& name);
// Code 20: "Start a transaction while a transaction is already in progress [<operation>]."
Error transactionInProgress(const std::string& component, const std::string& operation);
// Code 21: "Commit attempt when no transaction is open."
Error commitWithoutTransaction(const std::string& component);
// Code 22: "attempt to mutate when no transaction is open [<operation>]."
Error mutateWithoutTransaction(const std::string& component, const std::string& operation);
// Code 30: "SQLite function <function> failed with error <message>."
Error functionFailed(const std::string& component, const std::string& function, const std::string& message);
// Code 31: "Database is busy: command <function> failed with error <message>."
Error busy(const std::string& component, const std::string& function, const std::string& message);
// Whether the error is a busy error.
bool isBusy(const Error& error) noexcept;
// Code 40: "Blob size mismatch for rowId <rowId> required <required>, got <got> [<operation>]."
Error blobSizeMismatch(const std::string& component, const std::string& operation, std::int64_t rowId,
                       std::uint64_t required, std::uint64_t got);
// Code 50: "<operation> attempt to use a invalid uuid."
Error invalidUuid(const std::string& component, const std::string& operation);
// Code 60: "the <what> <text> is refused in SQL [<operation>]." for a name or a value
// that would have to be spliced into SQL text and is not one SQLite reads as a single
// name or literal.
Error refusedSqlText(const std::string& component, const std::string& operation, const std::string& what,
                     const std::string& text);
// Code 61: "the column <column> is NULL [<operation>]." for a cell read as text that
// holds no value.
Error nullColumn(const std::string& component, const std::string& operation, int column);

// Returns when the uuid is valid (not nil); otherwise throws invalidUuid.
void checkUuid(const std::string& component, const std::string& operation, const UUId& uuid);

}  // namespace Zorun::SQLiteErrors
