/*
 * Turns the composite values that packets carry into plain sequences of stream values and back.
 * The functions come in write and read pairs that must visit the same fields in the same order,
 * because no field name is handed to the stream. Small templates handle the presence flags and the
 * counted collections, and larger forms are built from smaller ones, as a commit sync record holds
 * commit records that hold headers. Counts read from a stream pass through readPacketCount before
 * the elements are read. No state is kept between calls apart from the position of the stream
 * itself.
 */
#include "core/packets/Zorun_RPCPacketCoders.h"

#include "core/foundation/Zorun_PanicErrors.h"
#include "core/registry/Zorun_DefinitionsReader.h"
#include "core/registry/Zorun_DefinitionsWriter.h"
#include "core/streams/Zorun_StreamDecoding.h"
#include "core/streams/Zorun_StreamErrors.h"

#include <utility>

namespace Zorun {

namespace {

// Shared by the failed count check and the missing registry check, so both report the same
// component.
const std::string RPCPacketCodersComponent = "Zorun.RPCPacketCoders";

// The flag goes out before the value, so readOptional can decide from one bool whether anything
// follows. The write callback runs only for a present value and has to write exactly what the
// matching read callback consumes.
template <typename Value, typename Write>
void writeOptional(const std::optional<Value>& value, const std::shared_ptr<StreamWriting>& stream, Write write) {
    stream->writeBool(value.has_value());
    if (value) {
        write(*value);
    }
}

// The optional's type follows from what the callback returns. After a false flag the callback is
// not run, so an absent value consumes the flag and nothing more.
template <typename Read>
auto readOptional(const std::shared_ptr<StreamReading>& stream, Read read) -> std::optional<decltype(read())> {
    if (!stream->readBool()) {
        return std::nullopt;
    }
    return read();
}

// A null record is the false flag alone.
template <typename Record, typename Write>
void writeRecord(const std::shared_ptr<Record>& record, const std::shared_ptr<StreamWriting>& stream, Write write) {
    stream->writeBool(record != nullptr);
    if (record) {
        write(*record);
    }
}

// Elements go out in the collection's own iteration order. For a std::set or std::map that is
// ascending order, so two equal sets give the same sequence of writes however they were filled; a
// vector keeps its own order.
template <typename Collection, typename Write>
void writeCounted(const Collection& collection, const std::shared_ptr<StreamWriting>& stream, Write write) {
    stream->writeUInt64(collection.size());
    for (const auto& element : collection) {
        write(element);
    }
}

// minimumBytes must be the smallest size one element can have on the wire, not its usual size: a
// larger figure would reject valid payloads of small elements. The count is checked before the
// reservation, so the memory set aside for a decoder is bounded by the bytes it still holds.
template <typename Element, typename Read>
std::vector<Element> readVector(const std::shared_ptr<StreamReading>& stream, std::uint64_t minimumBytes,
                                const char* context, Read read) {
    const std::uint64_t count = readPacketCount(stream, minimumBytes, context);
    std::vector<Element> elements;
    elements.reserve(packetReservation(stream, count));
    for (std::uint64_t i = 0; i < count; ++i) {
        elements.push_back(read());
    }
    return elements;
}

// The loop runs for the count on the wire, not until the set reaches that size. With a count of 3
// and the elements A, B, A the set ends with two elements, yet all three are consumed and the
// stream stands at the next field.
template <typename Element, typename Read>
std::set<Element> readSet(const std::shared_ptr<StreamReading>& stream, std::uint64_t minimumBytes,
                          const char* context, Read read) {
    const std::uint64_t count = readPacketCount(stream, minimumBytes, context);
    std::set<Element> elements;
    for (std::uint64_t i = 0; i < count; ++i) {
        elements.insert(read());
    }
    return elements;
}

}  // namespace

// The count is consumed first, so the bytes compared with it are those after the count.
// minimumBytes is a divisor and must not be zero. A stream that is not a StreamDecoding gets its
// count back unmeasured, and the caller's loop then depends on the stream raising an error when
// the elements run out.
std::uint64_t readPacketCount(const std::shared_ptr<StreamReading>& stream, std::uint64_t minimumBytes,
                              const std::string& context) {
    const std::uint64_t count = stream->readUInt64();
    if (const auto* decoding = dynamic_cast<const StreamDecoding*>(stream.get())) {
        const std::uint64_t size = decoding->blob().size();
        const std::uint64_t offset = decoding->offset();
        // The subtraction is unsigned, so an offset at or past the end is turned into 0 rather
        // than wrapping round to a huge number of bytes left.
        const std::uint64_t left = offset < size ? size - offset : 0;
        // Dividing avoids the overflow of count * minimumBytes: a count of 2^60 with 16 bytes each
        // would multiply to 2^64, wrap to 0 and pass. With 50 bytes left and 16 per element, 50 /
        // 16 gives 3, so a count of 3 passes and 4 throws. A count of 0 passes even with nothing
        // left.
        if (count > left / minimumBytes) {
            throw StreamErrors::prematureEnd(RPCPacketCodersComponent, context);
        }
    }
    return count;
}

// Uses the same type test as readPacketCount, and the two must stay in step: a stream that is not
// measured there must get 0 here, or an unchecked count would reach reserve. With 0 the vector
// simply grows as elements arrive.
std::uint64_t packetReservation(const std::shared_ptr<StreamReading>& stream, std::uint64_t count) noexcept {
    return dynamic_cast<const StreamDecoding*>(stream.get()) != nullptr ? count : 0;
}

void writeThrowError(const Error& error, const std::shared_ptr<StreamWriting>& stream) {
    stream->writeString(error.hostname());
    stream->writeString(error.processName());
    stream->writeString(error.component());
    stream->writeString(error.domain());
    // Going through uint32 keeps the low 32 bits and then reinterprets them as signed. A code of
    // -1 comes back as -1, while 4294967298 (2^32 + 2) would travel as 2.
    stream->writeInt32(static_cast<std::int32_t>(static_cast<std::uint32_t>(error.code())));
    stream->writeString(error.message());
}

Error readThrowError(const std::shared_ptr<StreamReading>& stream) {
    // The values are read into locals one statement at a time because C++ does not fix the order
    // in which function arguments are evaluated; reads placed directly in the constructor call
    // could take the strings in the wrong order.
    std::string hostname = stream->readString();
    std::string processName = stream->readString();
    std::string component = stream->readString();
    std::string domain = stream->readString();
    const std::int64_t code = stream->readInt32();
    std::string message = stream->readString();
    return Error(std::move(hostname), std::move(processName), std::move(component), std::move(domain), code,
                 std::move(message));
}

// The lambda holds the stream by reference, as the others below do. writeOptional runs it before
// returning, so the reference does not outlive the call.
void writeOptionalInt64(const std::optional<std::int64_t>& value, const std::shared_ptr<StreamWriting>& stream) {
    writeOptional(value, stream, [&](std::int64_t number) { stream->writeInt64(number); });
}

std::optional<std::int64_t> readOptionalInt64(const std::shared_ptr<StreamReading>& stream) {
    return readOptional(stream, [&] { return stream->readInt64(); });
}

void writeOptionalString(const std::optional<std::string>& value, const std::shared_ptr<StreamWriting>& stream) {
    writeOptional(value, stream, [&](const std::string& text) { stream->writeString(text); });
}

std::optional<std::string> readOptionalString(const std::shared_ptr<StreamReading>& stream) {
    return readOptional(stream, [&] { return stream->readString(); });
}

void writeOptionalCommitId(const std::optional<CommitId>& value, const std::shared_ptr<StreamWriting>& stream) {
    writeOptional(value, stream, [&](const CommitId& id) { stream->writeCommitId(id); });
}

std::optional<CommitId> readOptionalCommitId(const std::shared_ptr<StreamReading>& stream) {
    return readOptional(stream, [&] { return stream->readCommitId(); });
}

void writeOptionalUUId(const std::optional<UUId>& value, const std::shared_ptr<StreamWriting>& stream) {
    writeOptional(value, stream, [&](const UUId& id) { stream->writeUUId(id); });
}

std::optional<UUId> readOptionalUUId(const std::shared_ptr<StreamReading>& stream) {
    return readOptional(stream, [&] { return stream->readUUId(); });
}

void writeOptionalBlob(const std::optional<Blob>& value, const std::shared_ptr<StreamWriting>& stream) {
    writeOptional(value, stream, [&](const Blob& blob) { stream->writeBlob(blob); });
}

std::optional<Blob> readOptionalBlob(const std::shared_ptr<StreamReading>& stream) {
    return readOptional(stream, [&] { return stream->readBlob(); });
}

void writeVectorOfString(const std::vector<std::string>& value, const std::shared_ptr<StreamWriting>& stream) {
    writeCounted(value, stream, [&](const std::string& text) { stream->writeString(text); });
}

// An empty string still counts as 8 bytes, so with 20 bytes left a count of 2 is accepted and 3 is
// refused.
std::vector<std::string> readVectorOfString(const std::shared_ptr<StreamReading>& stream) {
    return readVector<std::string>(stream, RPCPacketCoderSizes::String, "readVectorOfString",
                                   [&] { return stream->readString(); });
}

void writeSetOfBlobId(const std::set<BlobId>& value, const std::shared_ptr<StreamWriting>& stream) {
    writeCounted(value, stream, [&](const BlobId& id) { stream->writeBlobId(id); });
}

// At 20 bytes per id, 45 bytes left allow at most 2 ids.
std::set<BlobId> readSetOfBlobId(const std::shared_ptr<StreamReading>& stream) {
    return readSet<BlobId>(stream, RPCPacketCoderSizes::DigestId, "readSetOfBlobId",
                           [&] { return stream->readBlobId(); });
}

void writeSetOfCommitId(const std::set<CommitId>& value, const std::shared_ptr<StreamWriting>& stream) {
    writeCounted(value, stream, [&](const CommitId& id) { stream->writeCommitId(id); });
}

std::set<CommitId> readSetOfCommitId(const std::shared_ptr<StreamReading>& stream) {
    return readSet<CommitId>(stream, RPCPacketCoderSizes::DigestId, "readSetOfCommitId",
                             [&] { return stream->readCommitId(); });
}

void writeSetOfUUId(const std::set<UUId>& value, const std::shared_ptr<StreamWriting>& stream) {
    writeCounted(value, stream, [&](const UUId& id) { stream->writeUUId(id); });
}

std::set<UUId> readSetOfUUId(const std::shared_ptr<StreamReading>& stream) {
    return readSet<UUId>(stream, RPCPacketCoderSizes::UUId, "readSetOfUUId", [&] { return stream->readUUId(); });
}

// On the stream this is the same form as writeSetOfUUId, a count and then the ids, but here order
// and repeats are kept. Reading it with readSetOfUUId would succeed and silently lose both.
void writeVectorOfUUId(const std::vector<UUId>& value, const std::shared_ptr<StreamWriting>& stream) {
    writeCounted(value, stream, [&](const UUId& id) { stream->writeUUId(id); });
}

std::vector<UUId> readVectorOfUUId(const std::shared_ptr<StreamReading>& stream) {
    return readVector<UUId>(stream, RPCPacketCoderSizes::UUId, "readVectorOfUUId",
                            [&] { return stream->readUUId(); });
}

void writeMapOfUUIdToSetOfUUId(const std::map<UUId, std::set<UUId>>& value,
                               const std::shared_ptr<StreamWriting>& stream) {
    writeCounted(value, stream, [&](const auto& entry) {
        stream->writeUUId(entry.first);
        writeSetOfUUId(entry.second, stream);
    });
}

// The smallest entry is a 16-byte key and the 8-byte count of an empty set, 24 bytes, so 48 bytes
// left allow at most 2 entries. Each inner set checks its own count again, and a failure there
// carries the context "readSetOfUUId", not the name of this reader.
std::map<UUId, std::set<UUId>> readMapOfUUIdToSetOfUUId(const std::shared_ptr<StreamReading>& stream) {
    const std::uint64_t count = readPacketCount(stream, RPCPacketCoderSizes::MapEntry, "readMapOfUUIdToSetOfUUId");
    std::map<UUId, std::set<UUId>> map;
    for (std::uint64_t i = 0; i < count; ++i) {
        // The key needs its own statement: as an argument beside readSetOfUUId it could be read
        // after the set.
        const UUId key = stream->readUUId();
        // The set is read even when the key is already in the map; emplace then leaves the first
        // entry as it is, and the stream still moves past the repeated one.
        map.emplace(key, readSetOfUUId(stream));
    }
    return map;
}

// Only the low byte of the data type travels, so a data type of 260 would be written as 4.
void writeBlobLayout(const BlobLayout& value, const std::shared_ptr<StreamWriting>& stream) {
    stream->writeUInt8(static_cast<std::uint8_t>(value.dataType));
    stream->writeUInt8(value.components);
}

BlobLayout readBlobLayout(const std::shared_ptr<StreamReading>& stream) {
    // Reading the data type in its own statement fixes the order of the two bytes, which the
    // constructor call alone would not.
    const BlobLayout::DataType dataType = stream->readUInt8();
    return BlobLayout(dataType, stream->readUInt8());
}

void writeBlobStatistics(const std::shared_ptr<BlobStatistics>& value, const std::shared_ptr<StreamWriting>& stream) {
    writeRecord(value, stream, [&](const BlobStatistics& statistics) {
        stream->writeUInt64(statistics.count());
        stream->writeUInt64(statistics.totalSize());
        stream->writeUInt64(statistics.minSize());
        stream->writeUInt64(statistics.maxSize());
    });
}

std::shared_ptr<BlobStatistics> readBlobStatistics(const std::shared_ptr<StreamReading>& stream) {
    if (!stream->readBool()) {
        return nullptr;
    }
    const std::uint64_t count = stream->readUInt64();
    const std::uint64_t totalSize = stream->readUInt64();
    const std::uint64_t minSize = stream->readUInt64();
    // Only the last field is read inside the call. The other arguments are finished locals, so the
    // maximum is read fourth whatever order the arguments are evaluated in. The record readers
    // below that end in a make call with a read in it rest on the same rule: at most one read per
    // argument list.
    return BlobStatistics::make(count, totalSize, minSize, stream->readUInt64());
}

// The layout is embedded through writeBlobLayout, so a change to that form changes this record and
// the blob data record too.
void writeBlobInfo(const std::shared_ptr<BlobInfo>& value, const std::shared_ptr<StreamWriting>& stream) {
    writeRecord(value, stream, [&](const BlobInfo& info) {
        stream->writeBlobId(info.blobId());
        writeBlobLayout(info.blobLayout(), stream);
        stream->writeUInt64(info.size());
        stream->writeBool(info.chunked());
        stream->writeInt64(info.rowId());
    });
}

std::shared_ptr<BlobInfo> readBlobInfo(const std::shared_ptr<StreamReading>& stream) {
    if (!stream->readBool()) {
        return nullptr;
    }
    const BlobId blobId = stream->readBlobId();
    const BlobLayout blobLayout = readBlobLayout(stream);
    const std::uint64_t size = stream->readUInt64();
    const bool chunked = stream->readBool();
    return BlobInfo::make(blobId, blobLayout, size, chunked, stream->readInt64());
}

void writeVectorOfBlobInfo(const std::vector<std::shared_ptr<BlobInfo>>& value,
                           const std::shared_ptr<StreamWriting>& stream) {
    writeCounted(value, stream, [&](const std::shared_ptr<BlobInfo>& info) { writeBlobInfo(info, stream); });
}

// The minimum is one flag byte because a null record takes no more than that. Using the size of a
// full record would refuse a valid vector made up mostly of null entries.
std::vector<std::shared_ptr<BlobInfo>> readVectorOfBlobInfo(const std::shared_ptr<StreamReading>& stream) {
    return readVector<std::shared_ptr<BlobInfo>>(stream, RPCPacketCoderSizes::Flag, "readVectorOfBlobInfo",
                                                 [&] { return readBlobInfo(stream); });
}

void writeBlobData(const std::shared_ptr<BlobData>& value, const std::shared_ptr<StreamWriting>& stream) {
    writeRecord(value, stream, [&](const BlobData& data) {
        stream->writeBlobId(data.blobId());
        writeBlobLayout(data.blobLayout(), stream);
        stream->writeBlob(data.blob());
    });
}

// A null result means that the flag was false; a record whose blob is empty still has a true flag,
// its id and its layout.
std::shared_ptr<BlobData> readBlobData(const std::shared_ptr<StreamReading>& stream) {
    if (!stream->readBool()) {
        return nullptr;
    }
    const BlobId blobId = stream->readBlobId();
    const BlobLayout blobLayout = readBlobLayout(stream);
    return BlobData::make(blobId, blobLayout, stream->readBlob());
}

void writeVectorOfBlobData(const std::vector<std::shared_ptr<BlobData>>& value,
                           const std::shared_ptr<StreamWriting>& stream) {
    writeCounted(value, stream, [&](const std::shared_ptr<BlobData>& data) { writeBlobData(data, stream); });
}

std::vector<std::shared_ptr<BlobData>> readVectorOfBlobData(const std::shared_ptr<StreamReading>& stream) {
    return readVector<std::shared_ptr<BlobData>>(stream, RPCPacketCoderSizes::Flag, "readVectorOfBlobData",
                                                 [&] { return readBlobData(stream); });
}

// writeRecord does not fit here, since it hands its callback the object itself while
// DefinitionsWriter takes the shared pointer. The flag is therefore written by hand, in the same
// form.
void writeDefinitions(const DefinitionsConst& value, const std::shared_ptr<StreamWriting>& stream) {
    stream->writeBool(value != nullptr);
    if (value) {
        DefinitionsWriter::write(value, stream);
    }
}

std::shared_ptr<Definitions> readDefinitions(const std::shared_ptr<StreamReading>& stream) {
    if (!stream->readBool()) {
        return nullptr;
    }
    return DefinitionsReader::read(stream);
}

// With no flag there is no way to express an absent registry on the wire, so null is refused here.
// This form pairs only with readDefinitionsInline; readDefinitions would take the start of the
// registry for a flag.
void writeDefinitionsInline(const DefinitionsConst& value, const std::shared_ptr<StreamWriting>& stream) {
    if (!value) {
        throw PanicErrors::panic(RPCPacketCodersComponent, "writeDefinitionsInline", "no definitions to write");
    }
    DefinitionsWriter::write(value, stream);
}

std::shared_ptr<Definitions> readDefinitionsInline(const std::shared_ptr<StreamReading>& stream) {
    return DefinitionsReader::read(stream);
}

// The five sets share one wire form, so a swapped pair here or in the reader would decode without
// any error and land in the wrong fields. There is no presence flag: an empty value is six zero
// counts.
void writeDefinitionsExtendInfo(const DefinitionsExtendInfo& value, const std::shared_ptr<StreamWriting>& stream) {
    writeSetOfUUId(value.concepts, stream);
    writeSetOfUUId(value.clubs, stream);
    writeSetOfUUId(value.enumerations, stream);
    writeSetOfUUId(value.structures, stream);
    writeSetOfUUId(value.attachments, stream);
    writeMapOfUUIdToSetOfUUId(value.memberships, stream);
}

DefinitionsExtendInfo readDefinitionsExtendInfo(const std::shared_ptr<StreamReading>& stream) {
    DefinitionsExtendInfo info;
    info.concepts = readSetOfUUId(stream);
    info.clubs = readSetOfUUId(stream);
    info.enumerations = readSetOfUUId(stream);
    info.structures = readSetOfUUId(stream);
    info.attachments = readSetOfUUId(stream);
    info.memberships = readMapOfUUIdToSetOfUUId(stream);
    return info;
}

// The commit id and its parent have the same type, so their order is held only by this function
// and its reader agreeing; a swap on one side would not raise an error.
void writeCommitHeader(const std::shared_ptr<CommitHeader>& value, const std::shared_ptr<StreamWriting>& stream) {
    writeRecord(value, stream, [&](const CommitHeader& header) {
        stream->writeCommitId(header.commit_id);
        stream->writeCommitId(header.parent_commit_id);
        stream->writeDouble(header.timestamp);
        stream->writeString(header.label);
        stream->writeInt32(static_cast<std::int32_t>(header.commit_type));
        stream->writeCommitId(header.target_commit_id);
    });
}

std::shared_ptr<CommitHeader> readCommitHeader(const std::shared_ptr<StreamReading>& stream) {
    if (!stream->readBool()) {
        return nullptr;
    }
    const CommitId commitId = stream->readCommitId();
    const CommitId parentCommitId = stream->readCommitId();
    const double timestamp = stream->readDouble();
    std::string label = stream->readString();
    // Undoes the cast to int32 made when writing. A type of 3000000000 travels as -1294967296 and
    // becomes 3000000000 again here.
    const auto commitType = static_cast<std::uint32_t>(stream->readInt32());
    const CommitId targetCommitId = stream->readCommitId();
    // The order of make differs from the wire: the timestamp is read third but passed last. The
    // reads above must follow the wire order, not this one.
    return CommitHeader::make(commitId, parentCommitId, std::move(label), commitType, targetCommitId, timestamp);
}

// A present record without a header is written as true, false and then the blob, so the outer flag
// speaks for the record and the inner one for its header.
void writeCommitData(const std::shared_ptr<CommitData>& value, const std::shared_ptr<StreamWriting>& stream) {
    writeRecord(value, stream, [&](const CommitData& data) {
        writeCommitHeader(data.header, stream);
        stream->writeBlob(data.data);
    });
}

std::shared_ptr<CommitData> readCommitData(const std::shared_ptr<StreamReading>& stream) {
    if (!stream->readBool()) {
        return nullptr;
    }
    std::shared_ptr<CommitHeader> header = readCommitHeader(stream);
    // Moving the header does not touch the stream, so it does not matter whether it happens before
    // or after the blob is read.
    return CommitData::make(std::move(header), stream->readBlob());
}

void writeVectorOfCommitData(const std::vector<std::shared_ptr<CommitData>>& value,
                             const std::shared_ptr<StreamWriting>& stream) {
    writeCounted(value, stream, [&](const std::shared_ptr<CommitData>& data) { writeCommitData(data, stream); });
}

std::vector<std::shared_ptr<CommitData>> readVectorOfCommitData(const std::shared_ptr<StreamReading>& stream) {
    return readVector<std::shared_ptr<CommitData>>(stream, RPCPacketCoderSizes::Flag, "readVectorOfCommitData",
                                                   [&] { return readCommitData(stream); });
}

// A null record is one false flag, whereas a record without commits is true, two strings and a
// zero count, so the reader can tell the two apart.
void writeCommitSyncData(const std::shared_ptr<CommitSyncData>& value, const std::shared_ptr<StreamWriting>& stream) {
    writeRecord(value, stream, [&](const CommitSyncData& sync) {
        stream->writeString(sync.codec_name());
        stream->writeString(sync.definitions_hexdigest());
        writeVectorOfCommitData(sync.commit_datas(), stream);
    });
}

std::shared_ptr<CommitSyncData> readCommitSyncData(const std::shared_ptr<StreamReading>& stream) {
    if (!stream->readBool()) {
        return nullptr;
    }
    std::string codecName = stream->readString();
    std::string definitionsHexDigest = stream->readString();
    // The commits are read last, after both strings are in locals. A count too large for the bytes
    // left is reported with the context "readVectorOfCommitData".
    return CommitSyncData::make(std::move(codecName), std::move(definitionsHexDigest),
                                readVectorOfCommitData(stream));
}

void writeTransactionMode(TransactionMode value, const std::shared_ptr<StreamWriting>& stream) {
    stream->writeUInt8(static_cast<std::uint8_t>(value));
}

TransactionMode readTransactionMode(const std::shared_ptr<StreamReading>& stream) {
    return static_cast<TransactionMode>(stream->readUInt8());
}

// Both ids have the same type, so this order must match readKey; a swap on one side alone would
// decode quietly into the wrong members.
void writeKey(const RPCPacketKey& value, const std::shared_ptr<StreamWriting>& stream) {
    stream->writeUUId(value.instanceId);
    stream->writeUUId(value.conceptRuntimeId);
}

RPCPacketKey readKey(const std::shared_ptr<StreamReading>& stream) {
    RPCPacketKey key;
    key.instanceId = stream->readUUId();
    key.conceptRuntimeId = stream->readUUId();
    return key;
}

void writeVectorOfKey(const std::vector<RPCPacketKey>& value, const std::shared_ptr<StreamWriting>& stream) {
    writeCounted(value, stream, [&](const RPCPacketKey& key) { writeKey(key, stream); });
}

// A key is two ids of 16 bytes with no flag, 32 bytes in all, so 100 bytes left allow at most 3
// keys.
std::vector<RPCPacketKey> readVectorOfKey(const std::shared_ptr<StreamReading>& stream) {
    return readVector<RPCPacketKey>(stream, RPCPacketCoderSizes::Key, "readVectorOfKey",
                                    [&] { return readKey(stream); });
}

}  // namespace Zorun
