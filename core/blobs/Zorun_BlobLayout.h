#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace Zorun {

// How the bytes of a blob group into elements: each element is components values of
// one numeric data type, packed back to back. A small value type, copied by value;
// "uchar-1" is the default. Its text form is "<data type name>-<components>".
struct BlobLayout {
    // The code of a data type, 0 to 10 for the names below; a layout that comes from
    // storage or from a peer may hold any number.
    using DataType = std::int32_t;

    static constexpr DataType UChar = 0;
    static constexpr DataType UShort = 1;
    static constexpr DataType UInt = 2;
    static constexpr DataType ULong = 3;
    static constexpr DataType Char = 4;
    static constexpr DataType Short = 5;
    static constexpr DataType Int = 6;
    static constexpr DataType Long = 7;
    // A 16-bit half-precision bit pattern, never converted: read and written as uint16.
    static constexpr DataType Half = 8;
    static constexpr DataType Float = 9;
    static constexpr DataType Double = 10;

    DataType dataType = UChar;
    std::uint8_t components = 1;

    constexpr BlobLayout() noexcept = default;
    // Both stored unchanged, unchecked: a data type outside 0 to 10 fails later in
    // sizeOf and to_string, and 0 components gives a byteCount of 0.
    constexpr BlobLayout(DataType dataType_, std::uint8_t components_) noexcept
        : dataType(dataType_), components(components_) {}

    // The layout of the named data type (parseDataType's error for an unknown name);
    // BlobLayoutErrors code 3 for 0 components.
    static BlobLayout make(const std::string& dataTypeName, std::uint8_t components);
    // Reads "<data type name>-<components>": BlobLayoutErrors code 1 unless the text
    // splits at "-" into exactly two pieces, code 2 for an unknown name, the number
    // parser's errors (codes 0 and 10, context "parse") for a count that is no uint8,
    // code 3 for a count of 0.
    static BlobLayout parse(const std::string& text);

    // The text form, such as "float-3"; the panic of to_string for an unknown data type.
    std::string representation() const;
    // The data type's name; the panic of to_string for an unknown data type.
    std::string dataTypeRepresentation() const;
    // Bytes of one element: sizeOf the data type times components; the panic of sizeOf.
    std::uint64_t byteCount() const;
    // Bytes of one value: sizeOf the data type; the panic of sizeOf.
    std::uint64_t dataTypeByteCount() const;

    // Whether the data type is one of the eleven codes.
    static bool isKnownDataType(DataType dataType) noexcept;
    // The byte size of one value; PanicErrors code 10 "Panic: unhandled DataType
    // [sizeOf]." for an unknown code.
    static std::uint64_t sizeOf(DataType dataType);
    // The name; PanicErrors code 10 "Panic: unhandled DataType [to_string]." for an
    // unknown code.
    static std::string to_string(DataType dataType);
    // The code of the name, compared exactly; BlobLayoutErrors code 2 "the data type
    // <name> is unknown." otherwise.
    static DataType parseDataType(const std::string& name);

    // Equal data types and components; ordered by data type (signed), then components.
    friend constexpr bool operator==(const BlobLayout&, const BlobLayout&) noexcept = default;
    friend constexpr auto operator<=>(const BlobLayout&, const BlobLayout&) noexcept = default;
};

}  // namespace Zorun
