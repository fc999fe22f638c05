/*
 * Reads the text of a token, so that callers need no null check.
 */
#include "zlm/parser/Zorun_ZLMPNode.h"

#include <Token.h>

namespace Zorun::ZLMP {

std::string tokenText(const antlr4::Token* token) { return token == nullptr ? std::string() : token->getText(); }

}  // namespace Zorun::ZLMP
