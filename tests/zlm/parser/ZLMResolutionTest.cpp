/*
 * Pins down how DefinitionsInspector turns a written name into a definition, and the exact wording
 * of the checks' messages. The table test parses one shared text for each case, resolves a name
 * from a given name space and compares the result. Separate tests cover ambiguity, the nil UUID,
 * and the predicates and casts on a result. The last test drives the message writers and
 * reportError directly, with a parsed text supplying only the part and the token.
 */
#include "ZLMParserFixtures.h"
#include "core/foundation/Zorun_Error.h"
#include "zlm/parser/Zorun_ZLMPReporting.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using namespace Zorun::ZLMP;
using Result = DefinitionsInspector::Result;
using ZLMParserTesting::Parsed;

// Distinct and none of them nil, because a nil UUID would make its name space count as global.
const std::string ResolveGeoUUId = "00000000-0000-0000-0000-00000000000a";
const std::string ResolveDrawUUId = "00000000-0000-0000-0000-00000000000b";
const std::string ResolveEmptyUUId = "00000000-0000-0000-0000-00000000000c";

// Geo holds the structure Point and, with one name, a concept Shape and a structure
// Shape; Draw holds the concept Point; Draw2 holds nothing.
const std::string ResolveText = "namespace Geo {" + ResolveGeoUUId + "} { struct Point { int32 x; }; concept Shape; struct Shape { int32 y; }; };\n"
                         "namespace Draw {" + ResolveDrawUUId + "} { concept Point; club Team; enum Color { Red }; };\n"
                         "namespace Draw2 {" + ResolveEmptyUUId + "} { };\n";

Zorun::NameSpace resolveNameSpaceOf(const std::string& uuid, const std::string& name) {
    return Zorun::NameSpace(Zorun::UUId(uuid), name);
}

// One row: the name as written, where it is looked up from, and the expected result. When the
// result is not found, typeName goes unread and stays empty.
struct ResolveCase {
    std::string written;
    std::string whereUUId;  // empty: the global name space
    std::string whereName;
    Result::Status status;
    Result::Type type;
    std::string name;
    std::string typeName;  // representation of typeName(), for found results
};

class ZLMResolution : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ZLMResolution, FollowsTheNameSpaceRules) {
    const Parsed parsed(ResolveText);
    // Stops here on a bad text, since no tree was walked and there is no model to resolve in.
    ASSERT_EQ(parsed.syntaxErrors, 0u);
    const auto inspector = DefinitionsInspector::make(parsed.model());
    const auto& c = GetParam();
    const auto where = c.whereUUId.empty() ? Zorun::NameSpace() : resolveNameSpaceOf(c.whereUUId, c.whereName);
    const auto result = inspector->resolve(c.written, where);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.type, c.type);
    EXPECT_EQ(result.name, c.name);
    // typeName() throws on a result that is not found, so it is asked only here.
    if (result.isFound()) {
        EXPECT_EQ(result.typeName().representation(), c.typeName);
    }
}

using S = Result::Status;
using T = Result::Type;

// The expected name shows how the lookup was made. From Draw2, "Point" becomes "Draw2::Point" even
// though it is unknown; from the global name space, "Team" keeps its bare name while typeName()
// gives "Draw::Team". "Shape" from Geo is Found as the concept, although a structure shares the
// name.
INSTANTIATE_TEST_SUITE_P(
    ZLMResolution, ZLMResolution,
    ::testing::Values(
        // Bare names in a name space look in that name space only.
        ResolveCase{"Point", ResolveGeoUUId, "Geo", S::Found, T::Structure, "Geo::Point", "Geo::Point"},
        ResolveCase{"Point", ResolveEmptyUUId, "Draw2", S::Unknown, T::None, "Draw2::Point", ""},
        ResolveCase{"Shape", ResolveGeoUUId, "Geo", S::Found, T::Concept, "Geo::Shape", "Geo::Shape"},
        // Qualified names resolve the same from anywhere.
        ResolveCase{"Draw::Point", ResolveGeoUUId, "Geo", S::Found, T::Concept, "Draw::Point", "Draw::Point"},
        ResolveCase{"Draw::Point", "", "", S::Found, T::Concept, "Draw::Point", "Draw::Point"},
        ResolveCase{"Draw::Team", "", "", S::Found, T::Club, "Draw::Team", "Draw::Team"},
        ResolveCase{"Draw::Color", "", "", S::Found, T::Enumeration, "Draw::Color", "Draw::Color"},
        // Bare names outside every block look across all name spaces.
        ResolveCase{"Team", "", "", S::Found, T::Club, "Team", "Draw::Team"},
        ResolveCase{"Point", "", "", S::Ambiguous, T::None, "Point", ""},
        ResolveCase{"Missing", "", "", S::Unknown, T::None, "Missing", ""},
        // Keywords, also inside a name space; never with a qualifier.
        ResolveCase{"any", ResolveGeoUUId, "Geo", S::Found, T::Any, "any", "any"},
        ResolveCase{"any_concept", "", "", S::Found, T::AnyConcept, "any_concept", "any_concept"},
        ResolveCase{"void", ResolveGeoUUId, "Geo", S::Found, T::Primitive, "void", "void"},
        ResolveCase{"Geo::any", "", "", S::Unknown, T::None, "Geo::any", ""}));

TEST(ZLMResolution, AmbiguousNameListsConceptsBeforeStructures) {
    const Parsed parsed(ResolveText);
    const auto inspector = DefinitionsInspector::make(parsed.model());
    // Geo comes first in the text, yet Draw::Point leads because it is the concept; the kind
    // decides before the position.
    EXPECT_EQ(inspector->resolve("Point", Zorun::NameSpace()).candidates,
              (std::vector<std::string>{"Draw::Point", "Geo::Point"}));
    // Concept and structure each add a candidate, so the same text appears twice.
    EXPECT_EQ(inspector->resolve("Shape", Zorun::NameSpace()).candidates,
              (std::vector<std::string>{"Geo::Shape", "Geo::Shape"}));
}

TEST(ZLMResolution, NilUUIdNameSpaceCountsAsGlobal) {
    const Parsed parsed("namespace Flat {00000000-0000-0000-0000-000000000000} { concept A; };\n"
                        "namespace Geo {" + ResolveGeoUUId + "} { concept A; };\n");
    const auto inspector = DefinitionsInspector::make(parsed.model());
    // The nil UUID sends the lookup across all name spaces despite the name Flat, and both A
    // concepts match.
    EXPECT_TRUE(inspector->resolve("A", resolveNameSpaceOf("00000000-0000-0000-0000-000000000000", "Flat")).isAmbiguous());
    // Flat counts as global and so does not work as a qualifier.
    EXPECT_EQ(inspector->resolve("Flat::A", Zorun::NameSpace()).status, S::Unknown);
}

TEST(ZLMResolution, PredicatesAndCastsTestTheResultType) {
    const Parsed parsed(ResolveText);
    const auto inspector = DefinitionsInspector::make(parsed.model());
    const auto where = resolveNameSpaceOf(ResolveDrawUUId, "Draw");
    EXPECT_TRUE(inspector->resolve("Point", where).isConceptClubOrAnyConcept());
    EXPECT_TRUE(inspector->resolve("Team", where).isConceptClubOrAnyConcept());
    EXPECT_TRUE(inspector->resolve("any_concept", where).isConceptClubOrAnyConcept());
    // In order: a keyword that is not any_concept, a primitive, an enumeration, a name not found
    // and a structure.
    for (const std::string name : {"any", "int32", "Color", "Missing", "Geo::Point"}) {
        EXPECT_FALSE(inspector->resolve(name, where).isConceptClubOrAnyConcept()) << name;
    }
    // From the global name space Point is ambiguous, so it does not pass even though one candidate
    // is a concept.
    EXPECT_FALSE(inspector->resolve("Point", Zorun::NameSpace()).isConceptClubOrAnyConcept());

    const auto concept_ = inspector->resolve("Point", where);
    // Geo::Shape is concepts[0], so Draw::Point is concepts[1]. Pointers are compared: the cast
    // must return the model's own node, not a copy.
    EXPECT_EQ(concept_.asConcept(), parsed.model()->concepts[1]);
    try {
        concept_.asStructure();
        // Reached only when the cast does not throw; without it the test would pass with nothing
        // checked.
        FAIL() << "no error";
    } catch (const Zorun::Error& error) {
        EXPECT_EQ(error.domain(), "PanicErrors");
        EXPECT_EQ(error.code(), 10);
        EXPECT_EQ(error.message(), "Panic: not a struct [asStructure].");
    }
    try {
        inspector->resolve("Missing", where).typeName();
        FAIL() << "no error";
    } catch (const Zorun::Error& error) {
        EXPECT_EQ(error.message(), "Panic: Result::Type is not handled [typeName].");
    }
    EXPECT_THROW(concept_.asEnumeration(), Zorun::Error);
    EXPECT_THROW(concept_.asClub(), Zorun::Error);
}

TEST(ZLMMessages, WritersComposeTheChecksWording) {
    const Parsed parsed("\n\n" + ResolveText);
    const auto part = parsed.builder->parts().front();
    const auto* token = parsed.model()->nameSpaces.front()->token();  // first column of line 3
    std::ostringstream out;
    streamTheTypeIn(out, "P", "Geo::X", "concept T isa P");
    streamIsUnknown(out);
    // ANTLR counts columns from 0 and the message from 1, so the token's column 0 prints as 1.
    streamLocation(out, part, token);
    EXPECT_EQ(out.str(), "The type P=Geo::X in concept T isa P is unknown. at t.zlm:3:1.");

    const auto ambiguous = [](const std::vector<std::string>& candidates) {
        std::ostringstream text;
        streamTheType(text, "P");
        streamIsAmbiguous(text, candidates);
        return text.str();
    };
    // Commas go only between candidates, and the closing period is written even for an empty list.
    EXPECT_EQ(ambiguous({"A::P", "B::P"}), "The type P is ambigous, candidates are A::P, B::P.");
    EXPECT_EQ(ambiguous({"A::P"}), "The type P is ambigous, candidates are A::P.");
    EXPECT_EQ(ambiguous({}), "The type P is ambigous, candidates are .");

    std::ostringstream rest;
    // The fragments bring their own leading space, except streamCannotBeInitialized, which starts
    // a new sentence; hence no gap before "The type T".
    streamIsNotA(rest, "struct");
    streamMustBeNumericType(rest);
    streamMustBeConceptClubOrAnyConcept(rest);
    streamCannotBeInitialized(rest, "T");
    streamUsesReservedIdentifier(rest);
    streamIsRecursiveWith(rest, "a::S");
    EXPECT_EQ(rest.str(), " is not a struct. must be a numeric type. must be a concept, a club or any_concept."
                          "The type T cannot be initialized. uses a reserved identifier by zorun. is recursive with a::S.");

    reportError(parsed.report, part, token, "m");
    // This overload takes line and column in place of a token, the column again counted from 0.
    reportError(parsed.report, part, 4, 0, "n");
    EXPECT_EQ(parsed.report->errors()[0]->representation(), "t.zlm:3:1: m");
    EXPECT_EQ(parsed.report->errors()[1]->representation(), "t.zlm:4:1: n");
}

}  // namespace
