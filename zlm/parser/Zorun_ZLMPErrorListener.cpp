/*
 * Turns the ANTLR syntax error callback into report entries, using the builder to map the global
 * line to the part that holds it.
 */
#include "zlm/parser/Zorun_ZLMPErrorListener.h"

#include "zlm/parser/Zorun_ZLMPReporting.h"

#include <utility>

namespace Zorun::ZLMP {

ErrorListener::ErrorListener(std::shared_ptr<ZLMBuilder> builder, std::shared_ptr<ZLMParseReport> report)
    : builder_(std::move(builder)), report_(std::move(report)) {}

void ErrorListener::syntaxError(antlr4::Recognizer*, antlr4::Token* offendingSymbol, size_t line,
                                size_t charPositionInLine, const std::string& msg, std::exception_ptr) {
    const auto part = builder_->part(line);
    if (!part) {
        report_->addError("", line, charPositionInLine, msg);
        return;
    }
    std::string message = ' ' + msg + '.';
    // Lexer errors come without a token, so the line and column given by ANTLR stand in for the
    // token's position.
    if (offendingSymbol != nullptr) {
        reportError(report_, part, offendingSymbol, std::move(message));
    } else {
        reportError(report_, part, line, charPositionInLine, std::move(message));
    }
}

}  // namespace Zorun::ZLMP
