/*
 * Builds the errors of the SQLite layer, each with the caller's component, one shared domain and a
 * code of its own. The builders only return the error; checkUuid is the one function here that
 * throws. Two predicates let a handler recognise a closed or a busy database again from the code
 * and the domain, whatever the component or message says.
 */
#include "core/storage/Zorun_SQLiteErrors.h"

namespace Zorun::SQLiteErrors {

namespace {
// Used both to build the errors and to recognise them, so the predicates keep matching if this
// text changes.
const std::string Domain = "SQLiteErrors";
}

Error openFailed(const std::string& component, const std::filesystem::path& path, const std::string& message) {
    // Code 0 is a real failure in this domain, so a zero code must not be read as success.
    return Error(component, Domain, 0, "open " + path.string() + " failed with error " + message + ".");
}

Error databaseClosed(const std::string& component, const std::string& operation) {
    return Error(component, Domain, 1, "The database in closed [" + operation + "]");
}

bool isDatabaseClosed(const Error& error) noexcept { return error.code() == 1 && error.domain() == Domain; }

Error alreadyOpened(const std::string& component) {
    return Error(component, Domain, 2, "The database is already opened.");
}

Error codecNotSupported(const std::string& component, const std::string& name) {
    return Error(component, Domain, 10, "The codec " + name + " is not supported.");
}

Error transactionInProgress(const std::string& component, const std::string& operation) {
    return Error(component, Domain, 20,
                 "Start a transaction while a transaction is already in progress [" + operation + "].");
}

Error commitWithoutTransaction(const std::string& component) {
    return Error(component, Domain, 21, "Commit attempt when no transaction is open.");
}

Error mutateWithoutTransaction(const std::string& component, const std::string& operation) {
    return Error(component, Domain, 22, "attempt to mutate when no transaction is open [" + operation + "].");
}

Error functionFailed(const std::string& component, const std::string& function, const std::string& message) {
    // The function is a label chosen by the caller and need not be the library's own name:
    // SQLiteBlob passes "read" for sqlite3_blob_read.
    return Error(component, Domain, 30, "SQLite function " + function + " failed with error " + message + ".");
}

Error busy(const std::string& component, const std::string& function, const std::string& message) {
    return Error(component, Domain, 31,
                 "Database is busy: command " + function + " failed with error " + message + ".");
}

// The code alone would not do: SQLiteBlobErrors uses 31 for invalid offsets and sizes, and the
// domain keeps those from passing as a busy database.
bool isBusy(const Error& error) noexcept { return error.code() == 31 && error.domain() == Domain; }

Error blobSizeMismatch(const std::string& component, const std::string& operation, std::int64_t rowId,
                       std::uint64_t required, std::uint64_t got) {
    // As writeCell calls it, required is the size of the value and got that of the cell: 3 bytes
    // meant for a cell of 5 give "required 3, got 5".
    return Error(component, Domain, 40,
                 "Blob size mismatch for rowId " + std::to_string(rowId) + " required " + std::to_string(required) +
                     ", got " + std::to_string(got) + " [" + operation + "].");
}

Error invalidUuid(const std::string& component, const std::string& operation) {
    return Error(component, Domain, 50, operation + " attempt to use a invalid uuid.");
}

Error refusedSqlText(const std::string& component, const std::string& operation, const std::string& what,
                     const std::string& text) {
    // The refused text goes into the message unchanged and without quotes around it.
    return Error(component, Domain, 60, "the " + what + " " + text + " is refused in SQL [" + operation + "].");
}

Error nullColumn(const std::string& component, const std::string& operation, int column) {
    return Error(component, Domain, 61, "the column " + std::to_string(column) + " is NULL [" + operation + "].");
}

void checkUuid(const std::string& component, const std::string& operation, const UUId& uuid) {
    if (!uuid.isValid()) {
        throw invalidUuid(component, operation);
    }
}

}  // namespace Zorun::SQLiteErrors
