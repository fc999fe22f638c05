#pragma once

#include "zlm/model/Zorun_ZLMBuilderPart.h"
#include "zlm/parser/Zorun_ZLMParseReport.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace antlr4 {
class Token;
}

// Recording of problems at a place of the builder's content, and the fragments from
// which the checks compose their messages.
namespace Zorun::ZLMP {

// Appends (part's source, the part's local line of the token's line, the token's
// column + 1, message). The part must hold the token's line.
void reportError(const std::shared_ptr<ZLMParseReport>& report, const std::shared_ptr<ZLMBuilderPart>& part,
                 const antlr4::Token* token, std::string message);

// The same at a global line and a column counted from 0.
void reportError(const std::shared_ptr<ZLMParseReport>& report, const std::shared_ptr<ZLMBuilderPart>& part,
                 std::uint64_t line, std::uint64_t column, std::string message);

// " at <source>:<local line>:<column + 1>." of the token.
void streamLocation(std::ostream& out, const std::shared_ptr<ZLMBuilderPart>& part, const antlr4::Token* token);
// "The type <name>".
void streamTheType(std::ostream& out, const std::string& name);
// "The type <label>=<name> in <context>".
void streamTheTypeIn(std::ostream& out, const std::string& label, const std::string& name,
                     const std::string& context);
// " is unknown."
void streamIsUnknown(std::ostream& out);
// " is ambigous, candidates are <candidates joined with ", ">."
void streamIsAmbiguous(std::ostream& out, const std::vector<std::string>& candidates);
// " is not a <kind>."
void streamIsNotA(std::ostream& out, const std::string& kind);
// " must be a numeric type."
void streamMustBeNumericType(std::ostream& out);
// " must be a concept, a club or any_concept."
void streamMustBeConceptClubOrAnyConcept(std::ostream& out);
// "The type <name> cannot be initialized."
void streamCannotBeInitialized(std::ostream& out, const std::string& name);
// " uses a reserved identifier by zorun."
void streamUsesReservedIdentifier(std::ostream& out);
// " is recursive with <name>."
void streamIsRecursiveWith(std::ostream& out, const std::string& name);

}  // namespace Zorun::ZLMP
