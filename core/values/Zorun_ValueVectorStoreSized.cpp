#include "core/values/Zorun_ValueVectorStoreSized.h"

#include "core/foundation/Zorun_ByteOrder.h"
#include "core/foundation/Zorun_GeneralErrors.h"
#include "core/streams/Zorun_BlobBytes.h"
#include "core/streams/Zorun_StreamCodecInstancing.h"
#include "core/streams/Zorun_StreamCodecNames.h"
#include "core/streams/Zorun_StreamDecoding.h"
#include "core/streams/Zorun_StreamErrors.h"
#include "core/streams/Zorun_StreamToken.h"
#include "core/streams/Zorun_StreamTokenBinaryEncoder.h"
#include "core/streams/Zorun_StreamTokenBinaryWriter.h"
#include "core/streams/Zorun_StreamWriting.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeSizer.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/values/Zorun_ValueEncoder.h"
#include "core/values/Zorun_ValueReader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace Zorun {

namespace {

const std::string ValueVectorStoreSizedComponent = "Zorun.ValueVectorStoreSized";

// The largest piece asked of a reader that cannot tell how many bytes it has left.
constexpr std::uint64_t sizedStoreReadPiece = std::uint64_t{1} << 20;

// Whether count elements of the size take more bytes than a Blob can hold.
bool sizedStoreTooLarge(std::uint64_t count, std::uint64_t elementSize) noexcept {
    const std::uint64_t most = std::min<std::uint64_t>(Blob().max_size(), std::numeric_limits<std::uint64_t>::max());
    return count > most / elementSize;
}

// The bytes of count elements; std::length_error, as a vector of that many elements
// would raise, when they cannot be held.
std::uint64_t sizedStoreBytes(std::uint64_t count, std::uint64_t elementSize, const char* operation) {
    if (sizedStoreTooLarge(count, elementSize)) {
        throw std::length_error(operation);
    }
    return count * elementSize;
}

// Whether every encoding of the type is the one its value is written with again:
// so for integers and ids, and for vecs and mats, which keep their numbers as read; not
// for bool (any non-zero byte reads as true), float and double (every NaN reads as the
// one quiet NaN) and enumerations (an index past the cases reads as no value at all),
// nor for tuples and structures holding one of these.
bool sizedStoreAlwaysCanonical(const Type& type) {
    switch (type.typeCode()) {
        case TypeCode::Bool:
        case TypeCode::Float:
        case TypeCode::Double:
        case TypeCode::Enumeration: return false;
        case TypeCode::Tuple: {
            const auto& members = static_cast<const TypeTuple&>(type).types();
            return std::all_of(members.begin(), members.end(),
                               [](const std::shared_ptr<Type>& member) { return sizedStoreAlwaysCanonical(*member); });
        }
        case TypeCode::Structure: {
            const auto& fields = static_cast<const TypeStructure&>(type).fields();
            return std::all_of(fields.begin(), fields.end(), [](const std::shared_ptr<TypeStructureField>& field) {
                return sizedStoreAlwaysCanonical(*field->type());
            });
        }
        default: return true;
    }
}

// Whether no stored float or double (Bits wide, in the given byte order) is a NaN other
// than the quiet NaN that every NaN value holds.
template <typename Real, typename Bits>
bool sizedStoreRealsCanonical(const Blob& blob, bool littleEndian) noexcept {
    const Bits quiet = std::bit_cast<Bits>(std::numeric_limits<Real>::quiet_NaN());
    for (std::size_t at = 0; at + sizeof(Bits) <= blob.size(); at += sizeof(Bits)) {
        const Bits bits = littleEndian ? ByteOrder::loadLittleEndian<Bits>(blob.data() + at)
                                       : ByteOrder::loadBigEndian<Bits>(blob.data() + at);
        if (bits != quiet && std::isnan(std::bit_cast<Real>(bits))) {
            return false;
        }
    }
    return true;
}

// Whether every element stored in the block (in the byte order given) is the encoding its
// value is written with again, so that the block may be written as it stands. Elements
// that may be otherwise are looked at one by one when they are bool, float, double or
// enumeration values; a tuple or structure holding one of them never qualifies.
bool sizedStoreBlockCanonical(const Type& elementType, const Blob& blob, bool littleEndian) {
    switch (elementType.typeCode()) {
        case TypeCode::Bool:
            return std::all_of(blob.begin(), blob.end(), [](std::uint8_t byte) { return byte <= 1; });
        case TypeCode::Float: return sizedStoreRealsCanonical<float, std::uint32_t>(blob, littleEndian);
        case TypeCode::Double: return sizedStoreRealsCanonical<double, std::uint64_t>(blob, littleEndian);
        case TypeCode::Enumeration: {
            const std::size_t cases = static_cast<const TypeEnumeration&>(elementType).cases().size();
            return std::all_of(blob.begin(), blob.end(), [cases](std::uint8_t index) { return index < cases; });
        }
        default: return sizedStoreAlwaysCanonical(elementType);
    }
}

// Whether every element of a token-binary block of scalars (bool, a number or an id: the
// code's token, then the binary layout of the scalar) holds the token of its type and the
// encoding its value is written with again.
bool sizedStoreTokenedCanonical(TypeCode code, const Blob& blob, std::uint64_t elementSize) {
    // The tokens of bool to uuid follow their type codes.
    static_assert(static_cast<std::uint8_t>(StreamToken::UUId) + 1 == static_cast<std::uint8_t>(TypeCode::UUId));
    const auto token = static_cast<std::uint8_t>(static_cast<std::uint8_t>(code) - 1);
    const auto payloadCanonical = [code](const std::uint8_t* payload) {
        switch (code) {
            case TypeCode::Bool: return *payload <= 1;
            case TypeCode::Float: {
                const auto bits = ByteOrder::loadLittleEndian<std::uint32_t>(payload);
                return bits == std::bit_cast<std::uint32_t>(std::numeric_limits<float>::quiet_NaN()) ||
                       !std::isnan(std::bit_cast<float>(bits));
            }
            case TypeCode::Double: {
                const auto bits = ByteOrder::loadLittleEndian<std::uint64_t>(payload);
                return bits == std::bit_cast<std::uint64_t>(std::numeric_limits<double>::quiet_NaN()) ||
                       !std::isnan(std::bit_cast<double>(bits));
            }
            default: return true;
        }
    };
    for (std::size_t at = 0; at < blob.size(); at += elementSize) {
        if (blob[at] != token || !payloadCanonical(blob.data() + at + 1)) {
            return false;
        }
    }
    return true;
}

// Writes the block into a token-binary stream as it stands; false for another stream.
bool sizedStoreWriteTokened(StreamWriting& stream, const Blob& blob) {
    if (auto* encoder = dynamic_cast<StreamTokenBinaryEncoder*>(&stream)) {
        encoder->writeTokenedBytes(blob.data(), blob.size());
        return true;
    }
    if (auto* writer = dynamic_cast<StreamTokenBinaryWriter*>(&stream)) {
        writer->writeTokenedBytes(blob.data(), blob.size());
        return true;
    }
    return false;
}

// The bytes a decoder still holds after its offset (none past the end).
std::uint64_t sizedStoreBytesLeft(const StreamDecoding& decoder) {
    const std::uint64_t size = decoder.blob().size();
    const std::uint64_t offset = decoder.offset();
    return offset < size ? size - offset : 0;
}

// The number that the value of a read float or double holds: NaN folds into the quiet NaN.
template <typename Real>
Real sizedStoreValueNumber(Real number) noexcept {
    return std::isnan(number) ? std::numeric_limits<Real>::quiet_NaN() : number;
}

}  // namespace

ValueVectorStoreSized::ValueVectorStoreSized(Token, std::shared_ptr<TypeVector> typeVector,
                                             std::shared_ptr<StreamCodecInstancing> streamCodecInstancing,
                                             std::uint64_t elementSize, Blob blob) noexcept
    : typeVector_(std::move(typeVector)),
      streamCodecInstancing_(std::move(streamCodecInstancing)),
      elementSize_(elementSize),
      blob_(std::move(blob)) {}

std::shared_ptr<ValueVectorStoreSized> ValueVectorStoreSized::make(
    std::shared_ptr<TypeVector> typeVector, std::shared_ptr<StreamCodecInstancing> streamCodecInstancing) {
    const std::uint64_t elementSize =
        TypeSizer::sizeOf(typeVector->elementType(), streamCodecInstancing->createSizer());
    return std::make_shared<ValueVectorStoreSized>(Token{}, std::move(typeVector), std::move(streamCodecInstancing),
                                                   elementSize, Blob());
}

void ValueVectorStoreSized::readElements(StreamReading& stream, std::uint64_t count) {
    const auto* decoder = dynamic_cast<const StreamDecoding*>(&stream);
    if (sizedStoreTooLarge(count, elementSize_) ||
        (decoder != nullptr && count * elementSize_ > sizedStoreBytesLeft(*decoder))) {
        throw StreamErrors::prematureEnd(ValueVectorStoreSizedComponent, "readElements");
    }
    const std::uint64_t bytes = count * elementSize_;
    blob_.clear();
    try {
        if (decoder != nullptr) {
            blob_.resize(bytes);
            stream.read(blob_.data(), bytes);
            return;
        }
        while (blob_.size() < bytes) {
            const std::uint64_t filled = blob_.size();
            const std::uint64_t piece = std::min(bytes - filled, sizedStoreReadPiece);
            blob_.resize(filled + piece);
            stream.read(blob_.data() + filled, piece);
        }
    } catch (...) {
        blob_.clear();
        throw;
    }
}

bool ValueVectorStoreSized::writeElements(StreamWriting& stream) const {
    const std::string format = stream.codecName();
    if (format != streamCodecInstancing_->name() ||
        (format != StreamCodecNames::Binary && format != StreamCodecNames::Raw)) {
        return false;
    }
    // The binary form is little-endian, the raw one in the host's order.
    const bool littleEndian = format == StreamCodecNames::Binary || std::endian::native == std::endian::little;
    if (!sizedStoreBlockCanonical(*typeVector_->elementType(), blob_, littleEndian)) {
        return false;
    }
    stream.writeUInt8s(blob_.data(), blob_.size());
    return true;
}

bool ValueVectorStoreSized::writeEachElement(StreamWriting& stream) const {
    const TypeCode code = typeVector_->elementType()->typeCode();
    if (code < TypeCode::Bool || code > TypeCode::UUId) {
        return false;
    }
    // Token-binary elements are their token and their binary layout: a block of them
    // that reads back as it stands goes out as it stands.
    if (streamCodecInstancing_->name() == StreamCodecNames::TokenBinary &&
        stream.codecName() == StreamCodecNames::TokenBinary && sizedStoreTokenedCanonical(code, blob_, elementSize_) &&
        sizedStoreWriteTokened(stream, blob_)) {
        return true;
    }
    const std::shared_ptr<StreamDecoding> decoder = streamCodecInstancing_->createDecoder(blob_);
    StreamDecoding& in = *decoder;
    const std::uint64_t count = size();
    const auto each = [count](const auto& transcode) {
        for (std::uint64_t i = 0; i < count; ++i) {
            transcode();
        }
    };
    switch (code) {
        case TypeCode::Bool: each([&] { stream.writeBool(in.readBool()); }); break;
        case TypeCode::UInt8: each([&] { stream.writeUInt8(in.readUInt8()); }); break;
        case TypeCode::UInt16: each([&] { stream.writeUInt16(in.readUInt16()); }); break;
        case TypeCode::UInt32: each([&] { stream.writeUInt32(in.readUInt32()); }); break;
        case TypeCode::UInt64: each([&] { stream.writeUInt64(in.readUInt64()); }); break;
        case TypeCode::Int8: each([&] { stream.writeInt8(in.readInt8()); }); break;
        case TypeCode::Int16: each([&] { stream.writeInt16(in.readInt16()); }); break;
        case TypeCode::Int32: each([&] { stream.writeInt32(in.readInt32()); }); break;
        case TypeCode::Int64: each([&] { stream.writeInt64(in.readInt64()); }); break;
        case TypeCode::Float: each([&] { stream.writeFloat(sizedStoreValueNumber(in.readFloat())); }); break;
        case TypeCode::Double: each([&] { stream.writeDouble(sizedStoreValueNumber(in.readDouble())); }); break;
        case TypeCode::BlobId: each([&] { stream.writeBlobId(in.readBlobId()); }); break;
        case TypeCode::CommitId: each([&] { stream.writeCommitId(in.readCommitId()); }); break;
        default: each([&] { stream.writeUUId(in.readUUId()); }); break;
    }
    return true;
}

std::shared_ptr<ValueVectorStoring> ValueVectorStoreSized::copy() const {
    return std::make_shared<ValueVectorStoreSized>(Token{}, typeVector_, streamCodecInstancing_, elementSize_, blob_);
}

void ValueVectorStoreSized::set(std::uint64_t index, std::shared_ptr<Value> value) {
    const Blob encoded = encodeElement(value);
    std::memcpy(blob_.data() + index * elementSize_, encoded.data(), elementSize_);
}

std::shared_ptr<Value> ValueVectorStoreSized::at(std::uint64_t index) const {
    const std::shared_ptr<StreamDecoding> decoder = streamCodecInstancing_->createDecoder(blob_);
    decoder->setOffset(index * elementSize_);
    return ValueReader::read(typeVector_->elementType(), decoder, nullptr, true);
}

void ValueVectorStoreSized::append(std::shared_ptr<Value> value) {
    const Blob encoded = encodeElement(value);
    appendBytesToVector(blob_, encoded.data(), encoded.size());
}

void ValueVectorStoreSized::insert(std::uint64_t index, std::shared_ptr<Value> value) {
    const Blob encoded = encodeElement(value);
    blob_.insert(blob_.begin() + static_cast<std::ptrdiff_t>(index * elementSize_), encoded.begin(), encoded.end());
}

void ValueVectorStoreSized::extend(const ValueVectorStoring& other) {
    const Blob& bytes = static_cast<const ValueVectorStoreSized&>(other).blob_;
    if (&bytes != &blob_) {
        appendBytesToVector(blob_, bytes.data(), bytes.size());
        return;
    }
    // Extended by itself: the bytes present before the call are appended once more.
    const std::size_t count = blob_.size();
    blob_.resize(count * 2);
    copyBytesAt(blob_, blob_.data() + count, count, 0);
}

std::shared_ptr<Value> ValueVectorStoreSized::pop(std::uint64_t index) {
    std::shared_ptr<Value> removed = at(index);
    const auto begin = blob_.begin() + static_cast<std::ptrdiff_t>(index * elementSize_);
    blob_.erase(begin, begin + static_cast<std::ptrdiff_t>(elementSize_));
    return removed;
}

void ValueVectorStoreSized::clear() { blob_.clear(); }

void ValueVectorStoreSized::resize(std::uint64_t size) {
    const std::uint64_t count = this->size();
    if (size <= count) {
        blob_.resize(size * elementSize_);
        return;
    }
    const std::uint64_t bytes = sizedStoreBytes(size, elementSize_, "ValueVectorStoreSized::resize");
    const Blob encoded = encodeElement(Value::create(typeVector_->elementType()));
    blob_.resize(bytes);
    for (std::uint64_t i = count; i < size; ++i) {
        std::memcpy(blob_.data() + i * elementSize_, encoded.data(), elementSize_);
    }
}

std::optional<std::uint64_t> ValueVectorStoreSized::index(const std::shared_ptr<Value>& value) const {
    const Blob encoded = ValueEncoder::encode(value, streamCodecInstancing_);
    if (blob_.size() < elementSize_ || encoded.size() < elementSize_) {
        return std::nullopt;
    }
    const std::uint64_t count = size();
    for (std::uint64_t i = 0; i < count; ++i) {
        if (std::memcmp(blob_.data() + i * elementSize_, encoded.data(), elementSize_) == 0) {
            return i;
        }
    }
    return std::nullopt;
}

bool ValueVectorStoreSized::empty() const { return blob_.empty(); }

std::uint64_t ValueVectorStoreSized::size() const { return blob_.size() / elementSize_; }

void ValueVectorStoreSized::reserve(std::uint64_t count) {
    blob_.reserve(sizedStoreBytes(count, elementSize_, "ValueVectorStoreSized::reserve"));
}

std::uint64_t ValueVectorStoreSized::capacity() const { return blob_.capacity() / elementSize_; }

void ValueVectorStoreSized::shrinkToFit() { blob_.shrink_to_fit(); }

void ValueVectorStoreSized::exchange(std::uint64_t index1, std::uint64_t index2) {
    if (index1 == index2) {
        return;
    }
    std::uint8_t* first = blob_.data() + index1 * elementSize_;
    std::swap_ranges(first, first + elementSize_, blob_.data() + index2 * elementSize_);
}

Blob ValueVectorStoreSized::encodeElement(const std::shared_ptr<Value>& value) const {
    Blob encoded = ValueEncoder::encode(value, streamCodecInstancing_);
    ZORUN_ASSERT(ValueVectorStoreSizedComponent, encoded.size() == elementSize_);
    return encoded;
}

}  // namespace Zorun
