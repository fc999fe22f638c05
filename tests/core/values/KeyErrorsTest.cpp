// The key error builders, whose codes and texts the databases, the commit states and
// the attachments report to Python programs.

#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_KeyErrors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zorun {
namespace {

struct KeyErrorCase {
    Error error;
    std::int64_t code;
    std::string message;
};

TEST(KeyErrors, BuildersGiveTheirCodesAndTexts) {
    const NameSpace school(UUId("0d5c2a6e-7f11-4b2a-9c3d-4e5f60718293"), "School");
    const auto person = TypeConcept::make(TypeName(school, "Person"), UUId::create(), nullptr, "");
    const auto staff = TypeClub::make(TypeName(school, "Staff"), UUId::create(), "");
    const std::string c = "Zorun.Test";
    const std::vector<KeyErrorCase> cases = {
        {KeyErrors::expectedConceptClubOrAnyConcept(c, "make", TypeInt32::instance()), 1,
         "Expected a type for a concept, a club or any_concept, got int32 [make]."},
        {KeyErrors::notAConcept(c, "createKey", staff), 2, "the type School::Staff is not a concept [createKey]."},
        {KeyErrors::notAConcept(c, "make", TypeAnyConcept::instance()), 2,
         "the type any_concept is not a concept [make]."},
        {KeyErrors::notAMember(c, "toClubKey", person, staff), 3,
         "the concept School::Person is not a member of School::Staff [toClubKey]."},
        {KeyErrors::invalidInstanceId(c, "get"), 10, "the instanceId of the key is invalid [get]."},
        {KeyErrors::invalidInstanceId(c, ""), 10, "the instanceId of the key is invalid []."},
    };
    for (const KeyErrorCase& keyCase : cases) {
        EXPECT_EQ(keyCase.error.component(), c) << keyCase.message;
        EXPECT_EQ(keyCase.error.domain(), "KeyErrors") << keyCase.message;
        EXPECT_EQ(keyCase.error.code(), keyCase.code) << keyCase.message;
        EXPECT_EQ(keyCase.error.message(), keyCase.message);
    }
}

}  // namespace
}  // namespace Zorun
