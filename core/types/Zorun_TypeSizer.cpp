/*
 * Works out encoded sizes without encoding a value, by asking a StreamSizing for the sizes of
 * single values and number arrays and adding them up. isSized is the gate: sizeOf calls it first,
 * which lets its final default treat what remains as a tuple or a structure. Vecs and mats are
 * handed to sizeOfArray as flat runs of numbers. Products and sums are checked, so a size beyond
 * 64 bits throws instead of wrapping to a small one.
 */
#include "core/types/Zorun_TypeSizer.h"

#include "core/foundation/Zorun_Formatting.h"
#include "core/foundation/Zorun_GeneralErrors.h"
#include "core/foundation/Zorun_PanicErrors.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVec.h"

#include <algorithm>

namespace Zorun {

namespace {

const std::string TypeSizerComponent = "Zorun.TypeSizer";

// The cast is unchecked, so the type must have the structure code. Field order is kept.
std::vector<std::shared_ptr<Type>> sizedFieldTypes(const Type& type) {
    const auto& fields = static_cast<const TypeStructure&>(type).fields();
    std::vector<std::shared_ptr<Type>> types;
    types.reserve(fields.size());
    for (const std::shared_ptr<TypeStructureField>& field : fields) {
        types.push_back(field->type());
    }
    return types;
}

// The member types of a tuple or the field types of a structure.
std::vector<std::shared_ptr<Type>> sizedPartTypes(const Type& type) {
    // Whatever is not a tuple is taken for a structure. Both callers ensure this: isSized by its
    // case labels, sizeOf by refusing unsized types and handling the other sized codes in cases of
    // their own.
    if (type.typeCode() == TypeCode::Tuple) {
        return static_cast<const TypeTuple&>(type).types();
    }
    return sizedFieldTypes(type);
}

// One of the sizer's array sizes (sizeOfUInt8s to sizeOfDoubles).
using TypeSizerArraySize = std::uint64_t (StreamSizing::*)(std::uint64_t) const;

// The sizer's array size of count numbers, which is its size of an empty array plus
// count times the size of one number; refused when that does not fit in 64 bits, since
// a wrapped size would have a vector store take every element for a few bytes.
std::uint64_t checkedArraySize(const StreamSizing& sizer, TypeSizerArraySize arraySize, TypeCode elementCode,
                               std::uint64_t count) {
    // The size of an empty array is the format's fixed cost, and the size of one element less that
    // cost is the price per number. If empty is 8 and one float gives 12, each float costs 4; a
    // count of 2^62 then needs 2^64 bytes, the multiplication overflows and the count is refused.
    const std::uint64_t empty = (sizer.*arraySize)(0);
    std::uint64_t elements = 0;
    std::uint64_t total = 0;
    if (__builtin_mul_overflow(count, (sizer.*arraySize)(1) - empty, &elements) ||
        __builtin_add_overflow(elements, empty, &total)) {
        throw GeneralErrors::error(TypeSizerComponent, "the size of an array of " + std::to_string(count) + " " +
                                                           dataTypeName(elementCode) +
                                                           " does not fit in 64 bits [sizeOfArray].");
    }
    // The total above serves only as the check; the value returned is the sizer's own, asked for
    // once it is known to fit.
    return (sizer.*arraySize)(count);
}

}  // namespace

bool TypeSizer::isSized(const std::shared_ptr<Type>& type) {
    const TypeCode code = type->typeCode();
    switch (code) {
        // The element type is not examined here. An element that is not a number is refused later,
        // when sizeOfArray throws for its code.
        case TypeCode::Vec:
        case TypeCode::Mat:
        case TypeCode::Enumeration:
            return true;
        case TypeCode::Tuple:
        case TypeCode::Structure: {
            const std::vector<std::shared_ptr<Type>> parts = sizedPartTypes(*type);
            // One unsized part at any level makes the whole unsized: a tuple of an int32 and a
            // tuple holding a string gives false. An empty list gives true, and sizeOf then
            // returns 0.
            return std::all_of(parts.begin(), parts.end(), isSized);
        }
        default:
            // Relies on the numeric order of the codes: void lies below the range, string and blob
            // above it. A code added inside the range also needs a case in sizeOf, whose default
            // would otherwise cast it to a structure.
            return code >= TypeCode::Bool && code <= TypeCode::UUId;
    }
}

std::uint64_t TypeSizer::sizeOf(const std::shared_ptr<Type>& type, const std::shared_ptr<StreamSizing>& sizer) {
    // The whole type is tested up front, so a tuple with an unsized member is reported as the
    // tuple, not as the member.
    if (!isSized(type)) {
        throw TypeErrors::notFixedSize(TypeSizerComponent, "sizeOf", type);
    }
    switch (type->typeCode()) {
        case TypeCode::Bool: return sizer->sizeOfBool();
        case TypeCode::UInt8: return sizer->sizeOfUInt8();
        case TypeCode::UInt16: return sizer->sizeOfUInt16();
        case TypeCode::UInt32: return sizer->sizeOfUInt32();
        case TypeCode::UInt64: return sizer->sizeOfUInt64();
        case TypeCode::Int8: return sizer->sizeOfInt8();
        case TypeCode::Int16: return sizer->sizeOfInt16();
        case TypeCode::Int32: return sizer->sizeOfInt32();
        case TypeCode::Int64: return sizer->sizeOfInt64();
        case TypeCode::Float: return sizer->sizeOfFloat();
        case TypeCode::Double: return sizer->sizeOfDouble();
        case TypeCode::BlobId: return sizer->sizeOfBlobId();
        case TypeCode::CommitId: return sizer->sizeOfCommitId();
        case TypeCode::UUId: return sizer->sizeOfUUId();
        // An enumeration value counts as a single UInt8, however many cases the enumeration has.
        case TypeCode::Enumeration: return sizer->sizeOfUInt8();
        case TypeCode::Vec: {
            const auto& vec = static_cast<const TypeVec&>(*type);
            return sizeOfArray(vec.elementType()->typeCode(), vec.size(), sizer);
        }
        case TypeCode::Mat: {
            const auto& mat = static_cast<const TypeMat&>(*type);
            // The whole mat is sized as one array, not one per column, so any fixed cost of an
            // array is counted once.
            return sizeOfArray(mat.elementType()->typeCode(), mat.elementCount(), sizer);
        }
        default: {
            // Parts are summed with no padding or header between them: where a bool takes 1 byte
            // and a double 8, a structure of the two gives 9.
            std::uint64_t size = 0;
            for (const std::shared_ptr<Type>& part : sizedPartTypes(*type)) {
                if (__builtin_add_overflow(size, sizeOf(part, sizer), &size)) {
                    throw GeneralErrors::error(TypeSizerComponent, "the size of " + type->representation() +
                                                                       " does not fit in 64 bits [sizeOf].");
                }
            }
            return size;
        }
    }
}

std::uint64_t TypeSizer::sizeOfArray(TypeCode elementCode, std::uint64_t count,
                                     const std::shared_ptr<StreamSizing>& sizer) {
    // The switch only selects the sizer's method, which keeps the overflow check in one place for
    // all ten number codes. Bool and the id types are sized as single values but have no array
    // size here.
    TypeSizerArraySize arraySize = nullptr;
    switch (elementCode) {
        case TypeCode::UInt8: arraySize = &StreamSizing::sizeOfUInt8s; break;
        case TypeCode::UInt16: arraySize = &StreamSizing::sizeOfUInt16s; break;
        case TypeCode::UInt32: arraySize = &StreamSizing::sizeOfUInt32s; break;
        case TypeCode::UInt64: arraySize = &StreamSizing::sizeOfUInt64s; break;
        case TypeCode::Int8: arraySize = &StreamSizing::sizeOfInt8s; break;
        case TypeCode::Int16: arraySize = &StreamSizing::sizeOfInt16s; break;
        case TypeCode::Int32: arraySize = &StreamSizing::sizeOfInt32s; break;
        case TypeCode::Int64: arraySize = &StreamSizing::sizeOfInt64s; break;
        case TypeCode::Float: arraySize = &StreamSizing::sizeOfFloats; break;
        case TypeCode::Double: arraySize = &StreamSizing::sizeOfDoubles; break;
        default: throw PanicErrors::unhandledTypeCode(TypeSizerComponent, "sizeOfArray", elementCode);
    }
    return checkedArraySize(*sizer, arraySize, elementCode, count);
}

}  // namespace Zorun
