/*
 * Pins the domain, code and exact message of the errors built by GeneralErrors and FunctionErrors,
 * and the way ZORUN_ASSERT throws one of them. Most messages are compared as whole strings, so a
 * changed space or full stop fails here. errnoText supplies the error text that functionFailed
 * puts into its message, and one test runs the two together.
 */
#include "core/foundation/Zorun_GeneralErrors.h"
#include "core/registry/Zorun_FunctionErrors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace Zorun {
namespace {

TEST(GeneralErrors, BuildersFixCodeDomainAndMessage) {
    const Error free = GeneralErrors::error("Zorun.X", "a complete message");
    EXPECT_EQ(free.domain(), "GeneralErrors");
    EXPECT_EQ(free.code(), 0);
    EXPECT_EQ(free.message(), "a complete message");

    const Error failed = GeneralErrors::functionFailed("Zorun.Semaphore", "create", "sem_open", "T");
    EXPECT_EQ(failed.component(), "Zorun.Semaphore");
    EXPECT_EQ(failed.code(), 1);
    EXPECT_EQ(failed.message(), "the function sem_open failed with error T [create].");

    const Error assertion = GeneralErrors::failedAssertion("Zorun.X", "false", "F", 77);
    EXPECT_EQ(assertion.code(), 2);
    EXPECT_EQ(assertion.message(), "F:77: failed assertion false");
}

TEST(GeneralErrors, EmptyArgumentsAreNotChecked) {
    // The empty names leave two spaces after "function" and an empty pair of brackets.
    EXPECT_EQ(GeneralErrors::functionFailed("c", "", "", "e").message(), "the function  failed with error e [].");
}

TEST(GeneralErrors, AssertMacroThrowsWithTheExpression) {
    try {
        const int count = 1;
        // count is 1, so the macro must throw before FAIL is reached.
        ZORUN_ASSERT("Zorun.X", count == 2);
        FAIL() << "no exception";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), 2);
        // Only the tail is searched for, because the text before it gives the place of the
        // assertion and changes when this file is edited.
        EXPECT_NE(e.message().find(": failed assertion count == 2"), std::string::npos);
    }
    EXPECT_NO_THROW(ZORUN_ASSERT("Zorun.X", 1 + 1 == 2));
}

TEST(GeneralErrors, ErrnoTextIsTheSystemsDescription) {
    EXPECT_EQ(errnoText(ENOENT), "No such file or directory");
    EXPECT_EQ(errnoText(ENAMETOOLONG), std::strerror(ENAMETOOLONG));
    const Error failed = GeneralErrors::functionFailed("c", "open", "shm_open", errnoText(EACCES));
    EXPECT_EQ(failed.message(), "the function shm_open failed with error Permission denied [open].");
    // The wording for an unknown number belongs to the C library, so only a non-empty text is
    // required.
    EXPECT_FALSE(errnoText(123456).empty());
}

TEST(FunctionErrors, PanicFunctionErrorHasNoContext) {
    const Error error = FunctionErrors::unexpectedCallToPanicFunction("Zorun.FunctionPool");
    EXPECT_EQ(error.domain(), "FunctionErrors");
    EXPECT_EQ(error.code(), 11);
    EXPECT_EQ(error.message(), "unexpectedCallToPanicFunction");
}

}  // namespace
}  // namespace Zorun
