#pragma once

#include <cstdint>

namespace Zorun {

// The one-byte code of a type kind.
enum class TypeCode : std::uint8_t {
    Void = 0,
    Bool,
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
    Vec,
    Mat,
    Tuple,
    Optional,
    Vector,
    Set,
    Map,
    XArray,
    Any,
    Variant,
    Enumeration,
    Structure,
    Key,
    Concept,
    Club,
    AnyConcept,
};

}  // namespace Zorun
