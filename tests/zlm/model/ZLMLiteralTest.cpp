/*
 * Checks how literals turn into source text and how literal lists share their members. A literal
 * value keeps its domain and its raw string, and the domain decides how the string is written. A
 * list writes its members through the same representation() call, so nested lists come out by
 * recursion.
 */
#include "zlm/model/Zorun_ZLMLiteralList.h"
#include "zlm/model/Zorun_ZLMLiteralValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Zorun {
namespace {

// Returns the base pointer type, so that values and lists can be mixed in one braced member list.
std::shared_ptr<ZLMLiteral> literalValue(ZLMLiteralDomain domain, const std::string& value) {
    return ZLMLiteralValue::make(domain, value);
}

std::shared_ptr<ZLMLiteral> literalList(std::vector<std::shared_ptr<ZLMLiteral>> members) {
    return ZLMLiteralList::make(std::move(members));
}

// Domain 0 writes nothing even when a value is stored, 5 adds double quotes, 6 adds braces and 7 a
// leading dot; the others write the value as it is.
TEST(ZLMLiteralValue, WritesItsValueByDomain) {
    struct Case {
        std::uint32_t domain;
        std::string value;
        std::string text;
    };
    // Quotes and backslashes inside a string value are passed through without escaping.
    const std::vector<Case> cases = {
        {0, "", ""},
        {0, "ignored", ""},
        {1, "false", "false"},
        {2, "-12", "-12"},
        {3, "1.5", "1.5"},
        {4, "1e3", "1e3"},
        {5, "x", "\"x\""},
        {5, "", "\"\""},
        {5, "say \"hi\"\\n", "\"say \"hi\"\\n\""},
        {6, "6ba7b810-9dad-11d1-80b4-00c04fd430c8", "{6ba7b810-9dad-11d1-80b4-00c04fd430c8}"},
        {7, "Red", ".Red"},
        {8, "raw", "raw"},
    };
    for (const Case& c : cases) {
        const auto literal = ZLMLiteralValue::make(static_cast<ZLMLiteralDomain>(c.domain), c.value);
        EXPECT_EQ(static_cast<std::uint32_t>(literal->domain), c.domain);
        EXPECT_EQ(literal->value, c.value);
        EXPECT_EQ(literal->representation(), c.text) << "domain " << c.domain;
    }
}

TEST(ZLMLiteralList, WritesItsMembersInBraces) {
    const auto one = literalValue(ZLMLiteralDomain::Integer, "1");
    const auto two = literalValue(ZLMLiteralDomain::Integer, "2");
    const auto none = literalValue(ZLMLiteralDomain::None, "");
    struct Case {
        std::shared_ptr<ZLMLiteral> literal;
        std::string text;
    };
    // The separator goes between members whether or not they have text, so two members of domain
    // None give "{, }".
    const std::vector<Case> cases = {
        {literalList({}), "{}"},
        {literalList({one}), "{1}"},
        {literalList({one, two, literalValue(ZLMLiteralDomain::Integer, "3")}), "{1, 2, 3}"},
        {literalList({literalList({one, two}), literalList({})}), "{{1, 2}, {}}"},
        {literalList({literalValue(ZLMLiteralDomain::String, "a"), literalValue(ZLMLiteralDomain::String, "b")}),
         "{\"a\", \"b\"}"},
        {literalList({none, none}), "{, }"},
        {literalList({literalList({literalList({two, one})})}), "{{{2, 1}}}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.literal->representation(), c.text);
    }
}

TEST(ZLMLiteralList, MembersAreSharedNotCopied) {
    std::vector<std::shared_ptr<ZLMLiteral>> members = {literalValue(ZLMLiteralDomain::EnumerationCase, "Red")};
    // Takes its own reference before the vector is moved from, since members.front() is not valid
    // on the empty vector left behind.
    const std::shared_ptr<ZLMLiteral> red = members.front();
    auto first = ZLMLiteralList::make(std::move(members));
    EXPECT_TRUE(members.empty());
    auto second = ZLMLiteralList::make({red, red});
    // Equal pointers show that both lists hold the very same literal object, even when one list
    // holds it twice.
    EXPECT_EQ(first->members.front(), second->members.back());
    first.reset();
    EXPECT_EQ(second->representation(), "{.Red, .Red}");
}

}  // namespace
}  // namespace Zorun
