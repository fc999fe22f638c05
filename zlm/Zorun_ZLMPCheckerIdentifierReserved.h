#pragma once

#include "Zorun_ZLMBuilder.h"
#include "Zorun_ZLMPDefinitions.h"
#include "Zorun_ZLMParseReport.h"

#include <memory>

namespace Zorun::ZLMP {

// Refuses a definition name that is a keyword of the systems programming language,
// for the same seven kinds of definition.
class CheckerIdentifierReserved {
public:
    CheckerIdentifierReserved(std::shared_ptr<Definitions> definitions, std::shared_ptr<ZLMBuilder> builder)
        : definitions(std::move(definitions)), builder(std::move(builder)) {}

    // Adds one error per offending definition, in walk order; never throws for a fault
    // in the model.
    void check(const std::shared_ptr<ZLMParseReport>& report);

private:
    const std::shared_ptr<Definitions> definitions;
    const std::shared_ptr<ZLMBuilder> builder;
};

}  // namespace Zorun::ZLMP
