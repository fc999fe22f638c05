// The error domains of the storage layer: codes, messages and the two checks.

#include "core/storage/Zorun_DatabaseErrors.h"
#include "core/storage/Zorun_SQLiteBlobErrors.h"
#include "core/storage/Zorun_SQLiteErrors.h"
#include "core/storage/Zorun_SQLiteTableAttachmentErrors.h"
#include "core/storage/Zorun_SQLiteTableMetadataErrors.h"
#include "types/ErrorCases.h"
#include "types/TestErrors.h"

#include <gtest/gtest.h>

namespace Zorun {
namespace {

// Pins down what the storage error builders produce and when the check functions throw. The
// builders return an Error without throwing it, so the first test can collect them in one table
// and compare domain, code and message. The second test looks at the full text form, and the last
// one tries the checks on both sides of their limits. The blank at the end of this component name
// is part of the expected value, so trimming it would break the comparisons that use it.
const std::string ErrorsTable = "Zorun.SQLiteTableBlob ";
// Messages print the id as the same 40 hex digits that are parsed here, so the literal appears
// again inside the expected texts.
const BlobId SomeBlob = BlobId::parse("8b9ea239a0bdfc9af6dbde9f3692e515c40b1d36");

TEST(StorageErrorDomains, BuildersWriteTheirCodesAndMessages) {
    // The component is supplied by the caller and does not appear in these messages; it is a
    // separate field of the error.
    const std::string c = "Zorun.Test";
    // Each entry gives the built error, its domain, its code and its exact message. Codes are not
    // unique within a domain: in SQLiteBlobErrors, 20 covers too large, not frozen and frozen, and
    // 31 covers a bad offset and a bad size, so only the message separates them. Argument order
    // can differ from the text, as versionMismatch takes the found version first but prints the
    // expected one first. Row ids are signed (-3) while sizes are unsigned up to
    // 18446744073709551615. The invalidSize entry has 8 + 5 = 13, which is beyond 10.
    Testing::expectDomainCases({
        {SQLiteErrors::openFailed(c, "/tmp/a.db", "unable to open database file"), "SQLiteErrors", 0,
         "open /tmp/a.db failed with error unable to open database file."},
        {SQLiteErrors::databaseClosed(c, "ids"), "SQLiteErrors", 1, "The database in closed [ids]"},
        {SQLiteErrors::alreadyOpened(c), "SQLiteErrors", 2, "The database is already opened."},
        {SQLiteErrors::codecNotSupported(c, "Morse"), "SQLiteErrors", 10, "The codec Morse is not supported."},
        {SQLiteErrors::transactionInProgress(c, "extendDefinitions"), "SQLiteErrors", 20,
         "Start a transaction while a transaction is already in progress [extendDefinitions]."},
        {SQLiteErrors::commitWithoutTransaction(c), "SQLiteErrors", 21,
         "Commit attempt when no transaction is open."},
        {SQLiteErrors::mutateWithoutTransaction(c, "set"), "SQLiteErrors", 22,
         "attempt to mutate when no transaction is open [set]."},
        {SQLiteErrors::functionFailed(c, "exec", "boom"), "SQLiteErrors", 30,
         "SQLite function exec failed with error boom."},
        {SQLiteErrors::busy(c, "step", "database is locked"), "SQLiteErrors", 31,
         "Database is busy: command step failed with error database is locked."},
        {SQLiteErrors::blobSizeMismatch(c, "set", -3, 18446744073709551615u, 4), "SQLiteErrors", 40,
         "Blob size mismatch for rowId -3 required 18446744073709551615, got 4 [set]."},
        {SQLiteErrors::invalidUuid(c, "open"), "SQLiteErrors", 50, "open attempt to use a invalid uuid."},
        {SQLiteBlobErrors::invalidBlobId(c, "freezeBlob"), "SQLiteBlobErrors", 2,
         "freezeBlob attempt to use a invalid blod_id."},
        {SQLiteBlobErrors::sizeMismatch(c, "readBlob", SomeBlob, 10, 9), "SQLiteBlobErrors", 10,
         "Blob size mismatch for 8b9ea239a0bdfc9af6dbde9f3692e515c40b1d36 required 10, got 9 [readBlob]."},
        {SQLiteBlobErrors::maxLengthTooSmall(c, "createTable", 1000000000, 2000000128), "SQLiteBlobErrors", 11,
         "sqlite MAX_LENGTH=1000000000 is to small, a MAX_LENGTH >= 2000000128 is required [createTable]"},
        {SQLiteBlobErrors::blobTooLarge(c, "create", SomeBlob), "SQLiteBlobErrors", 20,
         "the blob 8b9ea239a0bdfc9af6dbde9f3692e515c40b1d36 exceeded 2GB and require the BlobStream|BlobIO API "
         "[create]."},
        {SQLiteBlobErrors::blobAtRowIdTooLarge(c, "blobRead", -5), "SQLiteBlobErrors", 20,
         "the blob at rowid -5 exceeded 2GB and require the BlobStream|BlobIO API [blobRead]."},
        {SQLiteBlobErrors::blobNotFrozen(c, "get", SomeBlob), "SQLiteBlobErrors", 20,
         "the blob 8b9ea239a0bdfc9af6dbde9f3692e515c40b1d36 is not frozen [get]."},
        {SQLiteBlobErrors::blobFrozen(c, "write", "abc"), "SQLiteBlobErrors", 20,
         "the blob abc is frozen [write]."},
        {SQLiteBlobErrors::invalidOffset(c, "read", "abc", 12), "SQLiteBlobErrors", 31,
         "invalid offset 12 for blob abc [read]."},
        {SQLiteBlobErrors::invalidSize(c, "read", "abc", 5, 8, 10), "SQLiteBlobErrors", 31,
         "invalid size 5 at offset 8 (offset + size) > 10)for blob abc [read]."},
        {SQLiteBlobErrors::valueTooLarge(c, "write", "database size", "abc", 7, 6), "SQLiteBlobErrors", 40,
         "7 is greater than 6 for database size for abc [write]."},
        {DatabaseErrors::fileExists(c, "create", "/tmp/x y.db"), "DatabaseErrors", 0,
         "file /tmp/x y.db exists [create]."},
        {DatabaseErrors::noSuchFile(c, "open", "/tmp/x.db"), "DatabaseErrors", 1, "no such file /tmp/x.db [open]."},
        {DatabaseErrors::missingBlob(c, SomeBlob), "DatabaseErrors", 11,
         "Missing blob 8b9ea239a0bdfc9af6dbde9f3692e515c40b1d36."},
        {DatabaseErrors::versionMismatch(c, "open", "1.1", "1.2"), "DatabaseErrors", 20,
         "expected database version 1.2, got 1.1 [open]."},
        {SQLiteTableMetadataErrors::metadataMissing(c, "Version"), "SQLiteTableMetadataErrors", 0,
         "Metadata Version is missing."},
        {SQLiteTableAttachmentErrors::schemaNotCompatible(c, "open", "/tmp/c.db"), "SQLiteTableAttachmentErrors", 0,
         "The SQL schema of /tmp/c.db is not compatible with attachments [open]."},
    });
}

TEST(StorageErrorDomains, TheTextFormNamesTheBlobTableWithItsTrailingBlank) {
    const Error error = SQLiteBlobErrors::blobNotFrozen(ErrorsTable, "get", SomeBlob);
    const std::string text = error.what();
    // The text form ends in component, domain, code and message joined by colons. The blank
    // therefore shows up just before the second colon. Only this ending is compared, so whatever
    // what() puts in front of it is left open.
    const std::string tail =
        ":Zorun.SQLiteTableBlob :SQLiteBlobErrors:20:the blob 8b9ea239a0bdfc9af6dbde9f3692e515c40b1d36 is not frozen "
        "[get].";
    // Has to stop the test when the text is too short: the unsigned subtraction on the next line
    // would wrap around, and substr would throw out_of_range.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST(StorageErrorDomains, ChecksRefuseValuesBeyondInt64AndInvalidIds) {
    // The largest unsigned 64-bit value, 2^64 - 1, would become -1 if converted to a signed 64-bit
    // integer. The check has to refuse it before any such conversion, and its message names both
    // the value and the limit.
    EXPECT_ZORUN_ERROR(SQLiteBlobErrors::checkFitsInt64(ErrorsTable, "read", "size", 18446744073709551615u), ErrorsTable,
                       "SQLiteBlobErrors", 40,
                       "18446744073709551615 is greater than 9223372036854775807 for int64 for size [read].");
    // 2^63 is the smallest value that no longer fits, one above the limit. The word offset in the
    // message comes from the caller's argument, as size does in the case before.
    EXPECT_ZORUN_ERROR(SQLiteBlobErrors::checkFitsInt64(ErrorsTable, "read", "offset", 9223372036854775808u), ErrorsTable,
                       "SQLiteBlobErrors", 40,
                       "9223372036854775808 is greater than 9223372036854775807 for int64 for offset [read].");
    // 2^63 - 1 is the largest value that fits, so the limit itself is accepted.
    EXPECT_NO_THROW(SQLiteBlobErrors::checkFitsInt64(ErrorsTable, "read", "size", 9223372036854775807u));
    // The error carries the component and operation given by the caller, so a failed check is
    // reported under the name of the class that asked for it.
    EXPECT_ZORUN_ERROR(SQLiteBlobErrors::checkBlobId("Zorun.DatabaseSQLite", "freezeBlob", BlobId::invalid()),
                       "Zorun.DatabaseSQLite", "SQLiteBlobErrors", 2, "freezeBlob attempt to use a invalid blod_id.");
    EXPECT_NO_THROW(SQLiteBlobErrors::checkBlobId("C", "freezeBlob", SomeBlob));
    // A default-constructed UUId counts as invalid, so an identifier that was never set is caught
    // here.
    EXPECT_ZORUN_ERROR(SQLiteErrors::checkUuid("C", "open", UUId()), "C", "SQLiteErrors", 50,
                       "open attempt to use a invalid uuid.");
    // Freshly created identifiers have to pass. The value is different on each run, so only the
    // absence of an error is checked.
    EXPECT_NO_THROW(SQLiteErrors::checkUuid("C", "open", UUId::create()));
}

}  // namespace
}  // namespace Zorun
