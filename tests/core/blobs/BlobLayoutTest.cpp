/*
 * Checks the short text form of a blob layout, a data type and a component count such as
 * "float-3", and the sizes and value types that follow from it. A handwritten table ties the
 * names, numeric codes, byte sizes and element types together, and one test runs each row through
 * parsing, printing and the encoder layout. The other tests cover refused texts, ordering, and
 * layouts with an unknown code. Parsing and make check their input, while the plain constructor
 * accepts codes and counts that they would refuse, so such errors appear at first use.
 */
#include "../types/TestErrors.h"

#include "core/blobs/Zorun_BlobEncoderLayout.h"
#include "core/blobs/Zorun_BlobLayout.h"
#include "core/types/Zorun_Type.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zorun {
namespace {

const std::string LayoutComponent = "Zorun.BlobLayout";
const std::string LayoutDomain = "BlobLayoutErrors";

struct LayoutRow {
    std::string name;
    // The number is written out and not taken from the enumerators, so a change to the numbering
    // makes the test fail.
    BlobLayout::DataType code;
    std::uint64_t size;
    // The element type's keyword.
    std::string elementType;
};

// The data-type table written out from the format's description.
const std::vector<LayoutRow> LayoutRows = {
    {"uchar", 0, 1, "uint8"},  {"ushort", 1, 2, "uint16"}, {"uint", 2, 4, "uint32"}, {"ulong", 3, 8, "uint64"},
    {"char", 4, 1, "int8"},    {"short", 5, 2, "int16"},   {"int", 6, 4, "int32"},   {"long", 7, 8, "int64"},
    {"half", 8, 2, "uint16"},  {"float", 9, 4, "float"},   {"double", 10, 8, "double"},
};

TEST(BlobLayout, EveryDataTypeHasItsNameSizeAndTypes) {
    for (const LayoutRow& row : LayoutRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(BlobLayout::parseDataType(row.name), row.code);
        EXPECT_EQ(BlobLayout::to_string(row.code), row.name);
        EXPECT_EQ(BlobLayout::sizeOf(row.code), row.size);

        const BlobLayout three = BlobLayout::parse(row.name + "-3");
        EXPECT_EQ(three, BlobLayout(row.code, 3));
        EXPECT_EQ(three.representation(), row.name + "-3");
        EXPECT_EQ(three.dataTypeRepresentation(), row.name);
        // For double-3 this is 3 x 8 = 24 bytes.
        EXPECT_EQ(three.byteCount(), 3 * row.size);
        EXPECT_EQ(three.dataTypeByteCount(), row.size);

        const auto single = BlobEncoderLayout::make(BlobLayout(row.code, 1));
        EXPECT_EQ(single->elementType()->representation(), row.elementType);
        // With one component the value type is the element type itself. From two components on it
        // becomes a vec, as the three-component layout below shows.
        EXPECT_EQ(single->type(), single->elementType());
        const auto vec = BlobEncoderLayout::make(three);
        EXPECT_EQ(vec->blobLayout(), three);
        // The component count does not affect the element type. The data type cannot be derived
        // back from it, since ushort and half both give uint16.
        EXPECT_EQ(vec->elementType(), single->elementType());
        EXPECT_EQ(vec->type()->representation(), "vec<" + row.elementType + ", 3>");
    }
}

TEST(BlobLayout, DefaultIsOneUnsignedChar) {
    EXPECT_EQ(BlobLayout().representation(), "uchar-1");
    EXPECT_EQ(BlobLayout::make("half", 4), BlobLayout(8, 4));
    // 16 components of 8 bytes. The next line uses 255, the highest count allowed.
    EXPECT_EQ(BlobLayout::parse("double-16").byteCount(), 128u);
    EXPECT_EQ(BlobLayout::parse("uchar-255").representation(), "uchar-255");
}

TEST(BlobLayout, ParseRefusesMalformedTexts) {
    struct Case {
        std::string text;
        std::string domain;
        std::int64_t code;
        std::string message;
    };
    const std::string Numbers = "NumberParserErrors";
    // Exactly one dash with text after it is required, which is why "float--3" and "a-b-c" count
    // as lacking the specifier. "-3" passes that check with an empty name and fails at the lookup.
    // The count is read as a uint8_t, so 256 is refused by the number parser, while 0 can be read
    // and is then refused by the layout's own range check.
    const std::vector<Case> cases = {
        {"float", LayoutDomain, 1, "the component specifier is missing in float."},
        {"float-", LayoutDomain, 1, "the component specifier is missing in float-."},
        {"float--3", LayoutDomain, 1, "the component specifier is missing in float--3."},
        {"a-b-c", LayoutDomain, 1, "the component specifier is missing in a-b-c."},
        {"", LayoutDomain, 1, "the component specifier is missing in ."},
        {"Float-3", LayoutDomain, 2, "the data type Float is unknown."},
        {"-3", LayoutDomain, 2, "the data type  is unknown."},
        // The data type is looked up before the count is read.
        {"x-0", LayoutDomain, 2, "the data type x is unknown."},
        {"float-0", LayoutDomain, 3, "the layout component must be in range [1, 255]."},
        {"float-x", Numbers, 0, "x is not in a unsigned integer [parse]."},
        {"uchar-256", Numbers, 10, "256 is not in the range of uint8_t [parse]."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_ZORUN_ERROR(BlobLayout::parse(c.text), LayoutComponent, c.domain, c.code, c.message);
    }
}

TEST(BlobLayout, MakeChecksTheNameThenTheCount) {
    // Name and count are both wrong here, and the error for the name shows that it is checked
    // first.
    EXPECT_ZORUN_ERROR(BlobLayout::make("Half", 0), LayoutComponent, LayoutDomain, 2, "the data type Half is unknown.");
    EXPECT_ZORUN_ERROR(BlobLayout::make("half", 0), LayoutComponent, LayoutDomain, 3,
                       "the layout component must be in range [1, 255].");
}

TEST(BlobLayout, OrdersByDataTypeThenComponents) {
    const BlobLayout uchar2 = BlobLayout::parse("uchar-2");
    const BlobLayout ushort1 = BlobLayout::parse("ushort-1");
    // The data type decides first: uchar has code 0 and ushort code 1, so uchar-2 comes before
    // ushort-1 despite its higher count.
    EXPECT_LT(uchar2, ushort1);
    EXPECT_LT(BlobLayout::parse("float-3"), BlobLayout::parse("float-4"));
    // Equal layouts must not be less than each other in either direction, or sorted containers
    // could not recognize them as the same key.
    EXPECT_FALSE(uchar2 < BlobLayout::parse("uchar-2"));
    EXPECT_FALSE(BlobLayout::parse("uchar-2") < uchar2);
    EXPECT_NE(uchar2, ushort1);
    // Data types compare as signed numbers, components as unsigned ones.
    EXPECT_LT(BlobLayout(-1, 1), BlobLayout(0, 1));
    // 200 read as a signed byte would be -56 and sort before 127.
    EXPECT_LT(BlobLayout(0, 127), BlobLayout(0, 200));
}

TEST(BlobLayout, UnknownDataTypesPanicWhereTheyAreUsed) {
    const std::string Panic = "PanicErrors";
    // The codes just outside the table, which runs from 0 to 10. Constructing the layout succeeds
    // with both; the calls below are what panics.
    for (const BlobLayout::DataType code : {11, -1}) {
        const BlobLayout layout(code, 1);
        EXPECT_ZORUN_ERROR(layout.representation(), LayoutComponent, Panic, 10, "Panic: unhandled DataType [to_string].");
        EXPECT_ZORUN_ERROR(layout.dataTypeRepresentation(), LayoutComponent, Panic, 10,
                           "Panic: unhandled DataType [to_string].");
        EXPECT_ZORUN_ERROR(layout.byteCount(), LayoutComponent, Panic, 10, "Panic: unhandled DataType [sizeOf].");
        EXPECT_ZORUN_ERROR(layout.dataTypeByteCount(), LayoutComponent, Panic, 10,
                           "Panic: unhandled DataType [sizeOf].");
        // The encoder layout reports its own component here, because the lookup of the element
        // type fails and not a function of BlobLayout.
        EXPECT_ZORUN_ERROR(BlobEncoderLayout::make(layout), "Zorun.BlobEncoderLayout", Panic, 10,
                           "Panic: unhandled BlobLayout.DataType [elementType_].");
    }
    // A count of 0 does not panic when the data type is known: 0 x 4 bytes is 0.
    EXPECT_EQ(BlobLayout(BlobLayout::Float, 0).byteCount(), 0u);
}

}  // namespace
}  // namespace Zorun
