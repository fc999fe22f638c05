/*
 * Checks how a parse report collects errors and how one error is written as text. Errors go in
 * through addError in any order and come out of errors() sorted and without repeats.
 */
#include "zlm/parser/Zorun_ZLMParseReport.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using Zorun::ZLMParseError;
using Zorun::ZLMParseReport;

// The report hands out shared pointers, which would compare by address. Copying the four fields
// into tuples, in the same order, lets a test compare contents.
std::vector<std::tuple<std::string, std::uint64_t, std::uint64_t, std::string>> fieldsOf(
    const std::vector<std::shared_ptr<ZLMParseError>>& errors) {
    std::vector<std::tuple<std::string, std::uint64_t, std::uint64_t, std::string>> fields;
    for (const auto& error : errors) {
        fields.emplace_back(error->source(), error->line(), error->pos(), error->message());
    }
    return fields;
}

TEST(ZLMParseReport, NewReportHasNoError) {
    const auto report = ZLMParseReport::make();
    EXPECT_FALSE(report->hasError());
    EXPECT_TRUE(report->errors().empty());
}

TEST(ZLMParseReport, ErrorsAreSortedByFieldsAndWithoutDuplicates) {
    const auto report = ZLMParseReport::make();
    report->addError("b.zlm", 1, 1, "m");
    report->addError("a.zlm", 9, 2, "m");
    report->addError("a.zlm", 10, 1, "m");
    report->addError("a.zlm", 9, 1, "m");
    report->addError("a.zlm", 9, 1, "m");
    report->addError("a.zlm", 9, 1, "b");
    report->addError("a.zlm", 9, 1, "a");
    report->addError("", 20, 0, "end");
    report->addError("\xC3\xA9.zlm", 1, 1, "m");  // a byte above 0x7F sorts after ASCII
    EXPECT_TRUE(report->hasError());
    using F = std::tuple<std::string, std::uint64_t, std::uint64_t, std::string>;
    EXPECT_EQ(fieldsOf(report->errors()), (std::vector<F>{{"", 20, 0, "end"},
                                                           {"a.zlm", 9, 1, "a"},
                                                           {"a.zlm", 9, 1, "b"},
                                                           {"a.zlm", 9, 1, "m"},
                                                           {"a.zlm", 9, 2, "m"},
                                                           {"a.zlm", 10, 1, "m"},
                                                           {"b.zlm", 1, 1, "m"},
                                                           {"\xC3\xA9.zlm", 1, 1, "m"}}));
}

TEST(ZLMParseReport, ErrorsKeepTheFirstOfEqualErrors) {
    const auto report = ZLMParseReport::make();
    report->addError("a", 1, 1, "x");
    // Holding this pointer keeps the first object alive, so the comparison at the end shows that
    // the very same object stayed in the report and was not replaced by an equal one.
    const auto first = report->errors().front();
    report->addError("a", 1, 1, "x");
    ASSERT_EQ(report->errors().size(), 1u);
    EXPECT_EQ(report->errors().front(), first);
}

// An empty source still leaves its colon in front, and a message that starts with a blank gives
// two blanks, since the text is neither trimmed nor completed.
TEST(ZLMParseError, RepresentationAddsNothingToTheMessage) {
    EXPECT_EQ(ZLMParseError::make("a.zlm", 3, 7, "x")->representation(), "a.zlm:3:7: x");
    EXPECT_EQ(ZLMParseError::make("", 12, 0, "m")->representation(), ":12:0: m");
    EXPECT_EQ(ZLMParseError::make("s", 1, 1, " msg.")->representation(), "s:1:1:  msg.");
}

}  // namespace
