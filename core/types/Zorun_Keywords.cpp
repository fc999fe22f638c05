/*
 * Keeps two static tables of pointers to the keyword strings: one lists them all, the other finds
 * the keyword of a type code by position.
 */
#include "core/types/Zorun_Keywords.h"

namespace Zorun {

const std::array<const std::string*, 42>& Keywords::all() {
    static const std::array<const std::string*, 42> table = {
        &Void,       &Bool,      &UInt8,   &UInt16,     &UInt32,     &UInt64,       &Int8,
        &Int16,      &Int32,     &Int64,   &Float,      &Double,     &BlobId,       &CommitId,
        &UUId,       &String,    &Blob,    &Vec,        &Mat,        &Tuple,        &Optional,
        &Vector,     &Set,       &Map,     &XArray,     &Any,        &Variant,      &Key,
        &NameSpace,  &AnyConcept, &Concept, &IsA,       &Club,       &Membership,   &Enum,
        &Struct,     &Attachment, &Function, &FunctionPool, &AttachmentFunctionPool, &Mutable, &Nil};
    return table;
}

const std::string* Keywords::ofTypeCode(std::uint8_t code) {
    // The position is the code: 0 gives Void, 17 Vec and 32 AnyConcept. An entry inserted in the
    // middle would shift every later code. The order differs from that of all(), where position 27
    // is Key and not Enum.
    static const std::array<const std::string*, 33> byCode = {
        &Void,  &Bool,  &UInt8,  &UInt16, &UInt32, &UInt64,   &Int8,   &Int16,  &Int32, &Int64, &Float,
        &Double, &BlobId, &CommitId, &UUId, &String, &Blob, &Vec,    &Mat,    &Tuple,  &Optional, &Vector,
        &Set,   &Map,   &XArray, &Any,    &Variant, &Enum,   &Struct, &Key,   &Concept, &Club,  &AnyConcept};
    // Codes from 33 up give null, which the caller has to handle.
    return code < byCode.size() ? byCode[code] : nullptr;
}

}  // namespace Zorun
