#pragma once

#include "zlm/model/Zorun_ZLMBuilder.h"
#include "zlm/parser/Zorun_ZLMParseReport.h"

#include <BaseErrorListener.h>

#include <memory>
#include <string>

namespace Zorun::ZLMP {

// Records the syntax errors of the ZLM lexer and parser in a parse report, placed in
// the builder part that holds their line. Ambiguity reports are ignored.
class ErrorListener : public antlr4::BaseErrorListener {
public:
    // Keeps the builder whose content is parsed and the report to fill.
    ErrorListener(std::shared_ptr<ZLMBuilder> builder, std::shared_ptr<ZLMParseReport> report);

    // Inside a part: " <msg>." at the part's source, local line and column + 1. Past
    // every part (the end of the input): the message unchanged, no source, the global
    // line and the column from 0.
    void syntaxError(antlr4::Recognizer* recognizer, antlr4::Token* offendingSymbol, size_t line,
                     size_t charPositionInLine, const std::string& msg, std::exception_ptr e) override;

private:
    std::shared_ptr<ZLMBuilder> builder_;
    std::shared_ptr<ZLMParseReport> report_;
};

}  // namespace Zorun::ZLMP
