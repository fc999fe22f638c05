#pragma once

#include <cstdint>

namespace Zorun {

// The token byte of the token-binary stream format: the sixteen value kinds in
// type-code order, then the array token; 17 is reserved.
enum class StreamToken : std::uint8_t {
    Bool = 0,
    UInt8,
    UInt16,
    UInt32,
    UInt64,
    Int8,
    Int16,
    Int32,
    Int64,
    Float,
    Double,
    BlobId,
    CommitId,
    UUId,
    String,
    Blob,
    Array,
    Reserved,
};

}  // namespace Zorun
