/*
 * Checks the Error record and its one-line text form,
 * "[process@host]:component:domain:code:message", in both directions. Errors are built from
 * explicit fields or with host and process name filled in, then read back through what, explained
 * and the getters; parse turns such a line into an Error again. A line of the wrong shape gives an
 * empty optional, but an unreadable code lets the exception of the number conversion through. The
 * process name is shared state: setProcessName affects errors built later, not existing ones.
 */
#include "core/foundation/Zorun_Error.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <unistd.h>

namespace Zorun {
namespace {

// The default process name, which holds as long as nothing in the process has called
// setProcessName; the test of the short constructor relies on that for its first Error.
const std::string pidName = "pid(" + std::to_string(::getpid()) + ")";

TEST(Error, TextFormJoinsTheSixFieldsInOrder) {
    const Error error("h", "p", "Zorun.UUId", "UUIdErrors", 1, "m");
    EXPECT_STREQ(error.what(), "[p@h]:Zorun.UUId:UUIdErrors:1:m");
    EXPECT_EQ(error.explained(),
              "The process p on host h has raised an exception in the component Zorun.UUId shouting m "
              "[UUIdErrors:1].");
}

TEST(Error, NegativeCodeIsWrittenWithItsSign) {
    const Error error("h", "p", "c", "d", -2, "m");
    EXPECT_STREQ(error.what(), "[p@h]:c:d:-2:m");
    EXPECT_EQ(error.explained(), "The process p on host h has raised an exception in the component c shouting m [d:-2].");
}

TEST(Error, CopyKeepsTheTextForm) {
    const Error original("h", "p", "c", "d", 3, "m");
    const Error copy = original;  // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_STREQ(copy.what(), original.what());
    // Compares pointers, not text: the copy must own its characters, or what() would dangle once
    // the original is gone.
    EXPECT_NE(copy.what(), original.what());
}

// The process name is process-wide, so the cases that change it run in one test.
TEST(Error, ShortConstructorTakesHostAndProcessName) {
    const Error before("Zorun.Test", "TestErrors", 5, "m");
    EXPECT_EQ(before.hostname(), hostName());
    EXPECT_EQ(before.processName(), pidName);
    EXPECT_EQ(before.component(), "Zorun.Test");
    EXPECT_EQ(before.domain(), "TestErrors");
    EXPECT_EQ(before.code(), 5);
    EXPECT_EQ(before.message(), "m");

    Error::setProcessName("first");
    Error::setProcessName("second");
    const Error after("Zorun.Test", "TestErrors", 5, "m");
    EXPECT_EQ(after.processName(), "second");
    EXPECT_EQ(before.processName(), pidName);
    EXPECT_EQ(std::string(after.what()), "[second@" + hostName() + "]:Zorun.Test:TestErrors:5:m");
}

TEST(Error, HostNameIsTheMachinesName) {
    char buffer[1024] = {};
    // One byte less than the buffer, since a cut-off name may come without a terminator; the
    // zeroed last byte then ends it.
    ASSERT_EQ(::gethostname(buffer, sizeof buffer - 1), 0);
    EXPECT_EQ(hostName(), buffer);
}

// Cases that do not parse give only the first two fields; the others are then empty or 0 and are
// not looked at.
struct ParseCase {
    std::string text;
    bool parses;
    std::string process, host, component, domain;
    std::int64_t code;
    std::string message;
};

class ErrorParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ErrorParse, ReadsTheTextForm) {
    const ParseCase& c = GetParam();
    const std::optional<Error> error = Error::parse(c.text);
    ASSERT_EQ(error.has_value(), c.parses) << c.text;
    if (!c.parses) {
        return;
    }
    EXPECT_EQ(error->processName(), c.process);
    EXPECT_EQ(error->hostname(), c.host);
    EXPECT_EQ(error->component(), c.component);
    EXPECT_EQ(error->domain(), c.domain);
    EXPECT_EQ(error->code(), c.code);
    EXPECT_EQ(error->message(), c.message);
    // Built from the expected fields rather than taken from the input, which may differ: a code
    // read from "+012" is written back as "12".
    EXPECT_EQ(std::string(error->what()), "[" + c.process + "@" + c.host + "]:" + c.component + ":" + c.domain +
                                              ":" + std::to_string(c.code) + ":" + c.message);
}

// The text is cut at colons and the message takes all the rest, so "a:b" stays whole. One trailing
// separator is dropped: "a:" gives the message a, "[p@h@]" gives the host h, and a line ending in
// "7:" has no message and fails. The code may have leading blanks, a plus sign or trailing
// letters, as stoi allows. Process and component may be empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorParse,
    ::testing::Values(ParseCase{"[p@h]:c:d:7:m", true, "p", "h", "c", "d", 7, "m"},
                      ParseCase{"[p@h]:c:d:7:a:b", true, "p", "h", "c", "d", 7, "a:b"},
                      ParseCase{"[p@h]:c:d:7:a:", true, "p", "h", "c", "d", 7, "a"},
                      ParseCase{"[p@h]:c:d:-2:m", true, "p", "h", "c", "d", -2, "m"},
                      ParseCase{"[p@h]:c:d:+012:m", true, "p", "h", "c", "d", 12, "m"},
                      ParseCase{"[p@h]:c:d:12abc:m", true, "p", "h", "c", "d", 12, "m"},
                      ParseCase{"[p@h]:c:d: 4:m", true, "p", "h", "c", "d", 4, "m"},
                      ParseCase{"[p@h@]:c:d:1:m", true, "p", "h", "c", "d", 1, "m"},
                      ParseCase{"[@h]:c:d:1:m", true, "", "h", "c", "d", 1, "m"},
                      ParseCase{"[p@h]::d:1:m", true, "p", "h", "", "d", 1, "m"},
                      ParseCase{"[p@h]:c:d:7:", false},
                      ParseCase{"[p@h]:c:d:7", false},
                      ParseCase{"", false},
                      ParseCase{"no colons here", false},
                      ParseCase{"[ph]:c:d:1:m", false},
                      ParseCase{"[]:c:d:1:m", false},
                      ParseCase{"[p@h@x]:c:d:1:m", false},
                      ParseCase{"p@h:c:d:1:m", false},
                      ParseCase{"[p@h:c:d:1:m", false},
                      ParseCase{"]:c:d:1:m", false}));

TEST(Error, ParseRoundTripsARecord) {
    const Error original("host", "proc", "Zorun.X", "XErrors", 2147483647, "a message: with colons");
    const std::optional<Error> parsed = Error::parse(original.what());
    ASSERT_TRUE(parsed.has_value());
    EXPECT_STREQ(parsed->what(), original.what());
}

TEST(Error, ParseLetsTheCodeConversionErrorsOut) {
    try {
        Error::parse("[p@h]:c:d:seven:m");
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "stoi");
    }
    try {
        // 4294967296 is 2^32, beyond a 32-bit int. The bare text "stoi" is what libstdc++ puts
        // into what().
        Error::parse("[p@h]:c:d:4294967296:m");
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "stoi");
    }
}

}  // namespace
}  // namespace Zorun
