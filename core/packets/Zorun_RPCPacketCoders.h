#pragma once

#include "core/blobs/Zorun_BlobData.h"
#include "core/blobs/Zorun_BlobInfo.h"
#include "core/blobs/Zorun_BlobLayout.h"
#include "core/blobs/Zorun_BlobStatistics.h"
#include "core/commits/Zorun_CommitData.h"
#include "core/commits/Zorun_CommitHeader.h"
#include "core/commits/Zorun_CommitSyncData.h"
#include "core/foundation/Zorun_Blob.h"
#include "core/foundation/Zorun_BlobId.h"
#include "core/foundation/Zorun_CommitId.h"
#include "core/foundation/Zorun_Error.h"
#include "core/foundation/Zorun_TransactionMode.h"
#include "core/foundation/Zorun_UUId.h"
#include "core/packets/Zorun_RPCPacketKey.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/registry/Zorun_DefinitionsExtendInfo.h"
#include "core/streams/Zorun_StreamReading.h"
#include "core/streams/Zorun_StreamWriting.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The composite forms of packet fields: each a plain sequence of stream values. A
// count is one uint64 before the elements; a presence flag is one bool, true before
// the value, false alone for an absent optional or a null record. Writers raise only
// what the stream raises. Readers raise what the stream raises (StreamErrors code 2
// for a payload that ends early, the token errors of the token-binary format), and,
// reading from a decoder, StreamErrors code 2 (component "Zorun.RPCPacketCoders",
// the reader's name as context) for a count of elements that the bytes left cannot
// hold, before anything is set aside for them. Set and map readers drop a repeated
// element (the first one stays); vector readers keep a null record in its place.
namespace Zorun {

// The minimum number of bytes an element of each counted form takes in any stream
// format, used to bound counts read from outside.
namespace RPCPacketCoderSizes {
inline constexpr std::uint64_t Flag = 1;
inline constexpr std::uint64_t String = 8;
inline constexpr std::uint64_t UUId = 16;
inline constexpr std::uint64_t DigestId = 20;
inline constexpr std::uint64_t Key = 2 * UUId;
inline constexpr std::uint64_t MapEntry = UUId + 8;
}  // namespace RPCPacketCoderSizes

// Reads a uint64 count of elements that take at least minimumBytes each. When the
// stream is a decoder, StreamErrors code 2 (component "Zorun.RPCPacketCoders",
// context) if the bytes left cannot hold them; other streams are not measured.
std::uint64_t readPacketCount(const std::shared_ptr<StreamReading>& stream, std::uint64_t minimumBytes,
                              const std::string& context);
// How many elements a reader may set aside for a count already checked by
// readPacketCount: the count for a decoder, none for an unmeasured stream.
std::uint64_t packetReservation(const std::shared_ptr<StreamReading>& stream, std::uint64_t count) noexcept;

// Host, process, component, domain, the code's low 32 bits as int32, message.
void writeThrowError(const Error& error, const std::shared_ptr<StreamWriting>& stream);
// The error of the six values, its code the int32 widened with its sign.
Error readThrowError(const std::shared_ptr<StreamReading>& stream);

void writeOptionalInt64(const std::optional<std::int64_t>& value, const std::shared_ptr<StreamWriting>& stream);
std::optional<std::int64_t> readOptionalInt64(const std::shared_ptr<StreamReading>& stream);
void writeOptionalString(const std::optional<std::string>& value, const std::shared_ptr<StreamWriting>& stream);
std::optional<std::string> readOptionalString(const std::shared_ptr<StreamReading>& stream);
void writeOptionalCommitId(const std::optional<CommitId>& value, const std::shared_ptr<StreamWriting>& stream);
std::optional<CommitId> readOptionalCommitId(const std::shared_ptr<StreamReading>& stream);
void writeOptionalUUId(const std::optional<UUId>& value, const std::shared_ptr<StreamWriting>& stream);
std::optional<UUId> readOptionalUUId(const std::shared_ptr<StreamReading>& stream);
void writeOptionalBlob(const std::optional<Blob>& value, const std::shared_ptr<StreamWriting>& stream);
std::optional<Blob> readOptionalBlob(const std::shared_ptr<StreamReading>& stream);

void writeVectorOfString(const std::vector<std::string>& value, const std::shared_ptr<StreamWriting>& stream);
std::vector<std::string> readVectorOfString(const std::shared_ptr<StreamReading>& stream);
void writeSetOfBlobId(const std::set<BlobId>& value, const std::shared_ptr<StreamWriting>& stream);
std::set<BlobId> readSetOfBlobId(const std::shared_ptr<StreamReading>& stream);
void writeSetOfCommitId(const std::set<CommitId>& value, const std::shared_ptr<StreamWriting>& stream);
std::set<CommitId> readSetOfCommitId(const std::shared_ptr<StreamReading>& stream);
void writeSetOfUUId(const std::set<UUId>& value, const std::shared_ptr<StreamWriting>& stream);
std::set<UUId> readSetOfUUId(const std::shared_ptr<StreamReading>& stream);
void writeVectorOfUUId(const std::vector<UUId>& value, const std::shared_ptr<StreamWriting>& stream);
std::vector<UUId> readVectorOfUUId(const std::shared_ptr<StreamReading>& stream);
// Count, then per entry in key order the key and its set.
void writeMapOfUUIdToSetOfUUId(const std::map<UUId, std::set<UUId>>& value,
                               const std::shared_ptr<StreamWriting>& stream);
std::map<UUId, std::set<UUId>> readMapOfUUIdToSetOfUUId(const std::shared_ptr<StreamReading>& stream);

// The data type's low byte, then the components, one uint8 each; read back unchecked.
void writeBlobLayout(const BlobLayout& value, const std::shared_ptr<StreamWriting>& stream);
BlobLayout readBlobLayout(const std::shared_ptr<StreamReading>& stream);

void writeBlobStatistics(const std::shared_ptr<BlobStatistics>& value, const std::shared_ptr<StreamWriting>& stream);
std::shared_ptr<BlobStatistics> readBlobStatistics(const std::shared_ptr<StreamReading>& stream);
void writeBlobInfo(const std::shared_ptr<BlobInfo>& value, const std::shared_ptr<StreamWriting>& stream);
std::shared_ptr<BlobInfo> readBlobInfo(const std::shared_ptr<StreamReading>& stream);
void writeVectorOfBlobInfo(const std::vector<std::shared_ptr<BlobInfo>>& value,
                           const std::shared_ptr<StreamWriting>& stream);
std::vector<std::shared_ptr<BlobInfo>> readVectorOfBlobInfo(const std::shared_ptr<StreamReading>& stream);
void writeBlobData(const std::shared_ptr<BlobData>& value, const std::shared_ptr<StreamWriting>& stream);
std::shared_ptr<BlobData> readBlobData(const std::shared_ptr<StreamReading>& stream);
void writeVectorOfBlobData(const std::vector<std::shared_ptr<BlobData>>& value,
                           const std::shared_ptr<StreamWriting>& stream);
std::vector<std::shared_ptr<BlobData>> readVectorOfBlobData(const std::shared_ptr<StreamReading>& stream);

// The flag, then the binary form of the registry; the reader builds a new registry
// and lets the definitions reader's errors through.
void writeDefinitions(const DefinitionsConst& value, const std::shared_ptr<StreamWriting>& stream);
std::shared_ptr<Definitions> readDefinitions(const std::shared_ptr<StreamReading>& stream);
// The binary form of a registry that must be there, with no flag; a null registry
// throws PanicErrors code 10 (component "Zorun.RPCPacketCoders", context
// "writeDefinitionsInline") before anything is written.
void writeDefinitionsInline(const DefinitionsConst& value, const std::shared_ptr<StreamWriting>& stream);
std::shared_ptr<Definitions> readDefinitionsInline(const std::shared_ptr<StreamReading>& stream);
// The five sets (concepts, clubs, enumerations, structures, attachments), then the
// memberships.
void writeDefinitionsExtendInfo(const DefinitionsExtendInfo& value, const std::shared_ptr<StreamWriting>& stream);
DefinitionsExtendInfo readDefinitionsExtendInfo(const std::shared_ptr<StreamReading>& stream);

void writeCommitHeader(const std::shared_ptr<CommitHeader>& value, const std::shared_ptr<StreamWriting>& stream);
std::shared_ptr<CommitHeader> readCommitHeader(const std::shared_ptr<StreamReading>& stream);
// The flag, the header's own form (with its own flag), the data blob.
void writeCommitData(const std::shared_ptr<CommitData>& value, const std::shared_ptr<StreamWriting>& stream);
std::shared_ptr<CommitData> readCommitData(const std::shared_ptr<StreamReading>& stream);
void writeVectorOfCommitData(const std::vector<std::shared_ptr<CommitData>>& value,
                             const std::shared_ptr<StreamWriting>& stream);
std::vector<std::shared_ptr<CommitData>> readVectorOfCommitData(const std::shared_ptr<StreamReading>& stream);
void writeCommitSyncData(const std::shared_ptr<CommitSyncData>& value, const std::shared_ptr<StreamWriting>& stream);
std::shared_ptr<CommitSyncData> readCommitSyncData(const std::shared_ptr<StreamReading>& stream);

// The mode's low byte as one uint8; read back unchecked.
void writeTransactionMode(TransactionMode value, const std::shared_ptr<StreamWriting>& stream);
TransactionMode readTransactionMode(const std::shared_ptr<StreamReading>& stream);

// Instance id, then concept runtime id.
void writeKey(const RPCPacketKey& value, const std::shared_ptr<StreamWriting>& stream);
RPCPacketKey readKey(const std::shared_ptr<StreamReading>& stream);
void writeVectorOfKey(const std::vector<RPCPacketKey>& value, const std::shared_ptr<StreamWriting>& stream);
std::vector<RPCPacketKey> readVectorOfKey(const std::shared_ptr<StreamReading>& stream);

}  // namespace Zorun
