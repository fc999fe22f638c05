#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

// The blob table needs blobs of up to 2147483645 bytes, which the library's own
// default limit does not allow.
TEST(SQLiteBuild, CarriesTheRaisedLimits) {
    EXPECT_EQ(sqlite3_compileoption_used("MAX_LENGTH=2147483645"), 1);
    EXPECT_EQ(sqlite3_compileoption_used("MAX_PAGE_COUNT=4294967294"), 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_limit(db, SQLITE_LIMIT_LENGTH, -1), 2147483645);
    sqlite3_close(db);
}

}  // namespace
