/*
 * Walks the bytes once from front to back, with next_ as the shared cursor, and turns what it
 * reads into builder calls. elements reads each kind and name and leaves the payload to element,
 * which calls elements again for nested documents and arrays. The bytes left are checked before
 * next_ moves, and a false from a step or from the builder passes straight up and ends the
 * reading.
 */
#include "core/json/Zorun_BsonDocumentReader.h"

#include "core/json/Zorun_JsonValueBuilder.h"

#include <bit>
#include <cstring>

namespace Zorun {

namespace {

// The JSON library's event interface uses this value for a size not known in advance.
constexpr std::size_t BsonReaderNoCount = static_cast<std::size_t>(-1);

}  // namespace

bool BsonDocumentReader::read() {
    std::int32_t length = 0;
    // The length is only stepped over here; the zero kind byte ends the document.
    if (!number32(length) || !builder_.start_object(BsonReaderNoCount) || !elements(false) ||
        !builder_.end_object()) {
        return false;
    }
    // Bytes left over after the outer document make the reading fail.
    return next_ == end_;
}

bool BsonDocumentReader::skip(std::size_t count) noexcept {
    if (static_cast<std::size_t>(end_ - next_) < count) {
        return false;
    }
    next_ += count;
    return true;
}

bool BsonDocumentReader::number32(std::int32_t& number) noexcept {
    if (end_ - next_ < 4) {
        return false;
    }
    std::uint32_t bits = 0;
    for (int index = 0; index < 4; ++index) {
        // The lowest byte comes first: 01 02 00 00 gives 1 + 2 * 256 = 513.
        bits |= std::uint32_t{next_[index]} << (8 * index);
    }
    next_ += 4;
    number = static_cast<std::int32_t>(bits);
    return true;
}

bool BsonDocumentReader::number64(std::uint64_t& number) noexcept {
    if (end_ - next_ < 8) {
        return false;
    }
    number = 0;
    for (int index = 0; index < 8; ++index) {
        number |= std::uint64_t{next_[index]} << (8 * index);
    }
    next_ += 8;
    return true;
}

bool BsonDocumentReader::elements(bool isArray) {
    while (true) {
        if (next_ == end_) {
            return false;
        }
        const std::uint8_t kind = *next_++;
        if (kind == 0) {
            return true;
        }
        // Array names are searched too, since the payload starts after their NUL.
        const auto* name = static_cast<const std::uint8_t*>(std::memchr(next_, 0, static_cast<std::size_t>(end_ - next_)));
        if (name == nullptr) {
            return false;
        }
        if (!isArray) {
            text_.assign(reinterpret_cast<const char*>(next_), static_cast<std::size_t>(name - next_));
            if (!builder_.key(text_)) {
                return false;
            }
        }
        next_ = name + 1;
        if (!element(kind)) {
            return false;
        }
    }
}

bool BsonDocumentReader::element(std::uint8_t kind) {
    switch (kind) {
        case 0x01: {
            std::uint64_t bits = 0;
            static const std::string noText;
            return number64(bits) && builder_.number_float(std::bit_cast<double>(bits), noText);
        }
        case 0x02: {
            std::int32_t length = 0;
            // The length counts the NUL: "abc" has length 4, of which 3 bytes are handed over.
            // Refusing lengths below 1 keeps the subtraction below from wrapping.
            if (!number32(length) || length < 1 || static_cast<std::size_t>(end_ - next_) < static_cast<std::size_t>(length)) {
                return false;
            }
            text_.assign(reinterpret_cast<const char*>(next_), static_cast<std::size_t>(length) - 1);
            next_ += length;
            return builder_.string(text_);
        }
        case 0x03:
        case 0x04: {
            std::int32_t length = 0;
            const bool isArray = kind == 0x04;
            return number32(length) && (isArray ? builder_.start_array(BsonReaderNoCount)
                                                : builder_.start_object(BsonReaderNoCount)) &&
                   elements(isArray) && (isArray ? builder_.end_array() : builder_.end_object());
        }
        // skip has already moved past the byte, so it is read at next_[-1].
        case 0x08: return skip(1) && builder_.boolean(next_[-1] != 0);
        case 0x0A: return builder_.null();
        case 0x10: {
            std::int32_t number = 0;
            return number32(number) && builder_.number_integer(number);
        }
        case 0x12: {
            std::uint64_t bits = 0;
            return number64(bits) && builder_.number_integer(static_cast<std::int64_t>(bits));
        }
        default: return false;
    }
}

}  // namespace Zorun
