/*
 * Creates the literal nodes and writes them back as they appear in a ZLM text. The make functions
 * give the caller a new shared node and check nothing about the value. Single values are held
 * without delimiters, so the representations here put them back, while a list composes its text
 * from its members on each call.
 */
#include "zlm/parser/Zorun_ZLMPLiteralNodes.h"

#include "core/foundation/Zorun_TextHelpers.h"

namespace Zorun::ZLMP {

std::shared_ptr<LiteralBoolTrue> LiteralBoolTrue::make(antlr4::Token* token) {
    return std::make_shared<LiteralBoolTrue>(token);
}

std::shared_ptr<LiteralBoolFalse> LiteralBoolFalse::make(antlr4::Token* token) {
    return std::make_shared<LiteralBoolFalse>(token);
}

std::shared_ptr<LiteralNumber> LiteralNumber::make(antlr4::Token* token, std::string value) {
    return std::make_shared<LiteralNumber>(token, std::move(value));
}

// Leaves the value itself untouched, so text() and representation() still show the number as
// written.
void LiteralNumber::setKind(std::uint32_t kind, std::string fixedText) {
    kind_ = kind;
    fixedText_ = std::move(fixedText);
}

std::shared_ptr<LiteralString> LiteralString::make(antlr4::Token* token, std::string value) {
    return std::make_shared<LiteralString>(token, std::move(value));
}

std::string LiteralString::representation() const { return '"' + value() + '"'; }

std::shared_ptr<LiteralUUId> LiteralUUId::make(antlr4::Token* token, std::string value) {
    return std::make_shared<LiteralUUId>(token, std::move(value));
}

std::string LiteralUUId::representation() const { return '{' + value() + '}'; }

std::shared_ptr<LiteralEnumerationCase> LiteralEnumerationCase::make(antlr4::Token* token, std::string value) {
    return std::make_shared<LiteralEnumerationCase>(token, std::move(value));
}

std::string LiteralEnumerationCase::representation() const { return '.' + value(); }

std::shared_ptr<LiteralList> LiteralList::make(antlr4::Token* token) { return std::make_shared<LiteralList>(token); }

std::string LiteralList::text() const {
    std::vector<std::string> texts;
    texts.reserve(members_.size());
    for (const auto& member : members_) {
        // Takes representation() rather than text() to keep the members' delimiters: the string a
        // followed by a list holding 1 gives "a", {1}.
        texts.push_back(member->representation());
    }
    return join(texts, ", ");
}

std::string LiteralList::representation() const { return '{' + text() + '}'; }

}  // namespace Zorun::ZLMP
