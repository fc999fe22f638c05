#pragma once

#include "Zorun_ZLMBuilder.h"
#include "Zorun_ZLMPDefinitions.h"
#include "Zorun_ZLMParseReport.h"

#include <map>
#include <string>
#include <utility>
#include <memory>

namespace Zorun::ZLMP {

// Refuses a concept, club, enumeration or structure whose name is already taken in
// its name space by one of these, compared in the order concepts, clubs, enumerations,
// structures.
class CheckerIdentifierAlreadyUsed {
public:
    CheckerIdentifierAlreadyUsed(std::shared_ptr<Definitions> definitions, std::shared_ptr<ZLMBuilder> builder)
        : definitions(std::move(definitions)), builder(std::move(builder)) {}

    // Adds one error per offending definition, in walk order; never throws for a fault
    // in the model.
    void check(const std::shared_ptr<ZLMParseReport>& report);

private:
    const std::shared_ptr<Definitions> definitions;
    const std::shared_ptr<ZLMBuilder> builder;
    // (name as written, name-space UUID) -> the first definition with it.
    std::map<std::pair<UUId, std::string>, std::shared_ptr<NodeNamedInNameSpace>> firstDefinitions;
};

}  // namespace Zorun::ZLMP
