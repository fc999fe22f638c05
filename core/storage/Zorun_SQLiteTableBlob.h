#pragma once

#include "core/blobs/Zorun_BlobData.h"
#include "core/blobs/Zorun_BlobInfo.h"
#include "core/blobs/Zorun_BlobLayout.h"
#include "core/blobs/Zorun_BlobStatistics.h"
#include "core/foundation/Zorun_Blob.h"
#include "core/foundation/Zorun_BlobId.h"
#include "core/foundation/Zorun_UUId.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Zorun {

class SQLite;

// The table zl_blob in which database files keep their blobs: a blob of up to
// 2000000000 bytes in one row, a larger one in rows of at most that many bytes (start and
// end giving each row's first and last offset). Bytes move only through incremental
// blob handles. Stateless: every operation takes the connection, prepares its
// statements itself, and first throws databaseClosed naming itself on a closed one.
// Errors carry the component "Zorun.SQLiteTableBlob " (with a trailing blank).
class SQLiteTableBlob {
public:
    // The most bytes one row holds.
    static constexpr std::uint64_t RowLimit = 2000000000;
    // The library's maximum length that createTable needs: RowLimit + 128.
    static constexpr std::uint64_t RequiredMaxLength = 2000000128;

    // The offsets of the first and last byte of one row.
    struct RowSpan {
        std::uint64_t start;
        std::uint64_t end;
    };

    SQLiteTableBlob() = delete;

    // The rows a blob of size bytes occupies: one row (0, 0) for 0 bytes.
    static std::vector<RowSpan> rowSpans(std::uint64_t size);

    // maxLengthTooSmall (code 11) when the library's maximum length is below
    // RequiredMaxLength; else creates the table when it does not exist.
    static void createTable(const std::shared_ptr<SQLite>& connection);
    // The ids of the frozen blobs.
    static std::set<BlobId> ids(const std::shared_ptr<SQLite>& connection);
    // The information of a frozen blob, or null.
    static std::shared_ptr<BlobInfo> info(const std::shared_ptr<SQLite>& connection, const BlobId& blobId);
    // One record per id of a frozen blob, in ascending id order.
    static std::vector<std::shared_ptr<BlobInfo>> infos(const std::shared_ptr<SQLite>& connection,
                                                        const std::set<BlobId>& blobIds);
    // Stores a frozen one-row blob; false when a blob of that id exists (nothing written).
    // blobTooLarge (code 20) beyond RowLimit bytes.
    static bool create(const std::shared_ptr<SQLite>& connection, const BlobId& blobId, const BlobLayout& blobLayout,
                       const Blob& blob);
    // create of each record; the ids newly stored.
    static std::set<BlobId> createDatas(const std::shared_ptr<SQLite>& connection,
                                        const std::vector<std::shared_ptr<BlobData>>& blobDatas);
    // The bytes of a frozen one-row blob, or nothing; blobNotFrozen, then blobTooLarge
    // for a chunked blob (code 20).
    static std::optional<Blob> get(const std::shared_ptr<SQLite>& connection, const BlobId& blobId);
    // The records of the one-row blobs of the ids, frozen or not, smallest first;
    // blobTooLarge for a chunked one.
    static std::vector<std::shared_ptr<BlobData>> datas(const std::shared_ptr<SQLite>& connection,
                                                        const std::set<BlobId>& blobIds);
    // Count, total, smallest and largest size of the frozen blobs (0 each when none).
    static std::shared_ptr<BlobStatistics> statistics(const std::shared_ptr<SQLite>& connection);
    // Deletes every row of the id, frozen or not; true when a row went.
    static bool del(const std::shared_ptr<SQLite>& connection, const BlobId& blobId);
    // Copies the whole data cell of the row into the buffer of size bytes:
    // blobAtRowIdTooLarge beyond RowLimit, SQLiteErrors blobSizeMismatch (code 40) when
    // the cell holds another size.
    static void blobRead(const std::shared_ptr<SQLite>& connection, std::int64_t rowId, std::uint8_t* buffer,
                         std::uint64_t size);
    // Copies size bytes of a frozen blob from offset on, across rows: valueTooLarge
    // (code 40) beyond the int64 range, invalidOffset when no row holds the offset,
    // blobNotFrozen, invalidSize (code 31) when the range passes the end.
    static void read(const std::shared_ptr<SQLite>& connection, const BlobId& blobId, std::uint8_t* buffer,
                     std::uint64_t size, std::uint64_t offset);

    // Reserves the zero-filled rows of a new stream of that layout and size; returns
    // its id. valueTooLarge beyond the int64 range or the database's maximum size.
    static UUId streamCreate(const std::shared_ptr<SQLite>& connection, const BlobLayout& blobLayout,
                             std::uint64_t size);
    // Writes size bytes at offset into the stream's rows: valueTooLarge, invalidOffset,
    // blobFrozen, invalidSize as for write.
    static void streamWrite(const std::shared_ptr<SQLite>& connection, const UUId& streamId,
                            const std::uint8_t* data, std::uint64_t size, std::uint64_t offset);
    // The stream becomes the frozen blob of the id; when a frozen blob of the id exists
    // the stream's rows are dropped instead. The rows of a zero-filled blob of the id
    // that is still being written are replaced by the stream's.
    static void streamClose(const std::shared_ptr<SQLite>& connection, const UUId& streamId, const BlobId& blobId);
    // Drops the stream's rows; nothing for an unknown stream.
    static void streamDelete(const std::shared_ptr<SQLite>& connection, const UUId& streamId);
    // Reserves the zero-filled rows of a blob that is not frozen; false, adding nothing,
    // when rows of the id exist. valueTooLarge beyond the int64 range or the database's
    // maximum size.
    static bool createZero(const std::shared_ptr<SQLite>& connection, const BlobId& blobId,
                           const BlobLayout& blobLayout, std::uint64_t size);
    // Writes size bytes at offset into a blob that is not frozen: valueTooLarge
    // (offset at or beyond the database's maximum size), invalidOffset, blobFrozen,
    // invalidSize.
    static void write(const std::shared_ptr<SQLite>& connection, const BlobId& blobId, const std::uint8_t* data,
                      std::uint64_t size, std::uint64_t offset);
    // Marks every row of the id frozen; true when a row matched.
    static bool freeze(const std::shared_ptr<SQLite>& connection, const BlobId& blobId);
    // "sid-" followed by the stream id's 36 characters.
    static std::string streamIdentifier(const UUId& streamId);
};

}  // namespace Zorun
