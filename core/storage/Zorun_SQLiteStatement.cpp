#include "core/storage/Zorun_SQLiteStatement.h"

#include "core/hash/hash_common.h"
#include "core/storage/Zorun_SQLite.h"
#include "core/storage/Zorun_SQLiteErrors.h"

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <tuple>

namespace Zorun {

namespace {
const std::string SQLiteStatementComponent = "Zorun.SQLiteStatement";

// The value of each character as a lower-case hexadecimal digit, or -1.
constexpr std::array<std::int8_t, 256> SQLiteStatementHexValues = [] {
    std::array<std::int8_t, 256> values{};
    values.fill(-1);
    for (int digit = 0; digit < 10; ++digit) {
        values['0' + digit] = static_cast<std::int8_t>(digit);
    }
    for (int digit = 0; digit < 6; ++digit) {
        values['a' + digit] = static_cast<std::int8_t>(10 + digit);
    }
    return values;
}();

// Binds the 40 lower-case hexadecimal digits of a digest id, written on the stack.
template <typename Id>
int bindStatementDigits(sqlite3_stmt* statement, int index, const Id& id) noexcept {
    const typename Id::Bytes bytes = id.bytes();
    std::array<char, 2 * std::tuple_size_v<typename Id::Bytes>> text;
    HashCommon::writeHexText(bytes.data(), bytes.size(), text.data());
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}
}

namespace {
// How long a read-only connection tries again when it takes a journal that a writer is
// just starting for a crashed writer's (below).
constexpr auto JournalTakenForHotRetry = std::chrono::seconds(1);

// A kept journal's file is there between transactions: a read-only connection that
// looks at it just as a writer begins a transaction can see the new journal header
// before the writer's lock, take the journal for a crashed writer's and refuse to read,
// as it cannot roll it back. Nothing has run then, so the attempt (a prepare, which
// reads the schema, or a step) runs again; a journal that stays hot is refused as
// before. Returns the status of the last attempt.
template <typename Attempt>
int retryWhileJournalTakenForHot(sqlite3* connection, int status, int success, Attempt&& attempt) {
    const auto taken = [&] {
        return status != success && status != SQLITE_ROW &&
               sqlite3_extended_errcode(connection) == SQLITE_READONLY_ROLLBACK;
    };
    if (taken()) [[unlikely]] {
        const auto deadline = std::chrono::steady_clock::now() + JournalTakenForHotRetry;
        do {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            status = attempt();
        } while (taken() && std::chrono::steady_clock::now() < deadline);
    }
    return status;
}
}  // namespace

SQLiteStatement::SQLiteStatement(SQLite& connection) noexcept : owner_(connection), connection_(connection.handle()) {}

SQLiteStatement::~SQLiteStatement() { finalize(); }

void SQLiteStatement::throwWaitEnd() { owner_.throwWaitEnd(); }

void SQLiteStatement::prepare(const std::string& sql) {
    finalize();
    const auto attempt = [&] { return sqlite3_prepare_v2(connection_, sql.c_str(), -1, &statement_, nullptr); };
    if (retryWhileJournalTakenForHot(connection_, attempt(), SQLITE_OK, attempt) != SQLITE_OK) {
        finalize();
        throwWaitEnd();
        throw SQLiteErrors::functionFailed(SQLiteStatementComponent, "prepare", errorMessage());
    }
}

void SQLiteStatement::prepareSingle(const std::string& sql) {
    finalize();
    const char* tail = nullptr;
    const auto attempt = [&] {
        return sqlite3_prepare_v2(connection_, sql.c_str(), static_cast<int>(sql.size()), &statement_, &tail);
    };
    if (retryWhileJournalTakenForHot(connection_, attempt(), SQLITE_OK, attempt) != SQLITE_OK) {
        finalize();
        throwWaitEnd();
        throw SQLiteErrors::functionFailed(SQLiteStatementComponent, "prepare", errorMessage());
    }
    const std::string_view rest(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail));
    if (statement_ == nullptr || rest.find_first_not_of(" \t\r\n") != std::string_view::npos) {
        finalize();
        throw SQLiteErrors::refusedSqlText(SQLiteStatementComponent, "prepareSingle", "statement", sql);
    }
}

bool SQLiteStatement::step() {
    const int status = retryWhileJournalTakenForHot(connection_, sqlite3_step(statement_), SQLITE_DONE, [this] {
        sqlite3_reset(statement_);
        return sqlite3_step(statement_);
    });
    if (status == SQLITE_ROW) {
        return true;
    }
    if (status == SQLITE_DONE) {
        return false;
    }
    if (status == SQLITE_BUSY) [[unlikely]] {
        if (owner_.waitEnded()) {
            // Nothing of the statement stays (a transaction of the caller stays as the
            // library leaves it).
            sqlite3_reset(statement_);
            throwWaitEnd();
        }
        throw SQLiteErrors::busy(SQLiteStatementComponent, "step", errorMessage());
    }
    throw SQLiteErrors::functionFailed(SQLiteStatementComponent, "step", errorMessage());
}

void SQLiteStatement::reset() noexcept {
    if (statement_ != nullptr) {
        sqlite3_reset(statement_);
        if (boundInPlace_) {
            sqlite3_clear_bindings(statement_);
        }
    }
    boundInPlace_ = false;
}

void SQLiteStatement::finalize() noexcept {
    if (statement_ != nullptr) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
    boundInPlace_ = false;
}

void SQLiteStatement::bindFailed(const char* function) const {
    throw SQLiteErrors::functionFailed(SQLiteStatementComponent, function, errorMessage());
}

void SQLiteStatement::bindInt32(int index, std::int32_t value) {
    checkBound(sqlite3_bind_int(statement_, index, value), "bindInt32");
}

void SQLiteStatement::bindInt64(int index, std::int64_t value) {
    checkBound(sqlite3_bind_int64(statement_, index, value), "bindInt64");
}

void SQLiteStatement::bindDouble(int index, double value) {
    checkBound(sqlite3_bind_double(statement_, index, value), "bindDouble");
}

void SQLiteStatement::bindText(int index, const std::string& text) {
    checkBound(sqlite3_bind_text(statement_, index, text.c_str(), -1, SQLITE_TRANSIENT), "bindText");
}

void SQLiteStatement::bindText(int index, const CommitId& id) {
    checkBound(bindStatementDigits(statement_, index, id), "bindText");
}

void SQLiteStatement::bindText(int index, const UUId& id) { bindText(index, id.toString()); }

void SQLiteStatement::bindText(int index, const BlobId& id) {
    checkBound(bindStatementDigits(statement_, index, id), "bindText");
}

void SQLiteStatement::bindText(int index, const BlobLayout& layout) { bindText(index, layout.representation()); }

void SQLiteStatement::bindZeroBlob(int index, std::uint64_t size) {
    checkBound(sqlite3_bind_zeroblob64(statement_, index, size), "bindZeroBlob");
}

void SQLiteStatement::bindBlob(int index, const std::uint8_t* bytes, std::int32_t size) {
    if (size == 0) {
        return bindZeroBlob(index, 0);
    }
    checkBound(sqlite3_bind_blob(statement_, index, bytes, size, SQLITE_TRANSIENT), "bindBlob");
}

SQLiteStatement::IdDigits SQLiteStatement::digitsOf(const CommitId& id) noexcept {
    IdDigits digits;
    // The invalid id (the target of every Mutations commit) is all zero digits.
    if (!id.isValid()) {
        digits.fill('0');
        return digits;
    }
    const CommitId::Bytes bytes = id.bytes();
    HashCommon::writeHexText(bytes.data(), bytes.size(), digits.data());
    return digits;
}

void SQLiteStatement::bindTextInPlace(int index, const std::string& text) {
    boundInPlace_ = true;
    checkBound(sqlite3_bind_text(statement_, index, text.c_str(), -1, SQLITE_STATIC), "bindText");
}

void SQLiteStatement::bindTextInPlace(int index, const IdDigits& digits) {
    boundInPlace_ = true;
    checkBound(sqlite3_bind_text(statement_, index, digits.data(), static_cast<int>(digits.size()), SQLITE_STATIC),
               "bindText");
}

void SQLiteStatement::bindBlobInPlace(int index, const std::uint8_t* bytes, std::int32_t size) {
    if (size == 0) {
        return bindZeroBlob(index, 0);
    }
    boundInPlace_ = true;
    checkBound(sqlite3_bind_blob(statement_, index, bytes, size, SQLITE_STATIC), "bindBlob");
}

bool SQLiteStatement::columnIsBlob(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_BLOB;
}

std::span<const std::uint8_t> SQLiteStatement::columnBlobView(int column) const {
    const auto* const bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    if (bytes == nullptr || size <= 0) {
        return {};
    }
    return {bytes, static_cast<std::size_t>(size)};
}

std::vector<std::uint8_t> SQLiteStatement::columnBlob(int column) const {
    const std::span<const std::uint8_t> bytes = columnBlobView(column);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

std::int32_t SQLiteStatement::columnInt32(int column) const { return sqlite3_column_int(statement_, column); }

std::int64_t SQLiteStatement::columnInt64(int column) const { return sqlite3_column_int64(statement_, column); }

double SQLiteStatement::columnDouble(int column) const { return sqlite3_column_double(statement_, column); }

std::string SQLiteStatement::columnText(int column) const {
    const unsigned char* text = sqlite3_column_text(statement_, column);
    if (text == nullptr) {
        throw SQLiteErrors::nullColumn(SQLiteStatementComponent, "columnText", column);
    }
    return std::string(reinterpret_cast<const char*>(text));
}

BlobId SQLiteStatement::columnBlobId(int column) const { return BlobId::parse(columnText(column)); }

CommitId SQLiteStatement::columnCommitId(int column) const {
    // 40 lower-case digits, as the commit table stores them, are read where the library
    // keeps them; any other text goes through the parser, which reports it.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    if (text != nullptr && sqlite3_column_bytes(statement_, column) == 40) {
        CommitId::Bytes digest{};
        // Any character that is no digit makes the union negative.
        int all = 0;
        for (std::size_t i = 0; i < digest.size(); ++i) {
            const int high = SQLiteStatementHexValues[static_cast<unsigned char>(text[2 * i])];
            const int low = SQLiteStatementHexValues[static_cast<unsigned char>(text[2 * i + 1])];
            all |= high | low;
            digest[i] = static_cast<std::uint8_t>(static_cast<unsigned>(high) << 4 | static_cast<unsigned>(low));
        }
        if (all >= 0) {
            return CommitId::fromDigest(digest);
        }
    }
    return CommitId::parse(columnText(column));
}

UUId SQLiteStatement::columnUUId(int column) const { return UUId(columnText(column)); }

BlobLayout SQLiteStatement::columnBlobLayout(int column) const { return BlobLayout::parse(columnText(column)); }

std::string SQLiteStatement::errorMessage() const { return sqlite3_errmsg(connection_); }

}  // namespace Zorun
