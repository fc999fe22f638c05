/*
 * Converts blob layouts between data type codes, their names and their byte sizes through one
 * constant table. make and parse go from text to a code by searching the table, and refuse 0
 * components. The text forms and byte counts go the other way through to_string and sizeOf, which
 * test the code before they index the table. That test matters because the header's plain
 * constructor accepts any code.
 */
#include "core/blobs/Zorun_BlobLayout.h"

#include "core/blobs/Zorun_BlobLayoutErrors.h"
#include "core/foundation/Zorun_NumberParser.h"
#include "core/foundation/Zorun_PanicErrors.h"
#include "core/foundation/Zorun_TextHelpers.h"

#include <array>
#include <string_view>

namespace Zorun {

namespace {
const std::string BlobLayoutComponent = "Zorun.BlobLayout";
const std::string BlobLayoutParseContext = "parse";

struct BlobLayoutDataTypeRow {
    std::string_view name;
    std::uint64_t byteCount;
};

// Indexed by the data-type code: every conversion between codes, names and sizes.
constexpr std::array<BlobLayoutDataTypeRow, 11> BlobLayoutDataTypes = {{
    {"uchar", 1},
    {"ushort", 2},
    {"uint", 4},
    {"ulong", 8},
    {"char", 1},
    {"short", 2},
    {"int", 4},
    {"long", 8},
    {"half", 2},
    {"float", 4},
    {"double", 8},
}};
}  // namespace

// The negative test comes first, so that the cast to an unsigned index is made only for codes from
// 0 up.
bool BlobLayout::isKnownDataType(DataType dataType) noexcept {
    return dataType >= 0 && static_cast<std::size_t>(dataType) < BlobLayoutDataTypes.size();
}

std::uint64_t BlobLayout::sizeOf(DataType dataType) {
    if (!isKnownDataType(dataType)) {
        throw PanicErrors::panic(BlobLayoutComponent, "sizeOf", "unhandled DataType");
    }
    return BlobLayoutDataTypes[static_cast<std::size_t>(dataType)].byteCount;
}

std::string BlobLayout::to_string(DataType dataType) {
    if (!isKnownDataType(dataType)) {
        throw PanicErrors::panic(BlobLayoutComponent, "to_string", "unhandled DataType");
    }
    return std::string(BlobLayoutDataTypes[static_cast<std::size_t>(dataType)].name);
}

// The row's index is the code itself, so the rows must stay in the order of the constants in the
// header. "float" stands in row 9 and gives 9.
BlobLayout::DataType BlobLayout::parseDataType(const std::string& name) {
    for (std::size_t code = 0; code < BlobLayoutDataTypes.size(); ++code) {
        if (BlobLayoutDataTypes[code].name == name) {
            return static_cast<DataType>(code);
        }
    }
    throw BlobLayoutErrors::unknownDataType(BlobLayoutComponent, name);
}

BlobLayout BlobLayout::make(const std::string& dataTypeName, std::uint8_t components) {
    const DataType dataType = parseDataType(dataTypeName);
    if (components == 0) {
        throw BlobLayoutErrors::componentOutOfRange(BlobLayoutComponent);
    }
    return BlobLayout(dataType, components);
}

BlobLayout BlobLayout::parse(const std::string& text) {
    // "float-3" splits into "float" and "3". A text without "-" gives one piece and "float-3-1"
    // gives three, and both are refused.
    const std::vector<std::string> pieces = split(text, '-');
    if (pieces.size() != 2) {
        throw BlobLayoutErrors::componentSpecifierMissing(BlobLayoutComponent, text);
    }
    const DataType dataType = parseDataType(pieces[0]);
    const std::uint8_t components = NumberParser::parseUInt8(BlobLayoutComponent, BlobLayoutParseContext, pieces[1]);
    // 0 is a valid uint8, so it passes the number parser and needs this test of its own.
    if (components == 0) {
        throw BlobLayoutErrors::componentOutOfRange(BlobLayoutComponent);
    }
    return BlobLayout(dataType, components);
}

std::string BlobLayout::representation() const {
    return to_string(dataType) + "-" + std::to_string(components);
}

std::string BlobLayout::dataTypeRepresentation() const {
    return to_string(dataType);
}

std::uint64_t BlobLayout::byteCount() const {
    // float-3 gives 4 * 3 = 12. The largest result is 8 * 255 = 2040, so the product cannot
    // overflow.
    return sizeOf(dataType) * components;
}

std::uint64_t BlobLayout::dataTypeByteCount() const {
    return sizeOf(dataType);
}

}  // namespace Zorun
