#pragma once

#include "core/types/Zorun_TypeCode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Zorun {

class StreamReading;
class StreamWriting;
class Type;
class Value;

// The numbers of a vec or mat value: a fixed count of unboxed numbers of one numeric
// type (uint8 to double, codes 2-11) in one contiguous block, moved through streams in
// one array call and turned into values only on demand. Every operation but make,
// copy and hash takes the caller's context, which its errors carry (component
// "Zorun.NumericArray"); a rejected operation leaves the numbers unchanged.
class NumericArray {
    struct Token {};

public:
    using Elements = std::variant<std::vector<std::uint8_t>, std::vector<std::uint16_t>, std::vector<std::uint32_t>,
                                  std::vector<std::uint64_t>, std::vector<std::int8_t>, std::vector<std::int16_t>,
                                  std::vector<std::int32_t>, std::vector<std::int64_t>, std::vector<float>,
                                  std::vector<double>>;

    // Called by make and copy only.
    NumericArray(Token, std::shared_ptr<Type> elementType, Elements elements) noexcept;

    // count zeros (0, +0.0) of the element type (taken over); PanicErrors code 0
    // ("make") when its code is not 2-11.
    static std::shared_ptr<NumericArray> make(std::shared_ptr<Type> elementType, std::uint64_t count);
    // A new array sharing the element type, with its own copy of the numbers.
    static std::shared_ptr<NumericArray> copy(const NumericArray& array);

    const std::shared_ptr<Type>& elementType() const noexcept { return elementType_; }
    TypeCode elementTypeCode() const noexcept { return elementTypeCode_; }

    // The element count, fixed at make.
    std::uint64_t size(const std::string& context) const noexcept;
    // Whether index < size.
    bool isAValidIndex(const std::string& context, std::uint64_t index) const noexcept;
    // ContainerErrors code -2 "Index <index> is out of range [<context>]." when index >= size.
    void checkIndex(const std::string& context, std::uint64_t index) const;
    // The number at the index as a value of the element type (the class's make, so
    // possibly a shared instance); the index error when out of range.
    std::shared_ptr<Value> at(const std::string& context, std::uint64_t index) const;
    // Stores the value's number at the index. In order: ContainerErrors code 0 for a
    // null value, the value's checkType error ("Zorun.NumericArray", the context, the
    // element type), the index error.
    void set(const std::string& context, std::uint64_t index, const std::shared_ptr<Value>& value);

    // The first of size numbers, to read and write in place, when the accessor's type
    // is the element type; else TypeErrors code 51 "expected element type <accessor's
    // keyword>, got <element keyword> for <context>."
    std::uint8_t* uint8s(const std::string& context);
    std::uint16_t* uint16s(const std::string& context);
    std::uint32_t* uint32s(const std::string& context);
    std::uint64_t* uint64s(const std::string& context);
    std::int8_t* int8s(const std::string& context);
    std::int16_t* int16s(const std::string& context);
    std::int32_t* int32s(const std::string& context);
    std::int64_t* int64s(const std::string& context);
    float* floats(const std::string& context);
    double* doubles(const std::string& context);

    // "(" + the numbers' value representations joined by ", " + ")".
    std::string representation(const std::string& context) const;
    // The fold of the numbers in index order (integers as 64 bits, signed ones
    // sign-extended; float and double 0 for a zero, else the standard hash of the
    // bytes); independent of the element type; 0 when empty.
    std::uint64_t hash() const noexcept;
    // True for the same array; false for other counts; integers byte for byte, float
    // and double as IEEE numbers (NaN never equal). TypeErrors code 51 (this keyword
    // expected, the other's got) for another element type.
    bool equal(const std::string& context, const std::shared_ptr<NumericArray>& other) const;
    // 1 for the same array; the shorter first; then the first unequal pair (NaN below
    // any number, two NaNs equal). TypeErrors code 51 as equal.
    std::uint8_t compare(const std::string& context, const std::shared_ptr<NumericArray>& other) const;

    // One array write of the element type (writeUInt8s ... writeDoubles) of all the
    // numbers, no count; the stream's errors pass through.
    void write(const std::string& context, const std::shared_ptr<StreamWriting>& stream) const;
    // One array read of the element type of exactly size numbers into the existing
    // ones, no count; the stream's errors pass through (numbers already delivered stay).
    void read(const std::string& context, const std::shared_ptr<StreamReading>& stream);

private:
    const std::shared_ptr<Type> elementType_;
    const TypeCode elementTypeCode_;
    Elements elements_;
};

}  // namespace Zorun
