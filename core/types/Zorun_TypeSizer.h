#pragma once

#include "core/streams/Zorun_StreamSizing.h"
#include "core/types/Zorun_Type.h"

#include <cstdint>
#include <memory>

// Whether every value of a type encodes to the same number of bytes, and how many a
// codec's sizer gives for it.
namespace Zorun::TypeSizer {

// True for bool to uuid (codes 1-14), vec, mat and enum, and for tuples and
// structures whose members or fields are all sized (including none).
bool isSized(const std::shared_ptr<Type>& type);

// The encoded size of one value of the type in the sizer's format. Throws TypeErrors
// code 60 ("sizeOf") when the type is not sized, GeneralErrors code 0 when the size does
// not fit in 64 bits.
std::uint64_t sizeOf(const std::shared_ptr<Type>& type, const std::shared_ptr<StreamSizing>& sizer);

// The sizer's size of an array of count numbers of the code (2-11); any other code
// throws PanicErrors code 1 ("sizeOfArray"), a size beyond 64 bits GeneralErrors code 0.
std::uint64_t sizeOfArray(TypeCode elementCode, std::uint64_t count, const std::shared_ptr<StreamSizing>& sizer);

}  // namespace Zorun::TypeSizer
