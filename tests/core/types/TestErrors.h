/*
 * Runs a statement and compares the parts of the error it throws through non-fatal gtest checks,
 * so one mismatch does not hide the others.
 */
#pragma once

// Checks that a call throws the Zorun::Error of a component, domain, code and message.

#include "core/foundation/Zorun_Error.h"

#include <gtest/gtest.h>

#include <string>

// If the statement returns normally, its source text is reported as a failure; an exception of
// another type is not caught here. Commas in an argument must sit inside parentheses, or the
// preprocessor splits it. The do-while makes the expansion a single statement.
#define EXPECT_ZORUN_ERROR(statement, expectedComponent, expectedDomain, expectedCode, expectedMessage) \
    do {                                                                                                \
        try {                                                                                           \
            statement;                                                                                  \
            ADD_FAILURE() << "no error from " #statement;                                               \
        } catch (const ::Zorun::Error& zorunError) {                                                    \
            EXPECT_EQ(zorunError.component(), std::string(expectedComponent));                          \
            EXPECT_EQ(zorunError.domain(), std::string(expectedDomain));                                \
            EXPECT_EQ(zorunError.code(), (expectedCode));                                               \
            EXPECT_EQ(zorunError.message(), std::string(expectedMessage));                              \
        }                                                                                               \
    } while (false)
