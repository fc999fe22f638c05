/*
 * Builds dependency graphs from parsed and resolved models, one between structures and one between
 * name spaces, and checks which entries can reach themselves again. Each test writes a small text,
 * calls resolveAll and constructs the graph, since the graph works on resolved type names.
 * recursiveWith then names the partner in a cycle or gives nullopt, and dump prints the edges to
 * standard output, where the tests capture them.
 */
#include "ZLMParserFixtures.h"
#include "zlm/parser/Zorun_ZLMPNameSpaceDependencies.h"
#include "zlm/parser/Zorun_ZLMPStructureDependencies.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Zorun::ZLMP;
using ZLMParserTesting::Parsed;

const std::string GraphAppUUId = "00000000-0000-0000-0000-0000000000a1";
const std::string GraphAUUId = "00000000-0000-0000-0000-0000000000a2";
const std::string GraphBUUId = "00000000-0000-0000-0000-0000000000a3";

// Uses the same id and name as inApp, so the result equals the type name the graph holds for a
// structure declared there.
Zorun::TypeName appType(const std::string& name) {
    return Zorun::TypeName(Zorun::NameSpace(Zorun::UUId(GraphAppUUId), "app"), name);
}

std::string inApp(const std::string& body) { return "namespace app {" + GraphAppUUId + "} {\n" + body + "\n};\n"; }

TEST(ZLMPStructureDependencies, FindsARecursionBehindALaterMember) {
    // Set order A < S < T < U: a search that never backs up dies at T from S and at A
    // from U, and would miss S <-> U.
    Parsed parsed(inApp("struct S { T t; U u; }; struct U { A a; S s; }; struct A { int32 x; }; "
                        "struct T { int32 y; };"));
    ZLMParserTesting::resolveAll(parsed.model());
    const StructureDependencies graph(parsed.model()->structures);
    // The optional holds the partner in the cycle. A and T are used by the cycle but lead nowhere,
    // so they give nullopt.
    EXPECT_EQ(graph.recursiveWith(appType("S")), appType("U"));
    EXPECT_EQ(graph.recursiveWith(appType("U")), appType("S"));
    EXPECT_EQ(graph.recursiveWith(appType("A")), std::nullopt);
    EXPECT_EQ(graph.recursiveWith(appType("T")), std::nullopt);
    EXPECT_TRUE(graph.isStructure(appType("T")));
    EXPECT_FALSE(graph.isStructure(appType("int32")));

    testing::internal::CaptureStdout();
    graph.dump();
    // Entries are printed in the order of their names and not as declared, and the names after the
    // arrow are the types that the entry uses.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Structure Dependencies:\napp::A <-- {}\napp::S <-- {app::T, app::U}\napp::T <-- {}\n"
              "app::U <-- {app::A, app::S}\n");
}

// The container does not matter: Node within a vector, an optional, a map element or a variant
// leads back to Node, which is then its own partner. Leaf shows what adds no edge: keys, vec, mat,
// concepts and enumerations. It still has an entry, with an empty set.
TEST(ZLMPStructureDependencies, StructureInsideAnyContainerOfItselfIsRecursive) {
    for (const std::string type : {"vector<Node>", "optional<Node>", "map<int32, tuple<Node>>", "variant<set<Node>>"}) {
        Parsed parsed(inApp("struct Node { " + type + " n; }; struct Leaf { key<C> k; vec<float, 3> v; mat<float, 2, 2> m; "
                            "C c; E e; }; concept C; enum E { X };"));
        ZLMParserTesting::resolveAll(parsed.model());
        const StructureDependencies graph(parsed.model()->structures);
        EXPECT_EQ(graph.recursiveWith(appType("Node")), appType("Node")) << type;
        EXPECT_TRUE(graph.dependencies().at(appType("Leaf")).empty());
    }
}

// resolveAll is left out, so the field has no resolved name, and the exception from reading the
// empty optional leaves the constructor.
TEST(ZLMPStructureDependencies, UnresolvedFieldTypeIsRefused) {
    Parsed parsed(inApp("struct S { T t; };"));
    EXPECT_THROW(StructureDependencies graph(parsed.model()->structures), std::bad_optional_access);
}

// A uses B through the field type B::Point, and B uses A through the parent of Person. The two
// blocks of A share one entry, hence a size of 2, and the parent Base inside A adds no edge from A
// to itself.
TEST(ZLMPNameSpaceDependencies, NameSpacesUsingEachOtherAreRecursive) {
    Parsed parsed("namespace A {" + GraphAUUId + "} { concept Base; struct S { optional<B::Point> p; key<B::Person> k; }; };\n"
                  "namespace B {" + GraphBUUId + "} { concept Person is a A::Base; struct Point { int32 x; }; };\n"
                  "namespace A {" + GraphAUUId + "} { concept Own is a Base; };\n");
    ZLMParserTesting::resolveAll(parsed.model());
    const NameSpaceDependencies graph(parsed.model());
    const Zorun::NameSpace a(Zorun::UUId(GraphAUUId), "A");
    const Zorun::NameSpace b(Zorun::UUId(GraphBUUId), "B");
    ASSERT_EQ(graph.dependencies().size(), 2u);
    EXPECT_EQ(graph.dependencies().at(a), std::set<Zorun::NameSpace>{b});
    EXPECT_EQ(graph.recursiveWith(a)->name(), "B");
    EXPECT_EQ(graph.recursiveWith(b)->name(), "A");

    testing::internal::CaptureStdout();
    graph.dump();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Namespace dependencies:\nA <-- {B}\nB <-- {A}\n");
}

// A key to a concept of another name space does not count as using it, in contrast to a structure
// such as B::Point in the test above.
TEST(ZLMPNameSpaceDependencies, KeysAndOwnTypesAddNoDependency) {
    Parsed parsed("namespace A {" + GraphAUUId + "} { struct S { key<B::Person> k; T t; int32 i; }; struct T { int32 x; }; };\n"
                  "namespace B {" + GraphBUUId + "} { concept Person; };\n");
    ZLMParserTesting::resolveAll(parsed.model());
    const NameSpaceDependencies graph(parsed.model());
    for (const auto& [nameSpace, used] : graph.dependencies()) {
        EXPECT_TRUE(used.empty()) << nameSpace.name();
    }
    EXPECT_EQ(graph.recursiveWith(Zorun::NameSpace(Zorun::UUId(GraphAUUId), "A")), std::nullopt);
}

}  // namespace
