/*
 * Checks that a codec's registered name leads to its single shared instance: query answers null
 * for a name it does not know, while check throws instead.
 */
#include "core/streams/Zorun_Codec.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/streams/Zorun_StreamRawCodec.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"

#include <gtest/gtest.h>

namespace Zorun {
namespace {

TEST(Codec, FindsTheProcessWideCodecsByExactName) {
    EXPECT_EQ(Codec::query("StreamBinary"), StreamBinaryCodec::instance());
    EXPECT_EQ(Codec::query("StreamBinary"), Codec::query("StreamBinary"));
    EXPECT_EQ(Codec::query("StreamRaw"), StreamRawCodec::instance());
    EXPECT_EQ(Codec::check("StreamTokenBinary"), StreamTokenBinaryCodec::instance());
    // The match neither folds case nor trims: a lower-case spelling, a trailing space and an empty
    // name all miss.
    EXPECT_EQ(Codec::query("streambinary"), nullptr);
    EXPECT_EQ(Codec::query("StreamBinary "), nullptr);
    EXPECT_EQ(Codec::query(""), nullptr);
}

TEST(Codec, CheckRefusesAnUnknownName) {
    try {
        Codec::check("Json");
        // Without this a check that returned normally would let the test pass.
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.component(), "Zorun.Codec");
        EXPECT_EQ(error.domain(), "CodecErrors");
        EXPECT_EQ(error.code(), 0);
        EXPECT_EQ(error.message(), "unknown codec named Json.");
    }
}

}  // namespace
}  // namespace Zorun
