#pragma once

#include "zlm/parser/Zorun_ZLMParseError.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Zorun {

// Every problem that the lexer, the parser and the checks found in one parse, in the
// order they were added. It only grows.
class ZLMParseReport {
public:
    // A new, empty report.
    static std::shared_ptr<ZLMParseReport> make();

    // Makes an error of the four values and appends it; every value is accepted.
    void addError(std::string source, std::uint64_t line, std::uint64_t pos, std::string message);

    // Whether at least one error was added.
    bool hasError() const noexcept { return !errors_.empty(); }

    // A new list of the errors, sorted by source, line, pos and message; of errors equal
    // in all four only the first added is in it. The report is not changed.
    std::vector<std::shared_ptr<ZLMParseError>> errors() const;

private:
    std::vector<std::shared_ptr<ZLMParseError>> errors_;
};

}  // namespace Zorun
