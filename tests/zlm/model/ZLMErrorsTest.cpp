/*
 * Calls the error builders of the model and of its converter with fixed arguments and checks what
 * each returned Error carries. The two tests list cases as a built Error next to its expected
 * domain, code and message, and one shared loop compares them. Both tests pass the same component,
 * so the loop checks it against a single constant. The component does not show up in the message
 * text, while the name of the reporting function closes it in square brackets.
 */
#include "zlm/model/Zorun_ZLMConverterErrors.h"
#include "zlm/model/Zorun_ZLMErrors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zorun {
namespace {

const std::string SomewhereComponent = "Zorun.Somewhere";

// One built error and what it must carry. The Error is made while the case list is being
// initialised, so a builder that threw would end the test before any comparison.
struct ZLMErrorCase {
    Error error;
    std::string domain;
    std::int64_t code;
    std::string message;
};

// Uses EXPECT checks, so a mismatch is recorded and the remaining cases still run. The expected
// message is streamed as a label because a differing code or domain alone would not tell which
// case failed.
void expectZLMErrorCases(const std::vector<ZLMErrorCase>& cases) {
    for (const ZLMErrorCase& c : cases) {
        EXPECT_EQ(c.error.component(), SomewhereComponent) << c.message;
        EXPECT_EQ(c.error.domain(), c.domain) << c.message;
        EXPECT_EQ(c.error.code(), c.code) << c.message;
        EXPECT_EQ(c.error.message(), c.message);
    }
}

// Each builder takes the component, then the reporting function, then the values for the text:
// "write" and "ZLMLiteral" give "Unhandled type ZLMLiteral [write].". An empty type name is not
// replaced by a placeholder, so two spaces are left before "[c]".
TEST(ZLMErrors, BuildersCarryTheirCodesAndMessages) {
    expectZLMErrorCases({
        {ZLMErrors::unhandledType(SomewhereComponent, "write", "ZLMLiteral"), "ZLMErrors", 0,
         "Unhandled type ZLMLiteral [write]."},
        {ZLMErrors::unknownValueForType(SomewhereComponent, "read", "ZLMLiteralDomain"), "ZLMErrors", 1,
         "Unknown value for type ZLMLiteralDomain [read]."},
        {ZLMErrors::notATypeReference(SomewhereComponent, "readOneTypeReference"), "ZLMErrors", 2,
         "the type is not a TypeReference [readOneTypeReference]."},
        {ZLMErrors::unknownPrimitiveType(SomewhereComponent, "ZLMTypeReference.byName", "int"), "ZLMErrors", 3,
         "Unknown primitive type int [ZLMTypeReference.byName]."},
        {ZLMErrors::unknownPrimitiveType(SomewhereComponent, "c", ""), "ZLMErrors", 3, "Unknown primitive type  [c]."},
        {ZLMErrors::missingRuntimeId(SomewhereComponent, "checkRuntimeIds", "struct", "geo::Point"), "ZLMErrors", 10,
         "missing runtimeId for struct geo::Point [checkRuntimeIds]."},
        {ZLMErrors::unhandledLiteral(SomewhereComponent, "literal", "{1, 2}"), "ZLMErrors", 20,
         "Unhandled literal for {1, 2} [literal]."},
    });
}

TEST(ZLMConverterErrors, BuildersCarryTheirCodesAndMessages) {
    // Gives one type name a name space, to show that an unresolved name is reported qualified, as
    // geo::Point, while a name without one is reported as plain Point.
    NameSpace geo(UUId("6ba7b810-9dad-11d1-80b4-00c04fd430c8"), "geo");
    expectZLMErrorCases({
        {ZLMConverterErrors::unsupportedType(SomewhereComponent, "convertType", "T"), "ZLMConverterErrors", 0,
         "unsupported type T [convertType]."},
        {ZLMConverterErrors::unsupportedAttachmentKeyType(SomewhereComponent, "convertKeyType", "int32"),
         "ZLMConverterErrors", 1, "unsupported attachment key type int32 [convertKeyType]."},
        {ZLMConverterErrors::unexpectedLiteralDomain(SomewhereComponent, "C", ZLMLiteralDomain::Integer,
                                                     ZLMLiteralDomain::EnumerationCase),
         "ZLMConverterErrors", 10, "expected literal domain EnumerationCase,  got Integer [C]."},
        {ZLMConverterErrors::unexpectedLiteralDomain(SomewhereComponent, "C", static_cast<ZLMLiteralDomain>(9),
                                                     ZLMLiteralDomain::None),
         "ZLMConverterErrors", 10, "expected literal domain None,  got ??? [C]."},
        {ZLMConverterErrors::notALiteralValue(SomewhereComponent, "C", "{1}"), "ZLMConverterErrors", 11,
         "the literal {1} is not a literal value [C]."},
        {ZLMConverterErrors::notALiteralList(SomewhereComponent, "C", "1"), "ZLMConverterErrors", 12,
         "the literal 1 is not a literal list [C]."},
        {ZLMConverterErrors::wrongListLength(SomewhereComponent, "C", "L", 2, 3), "ZLMConverterErrors", 13,
         "expected a literal list of length 3, got 2 L [C]."},
        {ZLMConverterErrors::typeNameNotResolved(SomewhereComponent, "convertTypeName", TypeName("Point")),
         "ZLMConverterErrors", 12, "the typeName Point is not resolved [convertTypeName]."},
        {ZLMConverterErrors::typeNameNotResolved(SomewhereComponent, "convertTypeName", TypeName(geo, "Point")),
         "ZLMConverterErrors", 12, "the typeName geo::Point is not resolved [convertTypeName]."},
    });
}

}  // namespace
}  // namespace Zorun
