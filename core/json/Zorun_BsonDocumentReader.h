#pragma once

#include "core/foundation/Zorun_Blob.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Zorun {

class JsonValueBuilder;

// Reads one BSON document, whose lengths JsonDocument::bsonLengthFault has found sound,
// and hands its events to a value builder as the JSON library's BSON reader would hand
// them: documents as objects, arrays as arrays (their element names dropped), doubles,
// int32 and int64 numbers, strings (their length less the NUL), booleans (any byte
// but 0 true) and nulls. It gives up (returns false) at any other kind of element, at
// bytes missing and at a builder that gives up. One reader reads one document.
class BsonDocumentReader {
public:
    BsonDocumentReader(const Blob& bytes, JsonValueBuilder& builder) noexcept
        : next_(bytes.data()), end_(bytes.data() + bytes.size()), builder_(builder) {}

    // Whether the whole document was read, every event taken.
    bool read();

private:
    // The elements of a document or an array after its length, to its NUL.
    bool elements(bool isArray);
    bool element(std::uint8_t kind);
    bool skip(std::size_t count) noexcept;
    bool number32(std::int32_t& number) noexcept;
    bool number64(std::uint64_t& number) noexcept;

    const std::uint8_t* next_;
    const std::uint8_t* const end_;
    JsonValueBuilder& builder_;
    std::string text_;
};

}  // namespace Zorun
