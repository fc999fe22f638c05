#include "zlm/model/Zorun_ZLMBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zorun {
namespace {

std::vector<std::string> builderPartTexts(const ZLMBuilder& builder) {
    std::vector<std::string> texts;
    for (const auto& part : builder.parts()) {
        texts.push_back(part->representation());
    }
    return texts;
}

TEST(ZLMBuilder, NewBuilderIsEmpty) {
    const auto builder = ZLMBuilder::make();
    EXPECT_EQ(builder->content(), "");
    EXPECT_EQ(builder->lineOffset(), 1u);
    EXPECT_TRUE(builder->parts().empty());
    EXPECT_EQ(builder->part(1), nullptr);
    EXPECT_EQ(builder->part(0), nullptr);
}

TEST(ZLMBuilder, AppendTilesTheLinesOfTheContent) {
    const auto builder = ZLMBuilder::make();
    builder->append("a.zlm", "x\ny");
    builder->append("b.zlm", "z\n");
    builder->append("c.zlm", "");
    EXPECT_EQ(builder->content(), "x\ny\nz\n\n\n");
    EXPECT_EQ(builder->lineOffset(), 6u);
    EXPECT_EQ(builderPartTexts(*builder), (std::vector<std::string>{"[1-2]:a.zlm", "[3-4]:b.zlm", "[5-5]:c.zlm"}));
    EXPECT_EQ(builder->parts()[0]->text, "x\ny");
    EXPECT_EQ(builder->parts()[1]->text, "z\n");

    struct Case {
        std::uint64_t line;
        std::string source;
        std::uint64_t localLine;
    };
    for (const Case& c : std::vector<Case>{{1, "a.zlm", 1}, {2, "a.zlm", 2}, {3, "b.zlm", 1}, {4, "b.zlm", 2},
                                           {5, "c.zlm", 1}}) {
        const auto part = builder->part(c.line);
        ASSERT_NE(part, nullptr) << c.line;
        EXPECT_EQ(part->source, c.source) << c.line;
        EXPECT_EQ(part->localLine(c.line), c.localLine) << c.line;
    }
    EXPECT_EQ(builder->part(6), nullptr);
    EXPECT_EQ(builder->part(0), nullptr);
}

// A lone carriage return stays inside its line, so "d\re" counts as one line.
TEST(ZLMBuilder, OnlyLineFeedsEndLines) {
    const auto builder = ZLMBuilder::make();
    builder->append("crlf.zlm", "a\r\nb\r\nc");
    builder->append("cr.zlm", "d\re");
    EXPECT_EQ(builderPartTexts(*builder), (std::vector<std::string>{"[1-3]:crlf.zlm", "[4-4]:cr.zlm"}));
    EXPECT_EQ(builder->content(), "a\r\nb\r\nc\nd\re\n");
}

TEST(ZLMBuilder, SameSourceTwiceGivesTwoParts) {
    const auto builder = ZLMBuilder::make();
    builder->append("a.zlm", "one");
    builder->append("a.zlm", "two\nthree");
    ASSERT_EQ(builder->parts().size(), 2u);
    EXPECT_EQ(builder->part(1), builder->parts()[0]);
    EXPECT_EQ(builder->part(3), builder->parts()[1]);
    EXPECT_EQ(builder->part(3)->localLine(3), 2u);
}

TEST(ZLMBuilderPart, ContainsItsInclusiveRange) {
    const auto part = ZLMBuilderPart::make("s", "", 3, 5);
    EXPECT_FALSE(part->contains(2));
    EXPECT_TRUE(part->contains(3));
    EXPECT_TRUE(part->contains(5));
    EXPECT_FALSE(part->contains(6));
    EXPECT_EQ(part->localLine(5), 3u);
    EXPECT_EQ(ZLMBuilderPart::make("big.zlm", "", 1, 18446744073709551615ull)->representation(),
              "[1-18446744073709551615]:big.zlm");
}

}  // namespace
}  // namespace Zorun
