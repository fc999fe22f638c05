// The blob table: stored blobs, reads across rows, streams, zero-filled blobs, writes
// and freezing.

#include "core/storage/Zorun_SQLiteTableBlob.h"
#include "database/DatabaseTestSupport.h"
#include "types/TestErrors.h"

#include <gtest/gtest.h>

#include <functional>

namespace Zorun {
namespace {

using Testing::memoryConnection;
using Testing::queryTexts;

// Checks how SQLiteTableBlob lays blobs out as rows of zl_blob and what its functions return or
// raise. Tests on the fixture start from an empty table, call the static functions with the shared
// connection, then compare either the returned values or the raw rows, which show flags and byte
// ranges the functions don't expose. Rows move through a life cycle: an unfrozen blob or stream is
// written in place, and freezing or closing turns it into a readable blob. Chunked blobs are
// inserted by hand in small rows, since the real chunk size is two billion bytes. Error checks
// compare domain, code and full message, so wording changes break them.
const std::string Table = "Zorun.SQLiteTableBlob ";
// The default layout is stored as the text "uchar-1" and the one below it as "float-3"; the raw
// rows are compared against those spellings.
const BlobLayout Bytes;
const BlobLayout Floats(BlobLayout::Float, 3);
// As text these ids sort Third, First, Second, which matters wherever a query orders by
// identifier.
const BlobId First = BlobId::parse("8b9ea239a0bdfc9af6dbde9f3692e515c40b1d36");
const BlobId Second = BlobId::parse("da00d2f84a3bcb021ec994552296c29990144151");
const BlobId Third = BlobId::parse("031ee8071545c35ffdc0aa20da07ce2e36ce543f");
// The id of the hand-made chunked blob of the fixture below.
const BlobId Chunked = BlobId::parse("cccccccccccccccccccccccccccccccccccccccc");

// Gives consecutive byte values starting at first, so a byte reveals its own position:
// counting(10, 1) is 1 to 10. Values wrap to 0 after 255, so positions stay unique up to 256
// bytes.
Blob counting(std::size_t size, std::uint8_t first = 0) {
    Blob bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(first + i);
    }
    return bytes;
}

// GoogleTest builds a new fixture object for each test, so the connection member is made anew and
// SetUp creates the table before the test body runs.
class SQLiteTableBlobTest : public ::testing::Test {
protected:
    void SetUp() override { SQLiteTableBlob::createTable(connection); }

    // Rows of the identifier: "start-end:size:chunked:frozen:stream:hex(data)", by start.
    std::vector<std::string> rows(const std::string& identifier) const {
        // An empty blob leaves nothing after the last colon, as in "0-0:0:0:1:0:", and hex()
        // prints upper-case digits. The start column is an integer, so the row at 5 sorts before
        // the row at 10.
        return queryTexts(connection, "SELECT start || '-' || end || ':' || size || ':' || chunked || ':' || frozen || "
                                      "':' || stream || ':' || hex(data) FROM zl_blob WHERE identifier='" +
                                          identifier + "' ORDER BY start");
    }

    // Counts rows rather than blobs: a blob laid out by insertChunked adds three. COUNT(*) yields
    // one result row even for an empty table, so at(0) has a value.
    std::size_t rowCount() const { return std::stoul(queryTexts(connection, "SELECT COUNT(*) FROM zl_blob").at(0)); }

    // A blob of 12 bytes (0 to 11) in three rows of 5, 5 and 2 bytes, as the chunk rule
    // lays out larger blobs, under identifier with the frozen and stream flags.
    void insertChunked(const std::string& identifier, int frozen, int stream) const {
        // The insert names no columns, so the values must follow the schema order: identifier,
        // layout, size, chunked, start, end, frozen, stream, data. The size of 12 is that of the
        // whole blob and is repeated in its three rows.
        const std::string head = "INSERT INTO zl_blob VALUES ('" + identifier + "', 'uchar-1', 12, 1, ";
        const std::string tail = ", " + std::to_string(frozen) + ", " + std::to_string(stream) + ", ";
        // The end column is inclusive: 0 to 4 covers five bytes.
        connection->exec(head + "0, 4" + tail + "x'0001020304')");
        connection->exec(head + "5, 9" + tail + "x'0506070809')");
        connection->exec(head + "10, 11" + tail + "x'0A0B')");
    }

    Blob readRange(const BlobId& blobId, std::uint64_t size, std::uint64_t offset) const {
        // The filler 0xEE occurs in none of the expected results, so a byte that read leaves
        // untouched shows up as a mismatch.
        Blob buffer(size, 0xEE);
        SQLiteTableBlob::read(connection, blobId, buffer.data(), size, offset);
        return buffer;
    }

    // The pointer is const but the connection behind it is not, so a test can still run statements
    // on it or close it.
    const std::shared_ptr<SQLite> connection = memoryConnection();
};

// Needs no fixture, because rowSpans works out the ranges from the size alone; sizes of several
// billion bytes cost no memory here.
TEST(SQLiteTableBlobRows, TheChunkRuleSplitsAtTwoBillionBytes) {
    using Spans = std::vector<std::pair<std::uint64_t, std::uint64_t>>;
    // Spans have inclusive ends and hold up to 2000000000 bytes. One byte more opens a second span
    // that starts and ends at 2000000000. Sizes 0 and 1 both give the span 0-0, so an empty blob
    // still gets a row and the size column has to tell the two apart.
    const std::vector<std::pair<std::uint64_t, Spans>> cases = {
        {0, {{0, 0}}},
        {1, {{0, 0}}},
        {2000000000, {{0, 1999999999}}},
        {2000000001, {{0, 1999999999}, {2000000000, 2000000000}}},
        {4000000001, {{0, 1999999999}, {2000000000, 3999999999}, {4000000000, 4000000000}}},
        {5000000000, {{0, 1999999999}, {2000000000, 3999999999}, {4000000000, 4999999999}}},
    };
    for (const auto& [size, expected] : cases) {
        Spans spans;
        for (const auto& span : SQLiteTableBlob::rowSpans(size)) {
            spans.emplace_back(span.start, span.end);
        }
        EXPECT_EQ(spans, expected) << size;
    }
}

TEST_F(SQLiteTableBlobTest, CreatesTheTableWithItsExactSchemaOnce) {
    // SetUp has already created the table, so this second call must leave the existing one in
    // place without an error.
    SQLiteTableBlob::createTable(connection);
    // The text is compared exactly, column order and defaults included. insertChunked relies on
    // that order, and the damaged-row inserts further down rely on the defaults frozen 1 and
    // stream 0.
    EXPECT_EQ(Testing::schemaOf(connection, "zl_blob"),
              "CREATE TABLE zl_blob (identifier TEXT, layout TEXT, size INTEGER DEFAULT 0, chunked INTEGER DEFAULT 0, "
              "start INTEGER DEFAULT 0, end INTEGER DEFAULT 0, frozen INTEGER DEFAULT 1, stream INTEGER DEFAULT 0, "
              "data BLOB, PRIMARY KEY(identifier, start)) STRICT");
}

TEST_F(SQLiteTableBlobTest, CreateStoresOneFrozenRowOnce) {
    EXPECT_TRUE(SQLiteTableBlob::create(connection, First, Floats, Blob{1, 2, 3}));
    // The id decides whether a blob exists: a second create with another layout and other bytes
    // returns false and changes nothing, as the row dump below confirms.
    EXPECT_FALSE(SQLiteTableBlob::create(connection, First, Bytes, Blob{9, 9}));
    EXPECT_TRUE(SQLiteTableBlob::create(connection, Second, Bytes, Blob{}));
    EXPECT_EQ(rows(First.representation()), (std::vector<std::string>{"0-2:3:0:1:0:010203"}));
    EXPECT_EQ(rows(Second.representation()), (std::vector<std::string>{"0-0:0:0:1:0:"}));
    // The identifier of First begins with 8b and that of Second with da, so float-3 comes first.
    EXPECT_EQ(queryTexts(connection, "SELECT layout FROM zl_blob ORDER BY identifier"),
              (std::vector<std::string>{"float-3", "uchar-1"}));

    EXPECT_EQ(SQLiteTableBlob::get(connection, First), (Blob{1, 2, 3}));
    // A stored empty blob comes back as an empty Blob, while an unknown id gives nullopt; callers
    // must keep the two apart.
    EXPECT_EQ(SQLiteTableBlob::get(connection, Second), Blob{});
    EXPECT_EQ(SQLiteTableBlob::get(connection, Third), std::nullopt);
    EXPECT_EQ(SQLiteTableBlob::ids(connection), (std::set<BlobId>{First, Second}));

    const auto info = SQLiteTableBlob::info(connection, First);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->blobId(), First);
    EXPECT_EQ(info->blobLayout(), Floats);
    EXPECT_EQ(info->size(), 3u);
    EXPECT_FALSE(info->chunked());
    EXPECT_EQ(SQLiteTableBlob::info(connection, Third), nullptr);
    // The unknown third id is left out of the result without an error, so the result can be
    // shorter than the request.
    const auto infos = SQLiteTableBlob::infos(connection, {First, Second, Third});
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0]->blobId(), First);
    EXPECT_EQ(infos[1]->blobId(), Second);

    Blob whole(3);
    // blobRead finds its row by the rowId taken from info, not by the blob id, and wants the exact
    // size of the row: asking for 2 of the 3 bytes is refused just below.
    SQLiteTableBlob::blobRead(connection, info->rowId(), whole.data(), 3);
    EXPECT_EQ(whole, (Blob{1, 2, 3}));
    EXPECT_ZORUN_ERROR(SQLiteTableBlob::blobRead(connection, info->rowId(), whole.data(), 2), Table, "SQLiteErrors", 40,
                       "Blob size mismatch for rowId " + std::to_string(info->rowId()) + " required 3, got 2 [blobRead].");
    // The size is checked before the row is looked up: no row has rowid -5, yet the error is about
    // the size. The limit is 2000000000, so this is one byte over, and the refusal must come
    // before anything is copied into the 3-byte buffer.
    EXPECT_ZORUN_ERROR(SQLiteTableBlob::blobRead(connection, -5, whole.data(), 2000000001), Table, "SQLiteBlobErrors",
                       20, "the blob at rowid -5 exceeded 2GB and require the BlobStream|BlobIO API [blobRead].");
    EXPECT_THROW(SQLiteTableBlob::blobRead(connection, 999, whole.data(), 3), Error);
}

TEST_F(SQLiteTableBlobTest, CreateDatasReturnsTheNewlyStoredIds) {
    SQLiteTableBlob::create(connection, First, Bytes, Blob{1});
    // First is already stored, so the returned set holds Second alone: it reports what was added,
    // not what was asked for.
    const auto stored = SQLiteTableBlob::createDatas(
        connection, {BlobData::make(First, Bytes, Blob{1}), BlobData::make(Second, Floats, Blob{2, 3})});
    EXPECT_EQ(stored, (std::set<BlobId>{Second}));
    EXPECT_EQ(SQLiteTableBlob::get(connection, Second), (Blob{2, 3}));
}

TEST_F(SQLiteTableBlobTest, DatasSortsBySizeAndStatisticsCountFrozenBlobs) {
    const auto empty = SQLiteTableBlob::statistics(connection);
    // In SQL, MIN, MAX and SUM over no rows give NULL; the statistics must turn that into zeros.
    EXPECT_EQ(std::vector<std::uint64_t>({empty->count(), empty->totalSize(), empty->minSize(), empty->maxSize()}),
              std::vector<std::uint64_t>({0, 0, 0, 0}));
    SQLiteTableBlob::create(connection, First, Bytes, counting(30));
    SQLiteTableBlob::create(connection, Second, Bytes, counting(10));
    SQLiteTableBlob::create(connection, Third, Bytes, counting(20));
    const BlobId unfrozen = BlobId::parse("1111111111111111111111111111111111111111");
    // createZero leaves the blob unfrozen. It serves below to show which functions count or return
    // such a blob and which pass over it.
    SQLiteTableBlob::createZero(connection, unfrozen, Bytes, 5);
    const BlobId missing = BlobId::parse("2222222222222222222222222222222222222222");

    std::vector<std::size_t> sizes;
    // The ids go in with sizes 30, 10, 20 and 5 and come out in ascending order of size. datas
    // includes the unfrozen blob, unlike ids, info and infos, and skips the missing id.
    for (const auto& data : SQLiteTableBlob::datas(connection, {First, Second, Third, unfrozen, missing})) {
        sizes.push_back(data->blob().size());
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{5, 10, 20, 30}));

    const auto statistics = SQLiteTableBlob::statistics(connection);
    // The unfrozen 5 bytes are left out: the total is 30 + 10 + 20 = 60 and the minimum is 10, not
    // 5.
    EXPECT_EQ(std::vector<std::uint64_t>(
                  {statistics->count(), statistics->totalSize(), statistics->minSize(), statistics->maxSize()}),
              std::vector<std::uint64_t>({3, 60, 10, 30}));
    EXPECT_EQ(SQLiteTableBlob::ids(connection), (std::set<BlobId>{First, Second, Third}));
    EXPECT_EQ(SQLiteTableBlob::info(connection, unfrozen), nullptr);
    EXPECT_TRUE(SQLiteTableBlob::infos(connection, {unfrozen}).empty());
}

TEST_F(SQLiteTableBlobTest, ReadCopiesARangeAndRefusesWhatIsOutside) {
    SQLiteTableBlob::create(connection, First, Bytes, counting(10));
    SQLiteTableBlob::create(connection, Second, Bytes, Blob{});
    EXPECT_EQ(readRange(First, 4, 3), (Blob{3, 4, 5, 6}));
    EXPECT_EQ(readRange(First, 10, 0), counting(10));
    // Offset 0 is accepted for an empty blob when the size is also 0. For a blob with bytes, an
    // offset equal to its size is refused even when nothing is to be read, as with offset 10
    // below.
    EXPECT_EQ(readRange(Second, 0, 0), Blob{});
    const std::string id = First.representation();
    // The offset 8 lies inside the blob but 8 + 5 = 13 passes its 10 bytes, so the message is
    // about the size. An offset outside the blob gets the shorter message instead.
    EXPECT_ZORUN_ERROR(readRange(First, 5, 8), Table, "SQLiteBlobErrors", 31,
                       "invalid size 5 at offset 8 (offset + size) > 10)for blob " + id + " [read].");
    EXPECT_ZORUN_ERROR(readRange(First, 0, 10), Table, "SQLiteBlobErrors", 31,
                       "invalid offset 10 for blob " + id + " [read].");
    // An id without rows has no dedicated error here; it is reported as an invalid offset, even
    // for offset 0.
    EXPECT_ZORUN_ERROR(readRange(Third, 1, 0), Table, "SQLiteBlobErrors", 31,
                       "invalid offset 0 for blob " + Third.representation() + " [read].");
    std::uint8_t byte = 0;
    // Offsets and sizes are unsigned 64-bit while SQLite integers are signed, so values above
    // 9223372036854775807 are refused. This must happen before any copying, as the buffer is a
    // single byte.
    EXPECT_ZORUN_ERROR(SQLiteTableBlob::read(connection, First, &byte, 18446744073709551615u, 0), Table,
                       "SQLiteBlobErrors", 40,
                       "18446744073709551615 is greater than 9223372036854775807 for int64 for size [read].");
    EXPECT_ZORUN_ERROR(SQLiteTableBlob::read(connection, First, &byte, 1, 9223372036854775808u), Table,
                       "SQLiteBlobErrors", 40,
                       "9223372036854775808 is greater than 9223372036854775807 for int64 for offset [read].");
}

TEST_F(SQLiteTableBlobTest, AChunkedBlobIsReadAcrossItsRowsAndCountedOnce) {
    insertChunked(Chunked.representation(), 1, 0);
    // Bytes 1 to 10 take four bytes from the first row, five from the second and one from the
    // third, so partial rows at both ends and a whole row between them are covered.
    EXPECT_EQ(readRange(Chunked, 10, 1), counting(10, 1));
    EXPECT_EQ(readRange(Chunked, 12, 0), counting(12));
    // The smallest range that crosses a boundary: byte 4 ends the first row and byte 5 starts the
    // second.
    EXPECT_EQ(readRange(Chunked, 2, 4), (Blob{4, 5}));
    EXPECT_EQ(readRange(Chunked, 0, 11), Blob{});
    EXPECT_ZORUN_ERROR(readRange(Chunked, 3, 10), Table, "SQLiteBlobErrors", 31,
                       "invalid size 3 at offset 10 (offset + size) > 12)for blob " + Chunked.representation() +
                           " [read].");
    // The refusal follows the chunked flag and not the real size, which is why a 12-byte blob can
    // trigger the 2GB message. Such blobs have to go through read.
    const std::string tooLarge = "the blob " + Chunked.representation() +
                                 " exceeded 2GB and require the BlobStream|BlobIO API [";
    EXPECT_ZORUN_ERROR(SQLiteTableBlob::get(connection, Chunked), Table, "SQLiteBlobErrors", 20, tooLarge + "get].");
    EXPECT_ZORUN_ERROR(SQLiteTableBlob::datas(connection, {Chunked}), Table, "SQLiteBlobErrors", 20,
                       tooLarge + "datas].");
    const auto info = SQLiteTableBlob::info(connection, Chunked);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->chunked());
    EXPECT_EQ(info->size(), 12u);
    // The three rows each carry size 12, so adding up rows would give a count of 3 and a total of
    // 36; a blob must be counted once.
    EXPECT_EQ(SQLiteTableBlob::statistics(connection)->count(), 1u);
    EXPECT_EQ(SQLiteTableBlob::statistics(connection)->totalSize(), 12u);
    // Deleting removes the three rows together and returns true; a second call finds nothing and
    // returns false.
    EXPECT_TRUE(SQLiteTableBlob::del(connection, Chunked));
    EXPECT_EQ(rowCount(), 0u);
    EXPECT_FALSE(SQLiteTableBlob::del(connection, Chunked));
}

TEST_F(SQLiteTableBlobTest, WritesCrossTheRowsOfUnfrozenBlobsAndStreams) {
    insertChunked(Chunked.representation(), 0, 0);
    const Blob patch{0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7};
    // Seven bytes from offset 3 put A1 A2 at the end of the first row and A3 to A7 across the
    // whole second row; the third row must stay as it was.
    SQLiteTableBlob::write(connection, Chunked, patch.data(), patch.size(), 3);
    EXPECT_EQ(rows(Chunked.representation()),
              (std::vector<std::string>{"0-4:12:1:0:0:000102A1A2", "5-9:12:1:0:0:A3A4A5A6A7", "10-11:12:1:0:0:0A0B"}));

    const UUId streamId("6f1f3b1e-2c4d-4e5f-8a9b-0c1d2e3f4a5b");
    const std::string streamRows = SQLiteTableBlob::streamIdentifier(streamId);
    EXPECT_EQ(streamRows, "sid-6f1f3b1e-2c4d-4e5f-8a9b-0c1d2e3f4a5b");
    // Streams live in the same table under their "sid-" identifier with the stream flag set, so
    // the same hand-made rows serve for them.
    insertChunked(streamRows, 0, 1);
    // Offset 8 is the fourth byte of the second row: A1 A2 finish that row and A3 A4 fill the
    // third.
    SQLiteTableBlob::streamWrite(connection, streamId, patch.data(), 4, 8);
    EXPECT_EQ(rows(streamRows), (std::vector<std::string>{"0-4:12:1:0:1:0001020304", "5-9:12:1:0:1:050607A1A2",
                                                          "10-11:12:1:0:1:A3A4"}));
}

TEST_F(SQLiteTableBlobTest, AStreamBecomesAFrozenBlobWhenClosed) {
    // The full size is given when the stream is created and the row is filled with zeros at once;
    // later writes replace bytes in place and can't make it longer.
    const UUId streamId = SQLiteTableBlob::streamCreate(connection, Floats, 10);
    const std::string identifier = SQLiteTableBlob::streamIdentifier(streamId);
    EXPECT_EQ(rows(identifier), (std::vector<std::string>{"0-9:10:0:0:1:00000000000000000000"}));
    EXPECT_TRUE(SQLiteTableBlob::ids(connection).empty());
    EXPECT_EQ(SQLiteTableBlob::statistics(connection)->count(), 0u);

    const Blob bytes = counting(10, 1);
    // The tail, bytes 6 to 9, is written before the head, bytes 0 to 5: writes may come in any
    // order as long as they stay within the size. The write of size 0 after them changes nothing.
    SQLiteTableBlob::streamWrite(connection, streamId, bytes.data() + 6, 4, 6);
    SQLiteTableBlob::streamWrite(connection, streamId, bytes.data(), 6, 0);
    SQLiteTableBlob::streamWrite(connection, streamId, bytes.data(), 0, 0);
    EXPECT_ZORUN_ERROR(SQLiteTableBlob::streamWrite(connection, streamId, bytes.data(), 1, 10), Table,
                       "SQLiteBlobErrors", 31, "invalid offset 10 for blob " + streamId.representation() +
                                                   " [streamWrite].");
    EXPECT_ZORUN_ERROR(SQLiteTableBlob::streamWrite(connection, streamId, bytes.data(), 5, 8), Table,
                       "SQLiteBlobErrors", 31,
                       "invalid size 5 at offset 8 (offset + size) > 10)for blob " + streamId.toString() +
                           " [streamWrite].");

    // Closing moves the row to the blob id, sets frozen and clears the stream flag. The layout
    // given to streamCreate stays with it, as the info check below shows.
    SQLiteTableBlob::streamClose(connection, streamId, First);
    EXPECT_TRUE(rows(identifier).empty());
    EXPECT_EQ(rows(First.representation()), (std::vector<std::string>{"0-9:10:0:1:0:0102030405060708090A"}));
    EXPECT_EQ(SQLiteTableBlob::ids(connection), (std::set<BlobId>{First}));
    EXPECT_EQ(SQLiteTableBlob::info(connection, First)->blobLayout(), Floats);
    EXPECT_EQ(SQLiteTableBlob::get(connection, First), bytes);
    // After closing, no rows are left under the stream identifier, so a late write fails like one
    // to an unknown stream, with an invalid offset 0.
    EXPECT_ZORUN_ERROR(SQLiteTableBlob::streamWrite(connection, streamId, bytes.data(), 1, 0), Table,
                       "SQLiteBlobErrors", 31, "invalid offset 0 for blob " + streamId.representation() +
                                                   " [streamWrite].");
}

TEST_F(SQLiteTableBlobTest, StreamEdgeCases) {
    const UUId empty = SQLiteTableBlob::streamCreate(connection, Bytes, 0);
    EXPECT_EQ(rows(SQLiteTableBlob::streamIdentifier(empty)), (std::vector<std::string>{"0-0:0:0:0:1:"}));
    // A null pointer is accepted with size 0, since there is nothing to copy.
    SQLiteTableBlob::streamWrite(connection, empty, nullptr, 0, 0);
    SQLiteTableBlob::streamClose(connection, empty, Third);
    EXPECT_EQ(SQLiteTableBlob::get(connection, Third), Blob{});

    SQLiteTableBlob::create(connection, First, Bytes, Blob{7, 7});
    const UUId duplicate = SQLiteTableBlob::streamCreate(connection, Bytes, 3);
    // First already holds a frozen blob, so closing keeps its bytes 7, 7 and drops the stream's
    // row. The two rows counted below are those of Third and First.
    SQLiteTableBlob::streamClose(connection, duplicate, First);
    EXPECT_EQ(SQLiteTableBlob::get(connection, First), (Blob{7, 7}));
    EXPECT_EQ(rowCount(), 2u);

    const UUId dropped = SQLiteTableBlob::streamCreate(connection, Bytes, 4);
    SQLiteTableBlob::streamDelete(connection, dropped);
    // Deleting a stream again, or one that was never created, is no error. Closing an unknown
    // stream is none either, and it must not create a row for Second.
    SQLiteTableBlob::streamDelete(connection, dropped);
    SQLiteTableBlob::streamDelete(connection, UUId::create());
    SQLiteTableBlob::streamClose(connection, UUId::create(), Second);
    EXPECT_EQ(rowCount(), 2u);

    const std::uint64_t maximum = connection->maxDatabaseSize();
    // The stream id is made inside streamCreate, so the full message can't be known beforehand.
    // The test therefore checks the fixed start, the fixed end and the total length, where 36 is
    // the length of a UUID as text: 32 digits and 4 hyphens.
    try {
        SQLiteTableBlob::streamCreate(connection, Bytes, maximum + 1);
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), 40);
        const std::string start = std::to_string(maximum + 1) + " is greater than " + std::to_string(maximum) +
                                  " for database size for sid-";
        EXPECT_EQ(error.message().substr(0, start.size()), start);
        EXPECT_EQ(error.message().size(), start.size() + 36 + std::string(" [streamCreate].").size());
        EXPECT_TRUE(error.message().ends_with(" [streamCreate]."));
    }
    EXPECT_EQ(rowCount(), 2u);
    // This size exceeds both limits, and the int64 message shows that this check comes before the
    // one against the database size.
    EXPECT_ZORUN_ERROR(SQLiteTableBlob::streamCreate(connection, Bytes, 18446744073709551615u), Table,
                       "SQLiteBlobErrors", 40,
                       "18446744073709551615 is greater than 9223372036854775807 for int64 for size [streamCreate].");
}

TEST_F(SQLiteTableBlobTest, AZeroFilledBlobIsWrittenThenFrozen) {
    EXPECT_TRUE(SQLiteTableBlob::createZero(connection, Second, Bytes, 100));
    const Blob piece = counting(10, 1);
    // Bytes 0 to 9 and 95 to 99 are written; the 85 bytes between them are left alone and must
    // still be zero after freezing.
    SQLiteTableBlob::write(connection, Second, piece.data(), 10, 0);
    SQLiteTableBlob::write(connection, Second, piece.data(), 5, 95);
    EXPECT_TRUE(SQLiteTableBlob::ids(connection).empty());
    const std::string id = Second.representation();
    // get and read refuse a blob that is not frozen, whereas ids simply leaves it out.
    EXPECT_ZORUN_ERROR(SQLiteTableBlob::get(connection, Second), Table, "SQLiteBlobErrors", 20,
                       "the blob " + id + " is not frozen [get].");
    EXPECT_ZORUN_ERROR(readRange(Second, 1, 0), Table, "SQLiteBlobErrors", 20, "the blob " + id + " is not frozen [read].");
    // Offset 95 with 5 bytes just fits the 100 bytes, as written above; with 6 the end is 101 and
    // the write is refused.
    EXPECT_ZORUN_ERROR(SQLiteTableBlob::write(connection, Second, piece.data(), 6, 95), Table, "SQLiteBlobErrors", 31,
                       "invalid size 6 at offset 95 (offset + size) > 100)for blob " + id + " [write].");

    EXPECT_TRUE(SQLiteTableBlob::freeze(connection, Second));
    // The result tells whether the blob exists, not whether this call changed it: freezing twice
    // returns true both times, and false is for an id without rows.
    EXPECT_TRUE(SQLiteTableBlob::freeze(connection, Second));
    EXPECT_FALSE(SQLiteTableBlob::freeze(connection, Third));
    Blob expected(100, 0);
    std::copy(piece.begin(), piece.end(), expected.begin());
    std::copy(piece.begin(), piece.begin() + 5, expected.begin() + 95);
    EXPECT_EQ(SQLiteTableBlob::get(connection, Second), expected);
    EXPECT_EQ(SQLiteTableBlob::ids(connection), (std::set<BlobId>{Second}));
    // Freezing ends writing for good as far as write is concerned; a blob stored by create is
    // frozen from the start and gives the same error below.
    EXPECT_ZORUN_ERROR(SQLiteTableBlob::write(connection, Second, piece.data(), 1, 0), Table, "SQLiteBlobErrors", 20,
                       "the blob " + id + " is frozen [write].");
    SQLiteTableBlob::create(connection, First, Bytes, Blob{1});
    EXPECT_ZORUN_ERROR(SQLiteTableBlob::write(connection, First, piece.data(), 1, 0), Table, "SQLiteBlobErrors", 20,
                       "the blob " + First.representation() + " is frozen [write].");
}

TEST_F(SQLiteTableBlobTest, CreateZeroNeverAddsRowsToAnIdThatHasRows) {
    SQLiteTableBlob::create(connection, First, Bytes, Blob{1, 2, 3});
    EXPECT_FALSE(SQLiteTableBlob::createZero(connection, First, Bytes, 3));
    // The size plays no part in the decision: once the id has rows, frozen or not, createZero
    // returns false and leaves them alone. Adding rows could otherwise mix ranges of two different
    // blobs under one id.
    EXPECT_FALSE(SQLiteTableBlob::createZero(connection, First, Bytes, 3000));
    EXPECT_EQ(rows(First.representation()), (std::vector<std::string>{"0-2:3:0:1:0:010203"}));
    EXPECT_TRUE(SQLiteTableBlob::createZero(connection, Second, Bytes, 4));
    EXPECT_FALSE(SQLiteTableBlob::createZero(connection, Second, Bytes, 8));
    EXPECT_EQ(rows(Second.representation()), (std::vector<std::string>{"0-3:4:0:0:0:00000000"}));
    // create refuses an id whose blob is still unfrozen, too. The && runs the second call only
    // after Third has been stored.
    EXPECT_TRUE(SQLiteTableBlob::create(connection, Third, Bytes, Blob{}) &&
                !SQLiteTableBlob::create(connection, Second, Bytes, Blob{9}));
    EXPECT_EQ(rows(Second.representation()), (std::vector<std::string>{"0-3:4:0:0:0:00000000"}));
}

TEST_F(SQLiteTableBlobTest, AClosedStreamReplacesAnUnfinishedZeroFilledBlobOfItsId) {
    SQLiteTableBlob::createZero(connection, First, Bytes, 3);
    const Blob partial{9};
    SQLiteTableBlob::write(connection, First, partial.data(), 1, 0);
    const UUId streamId = SQLiteTableBlob::streamCreate(connection, Bytes, 2);
    const Blob bytes{5, 6};
    SQLiteTableBlob::streamWrite(connection, streamId, bytes.data(), 2, 0);
    // The outcome depends on the row already under the blob id: an unfrozen one, even partly
    // written, gives way to the stream, while a frozen one is kept, as in StreamEdgeCases. The old
    // 3 bytes must go completely, leaving one row of 2.
    SQLiteTableBlob::streamClose(connection, streamId, First);
    EXPECT_EQ(SQLiteTableBlob::get(connection, First), bytes);
    EXPECT_EQ(rows(First.representation()), (std::vector<std::string>{"0-1:2:0:1:0:0506"}));
    EXPECT_EQ(rowCount(), 1u);
}

TEST_F(SQLiteTableBlobTest, DatabaseSizeLimitsRefuseSizesAndOffsets) {
    const std::uint64_t maximum = connection->maxDatabaseSize();
    const std::string id = First.representation();
    EXPECT_ZORUN_ERROR(SQLiteTableBlob::createZero(connection, First, Bytes, maximum + 1), Table, "SQLiteBlobErrors",
                       40, std::to_string(maximum + 1) + " is greater than " + std::to_string(maximum) +
                               " for database size for " + id + " [createZero].");
    // No row exists for First, yet the error concerns the database size, so this check runs before
    // the blob is looked up. An end position equal to the limit is already refused.
    EXPECT_ZORUN_ERROR(SQLiteTableBlob::write(connection, First, nullptr, 0, maximum), Table, "SQLiteBlobErrors", 40,
                       std::to_string(maximum) + " is greater than " + std::to_string(maximum) +
                           " for database size for " + id + " [write].");
    const UUId streamId = UUId::create();
    // The check uses offset plus size: maximum - 1 alone is below the limit, but with 2 bytes the
    // sum is maximum + 1, the number in the message.
    EXPECT_ZORUN_ERROR(SQLiteTableBlob::streamWrite(connection, streamId, nullptr, 2, maximum - 1), Table,
                       "SQLiteBlobErrors", 40,
                       std::to_string(maximum + 1) + " is greater than " + std::to_string(maximum) +
                           " for database size for " + streamId.toString() + " [streamWrite].");
    EXPECT_EQ(rowCount(), 0u);
}

TEST_F(SQLiteTableBlobTest, EveryOperationRefusesAClosedConnection) {
    connection->close();
    std::uint8_t byte = 0;
    const UUId streamId = UUId::create();
    // The calls are wrapped in lambdas so that they run inside the error check of the loop and not
    // while the list is built. The name is the operation expected in the message; createDatas
    // reports itself as "create".
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"createTable", [&] { SQLiteTableBlob::createTable(connection); }},
        {"ids", [&] { SQLiteTableBlob::ids(connection); }},
        {"info", [&] { SQLiteTableBlob::info(connection, First); }},
        {"infos", [&] { SQLiteTableBlob::infos(connection, {First}); }},
        {"create", [&] { SQLiteTableBlob::create(connection, First, Bytes, Blob{}); }},
        {"create", [&] { SQLiteTableBlob::createDatas(connection, {BlobData::make(First, Bytes, Blob{})}); }},
        {"get", [&] { SQLiteTableBlob::get(connection, First); }},
        {"datas", [&] { SQLiteTableBlob::datas(connection, {First}); }},
        {"statistics", [&] { SQLiteTableBlob::statistics(connection); }},
        {"del", [&] { SQLiteTableBlob::del(connection, First); }},
        {"blobRead", [&] { SQLiteTableBlob::blobRead(connection, 1, &byte, 1); }},
        {"read", [&] { SQLiteTableBlob::read(connection, First, &byte, 1, 0); }},
        {"streamCreate", [&] { SQLiteTableBlob::streamCreate(connection, Bytes, 1); }},
        {"streamWrite", [&] { SQLiteTableBlob::streamWrite(connection, streamId, &byte, 1, 0); }},
        {"streamClose", [&] { SQLiteTableBlob::streamClose(connection, streamId, First); }},
        {"streamDelete", [&] { SQLiteTableBlob::streamDelete(connection, streamId); }},
        {"createZero", [&] { SQLiteTableBlob::createZero(connection, First, Bytes, 1); }},
        {"write", [&] { SQLiteTableBlob::write(connection, First, &byte, 1, 0); }},
        {"freeze", [&] { SQLiteTableBlob::freeze(connection, First); }},
    };
    for (const auto& [operation, call] : cases) {
        EXPECT_ZORUN_ERROR(call(), Table, "SQLiteErrors", 1, "The database in closed [" + operation + "]");
    }
}

TEST_F(SQLiteTableBlobTest, DamagedRowsRaiseErrors) {
    // The columns left out take their defaults, so the row counts as a frozen blob that is no
    // stream. That makes ids pick it up and fail on parsing the identifier.
    connection->exec("INSERT INTO zl_blob (identifier, layout, size, end, data) VALUES ('not an id', 'uchar-1', 1, 0, "
                     "x'00')");
    EXPECT_THROW(SQLiteTableBlob::ids(connection), Error);
    // The table is emptied between the cases so that each error can come only from the row
    // inserted next.
    connection->exec("DELETE FROM zl_blob");
    connection->exec("INSERT INTO zl_blob (identifier, layout, size, end, data) VALUES ('" + First.representation() +
                     "', 'weird-9', 1, 0, x'00')");
    EXPECT_THROW(SQLiteTableBlob::info(connection, First), Error);
    connection->exec("DELETE FROM zl_blob");
    // A row that claims a range larger than any row of the table.
    connection->exec("INSERT INTO zl_blob VALUES ('" + First.representation() +
                     "', 'uchar-1', 9000000000, 1, 0, 8999999999, 1, 0, x'00')");
    std::uint8_t buffer[4] = {};
    // The offset lies within the 9000000000 bytes the row claims, so the range check alone can't
    // stop the read; the row holds a single byte. The read at offset 0 asks for 4 bytes and must
    // fail as well.
    EXPECT_THROW(SQLiteTableBlob::read(connection, First, buffer, 4, 3000000000), Error);
    EXPECT_THROW(SQLiteTableBlob::read(connection, First, buffer, 4, 0), Error);
}

}  // namespace
}  // namespace Zorun
