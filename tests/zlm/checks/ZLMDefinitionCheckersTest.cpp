#include "ZLMChecksFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ZLMChecksTesting;
using Errors = std::vector<std::string>;

// A structure is reported when it lies on a cycle itself, and the message names the field type
// through which the cycle starts. W below holds an S but cannot be reached from it, so W gets no
// error.
TEST(ZLMRecursionCheckers, Structures) {
    EXPECT_EQ(Checked(app("struct S { optional<S> s; };\n")).errors(),
              Errors{"t.zlm:2:8: The struct app::S is recursive with app::S."});
    // The search goes through nested type arguments: S is found inside the tuple that is the value
    // type of the map.
    EXPECT_EQ(Checked(app("struct S { map<int32, tuple<bool, S>> s; };\n")).errors(),
              Errors{"t.zlm:2:8: The struct app::S is recursive with app::S."});
    // S reaches T first, which leads nowhere; the cycle through U is still found.
    EXPECT_EQ(Checked(app("struct S { T t; U u; };\nstruct U { A a; S s; };\nstruct T { int32 x; };\n"
                          "struct A { int32 x; };\nstruct W { S s; };\n"))
                  .errors(),
              (Errors{"t.zlm:2:8: The struct app::S is recursive with app::U.",
                      "t.zlm:3:8: The struct app::U is recursive with app::S."}));
}

// Unlike structures, a concept is also reported when its parent chain merely runs into a cycle.
TEST(ZLMRecursionCheckers, Concepts) {
    EXPECT_EQ(Checked(app("concept A is a A;\n")).errors(),
              Errors{"t.zlm:2:9: The concept app::A is recursive with app::A."});
    // A and B form the cycle, and C is reported although nothing leads back to it. The message
    // names the direct parent, and the spelling app::A counts as the same concept as A.
    EXPECT_EQ(Checked(app("concept A is a B;\nconcept B is a app::A;\nconcept C is a B;\n")).errors(),
              (Errors{"t.zlm:2:9: The concept app::A is recursive with app::B.",
                      "t.zlm:3:9: The concept app::B is recursive with app::A.",
                      "t.zlm:4:9: The concept app::C is recursive with app::B."}));
    // One parent text naming different concepts along a valid chain is no cycle.
    EXPECT_EQ(Checked(block("ns1", U1, "concept C is a Base;\nconcept Base is a ns2::X;\n") +
                      block("ns2", U2, "concept X is a Base;\nconcept Base;\n"))
                  .errors(),
              Errors{});
}

// Name spaces depend on each other through the field types of their structures.
TEST(ZLMRecursionCheckers, NameSpaces) {
    const std::string a = block("A", U1, "enum E { X };\nstruct S { B::F f; };\n");
    const std::string b = block("B", U2, "enum F { Y };\nstruct T { A::E e; };\n");
    EXPECT_EQ(Checked(a + b + block("A", U1, "")).errors(),
              (Errors{"t.zlm:1:11: The namespace A is recursive with B.",
                      "t.zlm:5:11: The namespace B is recursive with A.",
                      "t.zlm:9:11: The namespace A is recursive with B."}));
    // key<T> and vec elements never make a dependency.
    EXPECT_EQ(Checked(block("A", U1, "concept P;\nstruct S { int32 x; };\n") +
                      block("B", U2, "struct T { key<A::P> p; A::S s; };\n"))
                  .errors(),
              Errors{});
}

TEST(ZLMDuplicateCheckers, Attachments) {
    // Key and name decide, not the value type: int32 and string still clash at profile. The third
    // attachment has any_concept as its key and is therefore a different one.
    EXPECT_EQ(Checked(app("concept User;\nattachment<User, int32> profile;\nattachment<User, string> profile;\n"
                          "attachment<any_concept, string> profile;\n"))
                  .errors(),
              Errors{"t.zlm:4:26: the attachment<K, D> profile where K=User is already defined at t.zlm:3:25."});
    // Both spellings of the key name one attachment app::User.profile.
    EXPECT_EQ(Checked(app("concept User;\nattachment<User, int32> profile;\nattachment<app::User, int32> profile;\n"))
                  .errors(),
              Errors{"t.zlm:4:30: the attachment<K, D> profile where K=app::User is already defined at t.zlm:3:25."});
    // Duplicates are found across sources, and the message then points into a.zlm. The attachment
    // in c.zlm has the same key and name but is declared in lib, so it does not clash.
    EXPECT_EQ(Checked({{"a.zlm", app("concept User;\nattachment<User, int32> profile;\n")},
                       {"b.zlm", app("attachment<User, int32> profile;\n")},
                       {"c.zlm", block("lib", U2, "attachment<app::User, int32> profile;\n")}})
                  .errors(),
              Errors{"b.zlm:2:25: the attachment<K, D> profile where K=User is already defined at a.zlm:3:25."});
}

TEST(ZLMDuplicateCheckers, FunctionsParametersAndPools) {
    // The attachment pool repeats the name Tools, the uuid, the function copy and the parameter b,
    // yet none of its lines appear among the expected errors.
    const std::string pools = "function_pool Tools " + U3 + " {\nvoid copy();\nvoid copy();\nvoid Copy();\n"
                              "void f(int32 class, int32 lambda, int32 a, int32 a, int32 f);\n};\n"
                              "function_pool Tools " + U4 + " {\nvoid copy();\nvoid f(int32 a);\n};\n"
                              "attachment_function_pool Tools " + U3 + " {\nvoid copy(int32 class, int32 b, int32 b);\n"
                              "void copy();\n};\n";
    EXPECT_EQ(Checked(pools).errors(),
              (Errors{"t.zlm:2:6: The function copy uses a reserved identifier by zorun.",
                      "t.zlm:3:6: The function copy is already defined at t.zlm:2:6.",
                      "t.zlm:3:6: The function copy uses a reserved identifier by zorun.",
                      "t.zlm:5:14: The function parameter class uses a reserved identifier by zorun.",
                      "t.zlm:5:50: The function parameter a is already defined at t.zlm:5:41.",
                      "t.zlm:7:15: The identifier Tools is already used by the pool function_pool Tools at t.zlm:1:15.",
                      "t.zlm:8:6: The function copy uses a reserved identifier by zorun."}));
}

TEST(ZLMDuplicateCheckers, ReservedFunctionNames) {
    // These names are refused for functions in exactly this spelling; the next loop shows that
    // another case or a longer word passes.
    for (const std::string name : {"type", "hash", "type_structure", "at", "lambda", "None", "yield", "delete",
                                   "operator"}) {
        EXPECT_EQ(Checked("function_pool P " + U3 + " {\nvoid " + name + "();\n};\n").messages(),
                  Errors{"The function " + name + " uses a reserved identifier by zorun."});
    }
    // The parameters type and None are accepted here although functions may not have these names,
    // so parameters are held to a different set of reserved words.
    for (const std::string name : {"Type", "NONE", "Delete", "copyAll", "type_id"}) {
        EXPECT_EQ(Checked("function_pool P " + U3 + " {\nvoid " + name + "(int32 type, int32 None);\n};\n").errors(),
                  Errors{});
    }
    // Words refused as parameter names; the place is left out of the comparison.
    for (const std::string name : {"int", "new", "this"}) {
        EXPECT_EQ(Checked("function_pool P " + U3 + " {\nvoid f(int32 " + name + ");\n};\n").messages(),
                  Errors{"The function parameter " + name + " uses a reserved identifier by zorun."});
    }
}

}  // namespace
