/*
 * Stores numbers of one numeric type natively, in a variant that has one vector alternative per
 * type. make picks the alternative from the element type's code, and the code and the active
 * alternative agree from then on; the typed accessors, equal and compare depend on that.
 * Whole-array work goes through std::visit, while at and set convert between a native number and a
 * Value object. No method here changes the length after make, so read fills an array that already
 * has its final size.
 */
#include "core/values/Zorun_NumericArray.h"

#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/foundation/Zorun_PanicErrors.h"
#include "core/foundation/Zorun_TextHelpers.h"
#include "core/streams/Zorun_StreamReading.h"
#include "core/streams/Zorun_StreamWriting.h"
#include "core/types/Zorun_Type.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/values/Zorun_HashBytes.h"
#include "core/values/Zorun_NumericCodes.h"
#include "core/values/Zorun_ValueComparing.h"
#include "core/values/Zorun_ValueNumbers.h"

#include <cmath>
#include <type_traits>
#include <utility>

namespace Zorun {

namespace {
const std::string NumericArrayComponent = "Zorun.NumericArray";
const std::string NumericArrayMakeContext = "make";

// The alternatives of the elements are ordered as the codes 2 to 11.
constexpr std::uint8_t NumericArrayFirstCode = static_cast<std::uint8_t>(TypeCode::UInt8);
constexpr std::uint8_t NumericArrayLastCode = static_cast<std::uint8_t>(TypeCode::Double);

// count zeros in the alternative at the index.
template <std::size_t Index = 0>
NumericArray::Elements numericArrayZeros(std::size_t index, std::uint64_t count) {
    // Steps through the alternatives at compile time until Index meets the runtime index: code 11
    // arrives as index 9 and stops at the tenth. The last alternative makes no test, so an index
    // past the end would land there too; the caller must check the range first.
    if constexpr (Index + 1 < std::variant_size_v<NumericArray::Elements>) {
        if (index != Index) {
            return numericArrayZeros<Index + 1>(index, count);
        }
    }
    // count goes to the size constructor of the vector, which sets the numbers to zero.
    return NumericArray::Elements(std::in_place_index<Index>, count);
}

// The stream array operations of each native number type: the one table that says
// which call carries which numbers.
template <typename Number>
struct NumericArrayStreamCalls;

// Each row stores two pointers to member functions. The stream methods named here must not be
// overloaded, since auto could not choose between them. The primary template has no body, so a
// number type without a row fails to compile.
#define ZORUN_NUMERIC_ARRAY_STREAM_CALLS(Number, Suffix)                              \
    template <>                                                                      \
    struct NumericArrayStreamCalls<Number> {                                         \
        static constexpr auto write = &StreamWriting::write##Suffix;                 \
        static constexpr auto read = &StreamReading::read##Suffix;                   \
    };

ZORUN_NUMERIC_ARRAY_STREAM_CALLS(std::uint8_t, UInt8s)
ZORUN_NUMERIC_ARRAY_STREAM_CALLS(std::uint16_t, UInt16s)
ZORUN_NUMERIC_ARRAY_STREAM_CALLS(std::uint32_t, UInt32s)
ZORUN_NUMERIC_ARRAY_STREAM_CALLS(std::uint64_t, UInt64s)
ZORUN_NUMERIC_ARRAY_STREAM_CALLS(std::int8_t, Int8s)
ZORUN_NUMERIC_ARRAY_STREAM_CALLS(std::int16_t, Int16s)
ZORUN_NUMERIC_ARRAY_STREAM_CALLS(std::int32_t, Int32s)
ZORUN_NUMERIC_ARRAY_STREAM_CALLS(std::int64_t, Int64s)
ZORUN_NUMERIC_ARRAY_STREAM_CALLS(float, Floats)
ZORUN_NUMERIC_ARRAY_STREAM_CALLS(double, Doubles)

#undef ZORUN_NUMERIC_ARRAY_STREAM_CALLS

// The 64 bits a number adds to the hash: integers widened (signed ones sign-extended,
// which the conversion to unsigned does), float and double 0 for either zero and
// otherwise the standard byte hash of the number.
template <typename Number>
std::uint64_t numericArrayElementHash(Number number) noexcept {
    // +0.0 and -0.0 compare equal but differ in their bytes; hashing the bytes would give equal
    // arrays different hashes.
    if constexpr (std::is_floating_point_v<Number>) {
        return number == Number(0) ? 0 : hashStandardBytes(&number, sizeof(number));
    } else {
        // An int8 of -1 becomes 0xffffffffffffffff, while a uint8 of 255 stays 255.
        return static_cast<std::uint64_t>(number);
    }
}

// The order of two numbers; a NaN goes below every number, two NaNs are equal.
template <typename Number>
std::uint8_t numericArrayElementOrder(Number a, Number b) noexcept {
    // Comparisons with a NaN are false both ways, so NaNs are ranked before the ordinary
    // comparison. (NaN, 1.0) gives 0, (1.0, NaN) gives 2 and (NaN, NaN) gives 1.
    if constexpr (std::is_floating_point_v<Number>) {
        const bool aIsNaN = std::isnan(a);
        const bool bIsNaN = std::isnan(b);
        if (aIsNaN || bIsNaN) {
            return aIsNaN && bIsNaN ? 1 : aIsNaN ? 0 : 2;
        }
    }
    return ValueComparing::order(a, b);
}
}  // namespace

// The code is read from the member, because the parameter has been moved from by then;
// elementType_ must therefore be declared ahead of elementTypeCode_. A null element type is not
// allowed.
NumericArray::NumericArray(Token, std::shared_ptr<Type> elementType, Elements elements) noexcept
    : elementType_(std::move(elementType)),
      elementTypeCode_(elementType_->typeCode()),
      elements_(std::move(elements)) {}

std::shared_ptr<NumericArray> NumericArray::make(std::shared_ptr<Type> elementType, std::uint64_t count) {
    const auto code = static_cast<std::uint8_t>(elementType->typeCode());
    // The range must hold before the subtraction below. Code 1 would give -1, which wraps to a
    // huge index and would select the last alternative.
    if (code < NumericArrayFirstCode || code > NumericArrayLastCode) {
        throw PanicErrors::unhandledType(NumericArrayComponent, NumericArrayMakeContext, elementType);
    }
    Elements zeros = numericArrayZeros(code - NumericArrayFirstCode, count);
    return std::make_shared<NumericArray>(Token{}, std::move(elementType), std::move(zeros));
}

// The numbers are duplicated, while the immutable-by-use element type object is shared by both
// arrays.
std::shared_ptr<NumericArray> NumericArray::copy(const NumericArray& array) {
    return std::make_shared<NumericArray>(Token{}, array.elementType_, array.elements_);
}

std::uint64_t NumericArray::size(const std::string&) const noexcept {
    return std::visit([](const auto& numbers) -> std::uint64_t { return numbers.size(); }, elements_);
}

// The index is unsigned, so one comparison is enough; an empty array has no valid index.
bool NumericArray::isAValidIndex(const std::string& context, std::uint64_t index) const noexcept {
    return index < size(context);
}

void NumericArray::checkIndex(const std::string& context, std::uint64_t index) const {
    if (!isAValidIndex(context, index)) {
        throw ContainerErrors::indexOutOfRange(NumericArrayComponent, context, index);
    }
}

std::shared_ptr<Value> NumericArray::at(const std::string& context, std::uint64_t index) const {
    checkIndex(context, index);
    return std::visit(
        [index](const auto& numbers) -> std::shared_ptr<Value> {
            using Number = typename std::decay_t<decltype(numbers)>::value_type;
            // The native number type selects the Value class at compile time. The number is passed
            // on its own, so the result keeps no link to this array.
            return ValueNumberOf<codeOfNumber<Number>()>::make(numbers[index]);
        },
        elements_);
}

void NumericArray::set(const std::string& context, std::uint64_t index, const std::shared_ptr<Value>& value) {
    // The order of checks is null, type, index, and the first failure is the one reported. The
    // number is stored after all three, so a failed call leaves the array as it was.
    if (!value) {
        throw ContainerErrors::unexpectedNullValue(NumericArrayComponent, context);
    }
    value->checkType(NumericArrayComponent, context, elementType_.get());
    checkIndex(context, index);
    // The type check has proved that the value is of the class of the element code.
    std::visit(
        [index, &value](auto& numbers) {
            using Number = typename std::decay_t<decltype(numbers)>::value_type;
            numbers[index] = static_cast<const ValueNumberOf<codeOfNumber<Number>()>&>(*value).value();
        },
        elements_);
}

namespace {
// The first number of the array when Number is its element type, else the element-type
// error for the context.
template <typename Number>
Number* numericArrayNumbers(NumericArray::Elements& elements, TypeCode elementTypeCode, const std::string& context) {
    // Testing the code first gives an error that names both types, where std::get alone would
    // throw std::bad_variant_access.
    if (elementTypeCode != codeOfNumber<Number>()) {
        throw TypeErrors::expectedElementType(NumericArrayComponent, context, codeOfNumber<Number>(), elementTypeCode);
    }
    // The pointer carries no length, so the caller has to stay within size(). It refers to the
    // array's own storage and must not be used after the array is gone; for an empty array it must
    // not be dereferenced.
    return std::get<std::vector<Number>>(elements).data();
}
}  // namespace

// This and the accessors below differ in the number type they demand. Writes through the pointer
// change the array directly, without the checks made by set.
std::uint8_t* NumericArray::uint8s(const std::string& context) {
    return numericArrayNumbers<std::uint8_t>(elements_, elementTypeCode_, context);
}

std::uint16_t* NumericArray::uint16s(const std::string& context) {
    return numericArrayNumbers<std::uint16_t>(elements_, elementTypeCode_, context);
}

std::uint32_t* NumericArray::uint32s(const std::string& context) {
    return numericArrayNumbers<std::uint32_t>(elements_, elementTypeCode_, context);
}

std::uint64_t* NumericArray::uint64s(const std::string& context) {
    return numericArrayNumbers<std::uint64_t>(elements_, elementTypeCode_, context);
}

// Signedness counts as part of the type: an array of uint8 is refused here although its numbers
// have the same width.
std::int8_t* NumericArray::int8s(const std::string& context) {
    return numericArrayNumbers<std::int8_t>(elements_, elementTypeCode_, context);
}

std::int16_t* NumericArray::int16s(const std::string& context) {
    return numericArrayNumbers<std::int16_t>(elements_, elementTypeCode_, context);
}

std::int32_t* NumericArray::int32s(const std::string& context) {
    return numericArrayNumbers<std::int32_t>(elements_, elementTypeCode_, context);
}

std::int64_t* NumericArray::int64s(const std::string& context) {
    return numericArrayNumbers<std::int64_t>(elements_, elementTypeCode_, context);
}

// No conversion takes place, so an array of double throws here instead of being narrowed.
float* NumericArray::floats(const std::string& context) {
    return numericArrayNumbers<float>(elements_, elementTypeCode_, context);
}

double* NumericArray::doubles(const std::string& context) {
    return numericArrayNumbers<double>(elements_, elementTypeCode_, context);
}

std::string NumericArray::representation(const std::string& context) const {
    const std::uint64_t count = size(context);
    std::vector<std::string> texts;
    texts.reserve(count);
    for (std::uint64_t index = 0; index < count; ++index) {
        // Going through at prints a number just as its Value object prints itself, at the cost of
        // a Value per element.
        texts.push_back(at(context, index)->representation());
    }
    return "(" + join(texts, ", ") + ")";
}

std::uint64_t NumericArray::hash() const noexcept {
    return std::visit(
        [](const auto& numbers) {
            // An empty array hashes to 0, and a single integer 5 to 0x9e3779b97f4a7c15 + 5 =
            // 0x9e3779b97f4a7c1a. The element type is not mixed in, so a uint8 array and an int64
            // array with the same small numbers share a hash.
            std::uint64_t h = 0;
            for (const auto number : numbers) {
                h = hashCombine(h, numericArrayElementHash(number));
            }
            return h;
        },
        elements_);
}

namespace {
// What equal and compare check first: a null other, then another element type.
void numericArrayCheckComparable(TypeCode elementTypeCode, const std::string& context,
                                 const std::shared_ptr<NumericArray>& other) {
    // The null test has to come first, because the next one dereferences other.
    if (!other) {
        throw ContainerErrors::unexpectedNullValue(NumericArrayComponent, context);
    }
    if (other->elementTypeCode() != elementTypeCode) {
        throw TypeErrors::expectedElementType(NumericArrayComponent, context, elementTypeCode,
                                              other->elementTypeCode());
    }
}
}  // namespace

bool NumericArray::equal(const std::string& context, const std::shared_ptr<NumericArray>& other) const {
    numericArrayCheckComparable(elementTypeCode_, context, other);
    // Identity decides before the numbers are looked at, so an array that holds a NaN equals
    // itself but not a copy of itself.
    if (other.get() == this) {
        return true;
    }
    // Vectors compare their sizes, then their numbers with ==: integers exactly, float
    // and double as IEEE numbers (a NaN equals nothing, +0.0 equals -0.0).
    return std::visit(
        [&other](const auto& numbers) {
            using Numbers = std::decay_t<decltype(numbers)>;
            // std::get finds the right alternative because the element codes were found equal
            // above.
            return numbers == std::get<Numbers>(other->elements_);
        },
        elements_);
}

// Returns 0 for below, 1 for equal and 2 for above. Unlike equal, it treats two NaNs in the same
// position as equal, so the two methods can disagree on arrays with NaNs.
std::uint8_t NumericArray::compare(const std::string& context, const std::shared_ptr<NumericArray>& other) const {
    numericArrayCheckComparable(elementTypeCode_, context, other);
    if (other.get() == this) {
        return 1;
    }
    return std::visit(
        [&other](const auto& numbers) -> std::uint8_t {
            using Numbers = std::decay_t<decltype(numbers)>;
            const Numbers& others = std::get<Numbers>(other->elements_);
            // Length outranks content: (9) is below (1, 2). With equal lengths the first
            // difference decides, so (1, 5) against (1, 3) gives 2 at index 1.
            if (numbers.size() != others.size()) {
                return numbers.size() < others.size() ? 0 : 2;
            }
            for (std::size_t index = 0; index < numbers.size(); ++index) {
                const std::uint8_t order = numericArrayElementOrder(numbers[index], others[index]);
                if (order != 1) {
                    return order;
                }
            }
            return 1;
        },
        elements_);
}

// The numbers go out in one array call chosen by their type. The element type is not written here,
// so a reader has to know it already.
void NumericArray::write(const std::string&, const std::shared_ptr<StreamWriting>& stream) const {
    std::visit(
        [&stream](const auto& numbers) {
            using Number = typename std::decay_t<decltype(numbers)>::value_type;
            ((*stream).*NumericArrayStreamCalls<Number>::write)(numbers.data(), numbers.size());
        },
        elements_);
}

// The numbers are overwritten in place, and the count asked for is this array's own size. The
// array must therefore be made with the right element type and count before it is read.
void NumericArray::read(const std::string&, const std::shared_ptr<StreamReading>& stream) {
    std::visit(
        [&stream](auto& numbers) {
            using Number = typename std::decay_t<decltype(numbers)>::value_type;
            ((*stream).*NumericArrayStreamCalls<Number>::read)(numbers.data(), numbers.size());
        },
        elements_);
}

}  // namespace Zorun
