/*
 * Checks the two directions between typed values and raw little-endian bytes: an encoder appends
 * values of one layout until endEncoding hands over the blob, and a view reads elements out of a
 * blob by index. Both take their value type from the layout, a bare number for one component and a
 * vec for several. The other tests cover the refusals: sizes that do not fit the layout, indexes
 * past the end, values of another type and writes after the end.
 */
#include "../types/TestErrors.h"

#include "core/blobs/Zorun_BlobEncoder.h"
#include "core/blobs/Zorun_BlobView.h"
#include "core/types/Zorun_TypeVec.h"
#include "core/values/Zorun_ValueBlob.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueVec.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Zorun {
namespace {

const std::string ViewComponent = "Zorun.BlobView";

std::shared_ptr<ValueBlob> blobOf(Blob bytes) { return ValueBlob::make(std::move(bytes)); }

// A vec of the layout's value type with every number the given value.
std::shared_ptr<Value> vecOf(const BlobLayout& layout, const std::shared_ptr<Value>& number) {
    // The layout must have several components, as the type of a single one is a plain number and
    // no vec. For a half layout the vec holds uint16 numbers.
    const auto vec = ValueVec::make(TypeVec::cast(BlobEncoderLayout::make(layout)->type()));
    for (std::uint64_t i = 0; i < layout.components; ++i) {
        vec->set(i, number);
    }
    return vec;
}

// The value is a function, so each use makes a new object and no case shares one with another.
struct ElementCase {
    std::string layout;
    std::function<std::shared_ptr<Value>()> value;
    // The little-endian bytes of the value, written out by hand.
    Blob bytes;
};

const std::vector<ElementCase> ElementCases = {
    {"uchar", [] { return ValueUInt8::make(0xab); }, {0xab}},
    {"ushort", [] { return ValueUInt16::make(0x1234); }, {0x34, 0x12}},
    {"uint", [] { return ValueUInt32::make(0x12345678); }, {0x78, 0x56, 0x34, 0x12}},
    {"ulong", [] { return ValueUInt64::make(0x0102030405060708); }, {8, 7, 6, 5, 4, 3, 2, 1}},
    {"char", [] { return ValueInt8::make(-2); }, {0xfe}},
    {"short", [] { return ValueInt16::make(-2); }, {0xfe, 0xff}},
    {"int", [] { return ValueInt32::make(-2); }, {0xfe, 0xff, 0xff, 0xff}},
    {"long", [] { return ValueInt64::make(-2); }, {0xfe, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}},
    // The raw pattern of 1.0 in half precision, kept as a uint16.
    {"half", [] { return ValueUInt16::make(0x3c00); }, {0x00, 0x3c}},
    {"float", [] { return ValueFloat::make(1.5f); }, {0x00, 0x00, 0xc0, 0x3f}},
    {"double", [] { return ValueDouble::make(-2.5); }, {0, 0, 0, 0, 0, 0, 0x04, 0xc0}},
};

TEST(BlobView, EncodersWriteAndViewsReadEveryLayout) {
    for (const ElementCase& c : ElementCases) {
        // One component takes the path of bare numbers, three the path of vecs.
        for (const int components : {1, 3}) {
            const BlobLayout layout = BlobLayout::parse(c.layout + "-" + std::to_string(components));
            SCOPED_TRACE(layout.representation());
            const std::shared_ptr<Value> element = components == 1 ? c.value() : vecOf(layout, c.value());
            Blob expected;
            // Two elements of every component: float-3 gives 6 copies of 4 bytes, 24 in all.
            for (int i = 0; i < 2 * components; ++i) {
                expected.insert(expected.end(), c.bytes.begin(), c.bytes.end());
            }

            const auto encoder = BlobEncoder::make(layout);
            EXPECT_EQ(encoder->blobLayout(), layout);
            encoder->write(element);
            encoder->write(element);
            const auto blob = encoder->endEncoding();
            EXPECT_EQ(blob->blob(), expected);

            // The view reads the bytes written by hand, not the encoder's output, so an error made
            // alike in both directions cannot cancel out.
            const auto view = BlobView::make(layout, blobOf(expected));
            EXPECT_EQ(view->blobLayout(), layout);
            EXPECT_EQ(view->count(), 2u);
            EXPECT_EQ(view->dataCount(), 2u * components);
            for (std::uint64_t i = 0; i < 2; ++i) {
                const auto read = view->at(i);
                // The types are compared by their text, which also covers the component count of a
                // vec.
                EXPECT_EQ(read->type()->representation(), view->encoderLayout()->type()->representation());
                EXPECT_TRUE(read->equal(element)) << read->representation();
            }
        }
    }
}

TEST(BlobView, ReadsBytesAsTheirLayoutSays) {
    // A half is not converted to a floating-point number: the bytes 00 3c come back as 0x3c00,
    // which is 15360.
    EXPECT_EQ(ValueUInt16::cast(BlobView::make(BlobLayout::parse("half-1"), blobOf({0x00, 0x3c}))->at(0))->value(),
              15360);
    // The same byte 0xff is read as -1 when signed and as 255 when unsigned.
    EXPECT_EQ(ValueInt8::cast(BlobView::make(BlobLayout::parse("char-1"), blobOf({0xff}))->at(0))->value(), -1);
    EXPECT_EQ(ValueUInt8::cast(BlobView::make(BlobLayout::parse("uchar-1"), blobOf({0xff}))->at(0))->value(), 255);

    // Two floats-3: 1.0, 2.0, 3.0 and -1.0, 0.5, 4.0.
    const auto view = BlobView::make(BlobLayout::parse("float-3"),
                                     blobOf({0x00, 0x00, 0x80, 0x3f, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x40, 0x40,
                                             0x00, 0x00, 0x80, 0xbf, 0x00, 0x00, 0x00, 0x3f, 0x00, 0x00, 0x80, 0x40}));
    // An element takes 3 times 4 bytes, so 24 bytes hold 2 elements, while dataCount counts the 6
    // single numbers.
    EXPECT_EQ(view->count(), 2u);
    EXPECT_EQ(view->dataCount(), 6u);
    EXPECT_EQ(view->at(0)->representation(), "(1.0, 2.0, 3.0)");
    EXPECT_EQ(view->at(1)->representation(), "(-1.0, 0.5, 4.0)");
    EXPECT_EQ(view->at(1)->type()->representation(), "vec<float, 3>");
    // The count itself is the first index refused.
    EXPECT_ZORUN_ERROR(view->at(2), ViewComponent, "ContainerErrors", -2, "Index 2 is out of range [at].");
}

TEST(BlobView, ReadsTheBlobAsItIsNow) {
    const auto blob = blobOf({1, 0, 2, 0});
    const auto view = BlobView::make(BlobLayout::parse("ushort-1"), blob);
    EXPECT_EQ(ValueUInt16::cast(view->at(1))->value(), 2);
    // Byte 2 is the low byte of element 1, so changing it turns the element from 2 into 7. The
    // view must therefore read from the shared blob at each call and keep no decoded copy.
    blob->blob()[2] = 7;
    EXPECT_EQ(ValueUInt16::cast(view->at(1))->value(), 7);
    // This compares pointers: the view returns the very blob it was given.
    EXPECT_EQ(view->blob(), blob);
}

TEST(BlobView, EmptyAndZeroFilledViews) {
    // No bytes are a whole number of elements too, so the view is made and only reading from it
    // fails.
    const auto empty = BlobView::make(BlobLayout::parse("double-4"), blobOf({}));
    EXPECT_EQ(empty->count(), 0u);
    EXPECT_EQ(empty->dataCount(), 0u);
    EXPECT_ZORUN_ERROR(empty->at(0), ViewComponent, "ContainerErrors", -2, "Index 0 is out of range [at].");

    // The typed 3 selects the form that takes a count of elements, not a blob; 3 elements of 16
    // bytes make 48 zero bytes.
    const auto zeros = BlobView::make(BlobLayout::parse("double-2"), std::uint64_t{3});
    EXPECT_EQ(zeros->blob()->blob(), Blob(48, 0));
    EXPECT_EQ(zeros->count(), 3u);
    for (std::uint64_t i = 0; i < 3; ++i) {
        EXPECT_EQ(zeros->at(i)->representation(), "(0.0, 0.0)");
    }
}

TEST(BlobView, RefusesBlobsThatAreNoWholeNumberOfElements) {
    // 10 bytes hold two ints of 4 bytes and leave 2 over.
    EXPECT_ZORUN_ERROR(BlobView::make(BlobLayout::parse("int-1"), blobOf(Blob(10))), ViewComponent,
                       "BlobLayoutErrors", 0, "the size of the blob 10 is not a multiple of the size of an element 4.");
    // A layout of no component (only made unchecked) is refused before any division.
    for (const std::uint64_t size : {0, 4}) {
        // An empty and a filled blob must both give the layout's error 3, not error 0 about the
        // size.
        EXPECT_ZORUN_ERROR(BlobView::make(BlobLayout(BlobLayout::Int, 0), blobOf(Blob(size))), ViewComponent,
                           "BlobLayoutErrors", 3, "the layout component must be in range [1, 255].");
    }
    EXPECT_ZORUN_ERROR(BlobView::make(BlobLayout(BlobLayout::Int, 0), std::uint64_t{5}), ViewComponent,
                       "BlobLayoutErrors", 3, "the layout component must be in range [1, 255].");
    // A count whose bytes do not fit in 64 bits does not wrap into a small blob.
    EXPECT_ZORUN_ERROR(BlobView::make(BlobLayout::parse("double-2"), std::uint64_t{1} << 60), ViewComponent,
                       "BlobLayoutErrors", 4, "the size of 1152921504606846976 elements of 16 bytes exceeds 64 bits.");
}

TEST(BlobEncoder, RefusesValuesOfAnotherTypeAndKeepsItsBytes) {
    const auto encoder = BlobEncoder::make(BlobLayout::parse("ushort-1"));
    encoder->write(ValueUInt16::make(1));
    encoder->write(ValueUInt16::make(258));
    // The type must match exactly: a uint8 is not widened, although its value would fit.
    EXPECT_ZORUN_ERROR(encoder->write(ValueUInt8::make(1)), "Zorun.BlobEncoder", "TypeErrors", 110,
                       "expected uint16, got uint8 [write].");
    EXPECT_ZORUN_ERROR(encoder->write(nullptr), "Zorun.BlobEncoder", "ContainerErrors", 0,
                       "Unexpected null value [write].");
    // Only the two accepted writes left bytes. 258 is 0x0102, stored as 02 01.
    EXPECT_EQ(encoder->endEncoding()->blob(), (Blob{0x01, 0x00, 0x02, 0x01}));

    const BlobLayout float2 = BlobLayout::parse("float-2");
    const auto vecs = BlobEncoder::make(float2);
    EXPECT_ZORUN_ERROR(vecs->write(ValueFloat::make(1.0f)), "Zorun.BlobEncoder", "TypeErrors", 110,
                       "expected vec<float, 2>, got float [write].");
    // The number of components is part of the type, so a longer vec is refused and not cut.
    EXPECT_ZORUN_ERROR(vecs->write(vecOf(BlobLayout::parse("float-3"), ValueFloat::make(1.0f))), "Zorun.BlobEncoder",
                       "TypeErrors", 110, "expected vec<float, 2>, got vec<float, 3> [write].");
    // Had the refused vec of three left any of its numbers behind, the result would be longer than
    // these 8 bytes.
    vecs->write(vecOf(float2, ValueFloat::make(1.0f)));
    EXPECT_EQ(vecs->endEncoding()->blob(), (Blob{0x00, 0x00, 0x80, 0x3f, 0x00, 0x00, 0x80, 0x3f}));
}

TEST(BlobEncoder, EndsOnce) {
    const auto encoder = BlobEncoder::make(BlobLayout::parse("ushort-1"));
    encoder->write(ValueUInt16::make(5));
    const auto blob = encoder->endEncoding();
    // The value has the right type, so the call passes the encoder's own check; the error comes
    // from the binary stream beneath, which holds the ended state.
    EXPECT_ZORUN_ERROR(encoder->write(ValueUInt16::make(6)), "Zorun.StreamBinaryEncoder", "StreamErrors", 1,
                       "Stream is ended [writeUInt16].");
    EXPECT_ZORUN_ERROR(encoder->endEncoding(), "Zorun.StreamBinaryEncoder", "StreamErrors", 1,
                       "Stream is ended [endEncoding].");
    // The blob handed out earlier is untouched by the refused calls.
    EXPECT_EQ(blob->blob(), (Blob{5, 0}));

    const auto vecs = BlobEncoder::make(BlobLayout::parse("int-2"));
    // Ending without any write is allowed. The vec below then fails at its first number, which is
    // why the error names writeInt32.
    vecs->endEncoding();
    EXPECT_ZORUN_ERROR(vecs->write(vecOf(BlobLayout::parse("int-2"), ValueInt32::make(1))),
                       "Zorun.StreamBinaryEncoder", "StreamErrors", 1, "Stream is ended [writeInt32].");
}

}  // namespace
}  // namespace Zorun
