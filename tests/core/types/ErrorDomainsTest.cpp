// The panic and container error builders, whose messages Python programs see and
// whose codes -1 and -2 become KeyError and IndexError.

#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/foundation/Zorun_PanicErrors.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueString.h"

#include "types/ErrorCases.h"

#include <gtest/gtest.h>

namespace Zorun {
namespace {

using Testing::expectDomainCases;

TEST(PanicErrors, BuildersGiveTheirCodesAndTexts) {
    // Must stay equal to the component that expectDomainCases compares with.
    const std::string c = "Zorun.Test";
    expectDomainCases({
        {PanicErrors::unhandledType(c, "create", TypeVector::make(TypeInt8::instance())), "PanicErrors", 0,
         "Panic: unhandled type vector<int8> [create]."},
        {PanicErrors::unhandledTypeCode(c, "readType", TypeCode::Int32), "PanicErrors", 1,
         "Panic: unhandled type code int32 [readType]."},
        {PanicErrors::unhandledTypeCode(c, "readType", static_cast<TypeCode>(33)), "PanicErrors", 1,
         "Panic: unhandled type code ??? [readType]."},
        {PanicErrors::unhandledOpcodeType(c, "apply", 255), "PanicErrors", 2,
         "Panic: unhandled opcode type 255 [apply]."},
        {PanicErrors::unhandledOpcodeType(c, "apply", 0), "PanicErrors", 2, "Panic: unhandled opcode type 0 [apply]."},
        {PanicErrors::panic(c, "y", "x"), "PanicErrors", 10, "Panic: x [y]."},
        {PanicErrors::panic(c, "", "x"), "PanicErrors", 10, "Panic: x []."},
    });
}

// Several builders share code -2: an empty container, an index out of range and a pair of indexes
// out of range, so Python programs meet all three as IndexError. A missing key alone has -1, while
// notInContainer, with a similar text, has 20.
TEST(ContainerErrors, BuildersGiveTheirCodesAndTexts) {
    const std::string c = "Zorun.Test";
    // The builders take the key as a Value and print it in quotes.
    const std::shared_ptr<Value> key = ValueString::make("R");
    const UUId position("00112233-4455-6677-8899-aabbccddeeff");
    const std::string d = "ContainerErrors";
    // The index 18446744073709551615 is the largest 64-bit unsigned number; it guards against an
    // index being printed through a signed type, where it would read -1.
    expectDomainCases({
        {ContainerErrors::containerIsEmpty(c, "min"), d, -2, "container is empty [min]."},
        {ContainerErrors::keyNotFound(c, "remove", key), d, -1, "Key 'R' not found [remove]."},
        {ContainerErrors::unexpectedNullValue(c, "equal"), d, 0, "Unexpected null value [equal]."},
        {ContainerErrors::unwrapEmpty(c, "unwrap", TypeOptional::make(TypeInt8::instance())), d, 10,
         "Try to unwrap empty optional<int8> [unwrap]."},
        {ContainerErrors::notInContainer(c, "remove", key), d, 20, "'R' not in container [remove]."},
        {ContainerErrors::positionNotFound(c, "at", UUId::nil()), d, 30,
         "Position {00000000-0000-0000-0000-000000000000} not found [at]."},
        {ContainerErrors::positionAlreadyDefined(c, "insert", position), d, 31,
         "Position {00112233-4455-6677-8899-aabbccddeeff} is ready defined [insert]."},
        {ContainerErrors::noElementAtPosition(c, "at", position), d, 32,
         "no element at position {00112233-4455-6677-8899-aabbccddeeff} [at]."},
        {ContainerErrors::indexOutOfRange(c, "at", 3), d, -2, "Index 3 is out of range [at]."},
        {ContainerErrors::indexOutOfRange(c, "at", 18446744073709551615ull), d, -2,
         "Index 18446744073709551615 is out of range [at]."},
        {ContainerErrors::indexPairOutOfRange(c, "set", 2, 5), d, -2, "Index (2, 5) is out of range [set]."},
    });
}

}  // namespace
}  // namespace Zorun
