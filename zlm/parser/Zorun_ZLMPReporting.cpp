/*
 * Records errors at places in a builder part and composes message text from fragments. The
 * fragments write to the caller's stream without a line break; those that continue a sentence
 * begin with a space and those that end one carry the full stop, so they are chained in sentence
 * order. For example, streamTheType with Foo followed by streamIsUnknown gives "The type Foo is
 * unknown."
 */
#include "zlm/parser/Zorun_ZLMPReporting.h"

#include "core/foundation/Zorun_TextHelpers.h"

#include <Token.h>

#include <utility>

namespace Zorun::ZLMP {

void reportError(const std::shared_ptr<ZLMParseReport>& report, const std::shared_ptr<ZLMBuilderPart>& part,
                 const antlr4::Token* token, std::string message) {
    // Passes the column on still counted from 0, since the other overload adds the 1. The token
    // must not be null.
    reportError(report, part, token->getLine(), token->getCharPositionInLine(), std::move(message));
}

void reportError(const std::shared_ptr<ZLMParseReport>& report, const std::shared_ptr<ZLMBuilderPart>& part,
                 std::uint64_t line, std::uint64_t column, std::string message) {
    // ANTLR counts columns from 0, so a token at the start of a line is recorded at column 1.
    report->addError(part->source, part->localLine(line), column + 1, std::move(message));
}

void streamLocation(std::ostream& out, const std::shared_ptr<ZLMBuilderPart>& part, const antlr4::Token* token) {
    out << " at " << part->source << ':' << part->localLine(token->getLine()) << ':'
        << (static_cast<std::uint64_t>(token->getCharPositionInLine()) + 1) << '.';
}

void streamTheType(std::ostream& out, const std::string& name) { out << "The type " << name; }

void streamTheTypeIn(std::ostream& out, const std::string& label, const std::string& name,
                     const std::string& context) {
    // Leaves the sentence open for a fragment such as streamIsNotA to finish.
    out << "The type " << label << '=' << name << " in " << context;
}

void streamIsUnknown(std::ostream& out) { out << " is unknown."; }

void streamIsAmbiguous(std::ostream& out, const std::vector<std::string>& candidates) {
    out << " is ambigous, candidates are " << join(candidates, ", ") << '.';
}

void streamIsNotA(std::ostream& out, const std::string& kind) { out << " is not a " << kind << '.'; }

void streamMustBeNumericType(std::ostream& out) { out << " must be a numeric type."; }

void streamMustBeConceptClubOrAnyConcept(std::ostream& out) { out << " must be a concept, a club or any_concept."; }

void streamCannotBeInitialized(std::ostream& out, const std::string& name) {
    out << "The type " << name << " cannot be initialized.";
}

void streamUsesReservedIdentifier(std::ostream& out) { out << " uses a reserved identifier by zorun."; }

void streamIsRecursiveWith(std::ostream& out, const std::string& name) {
    out << " is recursive with " << name << '.';
}

}  // namespace Zorun::ZLMP
