#include "ZLMChecksFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace ZLMChecksTesting;
using Errors = std::vector<std::string>;

// manyOf("C", 3) gives "C0, C1, C2"; the index keeps the names distinct, so no duplicate report
// mixes with the limit under test.
std::string manyOf(const std::string& item, int count) {
    std::string text;
    for (int index = 0; index < count; ++index) {
        text += (index == 0 ? "" : ", ") + item + std::to_string(index);
    }
    return text;
}

// count distinct valid element types: vec<int32, 1>, vec<int32, 2>, ...
std::string vecTypes(int count) {
    std::string text;
    for (int index = 1; index <= count; ++index) {
        // The middle piece has to be a std::string, because two plain C strings cannot be joined
        // with +.
        text += (index == 1 ? "" : ", ") + std::string("vec<int32, ") + std::to_string(index) + ">";
    }
    return text;
}

TEST(ZLMStructureCheckers, EmptyReservedAndRepeatedFields) {
    EXPECT_EQ(Checked(app("struct S { };\n")).errors(), Errors{"t.zlm:2:8: The struct S is empty."});
    // The match is exact in case: type is refused while Type passes. The parentheses round the
    // expected list keep its commas from splitting the macro's arguments.
    EXPECT_EQ(Checked(app("struct S { int32 type; int32 set; int32 None; int32 xor_eq; int32 Type; int32 async; };\n"))
                  .messages(),
              (Errors{"The field type of struct S uses a reserved identifier by zorun.",
                      "The field set of struct S uses a reserved identifier by zorun.",
                      "The field None of struct S uses a reserved identifier by zorun.",
                      "The field xor_eq of struct S uses a reserved identifier by zorun."}));
    // Both later fields named a point back to the first one at 3:7, not to each other, and struct
    // T may use the name again because names are compared within one structure.
    EXPECT_EQ(Checked(app("struct S {\nint32 a;\nint32 b;\nint32 a;\nint32 a;\n};\nstruct T { int32 a; };\n")).errors(),
              (Errors{"t.zlm:5:7: The field a of struct S is already defined at t.zlm:3:7.",
                      "t.zlm:6:7: The field a of struct S is already defined at t.zlm:3:7."}));
    // A repeated reserved name earns both reports at its place, 4:7, the duplicate one first.
    EXPECT_EQ(Checked(app("struct S {\nint32 class;\nint32 class;\n};\n")).errors(),
              (Errors{"t.zlm:3:7: The field class of struct S uses a reserved identifier by zorun.",
                      "t.zlm:4:7: The field class of struct S is already defined at t.zlm:3:7.",
                      "t.zlm:4:7: The field class of struct S uses a reserved identifier by zorun."}));
}

TEST(ZLMStructureCheckers, EnumerationCases) {
    // Cases are compared within one enum and with regard to case, so F may reuse A and G may hold
    // both a and A.
    EXPECT_EQ(Checked(app("enum E { A, B, A };\nenum F { A };\nenum G { a, A };\n")).errors(),
              Errors{"t.zlm:2:16: The case A for enum E is already defined at t.zlm:2:10."});
    EXPECT_EQ(Checked(app("enum E { " + manyOf("C", 256) + " };\n")).errors(), Errors{});
    // One case over the limit, C0 to C256, gives a single report at the enum's name and not one
    // per surplus case.
    EXPECT_EQ(Checked(app("enum E { " + manyOf("C", 257) + " };\n")).errors(),
              Errors{"t.zlm:2:6: too many case for an enum E (cases are limited to 256)."});
}

TEST(ZLMStructureCheckers, VariantDuplicatesAreNamedAtTheTopLevelType) {
    // The leading place is where the whole field, parameter or document type starts, and the one
    // after "at" is the first of the equal elements. In optional<variant<string, string>> the type
    // starts at column 12 and the first string at 29.
    const std::vector<std::pair<std::string, Errors>> cases = {
        {app("struct S { variant<int32, string, int32> v; };\n"),
         {"t.zlm:2:12: The type int32 is duplicated in variant<int32, string, int32> at t.zlm:2:20."}},
        {app("struct S { optional<variant<string, string>> v; };\n"),
         {"t.zlm:2:12: The type string is duplicated in optional<variant<string, string>> at t.zlm:2:29."}},
        {app("struct S { variant<vector<int32>, vector<int32>> v; };\n"),
         {"t.zlm:2:12: The type vector<int32> is duplicated in variant<vector<int32>, vector<int32>> at t.zlm:2:20."}},
        {app("struct S { variant<variant<bool, bool>, int8> v; };\n"),
         {"t.zlm:2:12: The type bool is duplicated in variant<variant<bool, bool>, int8> at t.zlm:2:28."}},
        {app("struct P { int32 x; };\nstruct S { variant<P, app::P> v; variant<int32, uint32> w; };\n"), {}},
        {app("concept C;\nattachment<C, variant<bool, bool>> a;\n"),
         {"t.zlm:3:15: The type bool is duplicated in variant<bool, bool> at t.zlm:3:23."}},
        {"attachment_function_pool P " + U3 + " {\nvoid f(map<int8, variant<bool, bool>> m);\n};\n",
         {"t.zlm:2:8: The type bool is duplicated in map<int8, variant<bool, bool>> at t.zlm:2:26."}},
    };
    for (const auto& [text, errors] : cases) {
        EXPECT_EQ(Checked(text).errors(), errors) << text;
    }
    // Each repetition is reported against the first occurrence; equal reports at one
    // place are listed once, so the three-fold case is seen through its raw count.
    const Checked threefold(app("struct S { variant<int32, int32, int32> v; };\n"));
    EXPECT_EQ(threefold.errors(),
              Errors{"t.zlm:2:12: The type int32 is duplicated in variant<int32, int32, int32> at t.zlm:2:20."});
}

TEST(ZLMStructureCheckers, VariantElementLimit) {
    EXPECT_EQ(Checked(app("struct S { variant<" + vecTypes(256) + "> v; };\n")).errors(), Errors{});
    // The limit holds for a variant nested in a pool parameter too, and the report stands at the
    // outer optional, 2:8.
    EXPECT_EQ(Checked("function_pool P " + U3 + " {\nvoid f(optional<variant<" + vecTypes(257) + ">> v);\n};\n")
                  .errors(),
              Errors{"t.zlm:2:8: variant element types are limited to 256."});
}

}  // namespace
