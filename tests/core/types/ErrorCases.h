#pragma once

// A table of error builders with the domain, code and message each must give, all
// built with the component "Zorun.Test".

#include "core/foundation/Zorun_Error.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Zorun::Testing {

struct ErrorCase {
    Error error;
    std::string domain;
    std::int64_t code;
    std::string message;
};

inline void expectDomainCases(const std::vector<ErrorCase>& cases) {
    for (const ErrorCase& c : cases) {
        EXPECT_EQ(c.error.component(), "Zorun.Test") << c.message;
        EXPECT_EQ(c.error.domain(), c.domain) << c.message;
        EXPECT_EQ(c.error.code(), c.code) << c.message;
        EXPECT_EQ(c.error.message(), c.message);
    }
}

}  // namespace Zorun::Testing
