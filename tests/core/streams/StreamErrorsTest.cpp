/*
 * Checks the code and the exact message text that each StreamErrors builder puts into an Error,
 * with the component passed through and the domain fixed.
 */
#include "core/streams/Zorun_StreamErrors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zorun {
namespace {

TEST(StreamErrors, BuildersFixCodeAndMessage) {
    struct Case {
        Error error;
        std::int64_t code;
        std::string message;
    };
    // Tokens must appear as decimal numbers: 18 or 255 streamed as a byte-sized character type
    // would come out as a raw character. unexpectedToken takes the token it got before the one it
    // expected, while its message names them the other way round. Empty arguments leave the
    // surrounding punctuation in place.
    const std::vector<Case> cases = {
        {StreamErrors::failToOpen("c", "/tmp/x"), 0, "fail to open a stream for /tmp/x."},
        {StreamErrors::failToOpen("c", ""), 0, "fail to open a stream for ."},
        {StreamErrors::streamIsEnded("c", "writeBool"), 1, "Stream is ended [writeBool]."},
        {StreamErrors::streamIsEnded("c", ""), 1, "Stream is ended []."},
        {StreamErrors::prematureEnd("c", "readBool"), 2, "Prematurely reached the end of the stream [readBool]."},
        {StreamErrors::unknownToken("c", 18, "readBool"), 10, "Unknown token 18 [readBool]."},
        {StreamErrors::unknownToken("c", 255, "readBool"), 10, "Unknown token 255 [readBool]."},
        {StreamErrors::unknownToken("c", 0, "x"), 10, "Unknown token 0 [x]."},
        {StreamErrors::unexpectedToken("c", "uint8", "string", "readString"), 11,
         "Expected token string, got uint8 [readString]."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.error.component(), "c");
        EXPECT_EQ(c.error.domain(), "StreamErrors");
        EXPECT_EQ(c.error.code(), c.code);
        EXPECT_EQ(c.error.message(), c.message);
    }
}

}  // namespace
}  // namespace Zorun
